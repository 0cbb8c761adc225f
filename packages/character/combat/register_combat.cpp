/*
 * Ties each combat type to the string name it has in the type registry.
 */
#include "packages/character/combat/register_combat.h"

#include "engine/io/type_registry.h"
#include "packages/character/combat/combat_hud.h"
#include "packages/character/combat/explosive_barrel.h"
#include "packages/character/combat/health.h"
#include "packages/character/combat/knife.h"
#include "packages/character/combat/lock_on.h"
#include "packages/character/combat/range_movers.h"
#include "packages/character/combat/rifle.h"
#include "packages/character/combat/targets_left.h"

namespace packages {

// The names are written out here because types such as Rifle and CombatHud declare no kSceneName
// of their own, unlike CharacterHud. A type left out of this list is not registered by this
// function, so a new combat component needs its line here.
void registerCombatTypes(engine::io::TypeRegistry& registry) {
    registry.describe<Health>("Health");
    registry.describe<ExplosiveBarrel>("ExplosiveBarrel");
    registry.describe<Rifle>("Rifle");
    registry.describe<Knife>("Knife");
    registry.describe<LockOn>("LockOn");
    registry.describe<CombatHud>("CombatHud");
    registry.describe<TargetsLeft>("TargetsLeft");
    registry.describe<PopUpTarget>("PopUpTarget");
    registry.describe<MovingTarget>("MovingTarget");
}

} // namespace packages
