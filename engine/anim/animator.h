#pragma once
// Animator: named bool, float, int and trigger parameters that game code sets, and, with a controller
// (engine/anim/animator_controller.h), the state machine they drive: each frame, in game time, the
// current state's clip advances, its events are called, the transitions are tried and the pose of the
// objects under the animator's object is written, cross-faded while a transition blends. A time scale
// of 0 holds all of it. Setting a parameter to the value it has leaves no trace; each real change is
// kept in a history (name, value, game time, frame), and each state entered in a state history, for
// tests and scripts. Without a controller, a parameter comes into being with its first set; a set of
// another kind than the parameter has writes an error line and changes nothing.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/assets.h"
#include "engine/core/behaviour.h"

namespace engine {

std::string_view parameterKindName(ParameterKind kind);

struct ParameterChange {
    std::string name;
    ParameterKind kind;
    float value; // bools and triggers as 0 or 1
    double gameTime;
    std::uint64_t frame;
};

struct StateChange {
    std::string state;
    double gameTime;
    std::uint64_t frame;
};

// Where animation events go: the app calls the handler by name through the type registry; tests
// install their own. Installed as a service; without one, events are not called.
class AnimationEventSink {
public:
    virtual ~AnimationEventSink() = default;
    virtual void call(GameObject& object, const AnimationEvent& event) = 0;
};

class Animator final : public Behaviour {
public:
    // Scene field: the state machine, or empty for parameters only.
    Asset<AnimatorController> controller;

    void setBool(std::string_view name, bool value);
    void setFloat(std::string_view name, float value);
    void setInteger(std::string_view name, int value);
    // A trigger stays set until a transition it allows is taken, or until reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // A missing parameter reads false, 0 or 0.0.
    bool getBool(std::string_view name) const;
    float getFloat(std::string_view name) const;
    int getInteger(std::string_view name) const;
    bool isTriggerSet(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    const std::vector<ParameterChange>& history() const { return history_; }
    void clearHistory() { history_.clear(); }
    // The changes of one parameter, oldest first.
    std::vector<ParameterChange> historyOf(std::string_view name) const;

    // ---- The state machine ----
    // The current state's name, "" without a controller.
    std::string_view currentState() const;
    // Seconds into the current state (scaled by its speed), never wrapped.
    double stateTime() const { return stateTime_; }
    // Whether a cross-fade into the current state is still blending.
    bool inTransition() const { return fadeDuration_ > 0.0f && fadeElapsed_ < fadeDuration_; }
    // The current state's root-motion speed, if it carries one.
    std::optional<float> rootMotionSpeed() const;
    // Every state entered, the default state first.
    const std::vector<StateChange>& stateHistory() const { return stateHistory_; }
    // Whether the state was entered since the history began.
    bool visited(std::string_view state) const;
    // Jumps to a state at once (no fade); an unknown name writes an error line.
    void play(std::string_view state);

    void start() override;
    void update() override;

private:
    struct Parameter {
        ParameterKind kind;
        float value;
    };
    // The objects a state's clip animates, track by track (missing ones stay empty).
    using Binding = std::vector<Ref<Transform>>;

    void set(std::string_view name, ParameterKind kind, float value);
    float get(std::string_view name, ParameterKind kind) const;
    void bind();
    void enter(int state, float fade);
    bool conditionsHold(const StateTransition& t) const;
    bool tryTransitions();
    void callEvents(double from, double to);
    void applyPose();

    std::map<std::string, Parameter, std::less<>> parameters_;
    std::vector<ParameterChange> history_;
    std::vector<StateChange> stateHistory_;
    std::vector<Binding> bindings_; // by state index
    const AnimatorController* bound_ = nullptr;
    int state_ = -1;
    double stateTime_ = 0.0;
    int previous_ = -1;
    double previousTime_ = 0.0;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
};

} // namespace engine
