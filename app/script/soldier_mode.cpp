/*
 * Names the soldier's state by asking a fixed series of questions and returning at the first yes.
 * The order is the priority: a course mode on the animator beats everything the controller says,
 * and speed is looked at only when nothing else applies.
 */
#include "app/script/soldier_mode.h"

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "packages/character/third_person_controller.h"
#include "packages/character/trigger_action.h"

namespace app {

namespace {

struct CourseMode {
    const char* animatorBool;
    std::string_view word;
};

// The course's modes, as the soldier's animator shows them.
constexpr CourseMode kCourseModes[] = {
    {"Swim_", "swim"},          {"balance_", "balance"},  {"crawl_", "crawl"},
    {"pipe_hori_", "pipe sideways"}, {"pip_up_", "pipe up"}, {"pipe_down_", "pipe push"},
};

constexpr float kStanding = 0.05f; // m/s: slower than this he stands

} // namespace

std::string_view soldierMode(const packages::ThirdPersonController& soldier) {
    // Without an animator, or with one that lacks these parameters, the controller's answers still
    // decide.
    if (const engine::Animator* animator = soldier.animator.get())
        for (const CourseMode& mode : kCourseModes)
            if (animator->hasParameter(mode.animatorBool) && animator->getBool(mode.animatorBool)) return mode.word;
    if (soldier.isDead()) return "down";
    if (soldier.isCrouching()) return "crouch";
    if (const packages::TriggerAction* action = soldier.runningAction())
        return action->actionName == "ClimbUp" ? "climb" : action->actionName == "StepUp" ? "step up" : "jump over";
    if (soldier.isRolling()) return "roll";
    if (soldier.isJumping()) return "jump";
    if (soldier.isSprinting()) return "sprint";
    const glm::vec3 v = soldier.velocity();
    // Height is left out, so moving straight up or down counts as standing.
    const float speed = glm::length(glm::vec2(v.x, v.z));
    if (speed < kStanding) return "stand";
    // With a walkSpeed of 2, 2.04 m/s is still a walk and 2.1 a run.
    return speed <= soldier.walkSpeed + kStanding ? "walk" : "run";
}

} // namespace app
