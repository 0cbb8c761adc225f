/*
 * One implementation serves three mission lists, each derived class handing the base a constant
 * set of rules. On opening, the list removes the locks as far as the mode's counter reaches. A
 * press on an open mission stores its number under the mode's level key and loads its scene; the
 * result screen and the ghost later read that key to know which mission was played.
 */
#include "game/common/game_modes.h"
#include "game/menus/mission_selection.h"

#include <fmt/format.h>

#include "engine/io/type_registry.h"
#include "game/common/game_services.h"
#include "game/menus/menu_sound.h"

namespace game {

// The builder is typed on the concrete list, so the inherited fields and handlers are registered
// for each of the three. The template is defined here only, so the describe methods that use it
// must stay in this file.
template <class List>
void MissionSelection::describeList(engine::io::TypeBuilder<List>& type) {
    SCENE_FIELDS(type, loadingImage, clickSound);
    SCENE_REQUIRED(type, Buttons);
    SCENE_HANDLERS(type, myBtnUpFunctions, BackButton_OnClickListener);
}

namespace {

// The base class keeps a reference to its rules, so these must outlive every list; at namespace
// scope they last for the whole run.
const MissionListRules kTraining{trainingMode(), true, "Garage"};
const MissionListRules kDriving{drivingMode(), false, "Home"};
const MissionListRules kShooting{shootingMode(), false, "Home"};

} // namespace

MissionSelection_training::MissionSelection_training() : MissionSelection(kTraining) {}
MissionSelection_Driving::MissionSelection_Driving() : MissionSelection(kDriving) {}
MissionSelection_shooting::MissionSelection_shooting() : MissionSelection(kShooting) {}

void MissionSelection_training::describe(engine::io::TypeBuilder<MissionSelection_training>& type) { describeList(type); }
void MissionSelection_Driving::describe(engine::io::TypeBuilder<MissionSelection_Driving>& type) { describeList(type); }
void MissionSelection_shooting::describe(engine::io::TypeBuilder<MissionSelection_shooting>& type) { describeList(type); }

void MissionSelection::start() {
    engine().time().setTimeScale(1.0f);
    auto& store = prefs(engine());
    // A counter still at 0 becomes 1, so mission 1 is open from the beginning.
    if (store.getInt(rules_.mode.counterKey) == 0) store.setInt(rules_.mode.counterKey, 1);
    // The counter is a mission number and the loop runs on indexes: 3 unlocks entries 0 to 2,
    // missions 1 to 3.
    const int open = store.getInt(rules_.mode.counterKey);
    // A list shorter than the counter opens the buttons it has.
    for (int index = 0; index < open && index < static_cast<int>(Buttons.size()); ++index) {
        engine::GameObject* button = Buttons[static_cast<size_t>(index)].get();
        if (!button) {
            // An empty entry is reported and passed over, so the buttons after it still open.
            missingReference(*this, fmt::format("Buttons[{}]", index));
            continue;
        }
        if (engine::GameObject* lock = button->child(0))
            lock->setActive(false);
        else
            engine::Log::error(button->path() + ": the mission button has no lock overlay as its first child");
    }
}

// The number counts from 1. With the counter at 3, a press on mission 4 returns silently, without
// even a click; a 0 passes that test and is caught by the next one as a wrong binding.
void MissionSelection::myBtnUpFunctions(int btn) {
    auto& store = prefs(engine());
    if (store.getInt(rules_.mode.counterKey) < btn) return;
    if (btn < 1) {
        engine::Log::error(fmt::format("{}: a mission button is bound to mission {}; missions count from 1", gameObject().path(), btn));
        return;
    }
    playOnMainCamera(*this, clickSound, "clickSound");
    // Stored and flushed before the load, because the scene that opens finds its mission through
    // this key.
    store.setInt(rules_.mode.levelKey, btn);
    store.flush();
    SET_SHOWN(loadingImage, true);
    if (rules_.tellsHost)
        if (auto* h = host(engine())) h->ClickSelectBtn("SelectLevel" + decimalText(btn));
    engine().scenes().load(rules_.mode.levelScene(store.getInt(rules_.mode.levelKey)));
    engine::Log::info("Button---Level_No." + decimalText(btn));
}

// Back stores nothing, so the level key keeps the last mission started.
void MissionSelection::BackButton_OnClickListener() {
    playOnMainCamera(*this, clickSound, "clickSound");
    SET_SHOWN(loadingImage, true);
    if (rules_.tellsHost)
        if (auto* h = host(engine())) h->ClickReturnBtn();
    engine().scenes().load(rules_.backScene);
}

} // namespace game
