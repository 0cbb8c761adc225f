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
#include "game/training/tower_climb.h"

namespace game {

void registerCourseTypes(engine::io::TypeRegistry& registry) {
    registry.add<Crawl>("Crawl").field("ExtraBtns", &Crawl::ExtraBtns);
    registry.add<EnableCrouch>("EnableCrouch")
        .field("Action_Btn", &EnableCrouch::Action_Btn)
        .field("OriginalSprite", &EnableCrouch::OriginalSprite)
        .field("ChangeSpriteSprite", &EnableCrouch::ChangeSpriteSprite);
    registry.add<CrouchTubes>("CrouchTubes")
        .field("IsCrouch", &CrouchTubes::IsCrouch)
        .field("soldierRef_", &CrouchTubes::soldierRef_)
        .handler("CrouchBtn", &CrouchTubes::CrouchBtn)
        .handler("Crouching", &CrouchTubes::Crouching);
    registry.add<CrouchDisable>("CrouchDisable").field("soldierRef_", &CrouchDisable::soldierRef_);
    registry.add<CrouchHandler>("CrouchHandler");

    registry.add<Balance_Anim>("Balance_Anim").field("ExtraBtns", &Balance_Anim::ExtraBtns);
    registry.add<Water_Swim>("Water_Swim").field("ExtraBtns", &Water_Swim::ExtraBtns);
    registry.add<pipeAnim>("pipeAnim")
        .field("player_", &pipeAnim::player_)
        .field("ExtraBtns", &pipeAnim::ExtraBtns)
        .field("Hurdle_", &pipeAnim::Hurdle_);

    registry.add<Life_Reduce>("Life_Reduce").field("Life_bar", &Life_Reduce::Life_bar).field("value", &Life_Reduce::value);
    registry.add<SideWaysExit>("SideWaysExit")
        .field("SidewayObj", &SideWaysExit::SidewayObj)
        .field("Hurdle_", &SideWaysExit::Hurdle_)
        .field("player_", &SideWaysExit::player_);
    registry.add<PushRemover>("PushRemover")
        .field("Push_Remover", &PushRemover::Push_Remover)
        .field("text", &PushRemover::text)
        .handler("Remove_Push", &PushRemover::Remove_Push);
    registry.add<JoyHelper>("JoyHelper").field("joyhelper", &JoyHelper::joyhelper);
    registry.add<PositionChanger>("PositionChanger");

    using S = SkinChanger;
    registry.add<S>("SkinChanger")
        .field("body", &S::body)
        .field("body2", &S::body2)
        .field("mats", &S::mats)
        .field("body2Mats", &S::body2Mats)
        .field("IsCastRay", &S::IsCastRay)
        .field("ClimbBtn", &S::ClimbBtn);
    registry.add<TowerClimb>("TowerClimb")
        .field("skin", &TowerClimb::skin)
        .field("player", &TowerClimb::player)
        .handler("ClimbUp", &TowerClimb::ClimbUp);
}

} // namespace game
