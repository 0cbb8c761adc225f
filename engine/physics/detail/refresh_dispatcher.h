#pragma once
// RefreshDispatcher: Bullet's collision dispatcher with a short pass for after the step. Bullet finds
// contacts before it moves the bodies, with kinematic bodies already where code put them: its own
// manifolds stand for every pair of static, kinematic and sleeping objects. Only pairs with an awake
// dynamic body (or a trigger that follows one) are measured again after the step, so that events see
// where that body ended: a pair with a trigger or a body that moved by more than a hair, or without a
// contact record yet, gets Bullet's full narrowphase; a pair that barely moved has its points re-measured.

#include <cstdint>

#include <btBulletDynamicsCommon.h>

namespace engine::physics::detail {

class RefreshDispatcher final : public btCollisionDispatcher {
public:
    explicit RefreshDispatcher(btCollisionConfiguration* configuration);

    // The pass after a step of `seconds`: bounding boxes of what moved, broadphase, then pairs as above.
    void detectAfterStep(btCollisionWorld& world, float seconds);

    // Seconds the last pass after a step took.
    double lastPassSeconds() const { return lastPassSeconds_; }

private:
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    bool barelyMoved(const btCollisionObject& object) const;
    // Whether the step itself moved the object: an awake dynamic body, or a trigger that follows one.
    static bool movedByStep(const btCollisionObject& object);

    bool afterStep_ = false;
    float seconds_ = 0.0f;
    double lastPassSeconds_ = 0.0;
    btManifoldArray manifolds_; // reused: no allocation per pair
};

} // namespace engine::physics::detail
