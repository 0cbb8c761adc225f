#pragma once
// Bot: plays the loaded level like a player, through the real input paths. Once the scene shows a
// BotRoute it presses the route's start button, then steers and throttles toward each waypoint in turn
// by holding the on-screen driving controls (through the UI hit test) or the keyboard axes. It never
// presses Skip. It reports each reached waypoint, the outcome and the time used against the limit.

#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {
class Engine;
class Input;
class SavedState;
}

namespace app {

class BotRoute;

class Bot {
public:
    using Report = std::function<void(const std::string&)>;
    Bot(engine::Engine& engine, engine::Input& input, engine::SavedState& store, Report report);

    // Looks at the scene and feeds this frame's input; call before each frame.
    void beforeFrame();
    // True once a level the bot played has ended and the outcome is reported.
    bool finished() const { return finished_; }
    // The share of the limit the finished level took, 0 when the bot played none.
    double shareOfLimit() const { return limit_ > 0.0 ? used_ / limit_ : 0.0; }

private:
    enum class Control { Throttle, Reverse, Left, Right };
    void play(BotRoute& route);
    void drive(BotRoute& route, glm::vec3 target, float cruise);
    void hold(BotRoute& route, Control control, bool down);
    void holdAxes(float throttle, float steer);
    void releaseAll(BotRoute& route);
    void levelLeft();
    double now() const;

    engine::Engine& engine_;
    engine::Input& input_;
    engine::SavedState& store_;
    Report report_;

    engine::Ref<BotRoute> route_;
    std::string levelScene_;
    bool confirmed_ = false;
    bool playing_ = false;
    bool finished_ = false;
    size_t next_ = 0;
    double startedAt_ = 0.0;
    glm::vec2 legStart_{0.0f}; // where the first leg starts: the car's start
    double limit_ = 0.0;
    double used_ = 0.0;
    double slowSince_ = -1.0;   // game time since which the car crawls while the bot asks for speed
    double backUpUntil_ = -1.0; // game time until which the bot backs out of where it stuck
    int held_[4] = {0, 0, 0, 0}; // pointer id holding each control, 0 when free
    int nextPointerId_ = 5000;   // clear of the window's and the scripts' pointer ids
    float lastThrottle_ = 0.0f, lastSteer_ = 0.0f;
};

} // namespace app
