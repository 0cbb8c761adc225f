#include "engine/physics/detail/pair_events.h"

#include <algorithm>
#include <tuple>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace engine::physics_detail {

namespace {

enum class Phase { Enter, Stay, Exit };

auto key(const TrackedPair& p) { return std::make_tuple(p.a->serial(), p.b->serial(), p.trigger); }

// The objects whose behaviours hear about a collider: its own, and its body's when that is another one.
void receivers(Collider& self, std::vector<GameObject*>& out) {
    out.clear();
    out.push_back(&self.gameObject());
    if (RigidBody* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
        out.push_back(&body->gameObject());
}

Collision collisionFor(const TrackedPair& pair, bool selfIsA, Phase phase) {
    Collision c;
    Collider* other = selfIsA ? pair.b : pair.a;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    if (phase == Phase::Exit) return c;
    c.relativeVelocity = selfIsA ? pair.velocityOfBRelativeToA : -pair.velocityOfBRelativeToA;
    c.contacts = pair.contacts;
    if (!selfIsA)
        for (auto& point : c.contacts) point.normal = -point.normal;
    return c;
}

void notify(const TrackedPair& pair, bool selfIsA, Phase phase) {
    Collider& self = selfIsA ? *pair.a : *pair.b;
    Collider& other = selfIsA ? *pair.b : *pair.a;
    std::vector<GameObject*> objects;
    receivers(self, objects);
    std::vector<Behaviour*> listeners;
    for (GameObject* object : objects)
        for (const auto& component : object->components())
            if (auto* b = dynamic_cast<Behaviour*>(component.get())) listeners.push_back(b);
    Collision collision;
    if (!pair.trigger) collision = collisionFor(pair, selfIsA, phase);
    for (Behaviour* b : listeners) {
        // An earlier listener may have hidden the object or disabled this behaviour; an object waiting
        // to be destroyed hears nothing more.
        if (!b->isActiveAndEnabled() || b->gameObject().destroyRequested()) continue;
        if (pair.trigger) {
            if (phase == Phase::Enter) b->onTriggerEnter(other);
            if (phase == Phase::Stay) b->onTriggerStay(other);
            if (phase == Phase::Exit) b->onTriggerExit(other);
        } else {
            if (phase == Phase::Enter) b->onCollisionEnter(collision);
            if (phase == Phase::Stay) b->onCollisionStay(collision);
            if (phase == Phase::Exit) b->onCollisionExit(collision);
        }
    }
}

// Both sides hear every event of a pair, so that each enter is matched by an exit: a side hidden by an
// earlier callback is skipped through its disabled behaviours, and its pair ends at the next step.
void deliverPhase(const std::vector<const TrackedPair*>& pairs, Phase phase) {
    for (const TrackedPair* pair : pairs) {
        notify(*pair, true, phase);
        notify(*pair, false, phase);
    }
}

} // namespace

bool pairBefore(const TrackedPair& a, const TrackedPair& b) { return key(a) < key(b); }
bool samePair(const TrackedPair& a, const TrackedPair& b) { return key(a) == key(b); }

void PairEvents::deliver(std::vector<TrackedPair> current) {
    std::vector<const TrackedPair*> enters, stays, exits;
    auto prev = previous_.begin();
    auto now = current.begin();
    while (prev != previous_.end() || now != current.end()) {
        if (now == current.end() || (prev != previous_.end() && pairBefore(*prev, *now))) {
            exits.push_back(&*prev++);
        } else if (prev == previous_.end() || pairBefore(*now, *prev)) {
            enters.push_back(&*now++);
        } else {
            stays.push_back(&*now++);
            ++prev;
        }
    }
    // Callbacks may hide objects, which ends their pairs at the next step: the lists stay as they are.
    const std::vector<TrackedPair> ending = std::exchange(previous_, std::move(current));
    deliverPhase(enters, Phase::Enter);
    deliverPhase(stays, Phase::Stay);
    deliverPhase(exits, Phase::Exit);
}

void PairEvents::forget(const Collider& collider) {
    std::erase_if(previous_, [&](const TrackedPair& p) { return p.a == &collider || p.b == &collider; });
}

void PairEvents::dropScene(const Scene& scene) {
    std::erase_if(previous_, [&](const TrackedPair& p) {
        return &p.a->gameObject().scene() == &scene || &p.b->gameObject().scene() == &scene;
    });
}

} // namespace engine::physics_detail
