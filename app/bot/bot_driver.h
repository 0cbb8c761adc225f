#pragma once
// BotDriver: how the bot drives a vehicle toward a route's next point: it aims a little ahead on the
// leg, holds the speed the route wants (braking in time for a slow point), and backs out when it
// sticks, pressing the on-screen driving controls or, without them, the keyboard axes.

#include <glm/glm.hpp>

namespace engine {
class Engine;
}

namespace app {

class BotInput;
class BotRoute;

class BotDriver {
public:
    BotDriver(engine::Engine& engine, BotInput& hands) : engine_(engine), hands_(hands) {}

    // Drives toward `route.points[next]` on the leg that starts at `legStart` (ground plane x, z).
    void steer(BotRoute& route, size_t next, glm::vec2 legStart);
    // Lets go of every control.
    void release(BotRoute& route);
    // The level's controls are gone with its scene: lifts the fingers where they touch nothing.
    void letGo();

private:
    enum class Control { Throttle, Reverse, Left, Right };
    void drive(BotRoute& route, glm::vec3 target, float cruise);
    void hold(BotRoute& route, Control control, bool down);
    double now() const;

    engine::Engine& engine_;
    BotInput& hands_;
    double slowSince_ = -1.0;    // game time since which the car crawls while the bot asks for speed
    double backUpUntil_ = -1.0;  // game time until which the bot backs out of where it stuck
    int held_[4] = {0, 0, 0, 0}; // pointer id holding each control, 0 when free
};

} // namespace app
