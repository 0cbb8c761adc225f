/*
 * Runs a controller's state machines over game time and writes the blended poses of their clips to
 * the object and its descendants. bind() resolves track paths to shared bones and builds one
 * playback per machine: playing_[0] is the base, the rest are the layers in order. Each update
 * advances every playback (clock, fade, events, then transitions) and only then poses, base first
 * and layers over it. All the machines read the same parameters, which game code sets by name. The
 * bone list holds the base's pose apart from the transforms, so that layers can blend over it and
 * later give it back.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/io/type_registry.h"

namespace engine {

std::string_view parameterKindName(ParameterKind kind) {
    switch (kind) {
    case ParameterKind::Bool: return "bool";
    case ParameterKind::Float: return "float";
    case ParameterKind::Int: return "int";
    case ParameterKind::Trigger: return "trigger";
    }
    return "?";
}

// ---- Parameters ----

void Animator::set(std::string_view name, ParameterKind kind, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        // The controller lists every parameter its states read: another name is a slip of the caller's,
        // said once rather than kept as a parameter nothing reads.
        if (const AnimatorController* known = controller.get(); known && !known->findParameter(name)) {
            if (unknownReported_.emplace(name).second)
                Log::error("the animator on \"" + gameObject().path() + "\" has no parameter \"" + std::string(name) + "\" in its controller");
            return;
        }
        // A new parameter starts at its kind's default: a first set to that default is no change.
        it = parameters_.emplace(std::string(name), Parameter{kind, 0.0f}).first;
    } else if (it->second.kind != kind) {
        Log::error("the animator on \"" + gameObject().path() + "\" has \"" + std::string(name) + "\" as a " +
                   std::string(parameterKindName(it->second.kind)) + " parameter, not a " + std::string(parameterKindName(kind)));
        return;
    }
    // Only real changes reach the history: setting a trigger that is still set adds nothing, while
    // the reset of a used trigger is recorded as a change to 0.
    if (it->second.value == value) return;
    it->second.value = value;
    history_.push_back({std::string(name), kind, value, engine().time().time(), engine().frameCount()});
}

// Reading is quieter than set(): an unknown name or another kind gives 0 without an error line.
float Animator::get(std::string_view name, ParameterKind kind) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second.kind == kind ? it->second.value : 0.0f;
}

void Animator::setBool(std::string_view name, bool value) { set(name, ParameterKind::Bool, value ? 1.0f : 0.0f); }
void Animator::setFloat(std::string_view name, float value) { set(name, ParameterKind::Float, value); }
// Integers share the float storage, which holds whole numbers exactly up to 16,777,216 either side
// of zero.
void Animator::setInteger(std::string_view name, int value) { set(name, ParameterKind::Int, static_cast<float>(value)); }
void Animator::setTrigger(std::string_view name) { set(name, ParameterKind::Trigger, 1.0f); }
void Animator::resetTrigger(std::string_view name) { set(name, ParameterKind::Trigger, 0.0f); }

bool Animator::getBool(std::string_view name) const { return get(name, ParameterKind::Bool) != 0.0f; }
float Animator::getFloat(std::string_view name) const { return get(name, ParameterKind::Float); }
int Animator::getInteger(std::string_view name) const { return static_cast<int>(get(name, ParameterKind::Int)); }
bool Animator::isTriggerSet(std::string_view name) const { return get(name, ParameterKind::Trigger) != 0.0f; }
bool Animator::hasParameter(std::string_view name) const { return parameters_.contains(name); }

std::vector<ParameterChange> Animator::historyOf(std::string_view name) const {
    std::vector<ParameterChange> changes;
    for (const auto& c : history_)
        if (c.name == name) changes.push_back(c);
    return changes;
}

// ---- The state machine ----

namespace {

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

double clipTime(const TransformClip& clip, double t) {
    // For a clip of 2 s, a state time of 5 s reads 1 s when it loops and 2 s when it does not. A
    // looping clip of length 0 takes the second path, since fmod by 0 gives no number.
    if (clip.loop && clip.length > 0.0) return std::fmod(t, clip.length);
    return std::min(t, clip.length);
}

// The track's pose at `t`; a channel without keys keeps the fallback's.
Pose sampleTrack(const TransformClip& clip, const ClipTrack& track, double t, const Pose& fallback) {
    // A track's own interpolation for a channel wins over the clip's.
    return {sampleKeys(track.position, t, track.positionInterpolation.value_or(clip.interpolation), fallback.position),
            sampleKeys(track.rotation, t, track.rotationInterpolation.value_or(clip.interpolation), fallback.rotation),
            sampleKeys(track.scale, t, track.scaleInterpolation.value_or(clip.interpolation), fallback.scale)};
}

Pose mix(const Pose& from, const Pose& to, float weight) {
    return {glm::mix(from.position, to.position, weight), glm::slerp(from.rotation, to.rotation, weight),
            glm::mix(from.scale, to.scale, weight)};
}

} // namespace

std::string_view Animator::currentState() const {
    if (!bound_ || playing_.empty() || playing_[0].state < 0) return {};
    return bound_->states[playing_[0].state].name;
}

std::string_view Animator::currentStateOnLayer(std::string_view layer) const {
    // The base playback has no layer, so this finds named layers only; currentState() answers for
    // the base.
    for (const Playback& p : playing_)
        if (p.layer && p.layer->name == layer && p.state >= 0) return p.machine->states[p.state].name;
    return {};
}

bool Animator::inTransition() const {
    // Only the base's fade counts here. A state entered without a fade has a fadeDuration of 0 and
    // so is never in transition.
    return !playing_.empty() && playing_[0].fadeDuration > 0.0f && playing_[0].fadeElapsed < playing_[0].fadeDuration;
}

std::optional<float> Animator::rootMotionSpeed() const {
    if (!bound_ || playing_.empty() || playing_[0].state < 0) return std::nullopt;
    // Not blended during a fade: the value is the new state's from the moment it is entered.
    return bound_->states[playing_[0].state].rootMotionSpeed;
}

bool Animator::visited(std::string_view state) const {
    // The history is shared by all machines, so a state entered on a layer counts as well as one
    // of the base.
    return std::any_of(stateHistory_.begin(), stateHistory_.end(), [&](const StateChange& c) { return c.state == state; });
}

void Animator::start() { bind(); }

int Animator::boneAt(const std::string& path) {
    // One path gives one bone, whichever clips and layers name it, so that they all blend on the
    // same stored pose.
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].path == path) return static_cast<int>(i);
    GameObject* target = &gameObject();
    size_t begin = 0;
    // "Hips/Spine" looks up "Hips" and then "Spine" below it; an empty path skips the loop and
    // means the animator's own object. A missing step ends the walk, and the -1 returned makes the
    // track be passed over later.
    while (target && begin < path.size()) {
        const size_t slash = std::min(path.find('/', begin), path.size());
        target = target->findChild(std::string_view(path).substr(begin, slash - begin));
        begin = slash + 1;
    }
    if (!target) return -1;
    // Until the base state machine poses it, an object's lower pose is the one it has now.
    const Transform& t = target->transform();
    bones_.push_back({path, Ref<Transform>(&target->transform()), t.localPosition(), t.localRotation(), t.localScale()});
    return static_cast<int>(bones_.size()) - 1;
}

void Animator::bindPlayback(const StateMachine& machine, const AnimatorLayer* layer) {
    Playback p;
    p.machine = &machine;
    p.layer = layer;
    for (const auto& s : machine.states) {
        // A state without a clip still gets an entry, because p.clips is indexed by state number
        // and boneOfTrack by track number.
        BoundClip clip;
        if (s.clip)
            for (const auto& track : s.clip->tracks) clip.boneOfTrack.push_back(boneAt(track.path));
        p.clips.push_back(std::move(clip));
    }
    playing_.push_back(std::move(p));
}

void Animator::bind() {
    bound_ = controller.get();
    playing_.clear();
    bones_.clear();
    if (!bound_) return;
    for (const auto& p : bound_->parameters) {
        // The controller's starting values are no change of the game's.
        auto [it, added] = parameters_.emplace(p.name, Parameter{p.kind, p.value});
        // A value the game set before binding is kept when its kind agrees with the controller's;
        // with another kind, the controller's kind and starting value replace it.
        if (!added && it->second.kind != p.kind) it->second = {p.kind, p.value};
    }
    // The base must be bound first: the rest of the code takes playing_[0] for it, and the history
    // numbers the layers from 1.
    bindPlayback(*bound_, nullptr);
    for (const auto& layer : bound_->layers) bindPlayback(layer, &layer);
    // Every bone is known now: which track of each clip writes it.
    for (Playback& p : playing_)
        for (size_t s = 0; s < p.clips.size(); ++s) {
            BoundClip& clip = p.clips[s];
            clip.trackOfBone.assign(bones_.size(), -1);
            for (size_t i = 0; i < clip.boneOfTrack.size(); ++i) {
                const int b = clip.boneOfTrack[i];
                // Where several tracks of a clip name one bone, the first that is accepted is
                // recorded. -1 stays for a bone that the clip, or the layer's cover, leaves out.
                if (b < 0 || clip.trackOfBone[b] >= 0) continue;
                const ClipTrack& track = p.machine->states[s].clip->tracks[i];
                if (p.layer && !p.layer->covers(track.path)) continue;
                clip.trackOfBone[b] = static_cast<int>(i);
                // Gathers the channels that any layer's clip may write on this bone;
                // applyLayerPoses() touches no others.
                if (p.layer)
                    bones_[b].layeredChannels |= (track.position.empty() ? 0u : kPosition) | (track.rotation.empty() ? 0u : kRotation) |
                                                 (track.scale.empty() ? 0u : kScale);
            }
        }
    // States are entered only after all the maps are built. The starting index is clamped, so 7 in
    // a machine of 3 states enters state 2.
    for (Playback& p : playing_)
        if (!p.machine->states.empty())
            enter(p, std::clamp(p.machine->defaultState, 0, static_cast<int>(p.machine->states.size()) - 1), 0.0f);
    applyPose();
}

void Animator::play(std::string_view state) {
    // A call before start() binds first, which also enters the default states, so the history then
    // shows the default state ahead of the requested one.
    if (!bound_) bind();
    const int index = bound_ ? bound_->stateIndex(state) : -1;
    if (index < 0) {
        Log::error("the animator on \"" + gameObject().path() + "\" has no state \"" + std::string(state) + "\"");
        return;
    }
    // Cuts to the state on the base machine without a fade, and restarts it if it is already
    // current.
    enter(playing_[0], index, 0.0f);
    applyPose();
}

void Animator::enter(Playback& p, int state, float fade) {
    // The outgoing state and its clock must be saved before they are overwritten below. Only one
    // outgoing state is kept: a transition taken in the middle of a fade drops the older one. A
    // first entry has nothing to fade from, so its duration becomes 0.
    p.previous = fade > 0.0f ? p.state : -1;
    p.previousTime = p.stateTime;
    p.state = state;
    p.stateTime = 0.0;
    p.fadeElapsed = 0.0f;
    p.fadeDuration = p.previous >= 0 ? fade : 0.0f;
    // The last field is the machine's index, 0 for the base, found from the address of `p`, which
    // must therefore be an element of playing_.
    stateHistory_.push_back({p.machine->states[state].name, engine().time().time(), engine().frameCount(),
                             static_cast<int>(&p - playing_.data())});
    // Events at the very start of the clip belong to this entry.
    callEvents(p, -1.0, 0.0);
}

bool Animator::conditionsHold(const Playback& p, const StateTransition& t) const {
    // Every condition must hold, and an empty list holds. A parameter that does not exist reads as
    // 0, so IsFalse holds for it.
    for (const auto& c : t.conditions) {
        auto it = parameters_.find(c.parameter);
        const float v = it == parameters_.end() ? 0.0f : it->second.value;
        bool holds = false;
        switch (c.mode) {
        case ConditionMode::IsTrue:
        case ConditionMode::Triggered: holds = v != 0.0f; break;
        case ConditionMode::IsFalse: holds = v == 0.0f; break;
        case ConditionMode::Greater: holds = v > c.threshold; break;
        case ConditionMode::Less: holds = v < c.threshold; break;
        case ConditionMode::Equals: holds = v == c.threshold; break;
        case ConditionMode::NotEqual: holds = v != c.threshold; break;
        }
        if (!holds) return false;
    }
    // The exit time is counted in clip lengths: 0.75 of a 2 s clip is reached at 1.5 s. State time
    // is not wrapped, so in a looping clip the test stays true after the first pass. A state
    // without a usable length counts in seconds.
    if (t.exitTime) {
        const TransformClip* clip = p.machine->states[p.state].clip.get();
        const double length = clip && clip->length > 0.0 ? clip->length : 1.0;
        if (p.stateTime / length < *t.exitTime) return false;
    }
    return true;
}

bool Animator::tryTransitions(Playback& p) {
    // Any-state transitions first, then the current state's; the first that holds is taken.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& t : p.machine->transitions) {
            if (pass == 0 ? t.from != -1 : t.from != p.state) continue;
            // Without this, an any-state transition whose condition stays true would enter its own
            // target again on every update and hold it at its start.
            if (pass == 0 && t.to == p.state && !t.toSelf) continue;
            if (!conditionsHold(p, t)) continue;
            // A trigger is used up by the transition it lets through.
            for (const auto& c : t.conditions)
                if (c.mode == ConditionMode::Triggered) resetTrigger(c.parameter);
            // Since the machines advance in turn on shared parameters, a trigger used here is
            // already reset for the layers that come after.
            enter(p, t.to, t.duration);
            return true;
        }
    return false;
}

void Animator::callEvents(const Playback& p, double from, double to) {
    const TransformClip* clip = p.machine->states[p.state].clip.get();
    // Events are dropped without a message when callsEvents is off or no sink service is
    // registered.
    if (!clip || clip->events.empty() || !callsEvents) return;
    auto* sink = engine().service<AnimationEventSink>();
    if (!sink) return;
    // The clip may change under a handler (a state entered from it); keep our own copy of the list.
    const auto keep = p.machine->states[p.state].clip;
    for (const AnimationEvent* e : eventsPassed(*keep, from, to)) sink->call(gameObject(), *e);
}

void Animator::advance(Playback& p, float dt) {
    if (p.state < 0) return;
    const double from = p.stateTime;
    p.stateTime += dt * p.machine->states[p.state].speed;
    // The outgoing state's clock keeps running so that its clip moves on while it fades, but its
    // events are no longer called. When the fade is over, the state is let go.
    if (p.previous >= 0) {
        p.previousTime += dt * p.machine->states[p.previous].speed;
        p.fadeElapsed += dt;
        if (p.fadeElapsed >= p.fadeDuration) p.previous = -1;
    }
    // Events come before transitions, so that the last stretch of the current clip is reported
    // before another state replaces it.
    callEvents(p, from, p.stateTime);
    tryTransitions(p);
}

void Animator::update() {
    // Lets a controller that is assigned after start() take effect on the next update.
    if (!bound_ && controller) bind();
    if (!bound_ || playing_.empty()) return;
    const float dt = engine().time().deltaTime();
    if (!(dt > 0.0f)) return; // a pause holds the clips, the fades and the transitions
    for (Playback& p : playing_) advance(p, dt);
    applyPose();
}

void Animator::applyPose() {
    // The layers start from the bone poses stored by the base, so the base has to be written
    // first.
    if (playing_[0].state >= 0) applyBasePose(playing_[0]);
    applyLayerPoses();
}

void Animator::applyBasePose(const Playback& base) {
    const AnimatorState& current = base.machine->states[base.state];
    // A state without a clip leaves the base's bones as they were last posed.
    if (!current.clip) return;
    const TransformClip& clip = *current.clip;
    const double t = clipTime(clip, base.stateTime);
    const TransformClip* old = base.previous >= 0 && base.fadeDuration > 0.0f ? base.machine->states[base.previous].clip.get() : nullptr;
    // At 0.1 s into a fade of 0.4 s the weight is 0.25: a quarter of the new pose and three
    // quarters of the old. If the outgoing state has no clip, the new pose shows in full at once.
    const float weight = old ? std::clamp(base.fadeElapsed / base.fadeDuration, 0.0f, 1.0f) : 1.0f;
    const BoundClip& bound = base.clips[base.state];
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const int b = bound.boneOfTrack[i];
        Bone* bone = b >= 0 ? &bones_[b] : nullptr;
        Transform* target = bone ? bone->transform.get() : nullptr;
        if (!target) continue;
        const ClipTrack& track = clip.tracks[i];
        // Falls back on the bone's stored pose and not on the transform, which may hold a layer's
        // result from the last update. The writes below store the new base values in the bone for
        // the same reason.
        Pose pose = sampleTrack(clip, track, t, {bone->position, bone->rotation, bone->scale});
        if (old && weight < 1.0f)
            // The pose the previous state would show now, blended out over the fade.
            if (const int o = base.clips[base.previous].trackOfBone[b]; o >= 0)
                pose = mix(sampleTrack(*old, old->tracks[o], clipTime(*old, base.previousTime), pose), pose, weight);
        // An object this clip does not key keeps its pose: only the keyed channels are written.
        if (!track.position.empty()) target->setLocalPosition(bone->position = pose.position);
        if (!track.rotation.empty()) target->setLocalRotation(bone->rotation = pose.rotation);
        if (!track.scale.empty()) target->setLocalScale(bone->scale = pose.scale);
    }
}

void Animator::applyLayerPoses() {
    for (size_t b = 0; b < bones_.size(); ++b) {
        Bone& bone = bones_[b];
        Transform* target = bone.layeredChannels ? bone.transform.get() : nullptr;
        if (!target) continue;
        Pose pose{bone.position, bone.rotation, bone.scale};
        bool written = false;
        // Each layer blends over the result of those before it: from a base of 0, a layer showing
        // 10 at weight 0.5 gives 5, and a next one showing 9 at 0.5 gives 7.
        for (size_t l = 1; l < playing_.size(); ++l) {
            const Playback& p = playing_[l];
            const float weight = std::clamp(p.layer->weight, 0.0f, 1.0f);
            // A layer of weight 0 poses nothing, though update() still runs its clock, events and
            // transitions.
            if (p.state < 0 || !(weight > 0.0f)) continue;
            const TransformClip* clip = p.machine->states[p.state].clip.get();
            const TransformClip* old = p.previous >= 0 && p.fadeDuration > 0.0f ? p.machine->states[p.previous].clip.get() : nullptr;
            const int track = clip ? p.clips[p.state].trackOfBone[b] : -1;
            const int oldTrack = old ? p.clips[p.previous].trackOfBone[b] : -1;
            // When neither the current nor the fading state keys this bone, the layer leaves it
            // alone and does not count as writing it.
            if (track < 0 && oldTrack < 0) continue;
            // A state that does not key this object shows the pose below: fades into and out of it blend with that.
            Pose layered = track >= 0 ? sampleTrack(*clip, clip->tracks[track], clipTime(*clip, p.stateTime), pose) : pose;
            if (p.previous >= 0 && p.fadeDuration > 0.0f) {
                const Pose fading = oldTrack >= 0 ? sampleTrack(*old, old->tracks[oldTrack], clipTime(*old, p.previousTime), pose) : pose;
                layered = mix(fading, layered, std::clamp(p.fadeElapsed / p.fadeDuration, 0.0f, 1.0f));
            }
            pose = mix(pose, layered, weight);
            written = true;
        }
        // Once a layer lets go, the base's pose is written back.
        if (written || bone.overridden) {
            // The other channels are left as they are, since no layer's clip keys them.
            if (bone.layeredChannels & kPosition) target->setLocalPosition(pose.position);
            if (bone.layeredChannels & kRotation) target->setLocalRotation(pose.rotation);
            if (bone.layeredChannels & kScale) target->setLocalScale(pose.scale);
        }
        // Remembered for the next call, so that the base's pose is restored once after the last
        // layer lets go and the transform is then left alone here.
        bone.overridden = written;
    }
}

void Animator::describe(io::TypeBuilder<Animator>& type) { type.field("controller", &Animator::controller); }

} // namespace engine
