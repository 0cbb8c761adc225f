/*
 * Gives the scene files' type registry the combat components in one call. A new component with a
 * describe() of its own has to join this list to be registered along with the others.
 */
#include "packages/combat/register_combat.h"

#include "engine/io/type_registry.h"
#include "packages/combat/combat_hud.h"
#include "packages/combat/explosive_barrel.h"
#include "packages/combat/health.h"
#include "packages/combat/knife.h"
#include "packages/combat/lock_on.h"
#include "packages/combat/range_movers.h"
#include "packages/combat/rifle.h"
#include "packages/combat/targets_left.h"

namespace packages {

void registerCombatTypes(engine::io::TypeRegistry& registry) {
    registry.describeAll<Health, ExplosiveBarrel, Rifle, Knife, LockOn, CombatHud, TargetsLeft, PopUpTarget,
                          MovingTarget>();
}

} // namespace packages
