#pragma once
// Behaviour: a component with the lifecycle callbacks of the frame (engine/core/engine.h) and the
// trigger and contact callbacks that the physics layer calls. Game behaviours derive from it directly
// and override the callbacks they need; overrides are public, so the engine can tell which per-frame
// callbacks a type has and call only those.

#include <cstddef>
#include <cstdint>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Collider;
struct Collision;
template <class T> class ShownList;

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    // Disabling stops the callbacks, not the routines the behaviour started.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Called once, when the object is first shown (at creation for a shown object).
    virtual void awake() {}
    virtual void onEnable() {}
    // Called once, before the first fixedUpdate, update or lateUpdate.
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*contact*/) {}
    virtual void onCollisionStay(const Collision& /*contact*/) {}
    virtual void onCollisionExit(const Collision& /*contact*/) {}

    // The Callback bits of the callbacks this behaviour's type overrides.
    unsigned callbacks() const { return callbacks_; }

    // Runs the routine at once up to its first wait; it then resumes in game time. The routine is
    // owned by this behaviour and is dropped when its object is hidden or destroyed.
    void startRoutine(Routine routine);

private:
    friend class Engine;
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;
    template <class T> friend class ShownList;

    // Places are 32 bits: a behaviour stays small, and so does the memory a frame's pass reads.
    using Slot = std::uint32_t;
    static constexpr Slot kNoSlot = static_cast<Slot>(-1);

    // Kinds the engine reads each frame (renderers, cameras) join their ShownList here, as the
    // behaviour is enabled on a shown object, and leave it as it is disabled or hidden: called by the
    // engine around onEnable and onDisable, whatever a subclass does in those.
    virtual void joinShownLists() {}
    virtual void leaveShownLists() {}

    void refreshLive();

    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false; // between onEnable and onDisable
    bool started_ = false;
    bool pendingStart_ = false;
    bool live_ = false; // started, enabled and shown: the per-frame callbacks run
    int routineCount_ = 0;
    unsigned callbacks_ = 0;
    // Places in the scene's per-callback lists, in the pending starts and in a ShownList, so that
    // leaving each is O(1).
    Slot listSlots_[3] = {kNoSlot, kNoSlot, kNoSlot};
    Slot pendingSlot_ = kNoSlot;
    Slot shownSlot_ = kNoSlot;
};

template <class T>
constexpr unsigned callbacksOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        unsigned mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>) mask |= CallsFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>) mask |= CallsUpdate;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>) mask |= CallsLateUpdate;
        using OnTrigger = void (Behaviour::*)(Collider&);
        if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), OnTrigger> ||
                      !std::is_same_v<decltype(&T::onTriggerStay), OnTrigger> ||
                      !std::is_same_v<decltype(&T::onTriggerExit), OnTrigger>)
            mask |= CallsTriggerEvents;
        using OnCollision = void (Behaviour::*)(const Collision&);
        if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), OnCollision> ||
                      !std::is_same_v<decltype(&T::onCollisionStay), OnCollision> ||
                      !std::is_same_v<decltype(&T::onCollisionExit), OnCollision>)
            mask |= CallsCollisionEvents;
        return mask;
    }
}

} // namespace engine
