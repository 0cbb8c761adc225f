#pragma once
// The course map (`play --overview`): the window shows the loaded mission's objective set from straight
// above, framed on its route and its start, without the on-screen interface, for level designers.

namespace engine {
class Engine;
}

namespace app {

class Overview {
public:
    explicit Overview(engine::Engine& engine) : engine_(engine) {}
    // Puts the main camera above the shown route; call before each frame.
    void beforeFrame();

private:
    engine::Engine& engine_;
};

} // namespace app
