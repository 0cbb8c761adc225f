#pragma once
// PhysicsScene: a TestWorld with a PhysicsWorld installed, and builders for the objects physics tests and
// benchmarks share (floors, volumes, bodies, a four-wheel car). EventLog records trigger and contact
// callbacks as lines such as "Zone.enter(Ball)", so tests compare whole sequences.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/physics_world.h"
#include "engine/physics/wheel_collider.h"
#include "tests/support/test_world.h"

namespace engine::testing {

class PhysicsScene {
public:
    static constexpr double kStep = 0.02;

    PhysicsScene();
    ~PhysicsScene();

    // One frame of one fixed step.
    void step() { world.frame(kStep); }
    void steps(int count) { world.frames(count, kStep); }

    GameObject& staticBox(std::string name, glm::vec3 position, glm::vec3 size);
    GameObject& triggerBox(std::string name, glm::vec3 position, glm::vec3 size);
    // A dynamic (or kinematic) sphere body.
    GameObject& ball(std::string name, glm::vec3 position, float radius = 0.5f, bool kinematic = false);
    GameObject& capsuleBody(std::string name, glm::vec3 position, bool kinematic = false);
    GameObject& boxBody(std::string name, glm::vec3 position, glm::vec3 size, float mass = 1.0f, GameObject* parent = nullptr);

    // A 4 x 1 x 2 box body of 1000 kg (long axis z) with four wheels of radius 0.4 under its corners.
    struct Car {
        GameObject* root;
        RigidBody* body;
        std::vector<WheelCollider*> wheels; // front left, front right, rear left, rear right
    };
    Car car(std::string name, glm::vec3 position);

    TestWorld world;
    PhysicsWorld physics;
};

class EventLog : public Behaviour {
public:
    explicit EventLog(std::vector<std::string>& lines) : lines_(&lines) {}
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(const Collision& c) override {
        note("hit", *c.collider);
        lastContact = c;
    }
    void onCollisionStay(const Collision& c) override {
        note("touch", *c.collider);
        lastContact = c;
    }
    void onCollisionExit(const Collision& c) override { note("part", *c.collider); }

    Collision lastContact;

private:
    void note(const char* what, Collider& other) {
        lines_->push_back(gameObject().name() + "." + what + "(" + other.gameObject().name() + ")");
    }
    std::vector<std::string>* lines_;
};

} // namespace engine::testing
