/*
 * Supplies the demo's menu clicks and tells its course in lines on stdout. While a narrator lives,
 * the log is kept off stderr and a subscriber prints host messages and whatever is not plain
 * information; the destructor undoes both. afterFrame belongs after each frame and looks at the
 * scene before the soldier.
 */
#include "app/cli/demo.h"

#include <iostream>

#include "app/script/soldier_mode.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "packages/character/third_person_controller.h"

namespace app {

namespace {

// Home's Play, the selection's Play (training is chosen from the start), the first mission.
constexpr const char* kDemoSteps = R"(at 2.6  click Canvas/PlayButton
at 2.9  click Canvas/PlayButton
at 3.9  click Canvas/Missions/Mission1
)";

// A mode must hold this long to be told, so the frame or two between two modes is not.
constexpr double kSteadySeconds = 0.15;

} // namespace

Script demoScript() {
    std::string error;
    std::optional<Script> script = parseScript(kDemoSteps, "demo", error);
    return script ? std::move(*script) : Script{};
}

DemoNarrator::DemoNarrator(engine::Engine& engine) : engine_(engine) {
    engine::Log::setStderrEnabled(false);
    logId_ = engine::Log::subscribe([](std::string_view text, std::string_view, engine::LogType type) {
        constexpr std::string_view kHost = "host message: ";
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
    if (now != scene_) {
        scene_ = now;
        // Forgotten with the old scene, so the soldier's first mode in the new one is told even
        // when it is the same.
        mode_.clear();
        seen_.clear();
        std::cout << "scene: " << now << std::endl;
    }
    narrateSoldier();
}

void DemoNarrator::narrateSoldier() {
    const auto* soldier = engine_.activeScene().findFirst<packages::ThirdPersonController>();
    if (!soldier) return;
    const double now = engine_.time().time();
    const std::string mode(soldierMode(*soldier));
    if (mode != seen_) {
        seen_ = mode;
        seenSince_ = now;
    }
    // A mode first seen at 5.00 s is printed by the first frame at or after 5.15 s. One that gives
    // way sooner restarts the clock, and a return to the mode last printed says nothing.
    if (seen_ == mode_ || now - seenSince_ < kSteadySeconds) return;
    mode_ = seen_;
    std::cout << "soldier: " << mode_ << std::endl;
}

} // namespace app
