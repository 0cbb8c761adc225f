#pragma once
// Animator: named bool, float, int and trigger parameters that game code sets and the window front end's
// animation states read. There is no state machine here: the parameters are the interface. Setting a
// parameter to the value it has is cheap and leaves no trace; each real change is kept in a history
// (name, value, game time, frame) for tests. A parameter comes into being with its first set; a set of
// another kind than the parameter has writes an error line and changes nothing.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {

enum class ParameterKind { Bool, Float, Int, Trigger };

std::string_view parameterKindName(ParameterKind kind);

struct ParameterChange {
    std::string name;
    ParameterKind kind;
    float value; // bools and triggers as 0 or 1
    double gameTime;
    std::uint64_t frame;
};

class Animator final : public Behaviour {
public:
    void setBool(std::string_view name, bool value);
    void setFloat(std::string_view name, float value);
    void setInteger(std::string_view name, int value);
    // A trigger stays set until reset (the front end resets it when its transition fires).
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

private:
    struct Parameter {
        ParameterKind kind;
        float value;
    };
    void set(std::string_view name, ParameterKind kind, float value);
    float get(std::string_view name, ParameterKind kind) const;

    std::map<std::string, Parameter, std::less<>> parameters_;
    std::vector<ParameterChange> history_;
};

} // namespace engine
