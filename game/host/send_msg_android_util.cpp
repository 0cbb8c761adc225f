/*
 * Reports the game's UI events to the host as short texts through one shared host object. Instance
 * finds the scene's bridge and creates that object, so it has to run before a message can go out;
 * send drops the text while there is none. A rewarded video also expects an answer:
 * ClickWatchAdBtn stores a callback under the text it sends, and ReciveAndroidMsgUtil finds it by
 * the same text.
 */
#include "engine/io/type_registry.h"
#include "game/host/send_msg_android_util.h"

namespace game {

namespace {

// Shared by every bridge object for the life of the run.
struct BridgeShared {
    engine::Ref<SendMsgAndroidUtil> instance;
    std::shared_ptr<engine::HostObject> javaObj;
};

} // namespace

SendMsgAndroidUtil* SendMsgAndroidUtil::Instance(engine::Engine& engine) {
    auto& shared = engine.shared<BridgeShared>();
    // True on the first call and again once the recorded bridge is gone, so the active scene is
    // searched anew; the result is null when it has no bridge.
    if (!shared.instance) {
        shared.instance = engine.activeScene().findFirst<SendMsgAndroidUtil>();
        std::shared_ptr<engine::HostObject> created;
        if (auto* runtime = engine.service<engine::HostRuntime>()) created = runtime->create(JavaClassStr);
        // A failed creation keeps the host object made earlier.
        if (created)
            shared.javaObj = std::move(created);
        else
            engine::Log::error("JavaObject异常");
    }
    return shared.instance.get();
}

std::shared_ptr<engine::HostObject> SendMsgAndroidUtil::javaObj(engine::Engine& engine) {
    return engine.shared<BridgeShared>().javaObj;
}

void SendMsgAndroidUtil::send(const std::string& text) {
    // A copy of the shared pointer keeps the host object alive during the call, even if Instance
    // replaces it meanwhile.
    auto host = javaObj(engine());
    if (!host) return;
    host->call(methodNameStr, text);
}

void SendMsgAndroidUtil::ClickOpenSettingBtn(bool isOpen) { send(isOpen ? "OpenSetting" : "CloseSetting"); }
void SendMsgAndroidUtil::ClickStartGameBtn() { send("StartGame"); }
void SendMsgAndroidUtil::ClickPauseBtn(bool isPause) { send(isPause ? "PauseGame" : "ContinueGame"); }
// The same text as ClickPauseBtn(false), so the host cannot tell the two apart.
void SendMsgAndroidUtil::ClickContinueGameBtn() { send("ContinueGame"); }
void SendMsgAndroidUtil::ClickQuitCurrentGameBtn() { send("QuitCurrentGame"); }
void SendMsgAndroidUtil::GameOver() { send("GameOver"); }
void SendMsgAndroidUtil::ClickRestartGameBtn() { send("RestartGame"); }
void SendMsgAndroidUtil::ClickExitGameBtn() { send("ExitGame"); }
void SendMsgAndroidUtil::ClickReturnBtn() { send("ReturnBtn"); }
void SendMsgAndroidUtil::ClickHomeBtn() { send("HomeBtn"); }
void SendMsgAndroidUtil::ClickBgMusicBtn(bool isOpen) { send(isOpen ? "OpenBgMusic" : "CloseBgMusic"); }
void SendMsgAndroidUtil::ClickAudioBtn(bool isOpen) { send(isOpen ? "OpenAudio" : "CloseAudio"); }
void SendMsgAndroidUtil::ClickVibrateBtn(bool isOpen) { send(isOpen ? "OpenVibrate" : "CloseVibrate"); }
void SendMsgAndroidUtil::ClickRankBtn(bool isOpen) { send(isOpen ? "OpenRank" : "CloseRank"); }
void SendMsgAndroidUtil::ClickOpenSkinBtn(bool isOpen) { send(isOpen ? "OpenSelectSkin" : "CloseSelectSkin"); }
void SendMsgAndroidUtil::ClickSelectBtn(const std::string& btnName) { send("Click" + btnName); }
void SendMsgAndroidUtil::ClickConfirmBtn() { send("ConfirmBtn"); }
void SendMsgAndroidUtil::ClickCancleBtn() { send("CancleBtn"); }
void SendMsgAndroidUtil::ClickBuyBtn() { send("BuyBtn"); }
void SendMsgAndroidUtil::ClickStoreBtn() { send("StoreBtn"); }
void SendMsgAndroidUtil::ClickSkillUpBtn(const std::string& skillName) { send("SkillUp" + skillName); }
void SendMsgAndroidUtil::ClickUseSkillBtn() { send("UseSkillBtn"); }
// For "Shop" this sends "OpenShop" or "CloseShop".
void SendMsgAndroidUtil::ClickOpenUIBtn(const std::string& uiName, bool isOpen) { send((isOpen ? "Open" : "Close") + uiName); }
void SendMsgAndroidUtil::LoadScene(const std::string& scenceName) { send("Load" + scenceName); }

void SendMsgAndroidUtil::ClickWatchAdBtn(const std::string& adType, std::function<void()> act) {
    if (adType.empty()) {
        engine::Log::error("广告类型为空!");
        return;
    }
    const std::string key = "Reward" + adType;
    // Checked before anything is stored, so a request that cannot be sent leaves no callback
    // behind.
    if (!javaObj(engine())) return;
    if (!actDict_) actDict_.emplace();
    // Stored before the text is sent, so that the answer finds it. For "Skin" the key is
    // "RewardSkin"; asking again sends it again but keeps the first callback, which should
    // therefore read its state when it runs.
    actDict_->try_emplace(key, std::move(act));
    send(key);
}

void SendMsgAndroidUtil::describe(engine::io::TypeBuilder<SendMsgAndroidUtil>& type) {
    // ClickOpenUIBtn and ClickWatchAdBtn, which take two arguments, are not listed and are called
    // from code.
    SCENE_HANDLERS(type, ClickOpenSettingBtn, ClickStartGameBtn, ClickPauseBtn, ClickContinueGameBtn, ClickQuitCurrentGameBtn, GameOver, ClickRestartGameBtn, ClickExitGameBtn, ClickReturnBtn, ClickHomeBtn, ClickBgMusicBtn, ClickAudioBtn, ClickVibrateBtn, ClickRankBtn, ClickOpenSkinBtn, ClickSelectBtn, ClickConfirmBtn, ClickCancleBtn, ClickBuyBtn, ClickStoreBtn, ClickSkillUpBtn, ClickUseSkillBtn, LoadScene);
}

} // namespace game
