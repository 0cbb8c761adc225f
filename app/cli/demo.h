#pragma once
// The headless demo: what `bootcamp` plays when it cannot open a window and was given nothing to do.
// From the splash, a short input script takes the menus to training mission 1 (on a save of its own),
// the bot closes the tutorial and runs the course, and the run ends on the result screen. The narrator
// prints each scene change, host message, warning and change of the soldier's mode as a readable line.

#include <optional>
#include <string>

#include "app/script/script.h"

namespace engine {
class Engine;
}

namespace app {

// The demo's menu steps, as an input script.
Script demoScript();

// Prints what the player would see change, once per frame.
class DemoNarrator {
public:
    explicit DemoNarrator(engine::Engine& engine);
    ~DemoNarrator();
    DemoNarrator(const DemoNarrator&) = delete;
    DemoNarrator& operator=(const DemoNarrator&) = delete;

    void afterFrame();

private:
    void narrateSoldier();

    engine::Engine& engine_;
    std::string scene_;
    std::string mode_;     // the soldier's mode last printed, "" before he is on
    std::string seen_;     // the mode of the last frame
    double seenSince_ = 0; // game time since which `seen_` has held
    int logId_ = 0;
};

} // namespace app
