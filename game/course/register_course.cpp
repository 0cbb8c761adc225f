/*
 * Gives the registry the course's behaviour classes in one describeAll call. The classes are
 * template arguments, so their full definitions have to be included here. A new behaviour of the
 * course needs both its include and a place in the list before scene files can name it.
 */
#include "game/course/register_course.h"

#include "engine/io/type_registry.h"
#include "game/course/assist_triggers.h"
#include "game/course/crawl.h"
#include "game/course/crouch_tube.h"
#include "game/course/life_reduce.h"
#include "game/course/mode_zones.h"
#include "game/course/pipe_anim.h"
#include "game/soldier/player_controller.h"
#include "game/course/push_remover.h"
#include "game/course/side_ways_exit.h"
#include "game/course/skin_changer.h"
#include "game/course/start_facing.h"
#include "game/course/tower_climb.h"
#include "game/course/zone_feedback.h"

namespace game {

void registerCourseTypes(engine::io::TypeRegistry& registry) {
    registry.describeAll<Crawl, EnableCrouch, CrouchTubes, CrouchDisable, CrouchHandler, Balance_Anim, Water_Swim,
                          pipeAnim, Life_Reduce, SideWaysExit, PushRemover, JoyHelper, PositionChanger, SkinChanger,
                          TowerClimb, ZoneFeedback, StartFacing>();
}

} // namespace game
