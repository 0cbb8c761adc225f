/*
 * Carries a level from its opening dialog to the result screen. Buttons and other scene objects
 * call the public methods, which switch scene objects on and off, tell the host bridge when there
 * is one, and leave the waiting to routines. An ending travels through the saved state: "complete"
 * or "GameOver" is written under LevelEnd and flushed before the LevelEnd scene is loaded. The
 * lost_ flag, set as soon as a failure or death begins, keeps SkipBtn() from replacing that
 * result, and the RunClock is stopped at the objective but committed only once the completion goes
 * through.
 */
#include "game/common/game_modes.h"
#include "game/level/game_controller.h"

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/io/type_registry.h"
#include "engine/ui/text.h"
#include "game/common/game_services.h"
#include "game/level/timer.h"
#include "game/records/run_clock.h"

namespace game {

// Timer::start() writes the same time scale and timeUp values, so it does not matter which of the
// two runs first.
void GameController::start() {
    engine::Engine& e = engine();
    e.time().setTimeScale(1.0f);
    auto& store = prefs(e);
    store.setInt("timeUp", 0);
    store.flush();
    // The comparison is by address, so a ModeValue that names no mode (a null result) also opens
    // with the objective dialog and never with the tutorial.
    if (findMode(store.getString("ModeValue")) != &trainingMode()) {
        SET_SHOWN(ObjectiveDialouge, true);
    } else if (store.getInt("tutorial") == 1) {
        SET_SHOWN(Toturial, false);
        SET_SHOWN(ObjectiveDialouge, true);
    } else {
        // Seen from the moment it is shown: the tutorial opens once per installation.
        SET_SHOWN(Toturial, true);
        SET_SHOWN(ObjectiveDialouge, false);
        store.setInt("tutorial", 1);
        store.flush();
    }
    // fade() relies on this lookup: if Fade_Obj has no Animation, fade() still shows the object
    // but reports fade_Anim as missing.
    if (auto* f = Fade_Obj.get()) fade_Anim = f->getComponent<engine::Animation>();
}

void GameController::click() {
    if (auto* source = getComponent<engine::AudioSource>())
        source->playOneShot(ClickSound);
    else
        engine::Log::error(gameObject().path() + ": GameController has no audio source for its click");
}

void GameController::TutorialCancel_Button_Click() {
    click();
    SET_SHOWN(ObjectiveDialouge, true);
    SET_SHOWN(Toturial, false);
}

void GameController::ObjectiveDialogueOk_Button_Click() {
    click();
    SET_SHOWN(MainCanves, true);
    SET_SHOWN(Player_, true);
    SET_SHOWN(Player_Cam, true);
    SET_SHOWN(GeneralCAnvas, true);
    SET_SHOWN(ObjectiveDialouge, false);
    fade();
    if (auto* h = host(engine())) h->ClickConfirmBtn();
}

void GameController::fade() {
    SET_SHOWN(Fade_Obj, true);
    if (auto* anim = fade_Anim.get())
        anim->play();
    else
        MISSING_REFERENCE(fade_Anim);
}

void GameController::AdsOpenHelp(bool isOpen) {
    if (auto* h = host(engine())) h->ClickOpenUIBtn("HelpPanel", isOpen);
}

// A missing Timeee object and a Timeee without a Timer both end in the same report, and the caller
// carries on.
void GameController::setTimerEnabled(bool enabled) {
    Timer* timer = Timeee ? Timeee->getComponent<Timer>() : nullptr;
    if (timer)
        timer->setEnabled(enabled);
    else
        MISSING_REFERENCE(Timeee);
}

// Time scale 0 stops everything that runs in game time, including the waits of the routines below;
// the Timer is switched off as well.
void GameController::PauseBtn() {
    engine().time().setTimeScale(0.0f);
    SET_SHOWN(PauseDialogue, true);
    for (auto* button : {&Left, &Right, &Race, &Brack})
        if (auto* b = button->get()) b->setActive(false);
    setTimerEnabled(false);
    if (auto* h = host(engine())) h->ClickPauseBtn(true);
}

void GameController::ResumeBtn() {
    engine().time().setTimeScale(1.0f);
    SET_SHOWN(PauseDialogue, false);
    setTimerEnabled(true);
    if (auto* h = host(engine())) h->ClickPauseBtn(false);
}

void GameController::HomeBtn() {
    click();
    // The scale belongs to the engine, not to the scene, and is still 0 when this is pressed from
    // the pause dialog.
    engine().time().setTimeScale(1.0f);
    if (auto* h = host(engine())) h->ClickHomeBtn();
    engine().scenes().load("Home");
}

void GameController::RestartBtn() {
    click();
    engine().time().setTimeScale(1.0f);
    if (auto* h = host(engine())) h->ClickRestartGameBtn();
    auto& store = prefs(engine());
    // The mission is read again from the saved state under the mode's own key. If ModeValue names
    // no mode, nothing is loaded and the level goes on.
    if (const GameMode* mode = findMode(store.getString("ModeValue")))
        engine().scenes().load(mode->levelScene(store.getInt(mode->levelKey)));
}

void GameController::SkipBtn() {
    if (lost_) {
        engine::Log::info(gameObject().path() + ": the level is already lost; Skip leaves the ending as it is");
        return;
    }
    // Skip during the wait after the objective point cuts a real completion short: it still counts.
    if (RunClock* clock = runClock(); clock && clock->stopped()) clock->commit();
    auto& store = prefs(engine());
    store.setString("LevelEnd", "complete");
    store.flush();
    engine().scenes().load("LevelEnd");
}

// Finds its targets by position: the dialog's second child is hidden, and the text sits on the
// second child of the first. Reordering these children in the scene breaks the message, though the
// dialog still opens and closes after 3 seconds.
void GameController::NextObjective_Message_Display() {
    engine::GameObject* dialog = ObjectiveDialouge.get();
    if (!dialog) {
        MISSING_REFERENCE(ObjectiveDialouge);
        return;
    }
    dialog->setActive(true);
    if (auto* second = dialog->child(1))
        second->setActive(false);
    else
        engine::Log::error(dialog->path() + " has no second child to hide under the objective message");
    engine::GameObject* holder = dialog->child(0) ? dialog->child(0)->child(1) : nullptr;
    auto* text = holder ? holder->getComponent<engine::Text>() : nullptr;
    if (text)
        text->text = "-> 开车去车站!!!";
    else
        engine::Log::error(dialog->path() + " has no text on the second child of its first child for the objective message");
    startRoutine(Delay_for_Message());
}

engine::Routine GameController::Delay_for_Message() {
    co_await engine::wait(3.0);
    SET_SHOWN(ObjectiveDialouge, false);
}

// A null message keeps the text the dialog already has, as LevelFailed() does. The pointer is read
// only during the call, so a caller may pass the address of a local string.
void GameController::showEndDialog(const std::string* message) {
    engine::GameObject* dialog = FailDialouge.get();
    if (!dialog) {
        MISSING_REFERENCE(FailDialouge);
        return;
    }
    dialog->setActive(true);
    if (!message) return;
    if (auto* text = dialog->getComponentInChildren<engine::Text>())
        text->text = *message;
    else
        engine::Log::error(dialog->path() + " shows no text for the end message");
}

RunClock* GameController::runClock() const { return Timeee ? Timeee->getComponent<RunClock>() : nullptr; }

void GameController::LevelCompleted() {
    // Stopped before the 4-second wait, so that SkipBtn() can tell from stopped() that the
    // objective was reached and commit the run.
    if (RunClock* clock = runClock()) clock->stop();
    SET_SHOWN(GeneralCAnvas, false);
    const std::string message = "任务完成!!!";
    showEndDialog(&message);
    if (auto* h = host(engine())) h->GameOver();
    startRoutine(LevelCompleteDelay());
}

engine::Routine GameController::LevelCompleteDelay() {
    co_await engine::wait(4.0);
    // The completion stands (no failure finished first): the run joins the records, flushed with it.
    if (RunClock* clock = runClock()) clock->commit();
    auto& store = prefs(engine());
    store.setString("LevelEnd", "complete");
    store.flush();
    engine().scenes().load("LevelEnd");
}

void GameController::LevelFailed() {
    lost_ = true;
    SET_SHOWN(GeneralCAnvas, false);
    showEndDialog(nullptr);
    if (auto* h = host(engine())) h->GameOver();
    startRoutine(Delay());
}

// This wait is shorter than the 4 seconds of a completion. If the player reaches the objective and
// fails 1 second later, GameOver is stored at second 3, before the completion would be at second
// 4.
engine::Routine GameController::Delay() {
    co_await engine::wait(2.0);
    auto& store = prefs(engine());
    store.setString("LevelEnd", "GameOver");
    store.flush();
    engine().scenes().load("LevelEnd");
}

// Two waits follow each other: with time_ at 3, the dialog appears after 3 seconds and the result
// screen loads after 5. lost_ is set before both, so Skip is refused throughout.
void GameController::PlayerDie(std::string msg, float time_) {
    lost_ = true;
    SET_SHOWN(GeneralCAnvas, false);
    startRoutine(Plaer_Die_Delay(std::move(msg), time_));
}

// msg is taken by value because the routine outlives the call that started it; a reference would
// dangle after the first wait.
engine::Routine GameController::Plaer_Die_Delay(std::string msg, float time_) {
    co_await engine::wait(time_);
    showEndDialog(&msg);
    if (auto* h = host(engine())) h->GameOver();
    startRoutine(Delay());
}

// fade_Anim is left out because start() derives it from Fade_Obj. PlayerDie is not among the
// handlers, so it is reached from code only.
void GameController::describe(engine::io::TypeBuilder<GameController>& type) {
    SCENE_FIELDS(type, MainCanves, GeneralCAnvas);
    SCENE_REQUIRED(type, ObjectiveDialouge);
    SCENE_FIELDS(type, Toturial, PauseDialogue);
    SCENE_REQUIRED(type, FailDialouge);
    SCENE_FIELDS(type, Left, Right, Race, Brack);
    SCENE_REQUIRED(type, Timeee);
    SCENE_FIELDS(type, Player_, Player_Cam);
    SCENE_REQUIRED(type, Fade_Obj);
    SCENE_FIELDS(type, ClickSound);
    SCENE_HANDLERS(type, TutorialCancel_Button_Click, ObjectiveDialogueOk_Button_Click, PauseBtn, ResumeBtn, HomeBtn, RestartBtn, SkipBtn, AdsOpenHelp, LevelCompleted, LevelFailed, NextObjective_Message_Display, fade);
}

} // namespace game
