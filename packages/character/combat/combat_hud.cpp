/*
 * Polls the rifle and the lock-on late in each frame and shows or hides the screen parts to match;
 * without a rifle it changes nothing.
 */
#include "packages/character/combat/combat_hud.h"

#include <fmt/format.h>

#include "engine/io/type_registry.h"
#include "packages/character/combat/lock_on.h"
#include "packages/character/combat/rifle.h"

namespace packages {
namespace {

void show(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->setActive(shown);
}

} // namespace

void CombatHud::lateUpdate() {
    const Rifle* r = rifle.get();
    if (!r) return;
    const bool playing = r->gameObject().activeInHierarchy();
    // The panel is set before the early return, so it still gets hidden when the rifle's object
    // goes inactive.
    show(panel.get(), playing);
    if (!playing) return;
    show(crosshair.get(), true);
    if (engine::Text* text = ammoText.get())
        text->text = r->isReloading() ? std::string("Reloading") : fmt::format("{} / {}", r->ammo(), r->magazineSize);
    // With the default 0.25, a hit 0.1 seconds old shows the marker and one 0.25 old no longer
    // does.
    show(hitMarker.get(), r->sinceHit() < hitMarkerSeconds);
    const LockOn* lock = lockOn.get();
    show(lockMarker.get(), lock && lock->target());
}

void CombatHud::describe(engine::io::TypeBuilder<CombatHud>& type) {
    SCENE_REQUIRED(type, rifle);
    SCENE_FIELDS(type, lockOn, panel, crosshair, ammoText, hitMarker, lockMarker, hitMarkerSeconds);
}

} // namespace packages
