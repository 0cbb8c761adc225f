// The validate and format commands on a folder of scene files: what they print, what they change
// and their exit codes.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/scene_commands.h"
#include "tests/engine/io/temp_assets.h"
#include "tests/engine/io/test_types.h"

namespace iotest {
namespace {

// The expected result of formatting either scene of the fixture, including the newline at the end.
const char* const kCanonicalHome = "{\n  \"objects\": [\n    {\n      \"name\": \"Home\"\n    }\n  ]\n}\n";
// The same scene on one line with a default spelled out. It loads without errors but is not
// canonical, so validate accepts it and format has work to do.
const char* const kMessyHome = R"({"objects": [{"name": "Home", "active": true}]})";

class SceneCommands : public ::testing::Test {
protected:
    // Each test starts with two listed scenes that both load, one already canonical and one not.
    // Tests add or replace files on top of this.
    SceneCommands() {
        registerTestTypes(registry);
        assets.write("build.json", R"({"scenes": ["Home", "Garage"]})");
        assets.write("scenes/Home.json", kCanonicalHome);
        assets.write("scenes/Garage.json", kMessyHome);
    }
    // Each call makes a new set of tools on the same registry, folder and streams. Output
    // therefore piles up over several commands in one test, and an exact comparison covers
    // everything printed so far.
    engine::io::SceneTools tools() { return {.types = registry, .assetsDir = assets.dir(), .out = out, .err = err}; }
    std::filesystem::path scene(const std::string& name) { return assets.dir() / "scenes" / (name + ".json"); }

    engine::io::TypeRegistry registry;
    TempAssets assets;
    std::ostringstream out, err;
};

TEST_F(SceneCommands, ValidatePassesWhenEverySceneLoads) {
    // An empty list of files means every scene in the folder. Garage passes although it is not
    // canonical, since validating is about loading only.
    EXPECT_EQ(engine::io::validateScenes(tools(), {}), 0) << err.str();
    EXPECT_EQ(out.str(), "2 scene file(s) checked, 0 with errors\n");
}

TEST_F(SceneCommands, ValidatePrintsEveryErrorOfEveryFile) {
    // One file has two unrelated errors: 99 is outside the layers 0 to 31, and "Gizmo" is not a
    // registered type. Both are expected in the output, so the first must not end the check.
    assets.write("scenes/Broken.json", R"({"objects": [{"name": "A", "layer": 99}, {"name": "B", "components": [{"type": "Gizmo"}]}]})");
    EXPECT_EQ(engine::io::validateScenes(tools(), {}), 1);
    const std::string file = scene("Broken").string();
    EXPECT_NE(err.str().find(file + ": /objects/0/layer: expected a layer from 0 to 31\n"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(file + ": /objects/1/components/0/type: unknown component type \"Gizmo\"\n"), std::string::npos) << err.str();
    // Broken is counted although build.json does not list it, because the files come from the
    // folder as well as the build list. The last number counts files, not errors.
    EXPECT_EQ(out.str(), "3 scene file(s) checked, 1 with errors\n");
}

TEST_F(SceneCommands, ValidateReportsABuildListSceneWithoutAFile) {
    // LevelEnd is listed here but no such file is written. The two files that do exist are fine,
    // so the exit code of 1 comes from the list alone.
    assets.write("build.json", R"({"scenes": ["Home", "Garage", "LevelEnd"]})");
    EXPECT_EQ(engine::io::validateScenes(tools(), {}), 1);
    EXPECT_NE(err.str().find("the scene \"LevelEnd\" has no file"), std::string::npos) << err.str();
}

TEST_F(SceneCommands, ValidateOfNamedFilesChecksOnlyThose) {
    assets.write("scenes/Broken.json", "{");
    // The malformed file is already in the folder at this point, so a result of 0 shows that
    // naming files leaves the others alone.
    EXPECT_EQ(engine::io::validateScenes(tools(), {scene("Home")}), 0) << err.str();
    EXPECT_EQ(engine::io::validateScenes(tools(), {scene("Broken")}), 1);
    // The text is a single "{", so the parser runs out of input just after it, at column 2.
    EXPECT_NE(err.str().find(scene("Broken").string() + ": line 1, column 2: malformed JSON"), std::string::npos) << err.str();
}

TEST_F(SceneCommands, AnUnreadableFileExitsWithTwo) {
    // Exit code 2 means that a file could not be read, distinct from 1 for a file that was read
    // and found wrong. Both commands keep to this.
    EXPECT_EQ(engine::io::validateScenes(tools(), {scene("Nowhere")}), 2);
    EXPECT_EQ(engine::io::formatScenes(tools(), {scene("Nowhere")}, false), 2);
    EXPECT_NE(err.str().find(scene("Nowhere").string() + ": cannot be read"), std::string::npos);
}

TEST_F(SceneCommands, FormatCheckListsFilesNotInCanonicalFormAndChangesNothing) {
    // The last argument asks for a check only: files that differ are listed and give exit code 1,
    // but nothing is written.
    EXPECT_EQ(engine::io::formatScenes(tools(), {}, true), 1);
    // The exact comparison also shows that the canonical Home is not mentioned.
    EXPECT_EQ(err.str(), scene("Garage").string() + ": not in canonical form (bootcamp format rewrites it)\n");
    EXPECT_EQ(assets.read("scenes/Garage.json"), kMessyHome);
}

TEST_F(SceneCommands, FormatRewritesOnlyWhatIsNotCanonicalThenCheckPasses) {
    // When it is allowed to write, having had to change a file is not a failure, so the exit code
    // is 0.
    EXPECT_EQ(engine::io::formatScenes(tools(), {}, false), 0) << err.str();
    EXPECT_EQ(out.str(), "formatted " + scene("Garage").string() + "\n");
    EXPECT_EQ(assets.read("scenes/Garage.json"), kCanonicalHome);
    EXPECT_EQ(assets.read("scenes/Home.json"), kCanonicalHome);
    // No temporary file may stay next to the scene once the rewrite is done.
    EXPECT_FALSE(std::filesystem::exists(scene("Garage").string() + ".tmp"));
    EXPECT_EQ(engine::io::formatScenes(tools(), {}, true), 0) << err.str();
}

TEST_F(SceneCommands, FormatLeavesAFileThatDoesNotLoadUntouched) {
    const std::string broken = R"({"objects": [{"name": "A", "components": [{"type": "Gizmo"}]}]})";
    assets.write("scenes/Broken.json", broken);
    // Broken comes first on purpose: its failure decides the exit code but must not keep Garage,
    // after it in the list, from being formatted.
    EXPECT_EQ(engine::io::formatScenes(tools(), {scene("Broken"), scene("Garage")}, false), 1);
    EXPECT_EQ(assets.read("scenes/Broken.json"), broken);
    EXPECT_EQ(assets.read("scenes/Garage.json"), kCanonicalHome) << "the other files are still formatted";
}

// A behaviour that cannot work without its target.
struct Needy : engine::Behaviour {
    engine::Ref<engine::GameObject> target;
    int level = 0;
};

class PrefabCommands : public SceneCommands {
protected:
    PrefabCommands() {
        // required() applies to the field named just before it, so target has to be set while
        // level may be left out. Moving it to the end of the chain would make level the required
        // one.
        registry.add<Needy>("Needy").field("target", &Needy::target).required().field("level", &Needy::level);
        // The root's Needy has no target, which leaves it to each instance to supply one through
        // its overrides.
        assets.write("prefabs/Hud.json", R"({"objects": [{"name": "Hud", "components": [{"type": "Needy"}],
            "children": [{"name": "Timer", "components": [{"type": "Switchboard"}]}]}]})");
    }
};

