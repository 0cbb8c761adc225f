/*
 * Sets up a world with physics running in it and fills it with ready-made objects. The constructor
 * hands the physics world to the engine as both a module and a service, and the destructor takes
 * both back. Each builder creates a named object, places it, then adds its collider and, for
 * moving objects, a RigidBody. The builders return before any step runs, so a test can still
 * change an object before physics first advances.
 */
#include "tests/engine/physics/support/physics_scene.h"

namespace engine::testing {

PhysicsScene::PhysicsScene() {
    world.engine.addModule(physics);
    world.engine.setService<PhysicsWorld>(&physics);
}

// This body runs before the members are destroyed, and physics, declared after world, goes first.
// Without these calls the engine would still refer to a destroyed PhysicsWorld while world is torn
// down.
PhysicsScene::~PhysicsScene() {
    world.engine.removeModule(physics);
    world.engine.setService<PhysicsWorld>(nullptr);
}

GameObject& PhysicsScene::staticBox(std::string name, glm::vec3 position, glm::vec3 size) {
    GameObject& o = world.object(std::move(name));
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>().setSize(size);
    return o;
}

// A trigger is a static box with its flag turned on, so both share size and placement rules.
GameObject& PhysicsScene::triggerBox(std::string name, glm::vec3 position, glm::vec3 size) {
    GameObject& o = staticBox(std::move(name), position, size);
    o.getComponent<BoxCollider>()->setTrigger(true);
    return o;
}

GameObject& PhysicsScene::ball(std::string name, glm::vec3 position, float radius, bool kinematic) {
    GameObject& o = world.object(std::move(name));
    o.transform().setPosition(position);
    o.addComponent<SphereCollider>().setRadius(radius);
    o.addComponent<RigidBody>().setKinematic(kinematic);
    return o;
}

GameObject& PhysicsScene::capsuleBody(std::string name, glm::vec3 position, bool kinematic) {
    GameObject& o = world.object(std::move(name));
    o.transform().setPosition(position);
    auto& capsule = o.addComponent<CapsuleCollider>();
    capsule.setRadius(0.3f);
    capsule.setHeight(1.8f);
    // Half the height of 1.8, which puts the object's origin at the feet: the capsule spans 0 to
    // 1.8 above it.
    capsule.setCenter({0.0f, 0.9f, 0.0f});
    auto& body = o.addComponent<RigidBody>();
    body.setMass(70.0f);
    body.setFreezeRotation(true);
    body.setKinematic(kinematic);
    return o;
}

GameObject& PhysicsScene::boxBody(std::string name, glm::vec3 position, glm::vec3 size, float mass, GameObject* parent) {
    GameObject& o = world.object(std::move(name), parent);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>().setSize(size);
    o.addComponent<RigidBody>().setMass(mass);
    return o;
}

PhysicsScene::Car PhysicsScene::car(std::string name, glm::vec3 position) {
    Car car;
    GameObject& root = world.object(name);
    root.transform().setPosition(position);
    car.root = &root;
    car.body = &root.addComponent<RigidBody>();
    car.body->setMass(1000.0f);
    // The shape sits on a child while the body sits on the root, so events about the car's shape
    // name "Chassis" and not the car.
    GameObject& chassis = world.object("Chassis", &root);
    chassis.addComponent<BoxCollider>().setSize({2.0f, 0.6f, 4.0f});
    // Corners and names share one index, and wheels are pushed in that order. Callers rely on it:
    // 0 and 1 are the front pair at z = 1.4, 2 and 3 the rear pair.
    const glm::vec3 corners[] = {{-0.9f, -0.1f, 1.4f}, {0.9f, -0.1f, 1.4f}, {-0.9f, -0.1f, -1.4f}, {0.9f, -0.1f, -1.4f}};
    const char* names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    for (int i = 0; i < 4; ++i) {
        GameObject& w = world.object(names[i], &root);
        w.transform().setLocalPosition(corners[i]);
        auto& wheel = w.addComponent<WheelCollider>();
        wheel.setRadius(0.4f);
        wheel.setSuspensionDistance(0.3f);
        car.wheels.push_back(&wheel);
    }
    return car;
}

} // namespace engine::testing
