#pragma once
// LevelCompleteScript: the result screen. On opening it reads the outcome of the last level, shows
// the captions, pays the completion reward while the wallet is below 4000 and opens the next mission
// of the mode when the highest open one was completed; its buttons lead home, to a retry of the same
// mission or back to the soldier and mode selection, and answer the rating prompt.

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {
class Text;
}

namespace game {

class LevelCompleteScript : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "LevelCompleteScript";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<LevelCompleteScript>& type);

    engine::Asset<engine::AudioClip> clickSound;
    engine::Ref<engine::GameObject> NextButton;
    engine::Ref<engine::GameObject> RateDialog;
    engine::Ref<engine::GameObject> overText;
    engine::Ref<engine::GameObject> CompleteText;
    engine::Ref<engine::GameObject> dialogue;
    engine::Ref<engine::GameObject> TimesUptext;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::Text> Currency_text;
    // Optional: the "+100" shown when the reward is paid; the balance then counts up (a NumberRoll on it).
    engine::Ref<engine::GameObject> RewardText;

    void start() override;

    void homeButton_OnClickListener();
    void RefreshButton_OnClickListener();
    void NextButton_OnClickListener();
    void RateDialogYesButton_YesButton_OnClickListener();
    void RateDialogNoButton_NoButton_OnClickListener();
    void PopUpButton();
    void POpUpCross();

private:
    void payReward();
    void unlockNextMission();
    void click();
};

} // namespace game
