// The shipped menu scenes: each loads with the game's types and the asset catalogue, stays in canonical
// form, and is wired as its screen needs (the selection's start order, the mission buttons' bindings).
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/register_anim.h"
#include "engine/audio/register_audio.h"
#include "engine/physics/register_physics.h"
#include "engine/io/prefab.h"
#include "engine/io/scene_files.h"
#include "engine/io/scene_reader.h"
#include "engine/io/scene_writer.h"
#include "engine/logic/register_logic.h"
#include "engine/render/register_render.h"
#include "engine/ui/button.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/text.h"
#include "game/economy/items.h"
#include "game/economy/register_economy.h"
#include "game/host/register_host.h"
#include "game/menus/mission_selection.h"
#include "game/menus/register_menus.h"
#include "game/records/register_records.h"
#include "game/soldier/register_soldier.h"
#include "packages/combat/register_combat.h"
#include "packages/character/register_character.h"
#include "tests/game/economy/screen_fixture.h"

using namespace game;
using game::testing::ScreenFixture;

namespace {

// The canonical-form test walks this list, so a menu scene missing from it is not compared with
// its file. Each name is both the scene's name and what sceneFilePath turns into a file.
const char* const kMenuScenes[] = {"Splash", "Home", "Garage", "Training_LevelSelection", "Driving_LevelSelection", "Shooting_LevelSelection",
                                   "LevelEnd"};

// BOOTCAMP_ASSETS takes precedence. Without it the relative path "assets" is used, which resolves
// against the directory the test is started from.
std::filesystem::path assetsDir() {
    const char* dir = std::getenv("BOOTCAMP_ASSETS");
    return dir ? dir : "assets";
}

// An unreadable file gives an empty string instead of an error, so it shows up as a mismatch in
// the comparison that uses this text.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct MenuScenesTest : ::testing::Test, ScreenFixture {
    engine::io::TypeRegistry registry;
    engine::io::Catalogue catalogue;

