// Prefab instances: overrides, references inside and out, nesting, the errors of bad instances, the
// writer keeping instances, and an instance loading as the same objects written out.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/scene_reader.h"
#include "engine/io/scene_writer.h"
#include "tests/engine/io/scene_file_test.h"

namespace iotest {
namespace {

// A dialog with a button that calls the dialog's own board and a label that points at the scene's
// "Board"; the prefab does not know which scene it lands in.
const char* const kDialog = R"({"objects": [
  {"name": "Dialog", "active": false, "components": [{"type": "Switchboard"}, {"type": "Marker", "fields": {"weight": 1}}],
   "children": [
     {"name": "Ok", "components": [{"type": "Gadget", "fields": {
        "label": "OK", "target": "Dialog/Label", "board": "Dialog",
        "onUse": [{"target": "Dialog", "call": "Ping"}, {"target": "Board", "call": "Count", "arg": 1}]}}]},
     {"name": "Label", "components": [{"type": "Marker"}, {"type": "Marker", "fields": {"weight": 2}}]}
   ]}
]})";

// Holds prefab texts in memory, so that no test here needs prefab files on disk. A test may add
// prefabs to the map, then either loads a scene that must succeed or collects the errors of one
// that must not. Both ways share the same options, so a change to them lasts until the end of the
// test.
class Prefabs : public SceneFileTest {
protected:
    // The lookup captures the fixture and searches the map when the reader asks, not when it is
    // set up. Prefabs added in a test body are therefore found, provided they are added before the
    // read.
    Prefabs() {
        prefabs["Dialog"] = kDialog;
        options.prefabs = [this](std::string_view name) -> std::optional<engine::io::PrefabText> {
            // The map compares std::string keys, so the view has to be turned into a string before
            // the search.
            auto it = prefabs.find(std::string(name));
            // An empty result is how the lookup says that there is no such prefab. The reader
            // turns it into an error at the place of the instance, as the "Nothing" case further
            // down shows.
            if (it == prefabs.end()) return std::nullopt;
            // The second value is the file name that errors inside the prefab are reported under,
            // such as prefabs/Dialog.json.
            return engine::io::PrefabText{it->second, "prefabs/" + it->first + ".json"};
        };
    }

    // Loads the text as the running scene with the prefabs above.
    bool loadWithPrefabs(const std::string& text) {
        // Set by the scene builder below and read after the load, so it stays false if the builder
        // does not run.
        bool ok = false;
        std::vector<std::string> errors;
        // A test may load more than once. The record starts empty so that it describes just the
        // scene loaded by this call, which is what writtenScene needs.
        instances.clear();
        options.instances = &instances;
        // The builder refers to the text and the local variables of this call, so this definition
        // of "Loaded" must not run after the function returns. A later call defines the scene anew
        // before loading it.
        world.defineScene("Loaded", [&](engine::Scene& into) {
            ok = engine::io::readScene(text, "test.json", into, registry, catalogue, errors, options);
        });
        world.load("Loaded");
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        // The failure is recorded here with the full list of errors. The result is returned as
        // well, so that a test can stop with ASSERT_TRUE before it touches objects that were not
        // built.
        EXPECT_TRUE(ok) << all;
        return ok;
    }

    // Reads into a scratch scene that is dropped on return, so the running scene keeps its
    // objects. Success counts as a failure here, and the returned errors are plain strings that
    // outlive the scene.
    std::vector<std::string> prefabErrors(const std::string& text) {
        engine::Scene scene(world.engine, "Bad");
        std::vector<std::string> errors;
        EXPECT_FALSE(engine::io::readScene(text, "bad.json", scene, registry, catalogue, errors, options)) << text;
        return errors;
    }

    // The running scene written out; with `keepInstances`, instances stay instances.
    std::string writtenScene(bool keepInstances) {
        std::vector<std::string> errors;
        // The record of instances comes from the latest loadWithPrefabs, so it fits the running
        // scene only if that call loaded it. Without the record the writer spells out the objects
        // of an instance like ordinary ones.
        std::string text = engine::io::writeScene(world.scene(), registry, errors, keepInstances ? &instances : nullptr);
        // ADD_FAILURE marks the test as failed but lets it go on, so the text is still returned
        // and can be compared.
        for (const auto& e : errors) ADD_FAILURE() << e;
        return text;
    }

