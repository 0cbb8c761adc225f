// The game's own asset folder: the build list, the catalogue and every scene file load (with every
// type the executable registers), and every scene file is in canonical form.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/cli/game_runtime.h"
#include "engine/io/catalogue.h"
#include "engine/io/scene_commands.h"
#include "engine/io/scene_files.h"
#include "engine/io/scene_reader.h"

namespace {

std::filesystem::path assetsDir() {
    const char* dir = std::getenv("BOOTCAMP_ASSETS");
    return dir ? dir : "assets";
}

TEST(AssetFolder, TheBuildListStartsWithTheSplashAndNamesEveryScreen) {
    std::vector<std::string> errors;
    auto list = engine::io::readBuildList(assetsDir() / "build.json", errors);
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
    EXPECT_EQ(engine::io::formatScenes({.types = registry, .assetsDir = assetsDir(), .out = out, .err = err}, {}, true), 0) << err.str();
}

// Values a damaged or hand-edited scene may hold that would break the game later (an object no path
// can name, a matrix without an inverse, a negative glyph size, a collider past any world) are refused
// when the scene is read, each with its file and place.
TEST(AssetFolder, TheReaderRefusesValuesThatWouldBreakTheGame) {
    engine::io::TypeRegistry registry;
    app::registerAllTypes(registry);
    engine::io::Catalogue catalogue;
    struct Case {
        std::string object;
        std::string error;
    };
    const Case cases[] = {
        {R"({"name": ""})", "bad.json: /objects/0/name: an object name cannot be empty"},
        {R"({"name": "a/b"})", "bad.json: /objects/0/name: an object name cannot hold a \"/\""},
        {std::string(R"({"name": "a\u0000b"})"), "bad.json: /objects/0/name: an object name cannot hold a NUL character"},
        {R"({"name": "A", "children": [{"name": "B/C"}]})", "bad.json: /objects/0/children/0/name: an object name cannot hold a \"/\""},
        {R"({"name": "A", "transform": {"scale": [1, 0, 1]}})", "bad.json: /objects/0/transform/scale: a scale of 0 flattens the object"},
        {R"({"name": "A", "components": [{"type": "Text", "fields": {"fontSize": -4}}]})",
         "bad.json: /objects/0/components/0/fields/fontSize: the value -4 is out of range; expected 0 to 1000"},
        {R"({"name": "A", "components": [{"type": "BoxCollider", "fields": {"size": [1, -1, 1]}}]})",
         "bad.json: /objects/0/components/0/fields/size/1: the value -1 is out of range"},
        {R"({"name": "A", "components": [{"type": "BoxCollider", "fields": {"size": [3e38, 1, 1]}}]})",
         "bad.json: /objects/0/components/0/fields/size/0: the value 3e+38 is out of range"},
        {R"({"name": "A", "components": [{"type": "SphereCollider", "fields": {"radius": -0.5}}]})",
         "bad.json: /objects/0/components/0/fields/radius: the value -0.5 is out of range"},
        {R"({"name": "A", "components": [{"type": "CapsuleCollider", "fields": {"height": 1e30}}]})",
         "bad.json: /objects/0/components/0/fields/height: the value 1e+30 is out of range"},
    };
    engine::Engine engine;
    for (const Case& c : cases) {
        engine::Scene scene(engine, "Bad");
        std::vector<std::string> errors;
        EXPECT_FALSE(engine::io::readScene(R"({"objects": [)" + c.object + "]}", "bad.json", scene, registry, catalogue, errors))
            << c.object;
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        EXPECT_NE(all.find(c.error), std::string::npos) << c.object << "\n" << all;
    }
}

} // namespace
