#pragma once
// CentreOfMass: moves its object's rigid body's centre of mass to `com` (body-local) when the object
// first becomes active; a vehicle sits lower on the road with it.

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "engine/physics/rigid_body.h"

namespace game {

class CentreOfMass : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "CentreOfMass";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<CentreOfMass>& type);

    glm::vec3 com{0.0f};
    engine::Ref<engine::RigidBody> rb;

    void start() override;
    // Bindable; does nothing.
    void Main() {}
};

} // namespace game
