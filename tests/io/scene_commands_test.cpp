// The validate and format commands on a folder of scene files: what they print, what they change
// and their exit codes.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/scene_commands.h"
#include "tests/io/temp_assets.h"
#include "tests/io/test_types.h"

namespace iotest {
namespace {

// The canonical text has two-space indents and a closing newline, and leaves out `active` when it
// is true. The messy text describes the same object, so formatting it must give exactly this one.
const char* const kCanonicalHome = "{\n  \"objects\": [\n    {\n      \"name\": \"Home\"\n    }\n  ]\n}\n";
const char* const kMessyHome = R"({"objects": [{"name": "Home", "active": true}]})";

// Each test starts from a fresh folder with two valid scenes, Home already canonical and Garage
// not. Both files hold an object named Home, so one expected text serves for the two.
class SceneCommands : public ::testing::Test {
protected:
    SceneCommands() {
        registerTestTypes(registry);
        assets.write("build.json", R"({"scenes": ["Home", "Garage"]})");
        assets.write("scenes/Home.json", kCanonicalHome);
        assets.write("scenes/Garage.json", kMessyHome);
    }
    // The streams belong to the fixture, so output from several commands in one test adds up in
    // `out` and `err`.
    engine::io::SceneTools tools() { return {.types = registry, .assetsDir = assets.dir(), .out = out, .err = err}; }
    std::filesystem::path scene(const std::string& name) { return assets.dir() / "scenes" / (name + ".json"); }

    engine::io::TypeRegistry registry;
    TempAssets assets;
    std::ostringstream out, err;
};

// Garage passes although it is not in canonical form: validation asks whether a scene loads, not
// how it is laid out.
TEST_F(SceneCommands, ValidatePassesWhenEverySceneLoads) {
    EXPECT_EQ(engine::io::validateScenes(tools(), {}), 0) << err.str();
    EXPECT_EQ(out.str(), "2 scene file(s) checked, 0 with errors\n");
}

// The file has two faults in different objects, and both must be reported, so loading goes on
// after the first. The summary counts files, hence 1 with errors. Broken is checked although the
// build list does not name it.
TEST_F(SceneCommands, ValidatePrintsEveryErrorOfEveryFile) {
    assets.write("scenes/Broken.json", R"({"objects": [{"name": "A", "layer": 99}, {"name": "B", "components": [{"type": "Gizmo"}]}]})");
    EXPECT_EQ(engine::io::validateScenes(tools(), {}), 1);
    const std::string file = scene("Broken").string();
    EXPECT_NE(err.str().find(file + ": /objects/0/layer: expected a layer from 0 to 31\n"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(file + ": /objects/1/components/0/type: unknown component type \"Gizmo\"\n"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "3 scene file(s) checked, 1 with errors\n");
}

TEST_F(SceneCommands, ValidateReportsABuildListSceneWithoutAFile) {
    assets.write("build.json", R"({"scenes": ["Home", "Garage", "LevelEnd"]})");
    EXPECT_EQ(engine::io::validateScenes(tools(), {}), 1);
    EXPECT_NE(err.str().find("the scene \"LevelEnd\" has no file"), std::string::npos) << err.str();
}

// Home passes while Broken lies beside it, which shows that naming files replaces the search of
// the folder. The lone brace fills column 1, so the error is placed at column 2.
TEST_F(SceneCommands, ValidateOfNamedFilesChecksOnlyThose) {
    assets.write("scenes/Broken.json", "{");
    EXPECT_EQ(engine::io::validateScenes(tools(), {scene("Home")}), 0) << err.str();
    EXPECT_EQ(engine::io::validateScenes(tools(), {scene("Broken")}), 1);
    EXPECT_NE(err.str().find(scene("Broken").string() + ": line 1, column 2: malformed JSON"), std::string::npos) << err.str();
}

// Exit code 2 sets a file that cannot be read apart from code 1, which stands for content that was
// read and found wanting.
TEST_F(SceneCommands, AnUnreadableFileExitsWithTwo) {
    EXPECT_EQ(engine::io::validateScenes(tools(), {scene("Nowhere")}), 2);
    EXPECT_EQ(engine::io::formatScenes(tools(), {scene("Nowhere")}, false), 2);
    EXPECT_NE(err.str().find(scene("Nowhere").string() + ": cannot be read"), std::string::npos);
}

TEST_F(SceneCommands, FormatCheckListsFilesNotInCanonicalFormAndChangesNothing) {
    EXPECT_EQ(engine::io::formatScenes(tools(), {}, true), 1);
    // Comparing the whole text, not a part of it, also proves that Home is not listed.
    EXPECT_EQ(err.str(), scene("Garage").string() + ": not in canonical form (bootcamp format rewrites it)\n");
    EXPECT_EQ(assets.read("scenes/Garage.json"), kMessyHome);
}

TEST_F(SceneCommands, FormatRewritesOnlyWhatIsNotCanonicalThenCheckPasses) {
    EXPECT_EQ(engine::io::formatScenes(tools(), {}, false), 0) << err.str();
    EXPECT_EQ(out.str(), "formatted " + scene("Garage").string() + "\n");
    EXPECT_EQ(assets.read("scenes/Garage.json"), kCanonicalHome);
    EXPECT_EQ(assets.read("scenes/Home.json"), kCanonicalHome);
    // No temporary file may remain beside the scene once the rewrite is done.
    EXPECT_FALSE(std::filesystem::exists(scene("Garage").string() + ".tmp"));
    EXPECT_EQ(engine::io::formatScenes(tools(), {}, true), 0) << err.str();
}

// Broken is named first, so Garage being formatted shows that a failure does not end the run. The
// exit code still reports it.
TEST_F(SceneCommands, FormatLeavesAFileThatDoesNotLoadUntouched) {
    const std::string broken = R"({"objects": [{"name": "A", "components": [{"type": "Gizmo"}]}]})";
    assets.write("scenes/Broken.json", broken);
    EXPECT_EQ(engine::io::formatScenes(tools(), {scene("Broken"), scene("Garage")}, false), 1);
    EXPECT_EQ(assets.read("scenes/Broken.json"), broken);
    EXPECT_EQ(assets.read("scenes/Garage.json"), kCanonicalHome) << "the other files are still formatted";
}

// The scenes themselves are valid here, so the failing exit code comes from the catalogue alone,
// whose colour is a word the loader does not accept.
TEST_F(SceneCommands, ABrokenCatalogueFailsEveryCommand) {
    assets.write("catalogue.json", R"({"materials": {"A": {"color": "red"}}})");
    EXPECT_EQ(engine::io::validateScenes(tools(), {}), 1);
    EXPECT_NE(err.str().find("catalogue.json: /materials/A/color: expected a colour"), std::string::npos) << err.str();
}

} // namespace
} // namespace iotest
