#pragma once
// GameController: the spine of a level scene. It opens the level with the tutorial or the objective
// dialog, starts play, pauses and resumes, leaves for home, restarts, shows the mid-level objective
// message, and is the one place where a level ends: completed, failed or lost, each with the end
// dialog, a wait in game time, the outcome in the saved state and the result screen.

#include <string>

#include "engine/anim/animation.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class RunClock;

class GameController : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "GameController";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<GameController>& type);

    engine::Ref<engine::GameObject> MainCanves;
    engine::Ref<engine::GameObject> GeneralCAnvas;
    engine::Ref<engine::GameObject> ObjectiveDialouge;
    engine::Ref<engine::GameObject> Toturial;
    engine::Ref<engine::GameObject> PauseDialogue;
    engine::Ref<engine::GameObject> FailDialouge;
    // The on-screen driving buttons; only driving scenes have them.
    engine::Ref<engine::GameObject> Left, Right, Race, Brack;
    engine::Ref<engine::GameObject> Timeee;
    engine::Ref<engine::GameObject> Player_;
    engine::Ref<engine::GameObject> Player_Cam;
    engine::Ref<engine::GameObject> Fade_Obj;
    engine::Asset<engine::AudioClip> ClickSound;

    void start() override;

    void TutorialCancel_Button_Click();
    void ObjectiveDialogueOk_Button_Click();
    void PauseBtn();
    void ResumeBtn();
    void HomeBtn();
    void RestartBtn();
    void SkipBtn();
    void AdsOpenHelp(bool isOpen);

    void LevelCompleted();
    void LevelFailed();
    void PlayerDie(std::string msg, float time_);
    void NextObjective_Message_Display();
    void fade();

private:
    engine::Routine Delay_for_Message();
    engine::Routine LevelCompleteDelay();
    engine::Routine Delay();
    engine::Routine Plaer_Die_Delay(std::string msg, float time_);

    void click();
    void showEndDialog(const std::string* message);
    void setTimerEnabled(bool enabled);
    // The run's clock beside the timer, when the scene keeps records.
    RunClock* runClock() const;

    engine::Ref<engine::Animation> fade_Anim;
    // A failure or a loss has begun: Skip may no longer turn it into a completion.
    bool lost_ = false;
};

} // namespace game
