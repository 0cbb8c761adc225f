// Scene files that must not load: each kind of mistake once, with the file and the place in the file
// that the message must name.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/io/scene_file_test.h"

namespace iotest {
namespace {

// A scene whose object "G" (the third root) carries a Gadget with the given fields; "Board" carries
// a Switchboard, "Plain" a Marker, and "Twins" has two children named "Twin".
std::string gadgetScene(const std::string& fields) {
    // The fields are pasted into the JSON as they stand, so a caller passes whole pairs such as
    // "count": 3, quotes included, and may pass broken values on purpose. The order of the roots
    // matters: a new root ahead of "G" would move it from /objects/2 and break the expected places
    // below.
    return R"({"objects": [
        {"name": "Board", "components": [{"type": "Switchboard"}]},
        {"name": "Plain", "components": [{"type": "Marker"}]},
        {"name": "G", "components": [{"type": "Gadget", "fields": {)" + fields + R"(}}]},
        {"name": "Twins", "children": [{"name": "Twin"}, {"name": "Twin"}]}
    ]})";
}

// Builds a list within a list, as deep as asked, as the value of a Gadget field. The brackets
// balance and the tail closes the surrounding objects, so the text is well-formed JSON and its
// depth is what sets it apart.
std::string deeplyNested(int levels) {
    std::string text = R"({"objects": [{"name": "Deep", "components": [{"type": "Gadget", "fields": {"numbers": )";
    // The level count must not be negative: the cast would turn it into an enormous size. Three
    // levels give "[[[]]]".
    text += std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
    return text + "}}]}]}";
}

// One row of the table. The texts are std::string because many are put together at run time by
// gadgetScene, and a plain pointer into such a temporary would dangle.
struct BadScene {
    const char* kind;
    std::string text;
    std::string expected; // the start of one error line
};

// The place of the Gadget's fields in a gadgetScene, shared by the rows that use one. It is a
// plain pointer, so a row wraps it in std::string before adding to it; two string literals cannot
// be joined with +.
const char* const G = "bad.json: /objects/2/components/0/fields/";

