#pragma once
// RefreshDispatcher: Bullet's collision dispatcher with a cheaper pass for after the step. Bullet finds
// contacts before it moves the bodies; events must see where the bodies end the step, so a second pass
// runs after it. In that pass a pair whose objects barely moved during the step (resting bodies, static
// colliders) only has its contact points re-measured at the new poses; pairs with a trigger, a body
// that moved, or no contact record yet get Bullet's full narrowphase.

#include <cstdint>

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

class RefreshDispatcher final : public btCollisionDispatcher {
public:
    explicit RefreshDispatcher(btCollisionConfiguration* configuration);

    // The pass after a step of `seconds`: bounding boxes of what moved, broadphase, then pairs as above.
    void detectAfterStep(btCollisionWorld& world, float seconds);

    // Pairs of the last pass after a step, by how they were handled.
    std::uint64_t refreshedPairs() const { return refreshed_; }
    std::uint64_t detectedPairs() const { return detected_; }

private:
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    bool barelyMoved(const btCollisionObject& object) const;

    bool afterStep_ = false;
    float seconds_ = 0.0f;
    std::uint64_t refreshed_ = 0;
    std::uint64_t detected_ = 0;
    btManifoldArray manifolds_; // reused: no allocation per pair
};

} // namespace engine::physics_detail
