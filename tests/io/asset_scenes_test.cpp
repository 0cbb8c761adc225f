// The game's own asset folder: the build list, the catalogue and every scene file load (with every
// type the executable registers), and every scene file is in canonical form.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_runtime.h"
#include "engine/io/catalogue.h"
#include "engine/io/scene_commands.h"
#include "engine/io/scene_files.h"

namespace {

// Without the variable the path is relative, so the tests then have to run from the directory that
// contains `assets`.
std::filesystem::path assetsDir() {
    const char* dir = std::getenv("BOOTCAMP_ASSETS");
    return dir ? dir : "assets";
}

// The whole list is compared, order included, so adding, removing or moving a scene in the build
// list means changing this test as well.
TEST(AssetFolder, TheBuildListStartsWithTheSplashAndNamesEveryScreen) {
    std::vector<std::string> errors;
    auto list = engine::io::readBuildList(assetsDir() / "build.json", errors);
    // An assertion, not an expectation: the test must stop here, since the next line reads through
    // the optional. The first load error, if there is one, becomes the message.
    ASSERT_TRUE(list.has_value()) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(*list, (std::vector<std::string>{"Splash", "Home", "Garage", "Training_LevelSelection", "Driving_LevelSelection",
                                               "Shooting_LevelSelection", "GamePlay", "TowerScene", "DrivingScene", "LevelEnd"}));
}

TEST(AssetFolder, TheCatalogueHoldsTheSharedAssets) {
    std::vector<std::string> errors;
    auto catalogue = engine::io::Catalogue::load(assetsDir() / "catalogue.json", errors);
    ASSERT_TRUE(catalogue.has_value()) << (errors.empty() ? "" : errors[0]);
    EXPECT_TRUE(catalogue->find<engine::AudioClip>("Click"));
    EXPECT_TRUE(catalogue->find<engine::AnimationClip>("ButtonPulse"));
    EXPECT_TRUE(catalogue->find<engine::AnimationClip>("FadeIn"));
    EXPECT_FALSE(catalogue->all<engine::Material>().empty());
    EXPECT_FALSE(catalogue->all<engine::Sprite>().empty());
}

// An empty file list means every scene in the folder. The registry must hold the game's types
// first, because an unknown component type counts as an error.
TEST(AssetFolder, EverySceneFileLoads) {
    engine::io::TypeRegistry registry;
    app::registerAllTypes(registry);
    std::ostringstream out, err;
    EXPECT_EQ(engine::io::validateScenes({.types = registry, .assetsDir = assetsDir(), .out = out, .err = err}, {}), 0) << err.str();
}

TEST(AssetFolder, EverySceneFileIsInCanonicalForm) {
    engine::io::TypeRegistry registry;
    app::registerAllTypes(registry);
    std::ostringstream out, err;
    // The final true asks for a check alone, so running the tests does not rewrite the assets.
    EXPECT_EQ(engine::io::formatScenes({.types = registry, .assetsDir = assetsDir(), .out = out, .err = err}, {}, true), 0) << err.str();
}

} // namespace
