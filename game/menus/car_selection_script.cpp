/*
 * Runs the soldier carousel and takes the player on to the mission list. CurrentcarIndex names the
 * entry on show and moves together with the objects in CarSelectionCamra, which SelectNext() and
 * SelectPrev() switch on and off. PlayBtn() stores the chosen object's name under "army", then
 * delay() waits and loads the mission list of the mode found under ModeValue.
 */
#include "game/common/game_modes.h"
#include "game/menus/car_selection_script.h"

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/io/type_registry.h"
#include "game/common/game_services.h"
#include "game/menus/menu_sound.h"

namespace game {

// delay() waits in game time, so a time scale left at 0 by an earlier scene would keep Play from
// ever finishing.
void CarSelectionScript::awake() { engine().time().setTimeScale(1.0f); }

// Each visit starts again from training mode, whatever was stored before. No entry is switched
// here, so the scene itself has to show entry 0.
void CarSelectionScript::start() {
    CurrentcarIndex = 0;
    auto& store = prefs(engine());
    store.setString("ModeValue", "TrainingMode");
    store.flush();
}

void CarSelectionScript::showEntry(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(CarSelectionCamra.size())) {
        engine::Log::error(fmt::format("{}: the carousel has no soldier at {} (it holds {})", gameObject().path(), index, CarSelectionCamra.size()));
        return;
    }
    setShown(*this, CarSelectionCamra[static_cast<size_t>(index)], fmt::format("CarSelectionCamra[{}]", index), shown);
}

void CarSelectionScript::closeDialogs() {
    SET_SHOWN(UnlockDialogue, false);
    SET_SHOWN(WatchVideo_Dialogue, false);
}

void CarSelectionScript::SelectNext() {
    // The index moves first and is tested after. With three soldiers, stepping on from index 2
    // gives 3, which is out of range, so everything is hidden and entry 0 is shown. An empty list
    // also lands on 0, and showEntry() logs it.
    ++CurrentcarIndex;
    if (CurrentcarIndex < static_cast<int>(CarSelectionCamra.size())) {
        showEntry(CurrentcarIndex, true);
        showEntry(CurrentcarIndex - 1, false);
    } else {
        for (auto& entry : CarSelectionCamra)
            if (auto* o = entry.get()) o->setActive(false);
        for (auto& skin : SnakeSkins)
            if (auto* o = skin.get()) o->setActive(false);
        CurrentcarIndex = 0;
        showEntry(0, true);
    }
    closeDialogs();
    Click_Sound();
}

// Does not wrap: at entry 0 the soldier stays, though the dialogs still close and the click still
// sounds.
void CarSelectionScript::SelectPrev() {
    if (CurrentcarIndex > 0) {
        --CurrentcarIndex;
        showEntry(CurrentcarIndex, true);
        showEntry(CurrentcarIndex + 1, false);
        engine::Log::info("current_Index" + decimalText(CurrentcarIndex));
    }
    closeDialogs();
    Click_Sound();
}

void CarSelectionScript::PlayBtn(const std::string&) {
    if (auto* characters = Characters_.get()) characters->setActive(false);
    auto& store = prefs(engine());
    if (store.getString("ModeValue").empty()) return;
    SET_SHOWN(Loading_image, true);
    if (auto* music = getComponent<engine::AudioSource>()) music->stop();
    Click_Sound();
    // Checked before the name is read, since an empty list or an unset entry would leave no object
    // to ask.
    if (CurrentcarIndex < 0 || CurrentcarIndex >= static_cast<int>(CarSelectionCamra.size()) || !CarSelectionCamra[static_cast<size_t>(CurrentcarIndex)]) {
        engine::Log::error(fmt::format("{}: no soldier is shown at {} to play with", gameObject().path(), CurrentcarIndex));
        SET_SHOWN(Loading_image, false);
        return;
    }
    // The saved value is the scene object's name, so renaming a soldier's object changes what is
    // stored under "army".
    const std::string soldier = CarSelectionCamra[static_cast<size_t>(CurrentcarIndex)]->name();
    store.setString("army", soldier);
    store.flush();
    engine::Log::info(soldier + "---val当前选择的人物");
    if (auto* h = host(engine())) h->ClickSelectBtn("SelectHero");
    startRoutine(delay());
}

engine::Routine CarSelectionScript::delay() {
    co_await engine::wait(0.5);
    // The mode as it is now: a mode button pressed during the wait still counts.
    const std::string mode = prefs(engine()).getString("ModeValue");
    if (const GameMode* m = findMode(mode)) {
        engine().scenes().load(m->missionList);
    } else {
        // The loading image and the characters are put back so that the player can choose a mode
        // and press Play again without leaving the scene.
        engine::Log::error(gameObject().path() + ": \"" + mode + "\" under ModeValue names no mode; pick a mode and press Play again");
        SET_SHOWN(Loading_image, false);
        if (auto* characters = Characters_.get()) characters->setActive(true);
    }
}

void CarSelectionScript::Click_Sound() { playOnMainCamera(*this, ClickSound, "ClickSound"); }

void CarSelectionScript::Home_Btn() {
    Click_Sound();
    SET_SHOWN(Loading_image, true);
    engine().scenes().load("Home");
}

// This handler and the next two do the same. None of them writes ModeValue or "army", so the
// "Levels" scene finds whatever was stored last.
void CarSelectionScript::Goes_Free_Mode() {
    SET_SHOWN(Loading_image, true);
    engine().scenes().load("Levels");
}

void CarSelectionScript::Goes_Career_Mode() {
    SET_SHOWN(Loading_image, true);
    engine().scenes().load("Levels");
}

void CarSelectionScript::Goes_Butten() {
    SET_SHOWN(Loading_image, true);
    engine().scenes().load("Levels");
}

void CarSelectionScript::Back_Btn() { engine().scenes().load("MAinMenu"); }

// CurrentcarIndex can be set in a scene file, but start() puts it back to 0.
void CarSelectionScript::describe(engine::io::TypeBuilder<CarSelectionScript>& type) {
    SCENE_FIELDS(type, CarSelectionCamra, CurrentcarIndex, SnakeSkins, UnlockDialogue, WatchVideo_Dialogue, ClickSound, Loading_image, Characters_);
    SCENE_HANDLERS(type, SelectNext, SelectPrev, PlayBtn, Click_Sound, Home_Btn, Goes_Free_Mode, Goes_Career_Mode, Goes_Butten, Back_Btn);
}

} // namespace game
