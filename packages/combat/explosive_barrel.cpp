/*
 * Turns the death of the Health beside it into a single blast. awake() adds a call to that
 * Health's death event; explodeNow() hides the drum, shows the mark and spreads the damage through
 * explode(), and update() later hides the mark.
 */
#include "packages/combat/explosive_barrel.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/type_registry.h"
#include "packages/combat/damage.h"
#include "packages/combat/health.h"

namespace packages {

void ExplosiveBarrel::awake() {
    auto* health = getComponent<Health>();
    if (!health) {
        engine::Log::error(fmt::format("{}: an ExplosiveBarrel needs a Health beside it; it will never blow up", gameObject().path()));
        return;
    }
    engine::EventCall call;
    call.target = engine::Ref<engine::GameObject>(&gameObject());
    call.component = "ExplosiveBarrel";
    call.handler = "explodeNow";
    // The call holds a Ref and looks it up when the event fires, so a barrel gone by then is
    // passed over.
    call.invoke = [self = engine::Ref<ExplosiveBarrel>(this)] {
        if (ExplosiveBarrel* barrel = self.get()) barrel->explodeNow();
    };
    health->onDeath.add(std::move(call));
}

void ExplosiveBarrel::explodeNow() {
    if (exploded_) return;
    // Set before any damage goes out: the blast can kill another barrel whose own blast reaches
    // back here.
    exploded_ = true;
    const glm::vec3 centre = transform().position();
    if (engine::GameObject* body = drum.get()) body->setActive(false);
    if (engine::GameObject* mark = blastMark.get()) {
        const Health* health = getComponent<Health>();
        mark->transform().setPosition(health ? health->aimPoint() : centre);
        mark->setActive(true);
        blastLeft_ = blastSeconds;
    }
    explode(gameObject().scene(), centre, radius, damage, &gameObject());
}

void ExplosiveBarrel::update() {
    // At 0.6 s and frames of 0.25 s the time left goes 0.35, 0.1, -0.15, so the third frame hides
    // the mark.
    if (blastLeft_ <= 0.0f || (blastLeft_ -= engine().time().deltaTime()) > 0.0f) return;
    if (engine::GameObject* mark = blastMark.get()) mark->setActive(false);
}

void ExplosiveBarrel::describe(engine::io::TypeBuilder<ExplosiveBarrel>& type) {
    SCENE_FIELDS(type, radius, damage, blastMark, blastSeconds, drum);
    SCENE_HANDLERS(type, explodeNow);
}

} // namespace packages