// The rows run from the outside in: the JSON itself, the document, objects and their components,
// then field values, references and bindings. A row's expected text covers the start of the
// message, so it can end where the wording stops mattering.
std::vector<BadScene> badScenes() {
    return {
        {"malformed JSON", "{\"objects\": [\n  {\"name\": \"A\"\n]}", "bad.json: line 3, column 1: malformed JSON"},
        {"a key given twice", R"({"objects": [{"name": "A", "name": "B"}]})", "bad.json: /objects/0/name: the key \"name\" appears twice"},
        {"a document that is not an object", "[]", "bad.json: expected an object"},
        {"no object list", "{}", "bad.json: missing \"objects\""},
        {"an unknown key at the top", R"({"objects": [], "version": 2})", "bad.json: /version: unknown key"},
        {"an unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", "bad.json: /objects/0/colour: unknown key \"colour\""},
        {"an object without a name", R"({"objects": [{"tag": "Player"}]})", "bad.json: /objects/0: missing \"name\""},
        {"a name that is not a text", R"({"objects": [{"name": 3}]})", "bad.json: /objects/0/name: expected a text"},
        {"a layer out of range", R"({"objects": [{"name": "A", "layer": 40}]})", "bad.json: /objects/0/layer: expected a layer from 0 to 31"},
        {"an active flag that is not a bool", R"({"objects": [{"name": "A", "active": "yes"}]})", "bad.json: /objects/0/active: expected true or false"},
        {"a position with two numbers", R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
         "bad.json: /objects/0/transform/position: expected [x, y, z]"},
        {"a child list that is not a list", R"({"objects": [{"name": "A", "children": {"name": "B"}}]})",
         "bad.json: /objects/0/children: expected a list of objects"},
        {"an unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Gizmo"}]}]})",
         "bad.json: /objects/0/components/0/type: unknown component type \"Gizmo\""},
        {"the transform as a component", R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
         "bad.json: /objects/0/components/0/type: every object has its Transform"},
        {"a plain component disabled", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "enabled": false}]}]})",
         "bad.json: /objects/0/components/0/enabled: a Marker cannot be disabled"},
        {"an unknown field", gadgetScene(R"("speeed": 2)"), std::string(G) + "speeed: unknown field \"speeed\" of Gadget"},
        {"a text for an integer", gadgetScene(R"("count": "3")"), std::string(G) + "count: expected an integer"},
        {"an integer out of range", gadgetScene(R"("count": 3000000000)"), std::string(G) + "count: the integer 3000000000 is out of range"},
        {"a float out of range", gadgetScene(R"("speed": 1e39)"), std::string(G) + "speed: the number"},
        {"a bool for a text", gadgetScene(R"("label": true)"), std::string(G) + "label: expected a text"},
        {"an unknown enum value", gadgetScene(R"("mode": "Fly")"), std::string(G) + "mode: unknown value \"Fly\" (one of: Walk, Run, Swim)"},
        {"a malformed colour", gadgetScene(R"("tint": "#12345")"), std::string(G) + "tint: expected a colour"},
        {"a wrong list element", gadgetScene(R"("numbers": [1, "x"])"), std::string(G) + "numbers/1: expected an integer"},
        {"a value for a list", gadgetScene(R"("names": "Ann")"), std::string(G) + "names: expected a list"},
        {"an unknown asset", gadgetScene(R"("sound": "Boom")"), std::string(G) + "sound: no audio clip named \"Boom\" in the catalogue"},
        {"an asset of another kind", gadgetScene(R"("material": "Click")"), std::string(G) + "material: no material named \"Click\""},
        {"a path to no object", gadgetScene(R"("target": "Canvas/Main")"), std::string(G) + "target: no object at path \"Canvas/Main\""},
        {"a path through twin siblings", gadgetScene(R"("target": "Twins/Twin")"),
         std::string(G) + "target: the path \"Twins/Twin\" is ambiguous: \"Twins\" has more than one child named \"Twin\""},
        {"a path with an empty name", gadgetScene(R"("target": "Twins//Twin")"),
         std::string(G) + "target: the object path \"Twins//Twin\" has an empty name in it"},
        {"a number for a path", gadgetScene(R"("target": 5)"), std::string(G) + "target: expected an object path"},
        {"an object without the component", gadgetScene(R"("board": "Plain")"), std::string(G) + "board: \"Plain\" has no Switchboard"},
        {"a component reference of an unknown type", gadgetScene(R"("board": {"object": "Board", "type": "Nope"})"),
         std::string(G) + "board/type: unknown component type \"Nope\""},
        {"a component reference past the last", gadgetScene(R"("board": {"object": "Board", "type": "Switchboard", "index": 1})"),
         std::string(G) + "board: \"Board\" has 1 Switchboard component(s); index 1 is past them"},
        {"a component reference of the wrong type", gadgetScene(R"("board": {"object": "G", "type": "Gadget"})"),
         std::string(G) + "board: the Gadget of \"G\" is not a Switchboard"},
        {"a component reference to a missing object", gadgetScene(R"("boards": [{"object": "Gone", "type": "Switchboard"}])"),
         std::string(G) + "boards/0/object: no object at path \"Gone\""},
        {"a binding to an unknown handler", gadgetScene(R"("onUse": [{"target": "Board", "call": "Nope"}])"),
         std::string(G) + "onUse/0/call: \"Board\" has no handler \"Nope\""},
        {"a binding with the wrong argument type", gadgetScene(R"("onUse": [{"target": "Board", "call": "Count", "arg": "three"}])"),
         std::string(G) + "onUse/0/arg: Count takes an integer, not string"},
        {"a binding without its argument", gadgetScene(R"("onUse": [{"target": "Board", "call": "Say"}])"),
         std::string(G) + "onUse/0/call: Say takes a text"},
        {"a binding with an argument to a handler without one", gadgetScene(R"("onUse": [{"target": "Board", "call": "Ping", "arg": 1}])"),
         std::string(G) + "onUse/0/arg: Ping takes no argument, not number"},
        {"a binding to a path that names no object", gadgetScene(R"("onUse": [{"target": "Board", "call": "Point", "arg": "Nowhere"}])"),
         std::string(G) + "onUse/0/arg: no object at path \"Nowhere\""},
        {"a binding to a missing target", gadgetScene(R"("onUse": [{"target": "Gone", "call": "Ping"}])"),
         std::string(G) + "onUse/0/target: no object at path \"Gone\""},
        {"a binding to a component the target lacks", gadgetScene(R"("onUse": [{"target": "Board", "component": "Gadget", "call": "Ping"}])"),
         std::string(G) + "onUse/0/component: \"Board\" has no Gadget"},
        {"a binding with an unknown key", gadgetScene(R"("onUse": [{"target": "Board", "call": "Ping", "when": "now"}])"),
         std::string(G) + "onUse/0/when: unknown key \"when\""},
        {"a binding without its handler", gadgetScene(R"("onUse": [{"target": "Board"}])"), std::string(G) + "onUse/0: missing \"call\""},
        {"twin roots named by a path", R"({"objects": [{"name": "A"}, {"name": "A"},
            {"name": "G", "components": [{"type": "Gadget", "fields": {"target": "A"}}]}]})",
         std::string(G) + "target: the path \"A\" is ambiguous: more than one root object is named \"A\""},
        {"a path through a root that has a twin further on", R"({"objects": [{"name": "A"},
            {"name": "G", "components": [{"type": "Gadget", "fields": {"target": "A"}}]}, {"name": "A"}]})",
         "bad.json: /objects/1/components/0/fields/target: the path \"A\" is ambiguous: more than one root object is named \"A\""},
        {"runaway nesting", deeplyNested(300), "bad.json: /objects/0/components/0/fields/numbers/0/0/0"},
    };
}

