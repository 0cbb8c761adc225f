#pragma once
// Trigger and contact events from one step's overlapping pairs: compared with the last step's pairs,
// each pair is an enter, a stay or an exit. All enters are delivered, then all stays, then all exits,
// each in pair order (the colliders' creation order), to the behaviours on both objects of the pair.
// The step's contact points come in one at a time, in any order; every buffer is kept from step to
// step, so that a steady scene allocates nothing.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collision.h"

namespace engine {
class Behaviour;
class Collider;
class GameObject;
class Scene;
} // namespace engine

namespace engine::physics::detail {

class PairEvents {
public:
    // One contact point of this step between two colliders (in any order of the two); for a trigger
    // pair `point` and `velocityOf1RelativeTo0` are not read. Solid normals point from c1 toward c0.
    void addContact(Collider& c0, Collider& c1, bool trigger, const ContactPoint& point, glm::vec3 velocityOf1RelativeTo0);
    // The pair of two colliders at rest (asleep or static), with the points it had at the last step:
    // nothing of it moved. False, adding nothing, when it was not a pair at the last step.
    bool keepResting(Collider& c0, Collider& c1, bool trigger);
    // Compares the contacts added since the last call with the last step's pairs and delivers the events.
    void deliver();
    // Forgets, without events, every pair with a collider of `scene`: the scene is being unloaded.
    void dropScene(const Scene& scene);
    // Forgets, without events, the pairs of a collider that is being destroyed.
    void forget(const Collider& collider);

private:
    enum class Phase { Enter, Stay, Exit };

    struct Pair {
        Collider* a = nullptr; // the one created first
        Collider* b = nullptr;
        std::uint64_t serialA = 0, serialB = 0;
        bool trigger = false;
        // Solid pairs: this pair's points in contacts_, normals from b toward a.
        std::uint32_t firstContact = 0, contactCount = 0;
        glm::vec3 velocityOfBRelativeToA{0.0f};
    };
    struct Added {
        Pair pair; // its points are contactCount points from firstContact in addedPoints_
        std::uint32_t order = 0;
    };

    static bool before(const Pair& x, const Pair& y);
    static bool same(const Pair& x, const Pair& y);
    void mergeAdded();
    void deliverPhase(const std::vector<std::uint32_t>& pairs, const std::vector<Pair>& from, Phase phase);
    void notify(const Pair& pair, bool selfIsA, Phase phase);

    std::vector<Added> added_;
    std::vector<ContactPoint> addedPoints_;
    std::vector<Pair> current_, previous_;
    std::vector<ContactPoint> contacts_;
    std::vector<std::uint32_t> enters_, stays_, exits_;
    std::vector<Behaviour*> listeners_;
    Collision collision_;
};

} // namespace engine::physics::detail