    // The JSON text of a prefab under the name that scenes use for it. The entry "Dialog" is there
    // from the start.
    std::map<std::string, std::string> prefabs;
    // Carries the prefab lookup and, after the first loadWithPrefabs, a pointer to the record
    // below.
    engine::io::ReadOptions options;
    // Filled while a scene is read and handed to the writer later. It must live as long as the
    // options that point at it, which both being fields of the fixture ensures.
    engine::io::InstanceMap instances;
};

// Looks for the text anywhere in a line, unlike the error tests of scene files, which compare the
// start. An expected text may thus leave out the beginning of the message as well as its end.
bool hasError(const std::vector<std::string>& errors, const std::string& text) {
    for (const auto& e : errors)
        if (e.find(text) != std::string::npos) return true;
    return false;
}

// One error per line for a failure message; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

// In the overrides "." is the root of the instance, and "Ok" and "Label" are paths below that
// root. Components go by type, and "Marker[1]" is the second Marker of its object. The second
// instance is there to show that the first one's overrides stay with it.
TEST_F(Prefabs, AnInstanceTakesItsOwnNameActiveFlagTransformAndOverrides) {
    ASSERT_TRUE(loadWithPrefabs(R"({"objects": [
      {"name": "Board", "components": [{"type": "Switchboard"}]},
      {"name": "Pause", "prefab": "Dialog", "transform": {"position": [1, 2, 3]}, "overrides": {
         ".": {"active": true, "Marker": {"weight": 5}},
         "Ok": {"Gadget": {"label": "Resume", "count": 3}},
         "Label": {"active": false, "transform": {"scale": [2, 2, 2]}, "Marker[1]": {"weight": 9}}
      }},
      {"name": "Fail", "prefab": "Dialog"}
    ]})"));
    // The lines below go straight through the pointers of "Pause" and its children, so a missing
    // "Ok" must end the test here.
    ASSERT_NE(object("Pause/Ok"), nullptr);
    EXPECT_TRUE(object("Pause")->activeSelf());
    EXPECT_EQ(object("Pause")->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(component<Marker>("Pause")->weight, 5);
    EXPECT_EQ(component<Gadget>("Pause/Ok")->label, "Resume");
    EXPECT_EQ(component<Gadget>("Pause/Ok")->count, 3);
    EXPECT_FALSE(object("Pause/Label")->activeSelf());
    EXPECT_EQ(object("Pause/Label")->transform().localScale(), glm::vec3(2, 2, 2));
    std::vector<int> weights;
    // "Label" has two Markers, so a lookup by type alone would not tell them apart. The cast gives
    // null for other components, and the weights are gathered in the order of the object's list.
    for (const auto& c : object("Pause/Label")->components())
        if (auto* m = dynamic_cast<Marker*>(c.get())) weights.push_back(m->weight);
    // The first Marker has no weight in the prefab and keeps its default of 0. The second would be
    // 2 from the prefab, and the override makes it 9.
    EXPECT_EQ(weights, (std::vector<int>{0, 9}));
    // The other instance keeps the prefab's values, its root's inactive flag included.
    EXPECT_FALSE(object("Fail")->activeSelf());
    // "OK" is the label in the prefab text, which "Resume" in the other instance must not have
    // changed.
    EXPECT_EQ(component<Gadget>("Fail/Ok")->label, "OK");
    EXPECT_EQ(component<Marker>("Fail")->weight, 1);
}

