/*
 * Turns the outcome stored under "LevelEnd" into a result screen, with the stored preferences as
 * the state it shares with the mission lists. On opening, a completion first pays the reward, then
 * sets the captions and raises the unlock counter, and the wallet is shown last. Any outcome other
 * than "GameOver" counts as a completion. The buttons then leave through a scene load, raising the
 * loading image first.
 */
#include "game/common/game_modes.h"
#include "game/menus/level_complete_script.h"

#include "engine/io/type_registry.h"
#include "engine/ui/number_roll.h"
#include "engine/ui/text.h"
#include "game/common/game_services.h"
#include "game/menus/menu_sound.h"
#include "game/records/record_book.h"

namespace game {

void LevelCompleteScript::start() {
    SET_SHOWN(dialogue, true);
    auto& store = prefs(engine());
    if (store.getString("LevelEnd") == "GameOver") {
        SET_SHOWN(overText, true);
        SET_SHOWN(CompleteText, false);
        SET_SHOWN(NextButton, false);
        if (store.getInt("timeUp") == 1) SET_SHOWN(TimesUptext, true);
    } else {
        payReward();
        SET_SHOWN(overText, false);
        SET_SHOWN(TimesUptext, false);
        SET_SHOWN(CompleteText, true);
        SET_SHOWN(NextButton, true);
        unlockNextMission();
    }
    // Read after payReward has run, so the text holds the new total, while the roll was given the
    // balance from before it.
    if (auto* label = Currency_text.get())
        label->text = decimalText(store.getFloat("total_cash"));
    else
        MISSING_REFERENCE(Currency_text);
}

void LevelCompleteScript::payReward() {
    auto& store = prefs(engine());
    const float balance = store.getFloat("total_cash");
    // The next flush of any key commits it.
    const bool paid = balance < 4000.0f;
    // The test is on the balance before the reward: 3999 still pays and ends at 4099, while 4000
    // pays nothing.
    if (paid) {
        store.setFloat("total_cash", balance + 100.0f);
        addCashEarned(store, 100.0f);
    }
    // Set either way, so the reward text is hidden when nothing was paid.
    if (auto* reward = RewardText.get()) reward->setActive(paid);
    if (auto* label = Currency_text.get(); label && paid)
        if (auto* roll = label->gameObject().getComponent<engine::NumberRoll>()) roll->rollFrom(balance);
}

// The counter is the highest open mission and the level key the one just played. With the counter
// at 4, completing mission 4 makes it 5, while completing mission 2 again changes nothing. An
// unknown mode opens nothing.
void LevelCompleteScript::unlockNextMission() {
    auto& store = prefs(engine());
    const GameMode* mode = findMode(store.getString("ModeValue"));
    if (!mode) return;
    const char* counterKey = mode->counterKey;
    const char* levelKey = mode->levelKey;
    const int counter = store.getInt(counterKey);
    // Only completing the highest open mission opens another.
    if (counter != store.getInt(levelKey)) return;
    // A counter of 9 becomes 10, the last mission; from 10 on it is held at 10.
    if (counter <= 9) {
        store.setInt(counterKey, counter + 1);
        // This also commits the reward that payReward has just set.
        store.flush();
    } else {
        store.setInt(counterKey, 10);
    }
}

void LevelCompleteScript::click() { playOnMainCamera(*this, clickSound, "clickSound"); }

void LevelCompleteScript::homeButton_OnClickListener() {
    click();
    SET_SHOWN(loading, true);
    if (auto* h = host(engine())) h->ClickHomeBtn();
    engine().scenes().load("Home");
}

// Unlocking raises the counter and leaves the level key alone, so even after a completion this
// loads the mission just played.
void LevelCompleteScript::RefreshButton_OnClickListener() {
    click();
    SET_SHOWN(loading, true);
    if (auto* h = host(engine())) h->ClickRestartGameBtn();
    auto& store = prefs(engine());
    const std::string mode = store.getString("ModeValue");
    if (const GameMode* m = findMode(mode)) {
        engine().scenes().load(m->levelScene(store.getInt(m->levelKey)));
    } else {
        engine::Log::error(gameObject().path() + ": \"" + mode + "\" under ModeValue names no mode, so there is no level to play again");
        // The loading image is already up, and no scene load will come to replace it.
        SET_SHOWN(loading, false);
    }
}

void LevelCompleteScript::NextButton_OnClickListener() {
    click();
    SET_SHOWN(loading, true);
    if (auto* h = host(engine())) h->ClickContinueGameBtn();
    engine().scenes().load("Garage");
}

// Only a yes is remembered, flushed at once under "rate"; a no closes the prompt and stores
// nothing.
void LevelCompleteScript::RateDialogYesButton_YesButton_OnClickListener() {
    click();
    auto& store = prefs(engine());
    store.setInt("rate", 1);
    store.flush();
    SET_SHOWN(RateDialog, false);
    SET_SHOWN(dialogue, true);
    if (auto* h = host(engine())) h->ClickSelectBtn("SelectYesBtn");
}

void LevelCompleteScript::RateDialogNoButton_NoButton_OnClickListener() {
    click();
    SET_SHOWN(RateDialog, false);
    SET_SHOWN(dialogue, true);
    if (auto* h = host(engine())) h->ClickSelectBtn("SelectNoBtn");
}

void LevelCompleteScript::PopUpButton() { click(); }
void LevelCompleteScript::POpUpCross() { click(); }

void LevelCompleteScript::describe(engine::io::TypeBuilder<LevelCompleteScript>& type) {
    SCENE_FIELDS(type, clickSound, NextButton, RateDialog, overText, CompleteText, dialogue, TimesUptext, loading, RewardText);
    SCENE_REQUIRED(type, Currency_text);
    SCENE_HANDLERS(type, homeButton_OnClickListener, RefreshButton_OnClickListener, NextButton_OnClickListener, RateDialogYesButton_YesButton_OnClickListener, RateDialogNoButton_NoButton_OnClickListener, PopUpButton, POpUpCross);
}

} // namespace game
