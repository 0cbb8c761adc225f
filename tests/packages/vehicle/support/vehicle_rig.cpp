#include "tests/packages/vehicle/support/vehicle_rig.h"

#include "game/vehicles/vehicle_inputs.h"

namespace engine::testing {

VehicleRig::VehicleRig() : inputsFactory(game::vehicleInputsFactory()) {
    Engine& e = scene.world.engine;
    e.addModule(input);
    e.setService<Input>(&input);
    e.setService<Random>(&random);
    e.setService<packages::VehicleInputsFactory>(&inputsFactory);
}

VehicleRig::~VehicleRig() {
    Engine& e = scene.world.engine;
    e.removeModule(input);
    e.setService<Input>(nullptr);
    e.setService<Random>(nullptr);
    e.setService<packages::VehicleInputsFactory>(nullptr);
}

void VehicleRig::floor() {
    // Tiles the size of the driving scene's ground: a single box kilometres wide would be a floor
    // no scene has, and Bullet's ray test loses precision on it.
    for (int x = -5; x < 5; ++x)
        for (int z = -5; z < 5; ++z)
            scene.staticBox("Ground", {x * 200.0f + 100.0f, -0.5f, z * 200.0f + 100.0f}, {200, 1, 200});
}

VehicleRig::Vehicle VehicleRig::vehicle(std::string name, glm::vec3 position, float headingDegrees) {
    Vehicle v;
    v.car = scene.car(std::move(name), position);
    GameObject& root = *v.car.root;
    root.transform().setLocalEulerAngles({0.0f, headingDegrees, 0.0f});
    v.car.body->setMass(1200.0f);
    v.car.body->setCentreOfMass({0.0f, -0.35f, 0.0f});
    // In the Jeep's order: the hands before the vehicle, whose own steering of the wheels comes last.
    v.hands = &root.addComponent<game::HandAnimatorControl>();
    v.controller = &root.addComponent<packages::VehicleController>();
    v.controller->frontWheels = {Ref<WheelCollider>(v.car.wheels[0]), Ref<WheelCollider>(v.car.wheels[1])};
    v.controller->rearWheels = {Ref<WheelCollider>(v.car.wheels[2]), Ref<WheelCollider>(v.car.wheels[3])};
    v.steerWheel = &scene.world.object("SteerWheel", &root);
    v.steerWheel->transform().setLocalPosition({-0.4f, 0.5f, 0.6f});
    v.steerWheel->transform().setLocalEulerAngles({-60.0f, 0.0f, 0.0f});
    v.hands->tyre = Ref<WheelCollider>(v.car.wheels[0]);
    v.hands->carSteer = Ref<packages::VehicleController>(v.controller);
    v.hands->steerWheel = Ref<GameObject>(v.steerWheel);
    return v;
}

} // namespace engine::testing
