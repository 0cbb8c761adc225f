#pragma once
// BotWalker: how the bot plays on foot. It holds the movement axes, camera-relative as a player's
// keys are, along the line to the route's next point, and performs the steps that a reached point asks for
// (BotRoute lists them) through the keys and the on-screen buttons. He walks on toward the next point
// while a key is tapped or a button waits to take its press; only a wait stands him still.

#include <cmath>
#include <deque>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "app/bot/bot_actions.h"
#include "app/bot/bot_gunner.h"

namespace engine {
class Engine;
class GameObject;
}

namespace packages {
class ThirdPersonController;
}

namespace app {

class BotInput;
class BotRoute;

class BotWalker {
public:
    using Report = std::function<void(const std::string&)>;
    BotWalker(engine::Engine& engine, BotInput& hands, Report report)
        : engine_(engine), hands_(hands), report_(std::move(report)), gunner_(engine, hands) {}

    // Takes on the steps of the route's point `point`, just reached; a text it cannot read is reported and skipped.
    void arrive(const BotRoute& route, size_t point);
    // True while a step of the last reached point is still to do.
    bool busy() const { return !steps_.empty(); }
    // This frame's input: the running step, and unless it stands, the stick toward `target` (none: stand).
    void steer(packages::ThirdPersonController& soldier, const glm::vec3* target);
    // Lets go of the stick.
    void release();

private:
    // Performs the front step; true when the soldier stands still for it this frame.
    bool perform(packages::ThirdPersonController& soldier);
    // Presses the climb button when it pulses (again after a while); true once the climb has started.
    bool climbStarted(const packages::ThirdPersonController& soldier);
    void walkToward(const packages::ThirdPersonController& soldier, glm::vec3 target);
    // Where on the leg from the last reached point to `target` he heads from `at` (on the ground plane).
    glm::vec2 alongTheLeg(glm::vec2 at, glm::vec2 target) const;
    // Turns the camera toward where he goes, as a player drags it, easing in.
    void turnCamera(const engine::GameObject& rig, glm::vec2 heading);
    // Says once per point when the soldier has come no nearer to it for a while: a fence or an
    // obstacle the route does not get him over.
    void watchHeadway(glm::vec2 at, glm::vec3 target);
    void giveUp(const std::string& why);
    double now() const;

    engine::Engine& engine_;
    BotInput& hands_;
    Report report_;
    BotGunner gunner_;
    std::deque<BotAction> steps_;
    size_t point_ = 0;          // the point whose steps run, for the report
    double stepSince_ = -1.0;   // game time at which the front step began, -1 before it has
    double lastPress_ = -1.0;   // game time of the climb button's last press
    bool walking_ = false;      // a half-pushed stick on this leg
    glm::vec3 legFrom_{NAN};    // the last reached point: where the leg he walks begins
    glm::vec3 watched_{NAN};    // the point whose headway is watched
    float nearest_ = 0.0f;      // metres: the nearest he has come to it
    double nearestAt_ = 0.0;    // game time when he came that near
    bool stuckTold_ = false;
};

} // namespace app
