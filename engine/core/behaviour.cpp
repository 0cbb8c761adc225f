/*
 * Handles a behaviour's enabled flag, its per-frame liveness and the launch of its routines. The
 * engine runs the enable and disable callbacks and calls refreshLive once the state it reads has
 * changed.
 */
#include "engine/core/behaviour.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject& object = gameObject();
    // Otherwise only the flag changes; Engine::activate reads it after awake, when the object is
    // shown.
    if (!object.scene().running() || !object.activeInHierarchy() || !awoken_) return;
    if (enabled)
        engine().enableBehaviour(*this);
    else
        engine().disableBehaviour(*this);
}

void Behaviour::refreshLive() {
    const bool live = started_ && onEnableCalled_;
    if (live == live_) return;
    live_ = live;
    gameObject().scene().setLive(*this);
}

void Behaviour::startRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        Log::error("a routine cannot start on the hidden object \"" + gameObject().path() + "\"");
        return;
    }
    engine().routines().start(*this, std::move(routine));
}

} // namespace engine
