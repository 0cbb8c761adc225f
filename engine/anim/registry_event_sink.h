#pragma once
// RegistryEventSink: calls an animation event's handler by name on the animated object's behaviours,
// through the scene files' type registry, as a bound button would. An unknown handler or a bad argument
// writes one error line naming the object and the handler.

#include "engine/anim/animator.h"

namespace engine {

namespace io {
class TypeRegistry;
}

class RegistryEventSink final : public AnimationEventSink {
public:
    explicit RegistryEventSink(const io::TypeRegistry& registry) : registry_(registry) {}
    void call(GameObject& object, const AnimationEvent& event) override;

private:
    const io::TypeRegistry& registry_;
};

} // namespace engine
