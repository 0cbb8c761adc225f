/*
 * Forwards an animation event to the type registry, which finds the handler, and logs the error
 * text when that fails.
 */
#include "engine/anim/registry_event_sink.h"

#include "engine/core/log.h"
#include "engine/io/type_registry.h"

namespace engine {

void RegistryEventSink::call(GameObject& object, const AnimationEvent& event) {
    std::string error;
    if (!registry_.invokeHandler(object, event.handler, event.argument, error))
        Log::error("the animation event \"" + event.handler + "\" on \"" + object.path() + "\": " + error);
}

} // namespace engine
