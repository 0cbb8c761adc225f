#pragma once
// Animator controllers as data: the parameters an animator starts with, its states (a transform clip,
// a playing speed and an optional root-motion speed, metres per second along the facing, that a
// character controller moves the body with) and the transitions between them: conditions on the
// parameters, an optional exit time (a fraction of the state's clip), a cross-fade in seconds, and
// "any state" transitions that leave whatever state plays. Transitions are tried any-state first, then
// those of the current state, each list in file order; the first whose conditions hold is taken.
// Above that base state machine a controller may stack layers, lowest first: each has a state machine
// of its own over the same parameters, a weight and a mask of the objects it writes, so that an arm's
// clip can play over the legs' walk.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
    std::shared_ptr<const TransformClip> clip; // may be empty: the pose holds (on a layer: the layer rests)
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

// One state machine: the base one of a controller, or a layer's.
struct StateMachine {
    std::vector<AnimatorState> states;
    std::vector<StateTransition> transitions;
    int defaultState = 0;

    // The index of the state of that name, or -1.
    int stateIndex(std::string_view stateName) const;
};

// A layer over the ones below it. Where its mask covers an object and its clip has a track for it, its
// pose replaces the lower one at weight 1 and is blended over it by the weight otherwise; a state
// without a clip lets the lower pose through, and a cross-fade into or out of one blends with it.
struct AnimatorLayer : StateMachine {
    std::string name;
    float weight = 1.0f; // 0 to 1
    // Names of objects under the animator: each covers that object and everything below it. Empty
    // covers every object.
    std::vector<std::string> mask;

    // Whether the mask covers the object at this track path ("Hips/Spine/Chest/ArmL").
    bool covers(std::string_view trackPath) const;
};

struct AnimatorController : StateMachine {
    std::string name;
    std::vector<ParameterDefinition> parameters;
    std::vector<AnimatorLayer> layers; // above the base state machine, lowest first

    // The parameter of that name, or nullptr.
    const ParameterDefinition* findParameter(std::string_view parameterName) const;
};

} // namespace engine
