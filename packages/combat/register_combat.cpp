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
