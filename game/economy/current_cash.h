#pragma once
// CurrentCash: the wallet of the selection screen. It keeps the balance under "total_cash", pays the
// starting amount once per installation, shows the balance, and runs the unlock dialog: the cash
// offer with its confirm, too-little-cash and success panels, and the watch-a-video offer whose
// reward comes back from the host. Which item is locked, and how, is the item's (items.h).

#include <string>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {
class Text;
}

namespace game {

class ChangeSkin;

class CurrentCash : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "CurrentCash";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<CurrentCash>& type);

    engine::Ref<engine::Text> Cash_Text;
    float Current_Cash = 0.0f; // the starting amount
    engine::Ref<engine::GameObject> UnlockDialogue; // optional frame around the panels below
    engine::Ref<engine::Text> Coin_Text_Dialogue;
    engine::Ref<engine::GameObject> Unlocked_;
    engine::Ref<engine::GameObject> NotEnoughCash_;
    engine::Ref<engine::GameObject> Success_;
    engine::Ref<engine::GameObject> WatchVideoDialogue;
    // The advert the watch button asks the host for; the host answers with "Reward" and this text.
    std::string VideoAdType;
    // Optional text of the watch dialog, shown when no host can play a video.
    engine::Ref<engine::GameObject> NoVideoAvailable_;

    // Set at run time.
    engine::Ref<ChangeSkin> Snake_Skins_Instance_;
    engine::Ref<engine::GameObject> Hiding_Object; // the lock of the item under consideration
    float RequiredAmount = 0.0f;

    void start() override;

    void UnlockItem(float RecieveAmount);
    void HidingObject_Name(engine::GameObject* name);
    void Unlock_Button();
    void Cancel();
    void Show_Rewarded_VideoAd();
    void WatchRewardedVideo_Ad();
    void Rewarding_Player();
    void Get_Current_Change_Instance(ChangeSkin* change_);
    void ClickSound();

private:
    void showBalance(float balance);
    // The item under consideration: the parent of the recorded lock, or nullptr.
    engine::GameObject* item() const;
    bool hostCanPlayVideo();
    // Opens the item whose lock this is, as a watched video pays for it.
    void grantVideoReward(engine::GameObject* lock);

    engine::Ref<engine::GameObject> videoLock_; // the lock of the item the last video was asked for
};

} // namespace game