    // The types have to be in the registry before a scene file is read, so all the registering
    // happens here. A new component used by a menu scene needs its register function called here
    // too.
    MenuScenesTest() {
        engine::registerUiTypes(registry);
        engine::registerAudioTypes(registry);
        engine::registerRenderTypes(registry);
        engine::registerAnimTypes(registry);
        registerHostTypes(registry);
        registerEconomyTypes(registry);
        registerMenusTypes(registry);
        registerRecordsTypes(registry);
        // The selection screen shows the soldier, whose model carries his animator, his swim sound, his
        // footsteps and the trigger box the course's hints look for.
        engine::registerPhysicsTypes(registry);
        registerSoldierTypes(registry);
        packages::registerCharacterTypes(registry);
        // The mission lists and the result screen stand in the game's world: a range's targets, and the
        // result's backdrop shown for the mode just played.
        packages::registerCombatTypes(registry);
        engine::registerLogicTypes(registry);
        std::vector<std::string> errors;
        // A failed load leaves the default catalogue in place and the expectation below reports
        // it. The message after << is evaluated on failure only, so errors.front() is not reached
        // with an empty list.
        if (auto loaded = engine::io::Catalogue::load(assetsDir() / "catalogue.json", errors)) catalogue = std::move(*loaded);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
    // Loads the scene file into the running engine and runs its first frame.
    void openFile(const std::string& name) {
        // ASSERT macros return from the enclosing function, so this helper must stay void. The
        // scene files have to be hooked up before load, which finds the scene by name alone.
        ASSERT_TRUE(engine::io::useSceneFiles(world.engine.scenes(), assetsDir(), registry, catalogue));
        world.load(name);
        ASSERT_EQ(scene(), name);
        // The tests read values that the scene's components set as they start, such as the chosen
        // mode and the cash text, so one frame has to pass first.
        world.frame();
    }
};

TEST_F(MenuScenesTest, EachMenuSceneLoadsAndIsInCanonicalForm) {
    for (const char* name : kMenuScenes) {
        SCOPED_TRACE(name);
        const auto file = engine::io::sceneFilePath(assetsDir(), name);
        // This scene is built directly and no frame is run on it, so what gets written back is the
        // state just read, untouched by any component's start or update.
        engine::Scene scene(world.engine, name);
        std::vector<std::string> errors;
        // The reader gets this map through the options and the writer gets the same one below, so
        // both work from the same record of prefab instances.
        engine::io::InstanceMap instances;
        engine::io::ReadOptions options;
        options.prefabs = engine::io::prefabFolder(assetsDir());
        options.instances = &instances;
        // An expectation, not an assertion: after a failed read each error is still listed, and
        // the remaining scenes are still checked.
        EXPECT_TRUE(engine::io::readSceneFile(file, scene, registry, catalogue, errors, options));
        for (const auto& e : errors) ADD_FAILURE() << e;
        std::vector<std::string> writeErrors;
        // The whole text is compared, so a hand edit that loads well but differs from the writer's
        // spacing or order fails here. Saving the scene through the writer settles it.
        EXPECT_EQ(engine::io::writeScene(scene, registry, writeErrors, &instances), fileText(file));
    }
}

TEST_F(MenuScenesTest, TheSelectionOpensWithTrainingChosenAndTheModesLockedAsSold) {
    openFile("Garage");
    EXPECT_EQ(prefs().getString("ModeValue"), "TrainingMode") << "the wallet's clear comes first, the selection's choice last";
    // 500 is the amount a fresh store starts with. The label must show it as "500", without
    // decimals.
    EXPECT_EQ(prefs().getFloat("total_cash"), 500.0f);
    EXPECT_EQ(object("Canvas/Cash/Amount").getComponent<engine::Text>()->text, "500");
    EXPECT_FALSE(shown("Canvas/Modes/TrainingMode/Lock"));
    EXPECT_TRUE(shown("Canvas/Modes/DrivingMode/Lock"));
    EXPECT_TRUE(shown("Canvas/Modes/ShootingMode/Lock"));
    auto* driving = object("Canvas/Modes/DrivingMode").getComponent<Items_>();
    ASSERT_NE(driving, nullptr);
    EXPECT_EQ(driving->Items_Value, Items_::Item_to_Pick::coins);
    // The bound is inclusive: a cost of 500 passes, 501 fails.
    EXPECT_LE(driving->cost_, 500.0f) << "the starting amount pays for the cash mode";
    EXPECT_EQ(object("Canvas/Modes/ShootingMode").getComponent<Items_>()->Items_Value, Items_::Item_to_Pick::rewarded);
}

TEST_F(MenuScenesTest, EachMissionButtonStartsItsOwnMissionAndCarriesItsLockFirst) {
    for (const char* name : {"Training_LevelSelection", "Driving_LevelSelection", "Shooting_LevelSelection"}) {
        SCOPED_TRACE(name);
        openFile(name);
        // The search goes by the base type, so one line finds the list in all three scenes,
        // whichever mode's class it holds.
        auto* list = world.scene().findFirst<MissionSelection>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->Buttons.size(), 10u);
        for (size_t i = 0; i < list->Buttons.size(); ++i) {
            engine::GameObject* button = list->Buttons[i].get();
            ASSERT_NE(button, nullptr);
            // The lock is looked up by position, so in the scene file it must stay the button's
            // first child. Putting a label or icon before it fails here.
            EXPECT_EQ(button->child(0)->name(), "Lock");
            const auto& calls = button->getComponent<engine::Button>()->onClick.calls();
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].handler, "myBtnUpFunctions");
            // Buttons count from 0 and missions from 1: Buttons[0] must carry "1" and Buttons[9]
            // "10". A button copied without changing its argument is caught here.
            EXPECT_EQ(calls[0].argumentJson, std::to_string(i + 1));
        }
    }
}

} // namespace
