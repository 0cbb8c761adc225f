#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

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
        // A new parameter starts at its kind's default: a first set to that default is no change.
        it = parameters_.emplace(std::string(name), Parameter{kind, 0.0f}).first;
    } else if (it->second.kind != kind) {
        Log::error("the animator on \"" + gameObject().path() + "\" has \"" + std::string(name) + "\" as a " +
                   std::string(parameterKindName(it->second.kind)) + " parameter, not a " + std::string(parameterKindName(kind)));
        return;
    }
    if (it->second.value == value) return;
    it->second.value = value;
    history_.push_back({std::string(name), kind, value, engine().time().time(), engine().frameCount()});
}

float Animator::get(std::string_view name, ParameterKind kind) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second.kind == kind ? it->second.value : 0.0f;
}

void Animator::setBool(std::string_view name, bool value) { set(name, ParameterKind::Bool, value ? 1.0f : 0.0f); }
void Animator::setFloat(std::string_view name, float value) { set(name, ParameterKind::Float, value); }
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

std::string_view Animator::currentState() const {
    return bound_ && state_ >= 0 ? std::string_view(bound_->states[state_].name) : std::string_view();
}

std::optional<float> Animator::rootMotionSpeed() const {
    if (!bound_ || state_ < 0) return std::nullopt;
    return bound_->states[state_].rootMotionSpeed;
}

bool Animator::visited(std::string_view state) const {
    return std::any_of(stateHistory_.begin(), stateHistory_.end(), [&](const StateChange& c) { return c.state == state; });
}

void Animator::start() { bind(); }

void Animator::bind() {
    bound_ = controller.get();
    bindings_.clear();
    state_ = -1;
    if (!bound_) return;
    for (const auto& p : bound_->parameters) {
        // The controller's starting values are no change of the game's.
        auto [it, added] = parameters_.emplace(p.name, Parameter{p.kind, p.value});
        if (!added && it->second.kind != p.kind) it->second = {p.kind, p.value};
    }
    for (const auto& s : bound_->states) {
        Binding b;
        if (s.clip)
            for (const auto& track : s.clip->tracks) {
                GameObject* target = &gameObject();
                size_t begin = 0;
                while (target && begin < track.path.size()) {
                    const size_t slash = std::min(track.path.find('/', begin), track.path.size());
                    target = target->findChild(std::string_view(track.path).substr(begin, slash - begin));
                    begin = slash + 1;
                }
                b.push_back(target ? Ref<Transform>(&target->transform()) : Ref<Transform>());
            }
        bindings_.push_back(std::move(b));
    }
    if (bound_->states.empty()) return;
    enter(std::clamp(bound_->defaultState, 0, static_cast<int>(bound_->states.size()) - 1), 0.0f);
    applyPose();
}

void Animator::play(std::string_view state) {
    if (!bound_) bind();
    const int index = bound_ ? bound_->stateIndex(state) : -1;
    if (index < 0) {
        Log::error("the animator on \"" + gameObject().path() + "\" has no state \"" + std::string(state) + "\"");
        return;
    }
    enter(index, 0.0f);
    applyPose();
}

void Animator::enter(int state, float fade) {
    previous_ = fade > 0.0f ? state_ : -1;
    previousTime_ = stateTime_;
    state_ = state;
    stateTime_ = 0.0;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = previous_ >= 0 ? fade : 0.0f;
    stateHistory_.push_back({bound_->states[state].name, engine().time().time(), engine().frameCount()});
    // Events at the very start of the clip belong to this entry.
    callEvents(-1.0, 0.0);
}

bool Animator::conditionsHold(const StateTransition& t) const {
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
    if (t.exitTime) {
        const TransformClip* clip = bound_->states[state_].clip.get();
        const double length = clip && clip->length > 0.0 ? clip->length : 1.0;
        if (stateTime_ / length < *t.exitTime) return false;
    }
    return true;
}

bool Animator::tryTransitions() {
    // Any-state transitions first, then the current state's; the first that holds is taken.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& t : bound_->transitions) {
            if (pass == 0 ? t.from != -1 : t.from != state_) continue;
            if (pass == 0 && t.to == state_ && !t.toSelf) continue;
            if (!conditionsHold(t)) continue;
            // A trigger is used up by the transition it lets through.
            for (const auto& c : t.conditions)
                if (c.mode == ConditionMode::Triggered) resetTrigger(c.parameter);
            enter(t.to, t.duration);
            return true;
        }
    return false;
}

void Animator::callEvents(double from, double to) {
    const TransformClip* clip = bound_->states[state_].clip.get();
    if (!clip || clip->events.empty()) return;
    auto* sink = engine().service<AnimationEventSink>();
    if (!sink) return;
    // The clip may change under a handler (a state entered from it); keep our own copy of the list.
    const auto keep = bound_->states[state_].clip;
    for (const AnimationEvent* e : eventsPassed(*keep, from, to)) sink->call(gameObject(), *e);
}

void Animator::update() {
    if (!bound_ && controller) bind();
    if (!bound_ || state_ < 0) return;
    const float dt = engine().time().deltaTime();
    if (!(dt > 0.0f)) return; // a pause holds the clip, the fade and the transitions
    const AnimatorState& current = bound_->states[state_];
    const double from = stateTime_;
    stateTime_ += dt * current.speed;
    if (previous_ >= 0) {
        previousTime_ += dt * bound_->states[previous_].speed;
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeDuration_) previous_ = -1;
    }
    callEvents(from, stateTime_);
    tryTransitions();
    applyPose();
}

void Animator::applyPose() {
    auto clipTime = [](const TransformClip& clip, double t) {
        if (clip.loop && clip.length > 0.0) return std::fmod(t, clip.length);
        return std::min(t, clip.length);
    };
    const AnimatorState& current = bound_->states[state_];
    if (!current.clip) return;
    const TransformClip& clip = *current.clip;
    const double t = clipTime(clip, stateTime_);
    const bool blending = previous_ >= 0 && bound_->states[previous_].clip && fadeDuration_ > 0.0f;
    const float weight = blending ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
    const Binding& binding = bindings_[state_];
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        Transform* target = binding[i].get();
        if (!target) continue;
        const ClipTrack& track = clip.tracks[i];
        glm::vec3 position = sampleKeys(track.position, t, clip.interpolation, target->localPosition());
        glm::quat rotation = sampleKeys(track.rotation, t, clip.interpolation, target->localRotation());
        glm::vec3 scale = sampleKeys(track.scale, t, clip.interpolation, target->localScale());
        if (blending && weight < 1.0f) {
            // The pose the previous state would show now, blended out over the fade.
            const TransformClip& old = *bound_->states[previous_].clip;
            const double ot = clipTime(old, previousTime_);
            for (const auto& o : old.tracks) {
                if (o.path != track.path) continue;
                position = glm::mix(sampleKeys(o.position, ot, old.interpolation, position), position, weight);
                rotation = glm::slerp(sampleKeys(o.rotation, ot, old.interpolation, rotation), rotation, weight);
                scale = glm::mix(sampleKeys(o.scale, ot, old.interpolation, scale), scale, weight);
                break;
            }
        }
        if (!track.position.empty()) target->setLocalPosition(position);
        if (!track.rotation.empty()) target->setLocalRotation(rotation);
        if (!track.scale.empty()) target->setLocalScale(scale);
    }
}

} // namespace engine