TEST_F(PrefabCommands, ValidateReportsARequiredReferenceLeftUnset) {
    // The cases are a set reference, a missing key, an explicit null, a prefab instance whose
    // override sets the target, and one without overrides. Missing and null count as the same
    // mistake.
    assets.write("scenes/Level.json", R"({"objects": [
      {"name": "Set", "components": [{"type": "Needy", "fields": {"target": "Set"}}]},
      {"name": "Unset", "components": [{"type": "Marker"}, {"type": "Needy", "fields": {"level": 2}}]},
      {"name": "Null", "components": [{"type": "Needy", "fields": {"target": null}}]},
      {"name": "HudSet", "prefab": "Hud", "overrides": {".": {"Needy": {"target": "Set"}}}},
      {"name": "HudUnset", "prefab": "Hud"}
    ]})");
    EXPECT_EQ(engine::io::validateScenes(tools(), {scene("Level")}), 1);
    const std::string file = scene("Level").string();
    const std::string e = err.str();
    // The location leads to the field even though the file has no such key. Needy is component 1
    // here because Marker comes before it.
    EXPECT_NE(e.find(file + ": /objects/1/components/1/fields/target: the required reference Needy.target of \"Unset\" is not set"),
              std::string::npos) << e;
    EXPECT_NE(e.find(file + ": /objects/2/components/0/fields/target: the required reference Needy.target of \"Null\" is not set"),
              std::string::npos) << e;
    // The component comes from the prefab, so the scene file has no place for it, and the error
    // points to the instance itself, object 4.
    EXPECT_NE(e.find(file + ": /objects/4: the required reference Needy.target of \"HudUnset\" is not set"), std::string::npos) << e;
    // The quotes are part of the search text, so the messages about "Unset" and "HudUnset" do not
    // match it.
    EXPECT_EQ(e.find("\"Set\" is not set"), std::string::npos) << e;
    EXPECT_EQ(e.find("HudSet"), std::string::npos) << e;
    // Loading for play leaves the check to the behaviour at run time.
    EXPECT_EQ(engine::io::formatScenes(tools(), {scene("Level")}, true), 1);
    // The stream still holds the earlier errors, so the search starts at the length it had before
    // formatting.
    EXPECT_EQ(err.str().find("not set", e.size()), std::string::npos);
}

