#include "engine/physics/detail/world_impl.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/shapes.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

using namespace physics::detail;

namespace {

// Bullet keeps contact points up to this far apart; bounding boxes of static objects grow by it so that
// resting contacts are found.
constexpr float kBreakingThreshold = 0.02f;
// Solid shapes closer than this count as touching.
constexpr float kContactSlop = 0.01f;
// A dynamic body slower than these for Bullet's two seconds falls asleep: it is neither moved nor
// measured again until something wakes it.
constexpr float kSleepSpeed = 0.1f;        // metres per second
constexpr float kSleepAngularSpeed = 0.1f; // radians per second

// Erases in constant time by swapping the last slot into the gap: erasing index 1 of 4 moves slot
// 3 to 1 and renumbers it. Only the owning pointers move, so raw pointers to the other slots stay
// valid. The erased slot is destroyed here, so the caller's reference is dead afterwards.
template <class Slot>
void eraseSlot(std::vector<std::unique_ptr<Slot>>& list, Slot& slot) {
    size_t index = slot.index;
    if (index != list.size() - 1) {
        std::swap(list[index], list.back());
        list[index]->index = index;
    }
    list.pop_back();
}

// Does nothing if the value is absent, so callers may erase from both of a body's collider lists
// without knowing which one holds it.
template <class T>
void eraseValue(std::vector<T*>& list, T* value) {
    std::erase(list, value);
}

// Judges by what was last built, not by the component's current setting. Null, meaning a collider
// without a body, counts as not dynamic.
bool isDynamic(const BodySlot* b) { return b && b->built && !b->kinematicBuilt; }

// A load's static colliders go into Bullet's tree together, in an order that keeps it balanced.
constexpr size_t kBulkInsert = 256;

// Ten bits of each coordinate interleaved: boxes close in space get close codes.
std::uint32_t mortonCode(glm::vec3 unit) {
    auto spread = [](std::uint32_t v) {
        v = (v | (v << 16)) & 0x030000FFu;
        v = (v | (v << 8)) & 0x0300F00Fu;
        v = (v | (v << 4)) & 0x030C30C3u;
        v = (v | (v << 2)) & 0x09249249u;
        return v;
    };
    auto bits = [](float f) { return static_cast<std::uint32_t>(std::clamp(f, 0.0f, 1.0f) * 1023.0f); };
    return (spread(bits(unit.x)) << 2) | (spread(bits(unit.y)) << 1) | spread(bits(unit.z));
}

// Bullet's tree takes each new box beside the nearest it holds, so boxes that come in rows grow it
// into a long chain (each insertion then walks it all). Sorted along a space-filling curve and taken
// middle first (bit-reversed places), every insertion splits a region in two, as a balanced build would.
std::vector<ColliderSlot*> balancedOrder(std::vector<ColliderSlot*> slots) {
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    std::vector<std::pair<std::uint32_t, ColliderSlot*>> coded;
    coded.reserve(slots.size());
    for (ColliderSlot* s : slots) {
        const glm::vec3 p = toGlm(s->object->getWorldTransform().getOrigin());
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const glm::vec3 size = glm::max(high - low, glm::vec3(1e-6f));
    for (ColliderSlot* s : slots) coded.emplace_back(mortonCode((toGlm(s->object->getWorldTransform().getOrigin()) - low) / size), s);
    std::stable_sort(coded.begin(), coded.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    unsigned bits = 0;
    while ((size_t{1} << bits) < coded.size()) ++bits;
    std::vector<ColliderSlot*> ordered;
    ordered.reserve(coded.size());
    for (size_t i = 0; i < (size_t{1} << bits); ++i) {
        size_t reversed = 0;
        for (unsigned b = 0; b < bits; ++b)
            if (i & (size_t{1} << b)) reversed |= size_t{1} << (bits - 1 - b);
        if (reversed < coded.size()) ordered.push_back(coded[reversed].second);
    }
    return ordered;
}

} // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    world.setGravity(toBt(owner.gravity()));
    // Bodies are updated because they are active; static objects are not in Bullet's object list at all.
    world.setForceUpdateAllAabbs(false);
    // Static colliders never move in a level: no rebalancing of their tree each step.
    broadphase.m_fupdates = 0;
}

PhysicsWorld::Impl::~Impl() {
    // May drop the last reference to an object, so it happens while the slots and the Bullet world
    // still exist.
    leaving.clear();
    for (auto& w : wheels) {
        // Components can outlive the world; with a null slot, a later remove returns at once.
        w->wheel->slot_ = nullptr;
        w->wheel->world_ = nullptr;
    }
    for (auto& b : bodies) {
        removeVehicle(*b);
        // Members are destroyed in reverse order, so the slots go before the Bullet world, which
        // must not be left holding pointers to freed bodies.
        removeBodyFromWorld(*b);
        b->component->slot_ = nullptr;
        b->component->world_ = nullptr;
    }
    for (auto& s : colliders) {
        removeOwnObject(*s);
        s->collider->slot_ = nullptr;
        s->collider->world_ = nullptr;
    }
}

// ---- Registration ----

void PhysicsWorld::Impl::queue(ColliderSlot& s) {
    // The flag keeps a slot in the queue at most once, and tells remove whether there is an entry
    // to erase.
    if (s.queued) return;
    s.queued = true;
    colliderQueue.push_back(&s);
}

void PhysicsWorld::Impl::queue(BodySlot& b) {
    if (b.queued) return;
    b.queued = true;
    // Handling colliders and wheels may queue bodies: prepare drains this queue after theirs, so
    // they are still rebuilt in the same call.
    bodyQueue.push_back(&b);
}

void PhysicsWorld::Impl::queue(WheelSlot& w) {
    if (w.queued) return;
    w.queued = true;
    wheelQueue.push_back(&w);
}

void PhysicsWorld::Impl::add(Collider& c) {
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &c;
    slot->index = colliders.size();
    c.slot_ = slot.get();
    // No shape is made yet; that waits for the next prepare.
    queue(*slot);
    colliders.push_back(std::move(slot));
}

void PhysicsWorld::Impl::keepAlive(GameObject& object) {
    if (unloading && &object.scene() == unloading) return;
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    // One root may be held several times when several of its colliders leave; that only adds
    // references until the next step lets them go.
    leaving.push_back(root->shared_from_this());
}

// With endPairs the collider's pairs still get their exit at the next step, so its object is kept
// alive until then; without it the events forget the collider at once. The slot owns the shape, so
// it is erased last, after the compound, the broadphase and the queue have let go.
void PhysicsWorld::Impl::remove(Collider& c, bool endPairs) {
    ColliderSlot* s = c.slot_;
    if (!s) return;
    if (endPairs)
        keepAlive(c.gameObject());
    else
        events.forget(c);
    detachFromBody(*s);
    removeOwnObject(*s);
    if (s->queued) eraseValue(colliderQueue, s);
    c.slot_ = nullptr;
    eraseSlot(colliders, *s);
}

void PhysicsWorld::Impl::add(RigidBody& b) {
    auto slot = std::make_unique<BodySlot>();
    slot->component = &b;
    slot->index = bodies.size();
    b.slot_ = slot.get();
    queue(*slot);
    // The walk over the objects below waits for prepare, so it sees the hierarchy as it is by
    // then.
    claimingBodies.push_back(slot.get());
    bodies.push_back(std::move(slot));
}

void PhysicsWorld::Impl::remove(RigidBody& b) {
    BodySlot* slot = b.slot_;
    if (!slot) return;
    removeVehicle(*slot);
    removeBodyFromWorld(*slot);
    // What moved with the body stays where it is, static, unless a body further up takes it in.
    for (auto* list : {&slot->solids, &slot->triggers})
        for (ColliderSlot* s : *list) {
            // A trigger's object was built to follow this body, so it is dropped and made anew.
            // Solids have no object of their own and pass through unchanged.
            removeOwnObject(*s);
            s->body = nullptr;
            s->childIndex = -1;
            s->ownerDirty = true;
            // Must be set here: if no other body is found, resolveOwner sees null equal to null
            // and returns early, and the collider would never be built as a static one.
            s->shapeDirty = true;
            queue(*s);
        }
    for (WheelSlot* w : slot->wheels) {
        w->body = nullptr;
        w->ownerDirty = true;
        queue(*w);
    }
    if (slot->queued) eraseValue(bodyQueue, slot);
    eraseValue(claimingBodies, slot);
    // bodyFor skips bodies without a slot, so the colliders and wheels queued above will look past
    // this one to an ancestor.
    b.slot_ = nullptr;
    eraseSlot(bodies, *slot);
}

void PhysicsWorld::Impl::add(WheelCollider& w) {
    auto slot = std::make_unique<WheelSlot>();
    slot->wheel = &w;
    slot->index = wheels.size();
    w.slot_ = slot.get();
    queue(*slot);
    wheels.push_back(std::move(slot));
}

void PhysicsWorld::Impl::remove(WheelCollider& w) {
    WheelSlot* slot = w.slot_;
    if (!slot) return;
    if (BodySlot* b = slot->body) {
        eraseValue(b->wheels, slot);
        // Wheels are matched to Bullet's by their position in the list, which has just shifted, so
        // the vehicle must be rebuilt before it is driven again.
        b->wheelsDirty = true;
        queue(*b);
    }
    if (slot->queued) eraseValue(wheelQueue, slot);
    w.slot_ = nullptr;
    eraseSlot(wheels, *slot);
}

// ---- Taking in changes ----

BodySlot* PhysicsWorld::Impl::bodyFor(const GameObject& object) const {
    // The nearest registered body wins, starting with the object itself: with bodies on a car and
    // on the platform above it, a collider below the car goes to the car.
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* body = o->getComponent<RigidBody>(); body && body->slot_) return body->slot_;
    return nullptr;
}