// The prefab calls its root "Dialog", but the instances are named "A" and "B". A path such as
// "Dialog/Label" must still lead to the label of the instance it is in, not to that of its
// neighbour.
TEST_F(Prefabs, ReferencesResolveInsideTheirInstanceFirstThenInTheScene) {
    ASSERT_TRUE(loadWithPrefabs(R"({"objects": [
      {"name": "A", "prefab": "Dialog"},
      {"name": "B", "prefab": "Dialog"},
      {"name": "Board", "components": [{"type": "Switchboard"}]}
    ]})"));
    // The same checks run for both instances, since an error in resolving could leave one of them
    // right and tie the other to it.
    for (const char* root : {"A", "B"}) {
        Gadget* ok = component<Gadget>(std::string(root) + "/Ok");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->target.get(), object(std::string(root) + "/Label")) << root;
        EXPECT_EQ(ok->board.get(), component<Switchboard>(root)) << root;
        // Fires both bindings of the button: Ping on the board of its own dialog and Count on the
        // scene's "Board".
        ok->onUse.invoke();
        // Exactly one Ping for either dialog. If both buttons had been bound to the same dialog,
        // one list would hold two calls and the other none.
        EXPECT_EQ(component<Switchboard>(root)->calls, std::vector<std::string>{"Ping()"}) << root;
    }
    // "Board" is no object of the prefab, so both reach the scene's, forward in the file.
    EXPECT_EQ(component<Switchboard>("Board")->calls, (std::vector<std::string>{"Count(1)", "Count(1)"}));
}

// Who writes a path decides where it is looked up. The scene has a child that is also called
// "Dialog", the name of the prefab's root, so a lookup in the wrong place would show.
TEST_F(Prefabs, AnOverridePointsAReferenceAtAnObjectOfTheScene) {
    ASSERT_TRUE(loadWithPrefabs(R"({"objects": [
      {"name": "Board", "components": [{"type": "Switchboard"}], "children": [{"name": "Dialog"}]},
      {"name": "Pause", "prefab": "Dialog", "overrides": {
         "Ok": {"Gadget": {"target": "Board/Dialog", "board": "Board", "onUse": [{"target": "Pause", "call": "Count", "arg": 4}]}}
      }}
    ]})"));
    Gadget* ok = component<Gadget>("Pause/Ok");
    // The override is written in the scene, so its paths are the scene's, even "Board/Dialog".
    EXPECT_EQ(ok->target.get(), object("Board/Dialog"));
    // In the prefab this field points at the dialog's own board; the override moves it to the
    // scene's.
    EXPECT_EQ(ok->board.get(), component<Switchboard>("Board"));
    // An overridden list takes the place of the prefab's list instead of being added to it. One
    // call therefore reaches "Pause", and neither the old Ping nor the old Count happens.
    ok->onUse.invoke();
    EXPECT_EQ(component<Switchboard>("Pause")->calls, std::vector<std::string>{"Count(4)"});
    EXPECT_TRUE(component<Switchboard>("Board")->calls.empty()) << "the prefab's own binding was replaced";
}

// "Screen" places "Dialog" twice and overrides part of the first. The scene then places "Screen"
// under another name and overrides something inside the second, so three files have a say in the
// result.
TEST_F(Prefabs, InstancesNestAndOverridesReachThroughThem) {
    prefabs["Screen"] = R"({"objects": [
      {"name": "Screen", "components": [{"type": "Gadget", "fields": {"target": "Screen/Second/Ok"}}], "children": [
        {"name": "First", "prefab": "Dialog", "overrides": {"Ok": {"Gadget": {"label": "One", "target": "Screen"}}}},
        {"name": "Second", "prefab": "Dialog", "active": true}
      ]}
    ]})";
    // "Second/Ok" goes through the inner instance: "Second" belongs to "Screen", while "Ok" comes
    // from "Dialog".
    ASSERT_TRUE(loadWithPrefabs(R"({"objects": [
      {"name": "Board", "components": [{"type": "Switchboard"}]},
      {"name": "Menu", "prefab": "Screen", "overrides": {"Second/Ok": {"Gadget": {"label": "Two"}}}}
    ]})"));
    // The inner override still holds, because the scene changes nothing below "First".
    EXPECT_EQ(component<Gadget>("Menu/First/Ok")->label, "One");
    EXPECT_EQ(component<Gadget>("Menu/Second/Ok")->label, "Two");
    EXPECT_TRUE(object("Menu/Second")->activeSelf());
    // The outer prefab's paths name its own objects, wherever it is placed.
    EXPECT_EQ(component<Gadget>("Menu/First/Ok")->target.get(), object("Menu"));
    // "Screen/Second/Ok" was written when the root was called "Screen"; here it leads to the same
    // object below "Menu".
    EXPECT_EQ(component<Gadget>("Menu")->target.get(), object("Menu/Second/Ok"));
    // This target has no override, so it comes from "Dialog" itself and stays within the innermost
    // instance.
    EXPECT_EQ(component<Gadget>("Menu/Second/Ok")->target.get(), object("Menu/Second/Label"));
}

