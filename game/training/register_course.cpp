/*
 * Ties the course's component classes to the names under which the type registry knows them.
 * Classes registered with describe<T>() supply their own static describe(), which lists their
 * fields and handlers, so a new field is added there and not here.
 */
#include "game/training/register_course.h"

#include "engine/io/type_registry.h"
#include "game/training/assist_triggers.h"
#include "game/training/crawl.h"
#include "game/training/crouch_tube.h"
#include "game/training/life_reduce.h"
#include "game/training/mode_zones.h"
#include "game/training/pipe_anim.h"
#include "game/training/player_controller.h"
#include "game/training/push_remover.h"
#include "game/training/side_ways_exit.h"
#include "game/training/skin_changer.h"
#include "game/training/start_facing.h"
#include "game/training/tower_climb.h"
#include "game/training/zone_feedback.h"

namespace game {

void registerCourseTypes(engine::io::TypeRegistry& registry) {
    // The strings repeat the class names exactly, with case and underscores, as in "pipeAnim" and
    // "Life_Reduce". They are separate literals: renaming a class does not change the name that
    // scene files use.
    registry.describe<Crawl>("Crawl");
    registry.describe<EnableCrouch>("EnableCrouch");
    registry.describe<CrouchTubes>("CrouchTubes");
    registry.describe<CrouchDisable>("CrouchDisable");
    // CrouchHandler has no describe() of its own, so it is registered by name alone.
    registry.add<CrouchHandler>("CrouchHandler");
    registry.describe<Balance_Anim>("Balance_Anim");
    registry.describe<Water_Swim>("Water_Swim");
    registry.describe<pipeAnim>("pipeAnim");
    registry.describe<Life_Reduce>("Life_Reduce");
    registry.describe<SideWaysExit>("SideWaysExit");
    registry.describe<PushRemover>("PushRemover");
    registry.describe<JoyHelper>("JoyHelper");
    registry.add<PositionChanger>("PositionChanger");
    registry.describe<SkinChanger>("SkinChanger");
    registry.describe<TowerClimb>("TowerClimb");
    registry.describe<ZoneFeedback>("ZoneFeedback");
    registry.describe<StartFacing>("StartFacing");
}

} // namespace game