// Marks and queues without choosing an owner. It also walks below nested bodies, whose colliders
// keep their owner because bodyFor finds the nearer body first.
void PhysicsWorld::Impl::claimSubtree(GameObject& object) {
    for (const auto& component : object.components()) {
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->slot_) {
            c->slot_->ownerDirty = true;
            queue(*c->slot_);
        } else if (auto* w = dynamic_cast<WheelCollider*>(component.get()); w && w->slot_) {
            w->slot_->ownerDirty = true;
            queue(*w->slot_);
        }
    }
    for (const auto& child : object.children()) claimSubtree(*child);
}

void PhysicsWorld::Impl::detachFromBody(ColliderSlot& s) {
    BodySlot* b = s.body;
    if (!b) return;
    // The compound must not keep a pointer to a shape that goes with this slot.
    if (b->compound && s.shape) b->compound->removeChildShape(s.shape.get());
    eraseValue(b->solids, &s);
    eraseValue(b->triggers, &s);
    s.body = nullptr;
    s.childIndex = -1;
    // Bullet fills the gap with its last child, so child numbers and the solids list disagree
    // until rebuildBody numbers them again.
    b->dirty = true;
    queue(*b);
}

void PhysicsWorld::Impl::resolveOwner(ColliderSlot& s) {
    s.ownerDirty = false;
    BodySlot* owner = bodyFor(s.collider->gameObject());
    // A collider claimed again by the body it already has keeps its shape and contacts.
    if (owner == s.body) return;
    detachFromBody(s);
    removeOwnObject(s);
    s.body = owner;
    // buildCollider is what enters the collider into its new body's lists; prepare checks this
    // flag right after the owner is settled.
    s.shapeDirty = true;
}

