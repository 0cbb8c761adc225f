#include "app/bot/bot_walker.h"

#include <fmt/format.h>

#include "app/bot/bot_input.h"
#include "app/bot/bot_route.h"
#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_routing.h"
#include "game/course/crouch_tube.h"
#include "game/course/tower_climb.h"
#include "packages/character/third_person_camera.h"
#include "packages/character/third_person_controller.h"

namespace app {

namespace {

constexpr double kPressPatience = 5.0;   // seconds a press may wait for its control before the bot walks on
constexpr double kClimbRetry = 0.5;      // seconds between presses of the climb button until the climb starts
constexpr float kWalkingStick = 0.5f;    // a stick pushed this far walks (under the controller's run threshold)
constexpr float kArrived = 0.05f;        // metres: closer than this the bot does not push the stick
constexpr float kHeadway = 0.25f;        // metres nearer that count as headway
constexpr double kStuckSeconds = 3.0;    // without headway this long he is stuck
constexpr float kLookFrom = 2.0f;        // metres: nearer the point than this the camera stays as it is
constexpr float kLookDeadband = 3.0f;    // degrees of camera yaw left alone
constexpr float kLookEase = 4.0f;        // per second: how fast the camera eases toward the heading
constexpr float kLookFastest = 270.0f;   // degrees per second
constexpr float kLineAhead = 1.5f;       // metres: on a leg he heads this far ahead of his place on its line
constexpr float kLineHold = 1.0f;        // metres: further off the line than this he heads straight for the point

} // namespace

double BotWalker::now() const { return engine_.time().time(); }

void BotWalker::arrive(const BotRoute& route, size_t point) {
    point_ = point;
    if (point < route.waypoints().size()) legFrom_ = route.waypoints()[point];
    walking_ = false;
    std::string error;
    if (auto steps = parseBotActions(route.actionFor(point), error))
        steps_.assign(steps->begin(), steps->end());
    else
        report_(fmt::format("bot: error: {} point {}: {}", route.gameObject().path(), point + 1, error));
    stepSince_ = -1.0;
}

void BotWalker::steer(packages::ThirdPersonController& soldier, const glm::vec3* target) {
    const bool standing = busy() && perform(soldier);
    if (standing || !target) {
        hands_.holdAxes(glm::vec2(0.0f));
        nearestAt_ = now(); // standing on purpose is no lack of headway
    } else {
        walkToward(soldier, *target);
    }
}

bool BotWalker::perform(packages::ThirdPersonController& soldier) {
    // Walk only shapes the leg ahead, so the step after it runs in the same frame.
    while (!steps_.empty() && steps_.front().kind == BotActionKind::Walk) {
        walking_ = true;
        steps_.pop_front();
    }
    if (steps_.empty()) return false;
    const BotAction& step = steps_.front();
    if (stepSince_ < 0.0) stepSince_ = now();
    const auto done = [this] {
        steps_.pop_front();
        stepSince_ = -1.0;
        lastPress_ = -1.0;
    };
    engine::Scene& scene = engine_.activeScene();
    switch (step.kind) {
    case BotActionKind::Jump:
    case BotActionKind::Sprint:
    case BotActionKind::Roll:
    case BotActionKind::Act: {
        hands_.tapKey(step.kind == BotActionKind::Jump     ? engine::Key::Space
                      : step.kind == BotActionKind::Sprint ? engine::Key::LeftShift
                      : step.kind == BotActionKind::Roll   ? engine::Key::C
                                                           : engine::Key::E);
        done();
        return false;
    }
    case BotActionKind::Wait:
        if (now() - stepSince_ >= step.seconds) done();
        return true;
    case BotActionKind::Crouch: {
        // Every tube's button asks for the same crouch; the one a press reaches is the one on offer.
        for (auto* tube : scene.findAll<game::CrouchTubes>())
            if (hands_.tap(tube->gameObject())) {
                done();
                return false;
            }
        break;
    }
    case BotActionKind::Climb:
        if (climbStarted(soldier)) {
            done();
            return false;
        }
        break;
    case BotActionKind::Press:
        if (const engine::GameObject* control = scene.findByPath(step.path); control && hands_.tap(*control)) {
            done();
            return false;
        }
        break;
    case BotActionKind::Shoot:
        if (now() == stepSince_) gunner_.reset();
        if (gunner_.shoot(soldier, now() - stepSince_, step.seconds, step.reach)) return true;
        done();
        return false;
    case BotActionKind::Reload:
        hands_.tapKey(engine::Key::R);
        done();
        return false;
    case BotActionKind::Walk:
        break;
    }
    if (now() - stepSince_ > kPressPatience) {
        giveUp(step.kind == BotActionKind::Crouch  ? "no crouch button took the press"
               : step.kind == BotActionKind::Climb ? "the climb did not start"
                                                   : step.path + " took no press");
        done();
    }
    return false;
}

bool BotWalker::climbStarted(const packages::ThirdPersonController& soldier) {
    // An action that runs after our press is our climb; one that ran before it is the last climb, still ending.
    if (soldier.inAction()) return lastPress_ >= 0.0;
    auto* climb = engine_.activeScene().findFirst<game::TowerClimb>();
    const auto* pulse = climb ? climb->gameObject().getComponent<engine::Animation>() : nullptr;
    // The button pulses while he faces a part he can climb; a press then starts the climb.
    if (pulse && pulse->isPlaying() && (lastPress_ < 0.0 || now() - lastPress_ >= kClimbRetry) && hands_.tap(climb->gameObject()))
        lastPress_ = now();
    return false;
}

void BotWalker::giveUp(const std::string& why) {
    report_(fmt::format("bot: error: at point {}, {} within {:.0f} s; walking on", point_ + 1, why, kPressPatience));
}

void BotWalker::watchHeadway(glm::vec2 at, glm::vec3 target) {
    const float left = glm::distance(at, glm::vec2(target.x, target.z));
    if (target != watched_) {
        watched_ = target;
        nearest_ = left;
        nearestAt_ = now();
        stuckTold_ = false;
    } else if (left < nearest_ - kHeadway) {
        nearest_ = left;
        nearestAt_ = now();
    } else if (!stuckTold_ && now() - nearestAt_ > kStuckSeconds) {
        stuckTold_ = true;
        report_(fmt::format("bot: no headway toward ({:.1f}, {:.1f}) for {:.0f} s; the soldier stands at ({:.1f}, {:.1f})",
                            target.x, target.z, kStuckSeconds, at.x, at.y));
    }
}

void BotWalker::walkToward(const packages::ThirdPersonController& soldier, glm::vec3 target) {
    const glm::vec3 at = soldier.transform().position();
    watchHeadway({at.x, at.z}, target);
    const glm::vec2 here(at.x, at.z), goal(target.x, target.z);
    if (glm::distance(here, goal) < kArrived) {
        hands_.holdAxes(glm::vec2(0.0f));
        return;
    }
    const glm::vec2 to = glm::normalize(alongTheLeg(here, goal) - here);
    // The stick is read against the camera's facing, flattened, as the controller reads it.
    glm::vec2 forward(0.0f, 1.0f);
    const engine::GameObject* rig = soldier.cameraRig.get();
    if (!rig)
        if (const engine::Camera* camera = engine::Camera::main(engine_)) rig = &camera->gameObject();
    if (rig) {
        const glm::vec3 f = rig->transform().forward();
        if (glm::length(glm::vec2(f.x, f.z)) > 1e-3f) forward = glm::normalize(glm::vec2(f.x, f.z));
    }
    const glm::vec2 right(forward.y, -forward.x); // up × forward on the ground plane
    const float push = walking_ ? kWalkingStick : 1.0f;
    hands_.holdAxes(glm::vec2(glm::dot(to, right), glm::dot(to, forward)) * push);
    if (rig && glm::distance(here, goal) > kLookFrom) turnCamera(*rig, to);
}

// A player walks the line from one point to the next, not just toward the next: a drift off it (a beam's
// line, a tube's mouth) is taken back within a few steps.
glm::vec2 BotWalker::alongTheLeg(glm::vec2 at, glm::vec2 target) const {
    if (std::isnan(legFrom_.x)) return target;
    const glm::vec2 from(legFrom_.x, legFrom_.z);
    const glm::vec2 leg = target - from;
    const float length = glm::length(leg);
    if (length < kLineAhead) return target;
    const glm::vec2 way = leg / length;
    const float along = glm::dot(at - from, way);
    const glm::vec2 offLine = at - from - way * along;
    if (glm::length(offLine) > kLineHold || along >= length - kLineAhead) return target;
    return from + way * std::max(0.0f, along + kLineAhead);
}

void BotWalker::turnCamera(const engine::GameObject& rig, glm::vec2 heading) {
    const auto* camera = rig.getComponent<packages::ThirdPersonCamera>();
    if (!camera || camera->dragSpeed <= 0.0f) return;
    const glm::vec3 f = rig.transform().forward();
    const float facing = glm::degrees(std::atan2(f.x, f.z));
    const float error = std::remainder(glm::degrees(std::atan2(heading.x, heading.y)) - facing, 360.0f);
    if (std::abs(error) < kLookDeadband) return;
    const float dt = std::max(static_cast<float>(engine_.time().deltaTime()), 1.0f / 60.0f);
    const float turn = glm::clamp(error * (1.0f - std::exp(-kLookEase * dt)), -kLookFastest * dt, kLookFastest * dt);
    hands_.dragLook(turn / camera->dragSpeed);
}

void BotWalker::release() {
    steps_.clear();
    hands_.releaseAxes();
}

} // namespace app
