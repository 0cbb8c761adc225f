#include "engine/anim/animator.h"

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

} // namespace engine