void PhysicsWorld::Impl::buildCollider(ColliderSlot& s) {
    s.shapeDirty = false;
    s.moved = false;
    // A solid collider of a body is a child of the body's compound, which is rebuilt with it.
    if (BodySlot* b = s.body) {
        if (b->compound && s.shape) b->compound->removeChildShape(s.shape.get());
        eraseValue(b->solids, &s);
        eraseValue(b->triggers, &s);
    }
    removeOwnObject(s);
    s.trigger = s.collider->isTrigger();
    s.shape = makeShape(s.collider->shape(), colliderScale(*s.collider));
    if (s.body) {
        if (s.trigger)
            s.body->triggers.push_back(&s);
        else
            s.body->solids.push_back(&s);
        s.body->dirty = true;
        queue(*s.body);
        if (!s.trigger) return;
    }
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setUserPointer(&s);
    s.object->setUserIndex(kColliderOwner);
    int flags = s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(flags);
    // A static collider is asleep for good: a pair of it and a sleeping body is not measured, and
    // anything awake still meets it.
    s.object->forceActivationState(s.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (bulkInserts && !s.body) {
        placeOwnObject(s);
        bulkInserts->push_back(&s);
        return;
    }
    insertOwnObject(s);
}

void PhysicsWorld::Impl::placeOwnObject(ColliderSlot& s) {
    Pose pose = colliderPose(*s.collider);
    btTransform t = toBt(pose.position, pose.rotation);
    s.object->setWorldTransform(t);
    s.object->setInterpolationWorldTransform(t);
    btVector3 min, max;
    s.shape->getAabb(t, min, max);
    const btVector3 grow(kBreakingThreshold, kBreakingThreshold, kBreakingThreshold);
    // On the first placement there is no proxy yet, so only the transform is set and
    // insertOwnObject creates the proxy from it.
    if (s.inBroadphase) broadphase.setAabb(s.object->getBroadphaseHandle(), min - grow, max + grow, &dispatcher);
}

// Static colliders and the triggers that follow bodies go into the broadphase only: Bullet's per-step
// passes over its object list never see them, and pairs, ray casts and the solver work all the same.
void PhysicsWorld::Impl::insertOwnObject(ColliderSlot& s) {
    placeOwnObject(s);
    insertPlacedObject(s);
}

void PhysicsWorld::Impl::insertPlacedObject(ColliderSlot& s) {
    int group, mask;
    if (s.body) {
        group = kBodyTrigger;
        mask = kBodyTriggerMask;
    } else {
        group = s.trigger ? kStaticTrigger : kStaticSolid;
        mask = s.trigger ? kStaticTriggerMask : kStaticSolidMask;
    }
    btVector3 min, max;
    s.shape->getAabb(s.object->getWorldTransform(), min, max);
    const btVector3 grow(kBreakingThreshold, kBreakingThreshold, kBreakingThreshold);
    s.object->setBroadphaseHandle(broadphase.createProxy(min - grow, max + grow, s.shape->getShapeType(), s.object.get(),
                                                         group, mask, &dispatcher));
    s.inBroadphase = true;
}

void PhysicsWorld::Impl::removeOwnObject(ColliderSlot& s) {
    if (!s.object) return;
    if (s.inBroadphase) {
        btBroadphaseProxy* proxy = s.object->getBroadphaseHandle();
        // What rested on it falls.
        wakePartners(proxy);
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
        broadphase.destroyProxy(proxy, &dispatcher);
        s.object->setBroadphaseHandle(nullptr);
        s.inBroadphase = false;
    }
    s.object.reset();
}

void PhysicsWorld::Impl::removeBodyFromWorld(BodySlot& b) {
    if (!b.inWorld) return;
    wakePartners(b.body->getBroadphaseHandle());
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::rebuildBody(BodySlot& b) {
    b.dirty = false;
    RigidBody& rb = *b.component;
    const bool wasDynamic = isDynamic(&b);
    removeBodyFromWorld(b);

    b.compound = std::make_unique<btCompoundShape>(false);
    for (size_t i = 0; i < b.solids.size(); ++i) {
        b.solids[i]->childIndex = static_cast<int>(i);
        b.compound->addChildShape(childTransform(rb, *b.solids[i]->collider), b.solids[i]->shape.get());
    }
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    btCollisionShape* shape = b.solids.empty() ? static_cast<btCollisionShape*>(b.empty.get()) : b.compound.get();

    const bool kinematic = rb.isKinematic();
    // A scene file may hold any mass; Bullet takes a mass of 0 for a static body.
    const float mass = kinematic ? 0.0f : std::max(rb.mass(), 1e-3f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (b.solids.empty())
            inertia = btVector3(mass, mass, mass);
        else
            b.compound->calculateLocalInertia(mass, inertia);
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, &b.motion, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kBodyOwner);
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
    }
    int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    b.body->updateInertiaTensor();
    // Kinematic bodies follow code and vehicles their driver at any moment: they stay awake. A
    // rebuilt body starts awake.
    if (kinematic || !b.wheels.empty()) {
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->setDeactivationTime(0.0f);
        b.body->setSleepingThresholds(kSleepSpeed, kSleepAngularSpeed);
    }
    b.wroteAwake = true;
    b.body->setDamping(rb.linearDamping(), rb.angularDamping());
    b.body->setAngularFactor(rb.freezeRotation() ? 0.0f : 1.0f);
    b.body->setFlags(rb.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(rb.useGravity() && !kinematic ? world.getGravity() : btVector3(0, 0, 0));

    btTransform t = bodyTransform(rb);
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    b.motion.target = t;
    b.syncedPosition = rb.transform().position();
    b.syncedRotation = rb.transform().rotation();
    // A body switched between kinematic and dynamic starts at rest.
    if (!b.built || kinematic || !wasDynamic) {
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    b.body->setInterpolationLinearVelocity(b.body->getLinearVelocity());
    b.body->setInterpolationAngularVelocity(b.body->getAngularVelocity());
    b.built = true;
    b.kinematicBuilt = kinematic;
    world.addRigidBody(b.body.get(), kBodySolid, kBodySolidMask);
    b.inWorld = true;
}

void PhysicsWorld::Impl::prepare() {
    if (!claimingBodies.empty()) {
        auto claiming = std::exchange(claimingBodies, {});
        for (BodySlot* b : claiming) claimSubtree(b->component->gameObject());
    }
    if (!colliderQueue.empty()) {
        std::vector<ColliderSlot*> bulk;
        if (colliderQueue.size() >= kBulkInsert) bulkInserts = &bulk;
        // By index: building may queue further colliders.
        for (size_t i = 0; i < colliderQueue.size(); ++i) {
            ColliderSlot& s = *colliderQueue[i];
            s.queued = false;
            if (s.ownerDirty) resolveOwner(s);
            if (s.shapeDirty) {
                buildCollider(s);
            } else if (s.moved) {
                s.moved = false;
                if (s.object) {
                    // What rested on it, and what it now meets, wake.
                    if (!s.body) wakePartners(s.object->getBroadphaseHandle());
                    placeOwnObject(s);
                    if (!s.body) wakePartners(s.object->getBroadphaseHandle());
                }
                if (s.body && !s.trigger) {
                    s.body->dirty = true;
                    queue(*s.body);
                }
            }
        }
        colliderQueue.clear();
        bulkInserts = nullptr;
        if (!bulk.empty())
            for (ColliderSlot* s : balancedOrder(std::move(bulk)))
                if (s->object && !s->inBroadphase) insertPlacedObject(*s); // one built twice is listed twice
    }
    if (!wheelQueue.empty()) {
        for (WheelSlot* w : wheelQueue) {
            w->queued = false;
            if (w->ownerDirty) resolveWheelOwner(*w);
        }
        wheelQueue.clear();
    }
    if (!bodyQueue.empty()) {
        for (BodySlot* b : bodyQueue) {
            b->queued = false;
            const bool rebuilt = b->dirty;
            if (rebuilt) rebuildBody(*b);
            if (b->wheelsDirty || (rebuilt && !b->wheels.empty())) rebuildVehicle(*b);
        }
        bodyQueue.clear();
    }
    pushMovedBodies();
}

// Code that moved a body's Transform since the last step moves the Bullet body: a kinematic body is
// carried there (and pushes what it meets), a dynamic one is teleported with its velocity kept.
void PhysicsWorld::Impl::pushMovedBodies() {
    for (auto& slot : bodies) {
        BodySlot& b = *slot;
        if (!b.inWorld) continue;
        const Transform& t = b.component->transform();
        glm::vec3 position = t.position();
        glm::quat rotation = t.rotation();
        if (position == b.syncedPosition && rotation == b.syncedRotation) continue;
        btTransform pose = bodyTransform(*b.component);
        b.motion.target = pose;
        b.body->activate(true);
        b.body->setWorldTransform(pose);
        if (!b.kinematicBuilt) b.body->setInterpolationWorldTransform(pose);
        world.updateSingleAabb(b.body.get());
        b.syncedPosition = position;
        b.syncedRotation = rotation;
        for (ColliderSlot* s : b.triggers)
            if (s->object) placeOwnObject(*s);
    }
}

// A sleeping body is left alone, so its Transform keeps its cached world matrix; the step in which it
// fell asleep still moved it, and is written.
void PhysicsWorld::Impl::writeBackBodies() {
    for (auto& slot : bodies) {
        BodySlot& b = *slot;
        if (!b.inWorld || b.kinematicBuilt) continue;
        const bool awake = b.body->isActive();
        if (!awake && !b.wroteAwake) continue;
        b.wroteAwake = awake;
        const btTransform& pose = b.body->getWorldTransform();
        b.motion.target = pose;
        glm::quat rotation = glm::normalize(toGlm(pose.getRotation()));
        Transform& t = b.component->transform();
        t.setRotation(rotation);
        t.setPosition(toGlm(pose.getOrigin()) - rotation * b.component->centreOfMass());
        b.syncedPosition = t.position();
        b.syncedRotation = t.rotation();
    }
}

void PhysicsWorld::Impl::followBodies() {
    // Bullet does not move these trigger objects, so they are placed again after the Transforms
    // are written and before the second detection.
    for (auto& slot : bodies)
        for (ColliderSlot* s : slot->triggers)
            if (s->object) placeOwnObject(*s);
}

// A pair of a sleeping body and something asleep or static is not measured again: its points are kept,
// so a body asleep in a volume goes on hearing stays, as it did awake, until it wakes and leaves.
void PhysicsWorld::Impl::clearTriggerManifolds() {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (!m->getBody0()->isActive() && !m->getBody1()->isActive()) continue;
        if (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()) m->clearManifold();
    }
}

Collider* PhysicsWorld::Impl::colliderAt(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderOwner) return static_cast<ColliderSlot*>(object->getUserPointer())->collider;
    if (object->getUserIndex() != kBodyOwner) return nullptr;
    const auto* b = static_cast<const BodySlot*>(object->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[childIndex]->collider;
    // Without a usable child index, a single solid is still certain; with several the answer is
    // null rather than a guess.
    return b->solids.size() == 1 ? b->solids[0]->collider : nullptr;
}

void PhysicsWorld::Impl::addOverlappingPairs() {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const bool trigger = !m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse();
        // Nothing asleep moves: a resting pair is what it was at the last step, and its points have no
        // velocity to measure. (Only where each side is one collider: a body's compound may touch with
        // several.)
        const bool resting = !m->getBody0()->isActive() && !m->getBody1()->isActive();
        if (resting && m->getNumContacts() > 0) {
            Collider* c0 = colliderAt(m->getBody0(), -1);
            Collider* c1 = colliderAt(m->getBody1(), -1);
            if (c0 && c1 && events.keepResting(*c0, *c1, trigger)) continue;
        }
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            if (point.getDistance() > (trigger ? 0.0f : kContactSlop)) continue;
            Collider* c0 = colliderAt(m->getBody0(), point.m_index0);
            Collider* c1 = colliderAt(m->getBody1(), point.m_index1);
            if (!c0 || !c1) continue;
            BodySlot* b0 = c0->slot_->body;
            BodySlot* b1 = c1->slot_->body;
            if (b0 && b0 == b1) continue;
            // Kinematic and static colliders touch nothing solid but a dynamic body.
            if (!trigger && !isDynamic(b0) && !isDynamic(b1)) continue;
            if (trigger) {
                events.addContact(*c0, *c1, true, {}, glm::vec3(0.0f));
                continue;
            }
            // Bullet's normal points from body 1 toward body 0.
            const glm::vec3 at = toGlm(point.getPositionWorldOnB());
            auto velocityAt = [&](const BodySlot* b) {
                return b && !resting ? toGlm(b->body->getVelocityInLocalPoint(toBt(at) - b->body->getCenterOfMassPosition())) : glm::vec3(0.0f);
            };
            events.addContact(*c0, *c1, false, {at, toGlm(point.m_normalWorldOnB), point.getDistance()},
                              velocityAt(b1) - velocityAt(b0));
        }
    }
}

