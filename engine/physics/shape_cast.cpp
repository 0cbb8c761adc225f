/*
 * Sweeps an upright capsule through the Bullet world and gives back the nearest solid collider
 * that stands against the motion. capsuleCast builds the shape and the two end transforms, then
 * convexSweepTest drives a SweepCallback: needsCollision drops whole objects early, and
 * addSingleResult judges each contact that is left. The callback holds the best hit and its
 * fraction, which change together, so a refused contact leaves both as they were.
 */
#include "engine/physics/shape_cast.h"

#include "engine/physics/collider.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/physics_world.h"

namespace engine {

using namespace physics::detail;

namespace {

// The root counts as under itself, so the ignored object's own colliders match as well as those of
// its descendants.
bool isUnder(const GameObject* object, const GameObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}

class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const PhysicsWorld::Impl& impl, const ShapeCastFilter& filter, btVector3 motion)
        : impl_(impl), filter_(filter), motion_(motion) {
        m_collisionFilterGroup = kQueryRay;
        m_collisionFilterMask = filter.bodies ? kStaticSolid | kBodySolid : kStaticSolid;
    }

    // The ignored objects (the character's own capsule, which the sweep starts inside) are left out
    // before Bullet works out a contact with them, not after: that contact is the costly kind.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ConvexResultCallback::needsCollision(proxy)) return false;
        if (!filter_.ignore) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const GameObject* owner = nullptr;
        // The user index tells which slot type the user pointer leads to, so it has to be tested
        // before the cast. An object with neither index has no owner here and stays in the sweep.
        if (object->getUserIndex() == kColliderOwner)
            owner = &static_cast<const ColliderSlot*>(object->getUserPointer())->collider->gameObject();
        else if (object->getUserIndex() == kBodyOwner)
            owner = &static_cast<const BodySlot*>(object->getUserPointer())->component->gameObject();
        return !owner || !isUnder(owner, filter_.ignore);
    }

    // The fraction limits which contacts still count. A refusal returns it unchanged, so a surface
    // farther along can still be found; an accepted hit lowers it, so only nearer ones can replace
    // it.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // A local normal is turned by the basis alone, without the origin, since it is a
        // direction. It must be in world space before it is compared with the motion.
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Moving away from (or along) a surface never hits it: a capsule touching the ground can leave it.
        if (normal.dot(motion_) >= 0.0f) return m_closestHitFraction;
        // For a compound shape Bullet passes the child's index in m_triangleIndex; -1 stands for a
        // hit that names no part.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = impl_.colliderAt(result.m_hitCollisionObject, child);
        if (!collider || collider->isTrigger()) return m_closestHitFraction;
        if (!(layerBit(collider->gameObject().layer()) & filter_.layers)) return m_closestHitFraction;
        // needsCollision looked at the owner of the whole body. This looks at the collider that
        // was hit, which can sit below the ignored object while its body sits above it.
        if (filter_.ignore && isUnder(&collider->gameObject(), filter_.ignore)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hit.collider = collider;
        hit.fraction = result.m_hitFraction;
        hit.point = toGlm(result.m_hitPointLocal);
        hit.normal = toGlm(normal.normalized());
        return m_closestHitFraction;
    }

    ShapeCastHit hit;

private:
    const PhysicsWorld::Impl& impl_;
    const ShapeCastFilter& filter_;
    btVector3 motion_;
};

} // namespace

std::optional<ShapeCastHit> capsuleCast(PhysicsWorld& world, const CapsuleShape& capsule, glm::vec3 motion,
                                        const ShapeCastFilter& filter) {
    // The limit is on the squared length, so a motion of a micrometre or less (1e-6 squared is
    // 1e-12) counts as no sweep. Written as a negated comparison, it turns away NaN too.
    if (!(glm::dot(motion, motion) > 1e-12f)) return std::nullopt;
    PhysicsWorld::Impl& impl = *world.impl_;
    impl.prepare();
    const float radius = std::max(capsule.radius, 1e-3f);
    // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 gives a cylinder of 1.
    // A height of 0.8 with that radius gives 0, a sphere 1 across, taller than was asked for.
    const float cylinder = std::max(capsule.height - 2.0f * radius, 0.0f);
    const btCapsuleShape shape(radius, cylinder);
    const btTransform from(btQuaternion::getIdentity(), toBt(capsule.centre));
    const btTransform to(btQuaternion::getIdentity(), toBt(capsule.centre + motion));
    SweepCallback callback(impl, filter, toBt(motion));
    impl.world.convexSweepTest(&shape, from, to, callback, 0.0f);
    if (!callback.hit.collider) return std::nullopt;
    return callback.hit;
}

} // namespace engine
