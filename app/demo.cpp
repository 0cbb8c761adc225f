/*
 * Supplies the demo's input and its running commentary. The narrator takes over the log's output
 * for its lifetime and gives it back when destroyed; scene changes are found by comparing names
 * after a frame, so its owner has to call it once per frame.
 */
#include "app/demo.h"

#include <iostream>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace app {

namespace {

// Training mission 1 needs the soldier's course; until then the demo drives.
constexpr const char* kDemoSteps = R"(at 2.6  click Canvas/PlayButton
at 2.9  click Canvas/Modes/DrivingMode
at 3.1  click Canvas/UnlockDialogue/Unlocked_/UnlockButton
at 3.3  click Canvas/UnlockDialogue/Success_/OkButton
at 3.5  click Canvas/PlayButton
at 4.3  click Canvas/Missions/Mission1
)";

} // namespace

Script demoScript() {
    std::string error;
    std::optional<Script> script = parseScript(kDemoSteps, "demo", error);
    // Steps that do not parse give an empty script.
    return script ? std::move(*script) : Script{};
}

DemoNarrator::DemoNarrator(engine::Engine& engine) : engine_(engine) {
    engine::Log::setStderrEnabled(false);
    logId_ = engine::Log::subscribe([](std::string_view text, std::string_view, engine::LogType type) {
        constexpr std::string_view kHost = "host message: ";
        // Host messages are printed whatever their type; other lines of type Info are dropped.
        if (text.starts_with(kHost))
            std::cout << "host: " << text.substr(kHost.size()) << std::endl;
        else if (type != engine::LogType::Info)
            std::cout << engine::logTypeName(type) << ": " << text << std::endl;
    });
}

DemoNarrator::~DemoNarrator() {
    engine::Log::unsubscribe(logId_);
    engine::Log::setStderrEnabled(true);
}

void DemoNarrator::afterFrame() {
    const std::string& now = engine_.scenes().activeSceneName();
    if (now == scene_) return;
    // `scene_` starts empty, so the first named scene is announced too. It is a copy, as `now`
    // only refers to the engine's string.
    scene_ = now;
    std::cout << "scene: " << now << std::endl;
}

} // namespace app
