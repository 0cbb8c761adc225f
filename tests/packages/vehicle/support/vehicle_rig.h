#pragma once
// VehicleRig: a PhysicsScene with what a driven vehicle needs installed (input, the run's random source,
// the game's input routine) and a builder for a car: the physics test car with a VehicleController,
// a lowered centre of mass, and the game's HandAnimatorControl (before the vehicle, as on the Jeep) on
// its front-left wheel and a steering wheel model. Vehicle tests and the vehicle benchmark share it.

#include <string>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "game/vehicles/hand_animator_control.h"
#include "packages/vehicle/vehicle_controller.h"
#include "tests/engine/physics/support/physics_scene.h"

namespace engine::testing {

class VehicleRig {
public:
    VehicleRig();
    ~VehicleRig();

    struct Vehicle {
        PhysicsScene::Car car;
        packages::VehicleController* controller;
        game::HandAnimatorControl* hands;
        GameObject* steerWheel;
    };
    // Built where the scene's vehicles stand: upright, facing +z (or `headingDegrees` about y).
    Vehicle vehicle(std::string name, glm::vec3 position, float headingDegrees = 0.0f);
    // A flat floor at y = 0, two kilometres square.
    void floor();

    void step() { scene.step(); }
    void steps(int count) { scene.steps(count); }
    void seconds(float s) { steps(static_cast<int>(s / PhysicsScene::kStep + 0.5f)); }

    PhysicsScene scene;
    Input input;
    Random random;
    packages::VehicleInputsFactory inputsFactory;
};

} // namespace engine::testing