// One prefab places itself, and two others place each other. The error belongs to the file whose
// placement closes the circle, so the second case is reported in Pong.json although the scene
// starts with "Ping". The chain lists the prefabs in the order they were entered.
TEST_F(Prefabs, APrefabThatInstancesItselfIsAnErrorNamingTheChain) {
    prefabs["Loop"] = R"({"objects": [{"name": "Loop", "children": [{"name": "Again", "prefab": "Loop"}]}]})";
    prefabs["Ping"] = R"({"objects": [{"name": "Ping", "children": [{"name": "P", "prefab": "Pong"}]}]})";
    prefabs["Pong"] = R"({"objects": [{"name": "Pong", "children": [{"name": "Q", "prefab": "Ping"}]}]})";
    std::vector<std::string> direct = prefabErrors(R"({"objects": [{"name": "L", "prefab": "Loop"}]})");
    EXPECT_TRUE(hasError(direct, "prefabs/Loop.json: /objects/0/children/0/prefab: the prefab \"Loop\" instances itself: Loop -> Loop"))
        << joined(direct);
    std::vector<std::string> through = prefabErrors(R"({"objects": [{"name": "P", "prefab": "Ping"}]})");
    EXPECT_TRUE(hasError(through, "prefabs/Pong.json: /objects/0/children/0/prefab: the prefab \"Ping\" instances itself: Ping -> Pong -> Ping"))
        << joined(through);
}

// Twenty-two files of a hundred bytes, each placing the next twice, would build four million objects:
// a file is refused once it has built its most, naming the prefabs it was placing, and builds no more.
TEST_F(Prefabs, AFileBuildsAtMostItsLimitOfObjectsCountingItsInstances) {
    // Fan21 is a single leaf, and each file before it is one object with two instances of the
    // next. A fan of n levels thus builds 2^n - 1 objects, which for the 22 levels from Fan0 is
    // 4194303.
    for (int level = 0; level < 22; ++level) {
        const std::string name = "Fan" + std::to_string(level), next = "Fan" + std::to_string(level + 1);
        prefabs[name] = level == 21 ? R"({"objects": [{"name": "Leaf"}]})"
                                    : R"({"objects": [{"name": ")" + name + R"(", "children": [{"name": "A", "prefab": ")" + next +
                                          R"("}, {"name": "B", "prefab": ")" + next + R"("}]}]})";
    }
    // The scene is made here instead of through prefabErrors because its objects are counted after
    // the failed read.
    engine::Scene scene(world.engine, "Bad");
    std::vector<std::string> errors;
    EXPECT_FALSE(engine::io::readScene(R"({"objects": [{"name": "F", "prefab": "Fan0"}]})", "bad.json", scene, registry, catalogue, errors, options));
    EXPECT_TRUE(hasError(errors, "builds more than 200000 objects, counting those of its prefab instances; the prefabs being placed at "
                                 "that point: bad.json -> Fan0 -> Fan1 -> Fan2"))
        << joined(errors);
    EXPECT_EQ(errors.size(), 1u) << "one line, not one per object past the limit";
    size_t built = 0;
    scene.forEachObject([&](engine::GameObject&) { ++built; });
    // The objects built before the refusal stay in the scene, and there must be exactly as many as
    // the limit allows. One more would mean that the check comes too late, one fewer that it comes
    // too early.
    EXPECT_EQ(built, engine::io::kMaxSceneObjects);

    // Nine levels below the top build 2^10 - 1 objects: well within, and built in full.
    EXPECT_TRUE(loadWithPrefabs(R"({"objects": [{"name": "F", "prefab": "Fan12"}]})"));
    // The counter still holds the total of the refused scene, so it goes back to zero. This time
    // the count runs over the active scene, which is where loadWithPrefabs puts its objects.
    built = 0;
    world.engine.activeScene().forEachObject([&](engine::GameObject&) { ++built; });
    EXPECT_EQ(built, 1023u);
}

