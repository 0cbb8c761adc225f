#pragma once
// Animator: named bool, float, int and trigger parameters that game code sets, and, with a controller
// (engine/anim/animator_controller.h), the state machine they drive: each frame, in game time, the
// current state's clip advances, its events are called, the transitions are tried and the pose of the
// objects under the animator's object is written, cross-faded while a transition blends. A time scale
// of 0 holds all of it. Setting a parameter to the value it has leaves no trace; each real change is
// kept in a history (name, value, game time, frame), and each state entered in a state history, for
// tests and scripts. Without a controller, a parameter comes into being with its first set; a set of
// another kind than the parameter has writes an error line and changes nothing.
// Layers: the controller's base state machine poses first (an object its clip has no track for holds
// its pose); each layer above it then plays its own states over the same parameters and blends its
// clip over the pose below, where its mask covers (animator_controller.h). Root motion and the
// questions below without a layer name are the base state machine's; the state history holds the
// states entered on every layer.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/io/describe.h"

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
    int layer = 0; // 0 the base state machine, then the controller's layers from 1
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
    static constexpr std::string_view kSceneName = "Animator";
    static void describe(io::TypeBuilder<Animator>& type);

    // Scene field: the state machine, or empty for parameters only.
    Asset<AnimatorController> controller;
    // False for a copy that only shows a pose (a ghost of a run): its clips' events (steps, sounds)
    // are not called.
    bool callsEvents = true;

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
    // The current state of the layer of that name ("" for an unknown layer).
    std::string_view currentStateOnLayer(std::string_view layer) const;
    // Seconds into the current state (scaled by its speed), never wrapped.
    double stateTime() const { return playing_.empty() ? 0.0 : playing_[0].stateTime; }
    // Whether a cross-fade into the current state is still blending.
    bool inTransition() const;
    // The current state's root-motion speed, if it carries one.
    std::optional<float> rootMotionSpeed() const;
    // Every state entered, the default state first.
    const std::vector<StateChange>& stateHistory() const { return stateHistory_; }
    // Whether the state was entered, on any layer, since the history began.
    bool visited(std::string_view state) const;
    // Jumps the base state machine to a state at once (no fade); an unknown name writes an error line.
    void play(std::string_view state);

    void start() override;
    void update() override;

private:
    struct Parameter {
        ParameterKind kind;
        float value;
    };
    // A state's clip bound to the objects it animates.
    struct BoundClip {
        std::vector<int> boneOfTrack; // by track: an index into bones_, or -1 when the object is missing
        std::vector<int> trackOfBone; // by bone: the track that writes it (on a layer: inside the mask), or -1
    };
    // One state machine as it plays: the base one (first) or a layer's.
    struct Playback {
        const StateMachine* machine = nullptr;
        const AnimatorLayer* layer = nullptr; // empty for the base
        std::vector<BoundClip> clips;         // by state
        int state = -1;
        double stateTime = 0.0;
        int previous = -1; // the state fading out, or -1
        double previousTime = 0.0;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
    };
    static constexpr unsigned kPosition = 1, kRotation = 2, kScale = 4;
    // An object some clip animates, with the pose the base state machine left it in.
    struct Bone {
        std::string path;
        Ref<Transform> transform;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        // The channels some layer keys for it inside its mask (kPosition, kRotation, kScale); only
        // those are blended, so what else moves the object is left alone.
        unsigned layeredChannels = 0;
        bool overridden = false; // a layer wrote it last frame, so it is written back even when none does now
    };

    void set(std::string_view name, ParameterKind kind, float value);
    float get(std::string_view name, ParameterKind kind) const;
    void bind();
    int boneAt(const std::string& path);
    void bindPlayback(const StateMachine& machine, const AnimatorLayer* layer);
    void enter(Playback& p, int state, float fade);
    bool conditionsHold(const Playback& p, const StateTransition& t) const;
    bool tryTransitions(Playback& p);
    void callEvents(const Playback& p, double from, double to);
    void advance(Playback& p, float dt);
    void applyPose();
    void applyBasePose(const Playback& base);
    void applyLayerPoses();

    std::map<std::string, Parameter, std::less<>> parameters_;
    std::set<std::string, std::less<>> unknownReported_; // names set that the controller does not have
    std::vector<ParameterChange> history_;
    std::vector<StateChange> stateHistory_;
    const AnimatorController* bound_ = nullptr;
    std::vector<Playback> playing_; // the base first, then each layer
    std::vector<Bone> bones_;
};

} // namespace engine
