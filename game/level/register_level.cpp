#include "game/level/register_level.h"

#include "engine/io/type_registry.h"
#include "engine/ui/text.h"
#include "game/level/game_controller.h"
#include "game/level/level_objectives_manager.h"
#include "game/level/objective_point.h"
#include "game/level/timer.h"

namespace game {

void registerLevelTypes(engine::io::TypeRegistry& registry) {
    using G = GameController;
    registry.add<G>("GameController")
        .field("MainCanves", &G::MainCanves)
        .field("GeneralCAnvas", &G::GeneralCAnvas)
        .field("ObjectiveDialouge", &G::ObjectiveDialouge)
        .field("Toturial", &G::Toturial)
        .field("PauseDialogue", &G::PauseDialogue)
        .field("FailDialouge", &G::FailDialouge)
        .field("Left", &G::Left)
        .field("Right", &G::Right)
        .field("Race", &G::Race)
        .field("Brack", &G::Brack)
        .field("Timeee", &G::Timeee)
        .field("Player_", &G::Player_)
        .field("Player_Cam", &G::Player_Cam)
        .field("Fade_Obj", &G::Fade_Obj)
        .field("ClickSound", &G::ClickSound)
        .handler("TutorialCancel_Button_Click", &G::TutorialCancel_Button_Click)
        .handler("ObjectiveDialogueOk_Button_Click", &G::ObjectiveDialogueOk_Button_Click)
        .handler("PauseBtn", &G::PauseBtn)
        .handler("ResumeBtn", &G::ResumeBtn)
        .handler("HomeBtn", &G::HomeBtn)
        .handler("RestartBtn", &G::RestartBtn)
        .handler("SkipBtn", &G::SkipBtn)
        .handler("AdsOpenHelp", &G::AdsOpenHelp)
        .handler("LevelCompleted", &G::LevelCompleted)
        .handler("LevelFailed", &G::LevelFailed)
        .handler("NextObjective_Message_Display", &G::NextObjective_Message_Display)
        .handler("fade", &G::fade);
    registry.add<Timer>("Timer")
        .field("minutes", &Timer::minutes)
        .field("seconds", &Timer::seconds)
        .field("miliseconds", &Timer::miliseconds)
        .field("game_contr", &Timer::game_contr);
    using L = LevelObjectivesManager;
    registry.add<L>("LevelObjectivesManager")
        .field("Level_Objectives", &L::Level_Objectives)
        .field("skyboxes", &L::skyboxes)
        .field("suv", &L::suv)
        .field("suvPositions", &L::suvPositions)
        .field("LevelNoText", &L::LevelNoText);
    registry.add<ObjectivePoint>("ObjectivePoint").field("game_controller", &ObjectivePoint::game_controller);
}

} // namespace game
