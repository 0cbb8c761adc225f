#include "app/bot.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "app/bot_route.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/axis.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/saved_state.h"
#include "engine/ui/pointer_routing.h"
#include "game/level/timer.h"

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

glm::vec2 ground(glm::vec3 v) { return {v.x, v.z}; }

} // namespace

Bot::Bot(engine::Engine& engine, engine::Input& input, engine::SavedState& store, Report report)
    : engine_(engine), input_(input), store_(store), report_(std::move(report)) {}

double Bot::now() const { return engine_.time().time(); }

void Bot::beforeFrame() {
    if (finished_) return;
    BotRoute* route = route_.get();
    if (!route) {
        if (!levelScene_.empty()) levelLeft();
        route = engine_.activeScene().findFirst<BotRoute>();
        if (!route) return;
        route_ = engine::Ref<BotRoute>(route);
        levelScene_ = engine_.scenes().activeSceneName();
        report_(fmt::format("bot: playing {} ({} waypoints)", route->gameObject().path(), route->points.size()));
    }
    play(*route);
}

void Bot::play(BotRoute& route) {
    engine::GameObject* confirm = route.confirm.get();
    if (!confirmed_ && confirm && confirm->activeInHierarchy()) {
        engine::PressCheck check = engine::checkPress(engine_, *confirm);
        if (!check.reaches()) return; // not pressable yet (a fade, a dialog on top): the next frame tries again
        const int id = nextPointerId_++;
        input_.pointerDown(id, check.point);
        input_.pointerUp(id, check.point);
        confirmed_ = true;
        return;
    }
    engine::GameObject* mover = route.mover.get();
    if (!mover || !mover->activeInHierarchy()) return;
    if (!playing_) {
        playing_ = true;
        startedAt_ = now();
        legStart_ = ground(mover->transform().position());
        if (auto* timer = engine_.activeScene().findFirst<game::Timer>())
            limit_ = timer->minutes * 60.0 + timer->seconds + std::ceil(timer->miliseconds / 100.0);
    }
    if (next_ >= route.points.size()) return;
    const glm::vec3 target = route.points[next_];
    if (glm::distance(ground(mover->transform().position()), ground(target)) < route.radius) {
        ++next_;
        report_(fmt::format("bot: waypoint {}/{} at {:.1f} s", next_, route.points.size(), now() - startedAt_));
        if (next_ == route.points.size()) {
            used_ = now() - startedAt_;
            releaseAll(route);
            return;
        }
    }
    // Aim at a point a little ahead on the leg, not at its end, so that the car holds the road's line.
    const glm::vec2 from = next_ == 0 ? legStart_ : ground(route.points[next_ - 1]);
    const glm::vec2 to = ground(route.points[next_]);
    const glm::vec2 leg = to - from;
    const float length = glm::length(leg);
    glm::vec3 aim = route.points[next_];
    if (length > kLookAhead) {
        const glm::vec2 along = leg / length;
        const float done = glm::clamp(glm::dot(ground(mover->transform().position()) - from, along), 0.0f, length);
        const glm::vec2 ahead = from + along * std::min(length, done + kLookAhead);
        aim = {ahead.x, 0.0f, ahead.y};
    }
    // Cruise, and brake in time for the speed the route wants at the point.
    const float left = glm::distance(ground(mover->transform().position()), to);
    const float atPoint = route.speedFor(next_);
    drive(route, aim, std::min(std::max(route.cruise, atPoint), std::sqrt(atPoint * atPoint + 2.0f * kBraking * left)));
}

void Bot::drive(BotRoute& route, glm::vec3 target, float cruise) {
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
        holdAxes(throttle, steer);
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

void Bot::hold(BotRoute& route, Control control, bool down) {
    int& id = held_[static_cast<int>(control)];
    if (down == (id != 0)) return;
    const engine::Ref<engine::GameObject>* refs[] = {&route.throttle, &route.reverse, &route.steerLeft, &route.steerRight};
    engine::GameObject* object = refs[static_cast<int>(control)]->get();
    if (!object) return;
    engine::PressCheck check = engine::checkPress(engine_, *object);
    if (down) {
        if (!check.reaches()) return;
        id = nextPointerId_++;
        input_.pointerDown(id, check.point);
    } else {
        input_.pointerUp(id, check.point);
        id = 0;
    }
}

void Bot::holdAxes(float throttle, float steer) {
    if (throttle != lastThrottle_) input_.feed({.type = engine::InputEventType::AxisHold, .axis = engine::Axis::Vertical, .value = throttle});
    if (steer != lastSteer_) input_.feed({.type = engine::InputEventType::AxisHold, .axis = engine::Axis::Horizontal, .value = steer});
    lastThrottle_ = throttle;
    lastSteer_ = steer;
}

void Bot::releaseAll(BotRoute& route) {
    for (Control c : {Control::Throttle, Control::Reverse, Control::Left, Control::Right}) hold(route, c, false);
    holdAxes(0.0f, 0.0f);
}

void Bot::levelLeft() {
    // The level's controls are gone with its scene; a finger lifted off the screen's corner clicks nothing.
    for (int& id : held_)
        if (id != 0) input_.pointerUp(std::exchange(id, 0), glm::vec2(-1.0f));
    if (playing_ && used_ == 0.0) used_ = now() - startedAt_;
    const std::string outcome = store_.getString("LevelEnd");
    report_(fmt::format("bot: outcome {} in {}; {:.1f} s used of {:.0f} s ({:.0f} %)", outcome.empty() ? "none" : outcome,
                        levelScene_, used_, limit_, limit_ > 0.0 ? 100.0 * used_ / limit_ : 0.0));
    finished_ = true;
}

} // namespace app