void PhysicsWorld::Impl::step(float seconds) {
    unloading = nullptr;
    prepare();
    driveWheels(seconds);
    // Trigger pairs start from empty manifolds, so that Bullet's own pass leaves no stale point in a
    // pair that no longer overlaps.
    clearTriggerManifolds();
    const int substeps = world.stepSimulation(seconds, 1, seconds);
    if (substeps != 1 && !substepErrorWritten) {
        substepErrorWritten = true;
        Log::error("a physics step of " + std::to_string(seconds) + " s ran " + std::to_string(substeps) +
                   " Bullet substeps instead of one; events follow the steps of the engine");
    }
    writeBackBodies();
    followBodies();
    readWheels(seconds);
    // Bullet detects before it integrates: the pairs of bodies the step moved are measured again, so
    // that events see where those bodies are now (RefreshDispatcher); the rest keep Bullet's points.
    dispatcher.detectAfterStep(world, seconds);
    addOverlappingPairs();
    // Objects that leave during the callbacks are kept for the next step's exits.
    auto kept = std::exchange(leaving, {});
    events.deliver();
}

void PhysicsWorld::Impl::wakePartners(btBroadphaseProxy* proxy) {
    if (!proxy) return;
    pairCache.forEachPartner(proxy, [](btBroadphaseProxy* partner) {
        auto* object = static_cast<btCollisionObject*>(partner->m_clientObject);
        if (object && object->getActivationState() == ISLAND_SLEEPING && !object->isStaticOrKinematicObject()) object->activate(true);
    });
}

void PhysicsWorld::Impl::dropScene(const Scene& scene) {
    // Set first, so that colliders removed while the scene is torn down do not keep its objects
    // alive.
    unloading = &scene;
    events.dropScene(scene);
    std::erase_if(leaving, [&](const std::shared_ptr<GameObject>& o) { return &o->scene() == &scene; });
}

} // namespace engine
