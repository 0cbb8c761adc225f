// Scenes loaded by name through the SceneManager from assets/scenes, and the build list.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/scene_files.h"
#include "tests/engine/io/temp_assets.h"
#include "tests/engine/io/scene_file_test.h"

namespace iotest {
namespace {

// Writes a small asset folder before the test body starts, but the manager learns of it only
// through useFiles(). A test can therefore change the folder first, or change it between
// useFiles() and a load.
class SceneFilesOnDisk : public SceneFileTest {
protected:
    SceneFilesOnDisk() {
        assets.write("build.json", R"({"scenes": ["Home", "GamePlay"]})");
        assets.write("scenes/Home.json", R"({"objects": [{"name": "Home", "components": [{"type": "Switchboard"}]}]})");
        assets.write("scenes/GamePlay.json", R"({"objects": [{"name": "GamePlay"}]})");
    }
    bool useFiles() { return engine::io::useSceneFiles(world.engine.scenes(), assets.dir(), registry, catalogue); }

    TempAssets assets;
};

TEST_F(SceneFilesOnDisk, ScenesLoadByNameAndByBuildIndex) {
    ASSERT_TRUE(useFiles());
    EXPECT_EQ(world.engine.scenes().buildList(), (std::vector<std::string>{"Home", "GamePlay"}));
    world.load("Home");
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "Home");
    EXPECT_NE(component<Switchboard>("Home"), nullptr);
    // Indices follow the order in build.json and start at zero: "Home" is 0, "GamePlay" is 1. The
    // frame runs before the active scene is checked.
    world.engine.scenes().loadByIndex(1);
    world.frame();
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "GamePlay");
    EXPECT_NE(object("GamePlay"), nullptr);
}

TEST_F(SceneFilesOnDisk, AFailedLoadKeepsThePreviousSceneAndLogsWhy) {
    ASSERT_TRUE(useFiles());
    world.load("Home");
    // Overwrites the file after useFiles() has accepted the folder and "Home" is running. The test
    // thus relies on scene files being read when the scene is loaded, not when the list is taken
    // over.
    assets.write("scenes/GamePlay.json", R"({"objects": [{"name": "GamePlay", "components": [{"type": "Gizmo"}]}]})");
    engine::LogCapture log;
    world.load("GamePlay");
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "Home");
    EXPECT_NE(object("Home"), nullptr);
    const std::string file = (assets.dir() / "scenes" / "GamePlay.json").string();
    // The place is a path of keys and zero-based positions: first object, its first component, the
    // key "type". "Gizmo" fails because registerTestTypes() adds no such name.
    EXPECT_TRUE(log.contains(file + ": /objects/0/components/0/type: unknown component type \"Gizmo\"")) << file;
}

TEST_F(SceneFilesOnDisk, AMissingSceneFileIsALoggedError) {
    ASSERT_TRUE(useFiles());
    world.load("Home");
    // The build list still names "GamePlay", so the error can only come up at the load itself.
    std::filesystem::remove(assets.dir() / "scenes" / "GamePlay.json");
    engine::LogCapture log;
    world.load("GamePlay");
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "Home");
    EXPECT_TRUE(log.contains("GamePlay.json: cannot be read"));
}

// `expected` is the message without the leading file path, which differs from run to run and is
// put in front by the test.
struct BadBuildList {
    const char* text;
    const char* expected;
};

class BuildListErrors : public ::testing::TestWithParam<BadBuildList> {};

TEST_P(BuildListErrors, NameTheFileAndThePlace) {
    TempAssets assets;
    auto file = assets.write("build.json", GetParam().text);
    std::vector<std::string> errors;
    EXPECT_FALSE(engine::io::readBuildList(file, errors).has_value());
    ASSERT_FALSE(errors.empty());
    // Compares the whole first message, so a change of wording in the reader has to be repeated in
    // the table below.
    EXPECT_EQ(errors[0], file.string() + ": " + GetParam().expected);
}

// A fault in the document as a whole carries no path, while a bad entry is named by its position.
// For ["Home", "Home"] the error is at /scenes/1: the repeat is reported, not the first mention.
INSTANTIATE_TEST_SUITE_P(EachKind, BuildListErrors, ::testing::Values(
    BadBuildList{R"(["Home"])", "expected {\"scenes\": [\"Splash\", ...]}"},
    BadBuildList{R"({"scenes": "Home"})", "/scenes: expected a list of scene names"},
    BadBuildList{R"({"scenes": ["Home", 3]})", "/scenes/1: expected a scene name (a text without \"/\")"},
    BadBuildList{R"({"scenes": ["Home", "../Home"]})", "/scenes/1: expected a scene name (a text without \"/\")"},
    BadBuildList{R"({"scenes": ["Home", "Home"]})", "/scenes/1: \"Home\" is listed twice"}));

TEST_F(SceneFilesOnDisk, AnUnreadableBuildListLeavesTheManagerAsItWas) {
    std::filesystem::remove(assets.dir() / "build.json");
    // `auto` makes this a copy of the list, so the comparison below is with the state before the
    // failed call.
    auto before = world.engine.scenes().buildList();
    engine::LogCapture log;
    EXPECT_FALSE(useFiles());
    EXPECT_EQ(world.engine.scenes().buildList(), before);
    EXPECT_TRUE(log.contains("build.json: cannot be read"));
}

} // namespace
} // namespace iotest
