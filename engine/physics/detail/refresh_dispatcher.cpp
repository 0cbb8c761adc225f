#include "engine/physics/detail/refresh_dispatcher.h"

#include <chrono>

#include "engine/physics/detail/slots.h"

namespace engine::physics::detail {

namespace {
// How far any point of an object may have gone during the step for its old contact points to stand:
// a tenth of the distance at which solid shapes count as touching.
constexpr float kStillDistance = 1e-3f;
} // namespace

RefreshDispatcher::RefreshDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback(nearCallback);
}

void RefreshDispatcher::detectAfterStep(btCollisionWorld& world, float seconds) {
    const auto began = std::chrono::steady_clock::now();
    afterStep_ = true;
    seconds_ = seconds;
    // Bounding boxes of what moved only. The broadphase pairs a box with what it overlaps as the box is
    // set, so there is no second broadphase pass: that one would also retire every proxy not set since
    // Bullet's own pass to the tree of fixed ones, to be moved back (dearly) in the next step. Pairs that
    // stopped overlapping go at the next step's pass; until then the narrowphase finds them apart.
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    bool anyMoved = false;
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* object = objects[i];
        anyMoved = anyMoved || movedByStep(*object);
        if (object->isActive() && !barelyMoved(*object)) world.updateSingleAabb(object);
    }
    // With every body asleep or kinematic, Bullet's own points stand for every pair.
    if (anyMoved) dispatchAllCollisionPairs(world.getBroadphase()->getOverlappingPairCache(), world.getDispatchInfo(), this);
    afterStep_ = false;
    lastPassSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

bool RefreshDispatcher::movedByStep(const btCollisionObject& object) {
    if (object.getUserIndex() == kColliderOwner) {
        const BodySlot* body = static_cast<const ColliderSlot*>(object.getUserPointer())->body;
        return body && body->body && body->inWorld && movedByStep(*body->body);
    }
    return !object.isStaticOrKinematicObject() && object.isActive();
}

// Kinematic bodies are moved before Bullet's own detection and not after it; static objects never.
// A dynamic body moved by its velocities over the step: a point at the edge of its shape went at most
// the linear distance plus the angle times the shape's radius.
bool RefreshDispatcher::barelyMoved(const btCollisionObject& object) const {
    if (!object.hasContactResponse()) return false; // triggers start from empty records each step
    if (object.isStaticOrKinematicObject()) return true;
    const btRigidBody* body = btRigidBody::upcast(&object);
    if (!body) return false;
    const float radius = object.getCollisionShape()->getAngularMotionDisc();
    const float reach = (body->getLinearVelocity().length() + body->getAngularVelocity().length() * radius) * seconds_;
    return reach < kStillDistance;
}

void RefreshDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto& self = static_cast<RefreshDispatcher&>(dispatcher);
    if (self.afterStep_) {
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        // Static, kinematic or asleep on both sides: Bullet's own pass measured it where both still are.
        if (!movedByStep(*a) && !movedByStep(*b)) return;
        if (pair.m_algorithm && (!a->hasContactResponse() || !b->hasContactResponse())) {
            // A trigger pair starts again from nothing, so that one no longer overlapping keeps no point.
            self.manifolds_.resize(0);
            pair.m_algorithm->getAllContactManifolds(self.manifolds_);
            for (int i = 0; i < self.manifolds_.size(); ++i) self.manifolds_[i]->clearManifold();
        }
    }
    if (self.afterStep_ && pair.m_algorithm) {
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (self.barelyMoved(*a) && self.barelyMoved(*b)) {
            self.manifolds_.resize(0);
            pair.m_algorithm->getAllContactManifolds(self.manifolds_);
            for (int i = 0; i < self.manifolds_.size(); ++i) {
                btPersistentManifold* m = self.manifolds_[i];
                m->refreshContactPoints(m->getBody0()->getWorldTransform(), m->getBody1()->getWorldTransform());
            }
            return;
        }
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

} // namespace engine::physics::detail
