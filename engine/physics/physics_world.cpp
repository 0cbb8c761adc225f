/*
 * Passes the public calls on to Impl and answers ray casts. Changes to components and moved
 * objects are not applied on the spot: they set a flag on the component's slot and queue it, and
 * Impl::prepare() takes the queue in later. A ray cast therefore calls prepare() before it tests
 * anything, and so does a request for a Bullet body that still has changes waiting. A component
 * without a slot is passed over.
 */
#include "engine/physics/physics_world.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

using namespace physics::detail;

namespace {

// Beyond this a ray's end point loses the precision of its start.
constexpr float kLongestRay = 1e5f;

struct MissingWorldWarning {
    bool written = false;
};

// Keeps the closest hit that passes the layer test. Bullet may report hits in any order and uses
// the returned fraction to cut the ray short, so m_closestHitFraction may shrink only when a hit
// is accepted.
class QueryRayCallback final : public btCollisionWorld::RayResultCallback {
public:
    QueryRayCallback(const PhysicsWorld::Impl& impl, LayerMask layers, bool hitTriggers)
        : impl_(impl), layers_(layers) {
        m_collisionFilterGroup = kQueryRay;
        // Trigger groups left out of the mask are dropped by Bullet's filter, before
        // addSingleResult is called for them.
        m_collisionFilterMask = hitTriggers ? kStaticSolid | kStaticTrigger | kBodySolid | kBodyTrigger : kStaticSolid | kBodySolid;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // A shape that holds the origin is behind the ray, not in its way.
        if (result.m_hitFraction <= 0.0f) return m_closestHitFraction;
        // The index tells which child of a compound was hit; -1 stands for a hit that came without
        // shape information.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = impl_.colliderAt(result.m_collisionObject, child);
        // Returning the old fraction leaves the ray at its present length, so a collider behind
        // one on an unwanted layer can still be found.
        if (!collider || !(layerBit(collider->gameObject().layer()) & layers_)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = collider;
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    Collider* hit = nullptr;
    btVector3 normal{0, 0, 0};

private:
    const PhysicsWorld::Impl& impl_;
    LayerMask layers_;
};

} // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

// Defined here, where Impl is a complete type: the unique_ptr cannot delete it from the header,
// which only declares it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    impl_->world.setGravity(toBt(gravity));
    // Each body is queued as changed too, so that it is taken in again under the new gravity.
    for (auto& b : impl_->bodies) {
        b->dirty = true;
        impl_->queue(*b);
    }
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask layers, TriggerHits triggers) {
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length is refused along with a zero one;
    // isfinite() refuses an infinite one.
    if (!(length > 1e-12f) || !std::isfinite(length)) {
        Log::error("a ray cast needs a direction; it was given (" + std::to_string(direction.x) + ", " +
                   std::to_string(direction.y) + ", " + std::to_string(direction.z) + ")");
        return std::nullopt;
    }
    // Zero, negative and NaN distances end here without an error line.
    if (!(maxDistance > 0.0f)) return std::nullopt;
    const float reach = std::min(maxDistance, kLongestRay);
    // Without this the ray would test objects where they stood at the last step, and miss those
    // shown since.
    impl_->prepare();
    const bool hitTriggers = triggers == TriggerHits::Hit || (triggers == TriggerHits::Global && queriesHitTriggers_);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + direction / length * reach);
    QueryRayCallback callback(*impl_, layers, hitTriggers);
    impl_->world.rayTest(from, to, callback);
    if (!callback.hit) return std::nullopt;
    RaycastHit hit;
    hit.collider = callback.hit;
    // The fraction is of the shortened ray, not of maxDistance: an infinite maxDistance gives a
    // reach of 1e5, and a fraction of 0.0002 is then 20 units.
    hit.distance = callback.m_closestHitFraction * reach;
    hit.point = toGlm(from.lerp(to, callback.m_closestHitFraction));
    hit.normal = glm::normalize(toGlm(callback.normal));
    return hit;
}

// Walks the whole subtree, since moving a parent moves the colliders below it. Poses are only
// flagged here, so several moves before a step are read once.
void PhysicsWorld::markMoved(GameObject& object) {
    for (const auto& component : object.components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->slot_) {
            c->slot_->moved = true;
            impl_->queue(*c->slot_);
        }
    for (const auto& child : object.children()) markMoved(*child);
}

void PhysicsWorld::physicsStep(Engine&, float seconds) {
    impl_->step(seconds);
    // Counted after the step, so code that runs during the first step still reads 0.
    ++stepCount_;
}

double PhysicsWorld::lastPostPassSeconds() const { return impl_->dispatcher.lastPassSeconds(); }

void PhysicsWorld::sceneUnloading(Engine&, Scene& scene) { impl_->dropScene(scene); }

void PhysicsWorld::add(Collider& c) { impl_->add(c); }
void PhysicsWorld::remove(Collider& c, bool endPairs) { impl_->remove(c, endPairs); }
void PhysicsWorld::changed(Collider& c) {
    if (!c.slot_) return;
    c.slot_->shapeDirty = true;
    impl_->queue(*c.slot_);
}
void PhysicsWorld::add(RigidBody& b) { impl_->add(b); }
void PhysicsWorld::remove(RigidBody& b) { impl_->remove(b); }
void PhysicsWorld::changed(RigidBody& b) {
    if (!b.slot_) return;
    b.slot_->dirty = true;
    impl_->queue(*b.slot_);
}
// Returns the body only while it is in the Bullet world. The slot is looked at again after
// prepare(), which may change what it holds, so the earlier check is not relied on.
btRigidBody* PhysicsWorld::bulletBody(RigidBody& b) {
    if (!b.slot_) return nullptr;
    if (!b.slot_->built || b.slot_->dirty || b.slot_->queued) impl_->prepare();
    return b.slot_ && b.slot_->inWorld ? b.slot_->body.get() : nullptr;
}
void PhysicsWorld::add(WheelCollider& w) { impl_->add(w); }
void PhysicsWorld::remove(WheelCollider& w) { impl_->remove(w); }

PhysicsWorld* physicsWorldOf(Engine& engine) {
    if (auto* world = engine.service<PhysicsWorld>()) return world;
    auto& warning = engine.shared<MissingWorldWarning>();
    if (!warning.written) {
        warning.written = true;
        Log::warning("no PhysicsWorld service is installed: colliders, rigid bodies and wheels are not simulated");
    }
    return nullptr;
}

} // namespace engine
