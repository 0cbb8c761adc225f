#include "engine/physics/detail/pair_events.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace engine::physics::detail {

namespace {
auto key(std::uint64_t a, std::uint64_t b, bool trigger) { return std::make_tuple(a, b, trigger); }
} // namespace

bool PairEvents::before(const Pair& x, const Pair& y) {
    return key(x.serialA, x.serialB, x.trigger) < key(y.serialA, y.serialB, y.trigger);
}

bool PairEvents::same(const Pair& x, const Pair& y) {
    return x.serialA == y.serialA && x.serialB == y.serialB && x.trigger == y.trigger;
}

void PairEvents::addContact(Collider& c0, Collider& c1, bool trigger, const ContactPoint& point, glm::vec3 velocityOf1RelativeTo0) {
    const bool firstIs0 = c0.serial() < c1.serial();
    // The points of one manifold mostly belong to one pair: they join the entry before them.
    if (!added_.empty()) {
        Pair& last = added_.back().pair;
        if (last.a == (firstIs0 ? &c0 : &c1) && last.b == (firstIs0 ? &c1 : &c0) && last.trigger == trigger) {
            if (!trigger) {
                ContactPoint p = point;
                if (!firstIs0) p.normal = -p.normal;
                addedPoints_.push_back(p);
                ++last.contactCount;
            }
            return;
        }
    }
    Added added;
    Pair& pair = added.pair;
    pair.a = firstIs0 ? &c0 : &c1;
    pair.b = firstIs0 ? &c1 : &c0;
    pair.serialA = pair.a->serial();
    pair.serialB = pair.b->serial();
    pair.trigger = trigger;
    added.order = static_cast<std::uint32_t>(added_.size());
    if (!trigger) {
        pair.firstContact = static_cast<std::uint32_t>(addedPoints_.size());
        pair.contactCount = 1;
        ContactPoint p = point;
        if (!firstIs0) p.normal = -p.normal;
        addedPoints_.push_back(p);
        pair.velocityOfBRelativeToA = firstIs0 ? velocityOf1RelativeTo0 : -velocityOf1RelativeTo0;
    }
    added_.push_back(added);
}

bool PairEvents::keepResting(Collider& c0, Collider& c1, bool trigger) {
    Pair probe;
    probe.a = c0.serial() < c1.serial() ? &c0 : &c1;
    probe.b = probe.a == &c0 ? &c1 : &c0;
    probe.serialA = probe.a->serial();
    probe.serialB = probe.b->serial();
    probe.trigger = trigger;
    // The last step's pairs, with their points still in contacts_ until the next merge.
    auto it = std::lower_bound(previous_.begin(), previous_.end(), probe, before);
    if (it == previous_.end() || !same(*it, probe)) return false;
    Added added;
    added.pair = *it;
    added.pair.velocityOfBRelativeToA = glm::vec3(0.0f);
    added.order = static_cast<std::uint32_t>(added_.size());
    if (!trigger) {
        added.pair.firstContact = static_cast<std::uint32_t>(addedPoints_.size());
        const auto first = contacts_.begin() + it->firstContact;
        addedPoints_.insert(addedPoints_.end(), first, first + it->contactCount);
    }
    added_.push_back(added);
    return true;
}

// Sorted by pair, the points of a pair in the order they came; one pair keeps its first point's velocity.
void PairEvents::mergeAdded() {
    auto inOrder = [](const Added& x, const Added& y) {
        if (before(x.pair, y.pair)) return true;
        if (before(y.pair, x.pair)) return false;
        return x.order < y.order;
    };
    // Bullet keeps its manifolds in the order their pairs met, which is often the colliders' order
    // already: a resting scene then costs one pass instead of a sort.
    if (!std::is_sorted(added_.begin(), added_.end(), inOrder)) std::sort(added_.begin(), added_.end(), inOrder);
    current_.clear();
    contacts_.clear();
    for (const Added& added : added_) {
        const bool joins = !current_.empty() && same(current_.back(), added.pair);
        if (!joins) {
            current_.push_back(added.pair);
            current_.back().firstContact = static_cast<std::uint32_t>(contacts_.size());
            current_.back().contactCount = 0;
        }
        if (!added.pair.trigger) {
            const auto first = addedPoints_.begin() + added.pair.firstContact;
            contacts_.insert(contacts_.end(), first, first + added.pair.contactCount);
            current_.back().contactCount += added.pair.contactCount;
        }
    }
    added_.clear();
    addedPoints_.clear();
}

