/*
 * Shows a splash for a fixed time and then loads the scene named by SceneName, while asking the
 * platform to keep the screen on.
 */
#include "game/menus/loading.h"

#include "engine/io/type_registry.h"
#include "engine/platform/platform.h"

namespace game {

// The splash wait counts game time, so it needs a running clock.
void Loading::awake() { engine().time().setTimeScale(1.0f); }

void Loading::start() {
    startRoutine(openAfterSplash());
    if (auto* application = engine().service<engine::Application>())
        application->setSleepTimeout(engine::Application::SleepTimeout::Never);
    else
        engine::Log::error(gameObject().path() + ": no application service to keep the screen awake");
}

engine::Routine Loading::openAfterSplash() {
    co_await engine::wait(2.0);
    loadMenuLevel();
}

// Also bound as a scene handler, so a scene can call it without the wait.
void Loading::loadMenuLevel() { engine().scenes().load(SceneName); }

void Loading::describe(engine::io::TypeBuilder<Loading>& type) {
    SCENE_FIELDS(type, SceneName);
    SCENE_HANDLERS(type, loadMenuLevel);
}

} // namespace game
