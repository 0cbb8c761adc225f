#include "app/bot/bot_driver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/bot/bot_input.h"
#include "app/bot/bot_route.h"
#include "engine/core/engine.h"
#include "engine/physics/rigid_body.h"

namespace app {

namespace {

constexpr float kSteerDeadband = 0.05f;   // radians of heading error left alone, so the wheel does not chatter
constexpr float kSharpTurn = 0.8f;        // radians of heading error above which the bot slows for the turn
constexpr float kTurnSpeed = 6.0f;        // m/s through a sharp turn
constexpr float kSpeedBand = 1.5f;        // m/s over the wanted speed before the bot brakes
constexpr float kStuckSpeed = 0.8f;       // m/s: slower than this while asking for speed counts as stuck
constexpr double kStuckSeconds = 2.0;
constexpr double kBackUpSeconds = 1.5;
constexpr float kBraking = 3.0f;          // m/s² the bot plans to slow down with before a turn
constexpr float kLookAhead = 14.0f;       // metres ahead on the leg that the bot steers at

} // namespace

double BotDriver::now() const { return engine_.time().time(); }

void BotDriver::steer(BotRoute& route, size_t next, glm::vec2 legStart) {
    const engine::GameObject& mover = *route.mover.get();
    // Aim at a point a little ahead on the leg, not at its end, so that the car holds the road's line.
    const glm::vec2 from = next == 0 ? legStart : ground(route.waypoints()[next - 1]);
    const glm::vec2 to = ground(route.waypoints()[next]);
    const glm::vec2 leg = to - from;
    const float length = glm::length(leg);
    glm::vec3 aim = route.waypoints()[next];
    if (length > kLookAhead) {
        const glm::vec2 along = leg / length;
        const float done = glm::clamp(glm::dot(ground(mover.transform().position()) - from, along), 0.0f, length);
        const glm::vec2 ahead = from + along * std::min(length, done + kLookAhead);
        aim = {ahead.x, 0.0f, ahead.y};
    }
    // Cruise, and brake in time for the speed the route wants at the point.
    const float left = glm::distance(ground(mover.transform().position()), to);
    const float atPoint = route.speedFor(next);
    drive(route, aim, std::min(std::max(route.cruise, atPoint), std::sqrt(atPoint * atPoint + 2.0f * kBraking * left)));
}

void BotDriver::drive(BotRoute& route, glm::vec3 target, float cruise) {
    engine::GameObject& mover = *route.mover.get();
    const auto& t = mover.transform();
    const glm::vec2 to = ground(target) - ground(t.position());
    const float heading = std::atan2(glm::dot(to, ground(t.right())), glm::dot(to, ground(t.forward())));
    const auto* body = mover.getComponent<engine::RigidBody>();
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    const float wanted = std::abs(heading) > kSharpTurn ? std::min(cruise, kTurnSpeed) : cruise;

    float throttle = speed < wanted ? 1.0f : (speed > wanted + kSpeedBand ? -1.0f : 0.0f);
    float steer = heading > kSteerDeadband ? 1.0f : (heading < -kSteerDeadband ? -1.0f : 0.0f);

    // Stuck against something: back out with the wheel the other way, then try again.
    const double at = now();
    if (at < backUpUntil_) {
        throttle = -1.0f;
        steer = -steer;
    } else if (throttle > 0.0f && speed < kStuckSpeed) {
        if (slowSince_ < 0.0) slowSince_ = at;
        if (at - slowSince_ > kStuckSeconds) {
            backUpUntil_ = at + kBackUpSeconds;
            slowSince_ = -1.0;
        }
    } else {
        slowSince_ = -1.0;
    }

    if (!route.throttle.get()) {
        hands_.holdAxes({steer, throttle});
        return;
    }
    // Lifts first: a control's release sends 0, which must not cancel the press that replaces it.
    const std::pair<Control, bool> presses[] = {{Control::Throttle, throttle > 0.0f}, {Control::Reverse, throttle < 0.0f},
                                               {Control::Left, steer < 0.0f}, {Control::Right, steer > 0.0f}};
    for (auto [control, down] : presses)
        if (!down) hold(route, control, false);
    for (auto [control, down] : presses)
        if (down) hold(route, control, true);
}

void BotDriver::hold(BotRoute& route, Control control, bool down) {
    int& id = held_[static_cast<int>(control)];
    if (down == (id != 0)) return;
    const engine::Ref<engine::GameObject>* refs[] = {&route.throttle, &route.reverse, &route.steerLeft, &route.steerRight};
    engine::GameObject* object = refs[static_cast<int>(control)]->get();
    if (!object) return;
    if (!down) {
        hands_.lift(std::exchange(id, 0), object);
        return;
    }
    if (std::optional<int> finger = hands_.holdDown(*object)) id = *finger;
}

void BotDriver::release(BotRoute& route) {
    for (Control c : {Control::Throttle, Control::Reverse, Control::Left, Control::Right}) hold(route, c, false);
    hands_.releaseAxes();
}

void BotDriver::letGo() {
    for (int& id : held_)
        if (id != 0) hands_.lift(std::exchange(id, 0), nullptr);
}

} // namespace app
