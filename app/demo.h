#pragma once
// The headless demo: what `bootcamp` plays when it cannot open a window and was given nothing to do.
// From the splash, a short input script takes the menus to driving mission 1 (buying the driving mode
// with the starting cash, on a save of its own), the bot drives it, and the run ends on the result
// screen. The narrator prints each scene change, host message and warning as a readable line.

#include <optional>
#include <string>

#include "app/script.h"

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
    engine::Engine& engine_;
    std::string scene_;
    int logId_ = 0;
};

} // namespace app