// The file named in an error is the one where the mistake was written. Bad overrides and bad
// prefab names belong to the scene, while a second root or an unknown component type belongs to
// the prefab.
TEST_F(Prefabs, BadInstancesAreErrorsWithTheFileAndThePlace) {
    prefabs["TwoRoots"] = R"({"objects": [{"name": "A"}, {"name": "B"}]})";
    prefabs["Broken"] = R"({"objects": [{"name": "Broken", "components": [{"type": "Gizmo"}]}]})";
    // The instance is a single object, which the loop below wraps into a whole scene, so its place
    // is /objects/0.
    struct Case {
        const char* instance;
        const char* error;
    };
    // "Label" has two Markers, at 0 and 1, so index 2 is the first one past them. A name with a
    // path in it, like "../scenes/Home", gets an error of its own, different from that of a name
    // that is merely unknown.
    const Case cases[] = {
        {R"({"name": "P", "prefab": "Dialog", "overrides": {"Cancel": {"Gadget": {"label": "x"}}}})",
         "bad.json: /objects/0/overrides/Cancel: the prefab has no object at \"Cancel\""},
        {R"({"name": "P", "prefab": "Dialog", "overrides": {"Ok": {"Gadget": {"lable": "x"}}}})",
         "bad.json: /objects/0/overrides/Ok/Gadget/lable: unknown field \"lable\" of Gadget"},
        {R"({"name": "P", "prefab": "Dialog", "overrides": {"Ok": {"Gizmo": {"a": 1}}}})",
         "bad.json: /objects/0/overrides/Ok/Gizmo: unknown component type \"Gizmo\""},
        {R"({"name": "P", "prefab": "Dialog", "overrides": {"Label": {"Marker[2]": {"weight": 1}}}})",
         "bad.json: /objects/0/overrides/Label/Marker[2]: \"P/Label\" has 2 Marker component(s); there is none at index 2"},
        {R"({"name": "P", "prefab": "Dialog", "overrides": {"Ok": {"Gadget": {"target": "Nowhere"}}}})",
         "bad.json: /objects/0/overrides/Ok/Gadget/target: no object at path \"Nowhere\""},
        {R"({"name": "P", "prefab": "Dialog", "overrides": {"Ok": {"Gadget": {"count": "three"}}}})",
         "bad.json: /objects/0/overrides/Ok/Gadget/count: expected an integer"},
        {R"({"name": "P", "prefab": "Nothing"})", "bad.json: /objects/0/prefab: no prefab named \"Nothing\""},
        {R"({"name": "P", "prefab": "../scenes/Home"})", "bad.json: /objects/0/prefab: expected the name of a prefab"},
        {R"({"name": "P", "prefab": "Dialog", "components": []})", "bad.json: /objects/0/components: unknown key \"components\""},
        {R"({"name": "P", "prefab": "TwoRoots"})", "prefabs/TwoRoots.json: a prefab holds one root object"},
        {R"({"name": "P", "prefab": "Broken"})", "prefabs/Broken.json: /objects/0/components/0/type: unknown component type \"Gizmo\""},
    };
    // The checks are expectations, not asserts, so one failing case does not hide those after it.
    // Its JSON is printed to tell which one it was.
    for (const Case& c : cases) {
        std::vector<std::string> errors = prefabErrors(std::string(R"({"objects": [)") + c.instance + "]}");
        EXPECT_TRUE(hasError(errors, c.error)) << c.instance << "\n" << joined(errors);
    }
}