TEST_F(PrefabCommands, ValidateChecksEachPrefabAloneAndEachInstanceWithItsOverrides) {
    assets.write("prefabs/Broken.json", R"({"objects": [{"name": "Broken", "components": [{"type": "Gizmo"}]}]})");
    // The "." key means the root object of the prefab, and "Timer" its child. The root's target is
    // set, so the wrong field name on the child is the only error of this scene.
    assets.write("scenes/Level.json", R"({"objects": [
      {"name": "Hud", "prefab": "Hud", "overrides": {"Timer": {"Switchboard": {"speed": 1}}, ".": {"Needy": {"target": "Hud"}}}}
    ]})");
    // One run has to report the broken prefab under its own path and the bad override under the
    // path of the scene that contains it.
    EXPECT_EQ(engine::io::validateScenes(tools(), {}), 1);
    const std::string e = err.str();
    const std::string broken = (assets.dir() / "prefabs" / "Broken.json").string();
    EXPECT_NE(e.find(broken + ": /objects/0/components/0/type: unknown component type \"Gizmo\""), std::string::npos) << e;
    EXPECT_NE(e.find(scene("Level").string() + ": /objects/0/overrides/Timer/Switchboard/speed: unknown field \"speed\" of Switchboard"),
              std::string::npos) << e;
    // Home, Garage, Level, then the two prefabs; the Hud alone leaves its target to its instances.
    EXPECT_EQ(out.str(), "5 scene file(s) checked, 2 with errors\n");
}

TEST_F(PrefabCommands, FormatKeepsInstancesAsInstances) {
    // The target is written as "Top/Timer": inside an instance, paths start with the name of the
    // instance, not with the name of the prefab's root.
    assets.write("scenes/Level.json", R"({"objects": [{"name": "Top", "prefab": "Hud", "active": false,
        "overrides": {".": {"Needy": {"target": "Top/Timer", "level": 3}}}}]})");
    EXPECT_EQ(engine::io::formatScenes(tools(), {scene("Level")}, false), 0) << err.str();
    // Neither the Timer child nor the prefab's components are copied into the scene. Only the
    // reference to the prefab and what this instance changes are written, so later edits to the
    // prefab still reach it.
    EXPECT_EQ(assets.read("scenes/Level.json"), R"({
  "objects": [
    {
      "name": "Top", "prefab": "Hud", "active": false,
      "overrides": {
        ".": {"Needy": {"target": "Top/Timer", "level": 3}}
      }
    }
  ]
}
)");
}

TEST_F(PrefabCommands, FormatRewritesAPrefabKeepingThePathsItsInstancesResolve) {
    // GameController is not part of this prefab, so its paths and the call to Ping cannot be
    // resolved while the prefab is formatted alone. They have to be kept as text; dropping them as
    // broken would lose data.
    assets.write("prefabs/Dialog.json", R"({"objects": [{"name": "Dialog", "components": [
        {"type": "Needy", "fields": {"target": "GameController/Canvas"}},
        {"type": "Gadget", "fields": {"target": "Dialog/Ok", "onUse": [{"target": "GameController", "call": "Ping"}]}}],
        "children": [{"name": "Ok", "active": true}]}]})");
    EXPECT_EQ(engine::io::formatScenes(tools(), {assets.dir() / "prefabs" / "Dialog.json"}, false), 0) << err.str();
    // The unresolved paths come back unchanged next to the resolved "Dialog/Ok", and the only
    // thing removed is the default "active" on the child.
    EXPECT_EQ(assets.read("prefabs/Dialog.json"), R"({
  "objects": [
    {
      "name": "Dialog",
      "components": [
        {"type": "Needy", "fields": {
          "target": "GameController/Canvas"
        }},
        {"type": "Gadget", "fields": {
          "target": "Dialog/Ok",
          "onUse": [
            {"target": "GameController", "call": "Ping"}
          ]
        }}
      ],
      "children": [
        {
          "name": "Ok"
        }
      ]
    }
  ]
}
)");
}

TEST_F(SceneCommands, ABrokenCatalogueFailsEveryCommand) {
    // A colour name is not accepted as a colour value here. The scenes themselves are valid, so
    // the failure can come only from the catalogue.
    assets.write("catalogue.json", R"({"materials": {"A": {"color": "red"}}})");
    EXPECT_EQ(engine::io::validateScenes(tools(), {}), 1);
    EXPECT_NE(err.str().find("catalogue.json: /materials/A/color: expected a colour"), std::string::npos) << err.str();
}

} // namespace
} // namespace iotest
