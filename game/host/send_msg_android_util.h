#pragma once
// SendMsgAndroidUtil: the game's only way to tell the host application what the player does. Each
// operation turns an action into one text and hands it to the host object ("invoke"), synchronously;
// the game never waits for an answer. One bridge object stands in each scene whose code sends.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/host/host.h"
#include "engine/io/describe.h"

namespace game {

class SendMsgAndroidUtil : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "SendMsgAndroidUtil";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<SendMsgAndroidUtil>& type);

    static constexpr const char* JavaClassStr = "com.android.boot.faker.AndroidHelper";
    static constexpr const char* methodNameStr = "invoke";

    // The current scene's bridge (nullptr when the scene has none). The first lookup in a scene also
    // makes a new host object, which then receives every message.
    static SendMsgAndroidUtil* Instance(engine::Engine& engine);
    // The host object shared by every scene; empty until a creation succeeded.
    static std::shared_ptr<engine::HostObject> javaObj(engine::Engine& engine);

    void ClickOpenSettingBtn(bool isOpen);
    void ClickStartGameBtn();
    void ClickPauseBtn(bool isPause);
    void ClickContinueGameBtn();
    void ClickQuitCurrentGameBtn();
    void GameOver();
    void ClickRestartGameBtn();
    void ClickExitGameBtn();
    void ClickReturnBtn();
    void ClickHomeBtn();
    void ClickBgMusicBtn(bool isOpen);
    void ClickAudioBtn(bool isOpen);
    void ClickVibrateBtn(bool isOpen);
    void ClickRankBtn(bool isOpen);
    void ClickOpenSkinBtn(bool isOpen);
    void ClickSelectBtn(const std::string& btnName);
    void ClickConfirmBtn();
    void ClickCancleBtn();
    void ClickBuyBtn();
    void ClickStoreBtn();
    void ClickSkillUpBtn(const std::string& skillName);
    void ClickUseSkillBtn();
    void ClickOpenUIBtn(const std::string& uiName, bool isOpen);
    // Asks the host for a reward; `act` runs when the host answers with the same key. The first
    // callback registered for a key stays.
    void ClickWatchAdBtn(const std::string& adType, std::function<void()> act);
    void LoadScene(const std::string& scenceName);

    // Reward callbacks registered in this scene, by reward key; made at the first registration.
    const std::optional<std::map<std::string, std::function<void()>>>& actDict() const { return actDict_; }

private:
    void send(const std::string& text);

    std::optional<std::map<std::string, std::function<void()>>> actDict_;
};

} // namespace game
