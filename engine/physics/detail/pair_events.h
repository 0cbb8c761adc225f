#pragma once
// Trigger and contact events from one step's overlapping pairs: compared with the last step's pairs,
// each pair is an enter, a stay or an exit. All enters are delivered, then all stays, then all exits,
// each in pair order (the colliders' creation order), to the behaviours on both objects of the pair.

#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collision.h"

namespace engine {
class Collider;
class Scene;
} // namespace engine

namespace engine::physics_detail {

struct TrackedPair {
    Collider* a = nullptr; // the one created first
    Collider* b = nullptr;
    bool trigger = false;
    // Solid pairs: normals point from b toward a.
    std::vector<ContactPoint> contacts;
    glm::vec3 velocityOfBRelativeToA{0.0f};
};

// Whether a precedes b in pair order.
bool pairBefore(const TrackedPair& a, const TrackedPair& b);
bool samePair(const TrackedPair& a, const TrackedPair& b);

class PairEvents {
public:
    // `current` sorted by pairBefore, one entry per pair.
    void deliver(std::vector<TrackedPair> current);
    // Forgets, without events, every pair with a collider of `scene`: the scene is being unloaded.
    void dropScene(const Scene& scene);
    // Forgets, without events, the pairs of a collider that is being destroyed.
    void forget(const Collider& collider);

private:
    std::vector<TrackedPair> previous_;
};

} // namespace engine::physics_detail