// SceneFileTest is already a gtest fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base and make the class ambiguous.
class LoadErrors : public SceneFileTest, public ::testing::WithParamInterface<BadScene> {};

// Runs once per row of badScenes. The expected lines begin with "bad.json", the name under which
// errorsOf has to report the text.
TEST_P(LoadErrors, NameTheFileAndThePlace) {
    const BadScene& bad = GetParam();
    std::vector<std::string> errors = errorsOf(bad.text);
    bool found = false;
    std::string all;
    for (const auto& e : errors) {
        // Once a match is found it stays found, and the loop still goes on so that the failure
        // message can show the full list of errors. As in the catalogue tests, rfind at position 0
        // means "starts with".
        found = found || e.rfind(bad.expected, 0) == 0;
        all += "\n  " + e;
    }
    EXPECT_TRUE(found) << bad.kind << ": expected a line starting\n  " << bad.expected << "\ngot:" << all;
}

// gtest accepts only letters, digits and underscores in a test name, so other characters become
// underscores: "a key given twice" runs as a_key_given_twice. Names must also be unique within the
// suite, so two kinds may not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(EachKind, LoadErrors, ::testing::ValuesIn(badScenes()), [](const auto& info) {
    std::string name;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    for (const char* c = info.param.kind; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// Three mistakes of different sorts in two objects: an unknown type, a wrong value and a path that
// leads nowhere. The first must not stop the reading of the second object, nor may the bad count
// keep the target beside it from being checked.
TEST_F(SceneFileTest, EveryErrorOfAFileIsReportedNotJustTheFirst) {
    std::vector<std::string> errors = errorsOf(R"({"objects": [
        {"name": "A", "components": [{"type": "Gizmo"}]},
        {"name": "G", "components": [{"type": "Gadget", "fields": {"count": "x", "target": "Gone"}}]}
    ]})");
    // Exactly three also means that no mistake causes follow-on errors. It is an assert because
    // the lines below index the list, and they expect the errors in the order of the file.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("/objects/0/components/0/type"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("/objects/1/components/0/fields/count"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("/objects/1/components/0/fields/target"), std::string::npos) << errors[2];
}

// Places are written like JSON Pointers, where a slash inside a key becomes ~1. Left as it is, the
// key "a/b" would read as a key "b" inside "a". No Gadget field has this name, so the unknown
// field error supplies the place to look at.
TEST_F(SceneFileTest, KeysWithSlashesAreEscapedInThePlace) {
    std::vector<std::string> errors = errorsOf(gadgetScene(R"("a/b": 1)"));
    // Stops the test before errors[0] would read from an empty list.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("/fields/a~1b:"), std::string::npos) << errors[0];
}

} // namespace
} // namespace iotest