// The two scenes are compared by writing both out in full, which covers names, order, transforms
// and fields together. The written-out version needs no active flag, as the override only restores
// the default, and its paths start at "Pause", where the prefab says "Dialog".
TEST_F(Prefabs, AnInstanceLoadsAsTheSameObjectsWrittenOut) {
    const std::string withInstance = R"({"objects": [
      {"name": "Board", "components": [{"type": "Switchboard"}]},
      {"name": "Pause", "prefab": "Dialog", "active": true, "transform": {"rotation": [0, 90, 0]}, "overrides": {
         "Ok": {"Gadget": {"label": "Resume", "onUse": [{"target": "Board", "call": "Count", "arg": 2}]}}}}
    ]})";
    const std::string writtenOut = R"({"objects": [
      {"name": "Board", "components": [{"type": "Switchboard"}]},
      {"name": "Pause", "transform": {"rotation": [0, 90, 0]}, "components": [{"type": "Switchboard"}, {"type": "Marker", "fields": {"weight": 1}}],
       "children": [
         {"name": "Ok", "components": [{"type": "Gadget", "fields": {
            "label": "Resume", "target": "Pause/Label", "board": "Pause", "onUse": [{"target": "Board", "call": "Count", "arg": 2}]}}]},
         {"name": "Label", "components": [{"type": "Marker"}, {"type": "Marker", "fields": {"weight": 2}}]}
       ]}
    ]})";
    ASSERT_TRUE(loadWithPrefabs(withInstance));
    // Kept as text because the next load replaces the running scene that it was written from.
    const std::string fromInstance = writtenScene(false);
    ASSERT_TRUE(loadWithPrefabs(writtenOut));
    EXPECT_EQ(fromInstance, writtenScene(false));
}

// The comparison is exact down to spaces and the final line break, so the text must be laid out as
// the writer does it. It also settles what is written for an instance: "Pause" lists just what
// differs from the prefab, and "Fail", which changes nothing, has its name and prefab alone.
TEST_F(Prefabs, TheWriterKeepsInstancesAsInstances) {
    const std::string canonical = R"({
  "objects": [
    {
      "name": "Board",
      "components": [
        {"type": "Switchboard"}
      ],
      "children": [
        {
          "name": "Pause", "prefab": "Dialog", "active": true,
          "transform": {"position": [0, 1, 0]},
          "overrides": {
            "Ok": {"Gadget": {"label": "Resume", "onUse": [{"target": "Board", "call": "Count", "arg": 2}]}},
            "Label": {"active": false}
          }
        },
        {
          "name": "Fail", "prefab": "Dialog"
        }
      ]
    }
  ]
}
)";
    ASSERT_TRUE(loadWithPrefabs(canonical));
    const std::string once = writtenScene(true);
    EXPECT_EQ(once, canonical);
    // Reads the writer's own output back. Should the first comparison fail over layout, this still
    // shows whether the text can be loaded and what a second pass makes of it.
    ASSERT_TRUE(loadWithPrefabs(once));
    EXPECT_EQ(writtenScene(true), canonical);
}

// With prefabName set, the file is read as the prefab itself instead of as a scene. "Board" does
// not exist in it and would be an error in a scene, but here it is left for whichever scene places
// the dialog.
TEST_F(Prefabs, APrefabReadOnItsOwnLeavesOutsidePathsToItsInstances) {
    options.prefabName = "Dialog";
    engine::Scene alone(world.engine, "Dialog");
    std::vector<std::string> errors;
    EXPECT_TRUE(engine::io::readScene(kDialog, "prefabs/Dialog.json", alone, registry, catalogue, errors, options)) << joined(errors);
    // A path starting at its own root is still checked.
    const std::string typo = R"({"objects": [{"name": "Dialog", "components": [{"type": "Gadget", "fields": {"target": "Dialog/Lable"}}],
                                 "children": [{"name": "Label"}]}]})";
    // The options still carry the prefab name. "Dialog/Lable" begins with the file's own root, so
    // no scene could supply it later, and the misspelling is reported right away.
    errors = prefabErrors(typo);
    EXPECT_TRUE(hasError(errors, "bad.json: /objects/0/components/0/fields/target: no object at path \"Dialog/Lable\"")) << joined(errors);
}

} // namespace
} // namespace iotest
