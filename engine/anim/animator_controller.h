#pragma once
// Animator controllers as data: the parameters an animator starts with, its states (a transform clip,
// a playing speed and an optional root-motion speed, metres per second along the facing, that a
// character controller moves the body with) and the transitions between them: conditions on the
// parameters, an optional exit time (a fraction of the state's clip), a cross-fade in seconds, and
// "any state" transitions that leave whatever state plays. Transitions are tried any-state first, then
// those of the current state, each list in file order; the first whose conditions hold is taken.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/transform_clip.h"

namespace engine {

enum class ParameterKind { Bool, Float, Int, Trigger };

struct ParameterDefinition {
    std::string name;
    ParameterKind kind = ParameterKind::Bool;
    float value = 0.0f; // the starting value; bools and triggers as 0 or 1
};

enum class ConditionMode { IsTrue, IsFalse, Greater, Less, Equals, NotEqual, Triggered };

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::IsTrue;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const TransformClip> clip; // may be empty: the pose holds
    float speed = 1.0f;
    std::optional<float> rootMotionSpeed;
};

struct StateTransition {
    int from = -1; // a state index, -1 for any state
    int to = 0;
    std::vector<TransitionCondition> conditions;
    std::optional<float> exitTime;
    float duration = 0.15f; // cross-fade, seconds
    // An any-state transition into the state already playing is skipped unless this is set.
    bool toSelf = false;
};

struct AnimatorController {
    std::string name;
    std::vector<ParameterDefinition> parameters;
    std::vector<AnimatorState> states;
    std::vector<StateTransition> transitions;
    int defaultState = 0;

    // The index of the state of that name, or -1.
    int stateIndex(std::string_view stateName) const;
};

} // namespace engine
