#include "game/menus/register_menus.h"

#include "engine/io/type_registry.h"
#include "engine/ui/text.h"
#include "game/menus/car_selection_script.h"
#include "game/menus/home.h"
#include "game/menus/level_complete_script.h"
#include "game/menus/loading.h"
#include "game/menus/mission_selection.h"
#include "game/menus/reload_lvl.h"

namespace game {

namespace {

template <class List>
void addMissionList(engine::io::TypeRegistry& registry, const char* name) {
    registry.add<List>(name)
        .field("loadingImage", &List::loadingImage)
        .field("clickSound", &List::clickSound)
        .field("Buttons", &List::Buttons)
        .handler("myBtnUpFunctions", &List::myBtnUpFunctions)
        .handler("BackButton_OnClickListener", &List::BackButton_OnClickListener);
}

} // namespace

void registerMenusTypes(engine::io::TypeRegistry& registry) {
    registry.add<Loading>("Loading").field("SceneName", &Loading::SceneName).handler("loadMenuLevel", &Loading::loadMenuLevel);

    registry.add<Home>("Home")
        .field("clickSound", &Home::clickSound)
        .field("Loading_", &Home::Loading_)
        .handler("PlayButton_OnClickListener", &Home::PlayButton_OnClickListener)
        .handler("MoreButton_OnClickListener", &Home::MoreButton_OnClickListener)
        .handler("FeedbackButton_OnClickListener", &Home::FeedbackButton_OnClickListener)
        .handler("Exit_YesButton_OnClickListener", &Home::Exit_YesButton_OnClickListener)
        .handler("Exit_NoButton_OnClickListener", &Home::Exit_NoButton_OnClickListener)
        .handler("SendFeedbackMail", &Home::SendFeedbackMail)
        .handler("policy_", &Home::policy_);

    registry.add<ReloadLvl>("ReloadLvl");

    using S = CarSelectionScript;
    registry.add<S>("CarSelectionScript")
        .field("CarSelectionCamra", &S::CarSelectionCamra)
        .field("CurrentcarIndex", &S::CurrentcarIndex)
        .field("SnakeSkins", &S::SnakeSkins)
        .field("UnlockDialogue", &S::UnlockDialogue)
        .field("WatchVideo_Dialogue", &S::WatchVideo_Dialogue)
        .field("ClickSound", &S::ClickSound)
        .field("Loading_image", &S::Loading_image)
        .field("Characters_", &S::Characters_)
        .handler("SelectNext", &S::SelectNext)
        .handler("SelectPrev", &S::SelectPrev)
        .handler("PlayBtn", &S::PlayBtn)
        .handler("Click_Sound", &S::Click_Sound)
        .handler("Home_Btn", &S::Home_Btn)
        .handler("Goes_Free_Mode", &S::Goes_Free_Mode)
        .handler("Goes_Career_Mode", &S::Goes_Career_Mode)
        .handler("Goes_Butten", &S::Goes_Butten)
        .handler("Back_Btn", &S::Back_Btn);

    addMissionList<MissionSelection_training>(registry, "MissionSelection_training");
    addMissionList<MissionSelection_Driving>(registry, "MissionSelection_Driving");
    addMissionList<MissionSelection_shooting>(registry, "MissionSelection_shooting");

    using R = LevelCompleteScript;
    registry.add<R>("LevelCompleteScript")
        .field("clickSound", &R::clickSound)
        .field("NextButton", &R::NextButton)
        .field("RateDialog", &R::RateDialog)
        .field("overText", &R::overText)
        .field("CompleteText", &R::CompleteText)
        .field("dialogue", &R::dialogue)
        .field("TimesUptext", &R::TimesUptext)
        .field("loading", &R::loading)
        .field("Currency_text", &R::Currency_text)
        .handler("homeButton_OnClickListener", &R::homeButton_OnClickListener)
        .handler("RefreshButton_OnClickListener", &R::RefreshButton_OnClickListener)
        .handler("NextButton_OnClickListener", &R::NextButton_OnClickListener)
        .handler("RateDialogYesButton_YesButton_OnClickListener", &R::RateDialogYesButton_YesButton_OnClickListener)
        .handler("RateDialogNoButton_NoButton_OnClickListener", &R::RateDialogNoButton_NoButton_OnClickListener)
        .handler("PopUpButton", &R::PopUpButton)
        .handler("POpUpCross", &R::POpUpCross);
}

} // namespace game
