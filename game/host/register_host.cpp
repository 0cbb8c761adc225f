#include "game/host/register_host.h"

#include "engine/io/type_registry.h"
#include "engine/ui/text.h"
#include "game/host/debug_console_key.h"
#include "game/host/game_custome_events.h"
#include "game/host/recive_android_msg_util.h"
#include "game/host/send_msg_android_util.h"
#include "game/host/update_log_in_text.h"

namespace game {

void registerHostTypes(engine::io::TypeRegistry& registry) {
    using B = SendMsgAndroidUtil;
    registry.add<B>("SendMsgAndroidUtil")
        .handler("ClickOpenSettingBtn", &B::ClickOpenSettingBtn)
        .handler("ClickStartGameBtn", &B::ClickStartGameBtn)
        .handler("ClickPauseBtn", &B::ClickPauseBtn)
        .handler("ClickContinueGameBtn", &B::ClickContinueGameBtn)
        .handler("ClickQuitCurrentGameBtn", &B::ClickQuitCurrentGameBtn)
        .handler("GameOver", &B::GameOver)
        .handler("ClickRestartGameBtn", &B::ClickRestartGameBtn)
        .handler("ClickExitGameBtn", &B::ClickExitGameBtn)
        .handler("ClickReturnBtn", &B::ClickReturnBtn)
        .handler("ClickHomeBtn", &B::ClickHomeBtn)
        .handler("ClickBgMusicBtn", &B::ClickBgMusicBtn)
        .handler("ClickAudioBtn", &B::ClickAudioBtn)
        .handler("ClickVibrateBtn", &B::ClickVibrateBtn)
        .handler("ClickRankBtn", &B::ClickRankBtn)
        .handler("ClickOpenSkinBtn", &B::ClickOpenSkinBtn)
        .handler("ClickSelectBtn", &B::ClickSelectBtn)
        .handler("ClickConfirmBtn", &B::ClickConfirmBtn)
        .handler("ClickCancleBtn", &B::ClickCancleBtn)
        .handler("ClickBuyBtn", &B::ClickBuyBtn)
        .handler("ClickStoreBtn", &B::ClickStoreBtn)
        .handler("ClickSkillUpBtn", &B::ClickSkillUpBtn)
        .handler("ClickUseSkillBtn", &B::ClickUseSkillBtn)
        .handler("LoadScene", &B::LoadScene);
    registry.add<ReciveAndroidMsgUtil>("ReciveAndroidMsgUtil")
        .handler("GetAndroidMsg", &ReciveAndroidMsgUtil::GetAndroidMsg)
        .handler("CustomReward", &ReciveAndroidMsgUtil::CustomReward);
    using G = Game_Custome_Events;
    registry.add<G>("Game_Custome_Events")
        .field("Pref_Name_Level_Number_", &G::Pref_Name_Level_Number_)
        .field("Pref_Name_Total_Currency_", &G::Pref_Name_Total_Currency_)
        .field("Pref_Name_Currency_Gain_By_Play_", &G::Pref_Name_Currency_Gain_By_Play_)
        .field("Pref_Name_Score_Point_", &G::Pref_Name_Score_Point_)
        .field("Pref_Character_Name_", &G::Pref_Character_Name_)
        .field("Pref_Weapon_Name_", &G::Pref_Weapon_Name_)
        .field("is_Level_Number", &G::is_Level_Number)
        .field("is_Total_Currency", &G::is_Total_Currency)
        .field("is_Currency_Gain_By_Play", &G::is_Currency_Gain_By_Play)
        .field("is_Score_Point", &G::is_Score_Point)
        .field("is_Selected_Character_Name", &G::is_Selected_Character_Name)
        .field("is_Selected_Weapon_Name", &G::is_Selected_Weapon_Name);
    using L = UpdateLogInText;
    registry.add<L>("UpdateLogInText")
        .field("textBox", &L::textBox)
        .field("output", &L::output)
        .field("stack", &L::stack)
        .handler("clearAllLog", &L::clearAllLog)
        .handler("PauseLog", &L::PauseLog)
        .handler("ResumeLog", &L::ResumeLog)
        .handler("HideLogger", &L::HideLogger)
        .handler("ShowLogger", &L::ShowLogger)
        .handler("LogSomehtig", &L::LogSomehtig);
    registry.add<DebugConsoleKey>("DebugConsoleKey").field("Panel", &DebugConsoleKey::Panel);
}

} // namespace game
