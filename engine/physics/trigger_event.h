#pragma once
// TriggerEvent: a trigger volume that calls the handlers a scene binds to it when a body of the given
// tag enters. With `once`, only the first entry calls them: a message on the way shows once per run.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/io/describe.h"

namespace engine {

class TriggerEvent final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "TriggerEvent";
    static void describe(io::TypeBuilder<TriggerEvent>& type);

    std::string tag = "Player";
    bool once = true;
    Event onEnter;

    void onTriggerEnter(Collider& other) override;

private:
    bool fired_ = false;
};

} // namespace engine