void PairEvents::deliver() {
    mergeAdded();
    enters_.clear();
    stays_.clear();
    exits_.clear();
    std::uint32_t prev = 0, now = 0;
    const auto prevEnd = static_cast<std::uint32_t>(previous_.size());
    const auto nowEnd = static_cast<std::uint32_t>(current_.size());
    while (prev != prevEnd || now != nowEnd) {
        if (now == nowEnd || (prev != prevEnd && before(previous_[prev], current_[now]))) {
            exits_.push_back(prev++);
        } else if (prev == prevEnd || before(current_[now], previous_[prev])) {
            enters_.push_back(now++);
        } else {
            stays_.push_back(now++);
            ++prev;
        }
    }
    // Callbacks may hide objects, which ends their pairs at the next step: the lists stay as they are.
    std::swap(previous_, current_);
    deliverPhase(enters_, previous_, Phase::Enter);
    deliverPhase(stays_, previous_, Phase::Stay);
    deliverPhase(exits_, current_, Phase::Exit);
}

// Both sides hear every event of a pair, so that each enter is matched by an exit: a side hidden by an
// earlier callback is skipped through its disabled behaviours, and its pair ends at the next step.
void PairEvents::deliverPhase(const std::vector<std::uint32_t>& pairs, const std::vector<Pair>& from, Phase phase) {
    for (std::uint32_t index : pairs) {
        notify(from[index], true, phase);
        notify(from[index], false, phase);
    }
}

void PairEvents::notify(const Pair& pair, bool selfIsA, Phase phase) {
    Collider& self = selfIsA ? *pair.a : *pair.b;
    Collider& other = selfIsA ? *pair.b : *pair.a;
    // The behaviours on the collider's own object, and on its body's when that is another one, that
    // have a callback for this kind of pair.
    const unsigned kind = pair.trigger ? CallsTriggerEvents : CallsCollisionEvents;
    listeners_.clear();
    auto listen = [&](const GameObject& object) {
        object.forEachBehaviour([&](Behaviour& b) {
            if (b.callbacks() & kind) listeners_.push_back(&b);
        });
    };
    GameObject& own = self.gameObject();
    listen(own);
    if (RigidBody* body = self.attachedRigidbody(); body && &body->gameObject() != &own) listen(body->gameObject());
    if (listeners_.empty()) return;
    if (!pair.trigger) {
        collision_.collider = &other;
        collision_.rigidbody = other.attachedRigidbody();
        collision_.relativeVelocity = glm::vec3(0.0f);
        collision_.contacts.clear();
        if (phase != Phase::Exit) {
            collision_.relativeVelocity = selfIsA ? pair.velocityOfBRelativeToA : -pair.velocityOfBRelativeToA;
            collision_.contacts.assign(contacts_.begin() + pair.firstContact,
                                       contacts_.begin() + pair.firstContact + pair.contactCount);
            if (!selfIsA)
                for (auto& point : collision_.contacts) point.normal = -point.normal;
        }
    }
    // By index: the list is this call's own, and callbacks do not deliver events.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        Behaviour* b = listeners_[i];
        // An earlier listener may have hidden the object or disabled this behaviour; an object waiting
        // to be destroyed hears nothing more.
        if (!b->isActiveAndEnabled() || b->gameObject().destroyRequested()) continue;
        if (pair.trigger) {
            if (phase == Phase::Enter) b->onTriggerEnter(other);
            if (phase == Phase::Stay) b->onTriggerStay(other);
            if (phase == Phase::Exit) b->onTriggerExit(other);
        } else {
            if (phase == Phase::Enter) b->onCollisionEnter(collision_);
            if (phase == Phase::Stay) b->onCollisionStay(collision_);
            if (phase == Phase::Exit) b->onCollisionExit(collision_);
        }
    }
}

void PairEvents::forget(const Collider& collider) {
    std::erase_if(previous_, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
}

void PairEvents::dropScene(const Scene& scene) {
    std::erase_if(previous_, [&](const Pair& p) {
        return &p.a->gameObject().scene() == &scene || &p.b->gameObject().scene() == &scene;
    });
}

} // namespace engine::physics::detail
