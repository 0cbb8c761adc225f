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
    registry.describe<Crawl>("Crawl");
    registry.describe<EnableCrouch>("EnableCrouch");
    registry.describe<CrouchTubes>("CrouchTubes");
    registry.describe<CrouchDisable>("CrouchDisable");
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
