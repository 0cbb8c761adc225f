#include "app/window/lifecycle.h"

#include <fmt/format.h>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/saved_state.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_routing.h"

namespace app {

namespace {

// The level's pause button while a finger could press it: shown, uncovered, interactable. Paused
// already, in a dialog or on a menu there is none, and nothing is to pause.
engine::Button* pressablePauseButton(engine::Engine& engine) {
    engine::Button* found = nullptr;
    engine.activeScene().forEachObject([&](engine::GameObject& o) {
        if (found || !o.activeInHierarchy()) return;
        auto* button = o.getComponent<engine::Button>();
        if (!button || !button->enabled()) return;
        for (const auto& call : button->onClick.calls())
            if (call.handler == "PauseBtn" && engine::checkPress(engine, o).reaches()) found = button;
    });
    return found;
}

} // namespace

void AppLifecycle::pauseLevel() {
    if (engine::Button* pause = pressablePauseButton(engine_)) {
        engine::Log::info("the app went to the background: the level pauses");
        pause->onClick.invoke();
    }
}

void AppLifecycle::enterBackground() {
    if (background_) return;
    background_ = true;
    pauseLevel();
    audio_.suspend(true);
    store_.flush();
}

void AppLifecycle::enterForeground() {
    if (!background_) return;
    background_ = false;
    audio_.suspend(false);
}

void AppLifecycle::lowMemory() {
    audio_.releaseIdleSounds();
    const std::size_t released = releaseRenderCaches_ ? releaseRenderCaches_() : 0;
    engine::Log::info(fmt::format("memory is short: {} cached texts let go, and the sounds no voice plays", released));
}

} // namespace app
