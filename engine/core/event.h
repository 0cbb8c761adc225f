#pragma once
// Event: the calls a scene binds to a control (a button's click, a hold control's pointer down/up).
// Each call names its target object, the handler and its argument, so that tools can write the binding
// back and input scripts can find a control by the handler it calls. The scene loader builds `invoke`.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

struct EventCall {
    Ref<GameObject> target;
    std::string component;    // registered type of the target's component, "" for the first that has it
    std::string handler;      // "PauseBtn", or "SetActive" on the object itself
    std::string argumentJson; // the argument as the scene file writes it ("3", "true", "\"x\""), "" for none
    std::function<void()> invoke;
};

class Event {
public:
    // Calls each bound handler in order; a call whose target is gone is skipped.
    void invoke() const {
        // A copy: a handler may rebind the control.
        auto calls = calls_;
        for (const auto& c : calls)
            if (c.target && c.invoke) c.invoke();
    }
    void add(EventCall call) { calls_.push_back(std::move(call)); }
    void clear() { calls_.clear(); }
    const std::vector<EventCall>& calls() const { return calls_; }
    bool empty() const { return calls_.empty(); }

private:
    std::vector<EventCall> calls_;
};

} // namespace engine
