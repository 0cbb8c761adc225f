#include "game/host/register_host.h"

#include "engine/io/type_registry.h"
#include "game/host/recive_android_msg_util.h"
#include "game/host/send_msg_android_util.h"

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
}

} // namespace game
