// The canonical writer: a scene read and written back gives its canonical text, a second trip gives
// the same bytes, defaults are left out, and what cannot be named is reported instead of guessed.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/scene_writer.h"
#include "tests/engine/io/scene_file_test.h"

namespace iotest {
namespace {

// Every field kind, a hidden object, a disabled behaviour, two components of one type, a transform,
// and a component left at its defaults, in canonical form.
const std::string kCanonical = R"({
  "objects": [
    {
      "name": "Canvas", "tag": "UI", "layer": 5,
      "transform": {"position": [0, 1.5, -2], "rotation": [0, 270, 0], "scale": [2, 2, 2]},
      "components": [
        {"type": "Switchboard"},
        {"type": "Gadget", "enabled": false, "fields": {
          "flag": true,
          "count": 0,
          "speed": 0.1,
          "label": "任务完成!!!",
          "mode": "Swim",
          "modes": ["Run", "Walk"],
          "size": [0.5, 2],
          "offset": [1, 2, 3],
          "tint": "#FF800040",
          "numbers": [1, -2, 3],
          "names": ["a", "b \"quoted\"\n"],
          "switches": [true, false],
          "target": "Canvas/PauseDialog/Ok",
          "targets": ["Canvas", null, "Canvas/PauseDialog"],
          "board": "Canvas",
          "boards": ["Canvas", {"object": "Canvas/PauseDialog", "type": "Switchboard", "index": 1}],
          "anchor": "Canvas/PauseDialog",
          "sound": "Click",
          "material": "Ground",
          "sprite": "Panel",
          "clip": "FadeIn",
          "materials": ["Ground", "Steel", null],
          "onUse": [
            {"target": "Canvas/PauseDialog", "call": "SetActive", "arg": true},
            {"target": "Canvas/PauseDialog", "component": "Switchboard", "call": "Count", "arg": 3},
            {"target": "Canvas", "call": "Hold", "arg": {"object": "Canvas/PauseDialog", "type": "Switchboard", "index": 1}}
          ]
        }}
      ],
      "children": [
        {
          "name": "PauseDialog", "active": false,
          "components": [
            {"type": "Switchboard"},
            {"type": "Switchboard"}
          ],
          "children": [
            {
              "name": "Ok",
              "components": [
                {"type": "Marker", "fields": {
                  "weight": 3
                }},
                {"type": "Gadget"}
              ]
            }
          ]
        }
      ]
    },
    {
      "name": "Empty"
    }
  ]
}
)";

// The same scene as a person might write it: keys in another order, defaults spelled out, other
// spellings of the same values.
const std::string kHandWritten = R"({"objects": [
  {"components": [
      {"type": "Switchboard", "enabled": true, "fields": {}},
      {"fields": {
          "onUse": [{"call": "SetActive", "target": "Canvas/PauseDialog", "arg": true},
                    {"target": "Canvas/PauseDialog", "call": "Count", "component": "Switchboard", "arg": 3},
                    {"target": "Canvas", "call": "Hold", "arg": {"type": "Switchboard", "index": 1, "object": "Canvas/PauseDialog"}}],
          "materials": ["Ground", "Steel", null], "clip": "FadeIn", "sprite": "Panel", "material": "Ground", "sound": "Click",
          "anchor": {"object": "Canvas/PauseDialog", "type": "Transform"},
          "boards": [{"object": "Canvas", "type": "Switchboard", "index": 0}, {"object": "Canvas/PauseDialog", "type": "Switchboard", "index": 1}],
          "board": {"object": "Canvas", "type": "Switchboard"},
          "targets": ["Canvas", null, "Canvas/PauseDialog"], "target": "Canvas/PauseDialog/Ok",
          "switches": [true, false], "names": ["a", "b \"quoted\"\n"], "numbers": [1, -2, 3],
          "tint": "#ff800040", "offset": [1.0, 2.0, 3.0], "size": [0.5, 2.0], "modes": ["Run", "Walk"], "mode": "Swim",
          "label": "任务完成!!!", "speed": 0.10000000149011612, "count": 0, "flag": true},
       "type": "Gadget", "enabled": false}],
   "transform": {"scale": [2, 2, 2], "rotation": [0, -90, 0], "position": [0, 1.5, -2]},
   "layer": 5, "tag": "UI", "active": true, "name": "Canvas",
   "children": [{"name": "PauseDialog", "active": false, "tag": "Untagged", "layer": 0,
                 "transform": {"position": [0, 0, 0], "rotation": [0, 360, 0], "scale": [1, 1, 1]},
                 "components": [{"type": "Switchboard"}, {"type": "Switchboard"}],
                 "children": [{"name": "Ok", "children": [],
                               "components": [{"type": "Marker", "fields": {"weight": 3}},
                                              {"type": "Gadget", "fields": {"count": 7, "label": "gadget", "tint": "#FFFFFFFF", "target": null}}]}]}]},
  {"name": "Empty", "components": []}
]})";

// This compares the whole text, so key order, spacing, number format and the final newline are all
// part of what the writer has to keep stable. A deliberate change of format means changing
// kCanonical too.
TEST_F(SceneFileTest, ACanonicalSceneIsWrittenBackByteForByte) {
    ASSERT_TRUE(load(kCanonical));
    EXPECT_EQ(written(), kCanonical);
}

// Several spellings fall together here. A rotation of -90 becomes 270, and 360 becomes 0, which
// drops the transform. 0.10000000149011612 is the float nearest to 0.1 and is written as 0.1. A
// component reference with index 0 shrinks to its path, while index 1 has to stay. A count of 7 is
// the default and disappears, while a count of 0 is kept.
TEST_F(SceneFileTest, AnyWayOfWritingTheSceneGivesTheCanonicalText) {
    ASSERT_TRUE(load(kHandWritten));
    EXPECT_EQ(written(), kCanonical);
}

// The round trips alone would pass if reader and writer made matching mistakes, so this test
// checks the loaded values themselves.
TEST_F(SceneFileTest, LoadingTheCanonicalTextGivesTheSceneItDescribes) {
    ASSERT_TRUE(load(kCanonical));
    engine::GameObject* canvas = object("Canvas");
    engine::GameObject* dialog = object("Canvas/PauseDialog");
    // The object pointers are used without further checks below, so a failed lookup has to end the
    // test here.
    ASSERT_TRUE(canvas && dialog && object("Canvas/PauseDialog/Ok"));
    EXPECT_EQ(canvas->tag(), "UI");
    EXPECT_EQ(canvas->layer(), 5);
    EXPECT_EQ(canvas->transform().localPosition(), glm::vec3(0.0f, 1.5f, -2.0f));
    EXPECT_EQ(canvas->transform().localScale(), glm::vec3(2.0f));
    // Turning the z axis by 270 degrees about y gives x = sin(270°) = -1. Checking the direction
    // avoids depending on which angles or which sign of the quaternion are stored.
    glm::vec3 facing = canvas->transform().localRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(facing.x, -1.0f, 1e-5f);
    EXPECT_FALSE(dialog->activeSelf());

    Gadget* g = component<Gadget>("Canvas");
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->enabled());
    EXPECT_TRUE(g->flag);
    EXPECT_EQ(g->count, 0);
    // Both sides are the float nearest to 0.1, so exact equality is right; comparing with the
    // double 0.1 would fail.
    EXPECT_EQ(g->speed, 0.1f);
    EXPECT_EQ(g->label, "任务完成!!!");
    EXPECT_EQ(g->mode, Mode::Swim);
    EXPECT_EQ(g->modes, (std::vector<Mode>{Mode::Run, Mode::Walk}));
    EXPECT_EQ(g->size, glm::vec2(0.5f, 2.0f));
    EXPECT_EQ(g->offset, glm::vec3(1.0f, 2.0f, 3.0f));
    // The colour text is read as red, green, blue, alpha, two hex digits each: #FF800040 gives
    // 255, 128, 0 and 64, each divided by 255.
    EXPECT_EQ(g->tint, (engine::Color{1.0f, 128.0f / 255.0f, 0.0f, 64.0f / 255.0f}));
    EXPECT_EQ(g->numbers, (std::vector<int>{1, -2, 3}));
    EXPECT_EQ(g->names, (std::vector<std::string>{"a", "b \"quoted\"\n"}));
    EXPECT_EQ(g->switches, (std::vector<bool>{true, false}));
    EXPECT_EQ(g->target.get(), object("Canvas/PauseDialog/Ok"));
    ASSERT_EQ(g->targets.size(), 3u);
    EXPECT_EQ(g->targets[0].get(), canvas);
    // The null keeps its place as an empty reference. If it were dropped, the dialog would move
    // from index 2 to index 1.
    EXPECT_FALSE(g->targets[1]);
    EXPECT_EQ(g->targets[2].get(), dialog);
    EXPECT_EQ(g->board.get(), canvas->getComponent<Switchboard>());
    ASSERT_EQ(g->boards.size(), 2u);
    // The index in the file counts components of that type only, starting at 0. The object's own
    // list has one entry ahead of the two Switchboards, so the one with index 1 sits at position
    // 2.
    EXPECT_EQ(g->boards[1].get(), dynamic_cast<Switchboard*>(dialog->components()[2].get()));
    EXPECT_EQ(g->anchor.get(), &dialog->transform());
    // The names are read through these handles next, so an unresolved asset must stop the test
    // before it is dereferenced.
    ASSERT_TRUE(g->sound && g->material && g->sprite && g->clip);
    EXPECT_EQ(g->sound->name, "Click");
    EXPECT_EQ(g->material->name, "Ground");
    EXPECT_EQ(g->sprite->name, "Panel");
    EXPECT_EQ(g->clip->name, "FadeIn");
    ASSERT_EQ(g->materials.size(), 3u);
    EXPECT_EQ(g->materials[1]->name, "Steel");
    // As with object references, a null asset stays in the list as an empty entry.
    EXPECT_FALSE(g->materials[2]);
    EXPECT_EQ(g->onUse.calls().size(), 3u);
    EXPECT_EQ(component<Marker>("Canvas/PauseDialog/Ok")->weight, 3);
}

TEST_F(SceneFileTest, ObjectsAndComponentsAtTheirDefaultsAreWrittenBare) {
    // The scene is built in code, so the writer has no source text to follow and has to find out
    // by itself which values equal their defaults.
    world.defineScene("Built", [](engine::Scene& s) {
        engine::GameObject& o = s.createObject("Soldier");
        o.addComponent<Gadget>();
        o.addComponent<Marker>();
    });
    world.load("Built");
    // Each component is still listed by type, since its presence is information even when its
    // fields are not. The object's tag, layer, active state and transform are all left out.
    EXPECT_EQ(written(), R"({
  "objects": [
    {
      "name": "Soldier",
      "components": [
        {"type": "Gadget"},
        {"type": "Marker"}
      ]
    }
  ]
}
)");
}

TEST_F(SceneFileTest, AnEmptySceneIsAnEmptyObjectList) {
    world.defineScene("Nothing", [](engine::Scene&) {});
    world.load("Nothing");
    std::string text = written();
    // The key is written even without objects, on one line, and the text has to load again as a
    // valid scene.
    EXPECT_EQ(text, "{\n  \"objects\": []\n}\n");
    ASSERT_TRUE(load(text));
    EXPECT_TRUE(world.scene().roots().empty());
}

TEST_F(SceneFileTest, NamesWithQuotesBackslashesAndCjkSurviveTheTrip) {
    // This is a raw string, so the backslashes belong to the JSON. The name in memory is He said
    // "go\stop", with one backslash, and the writer has to escape both the quotes and the
    // backslash again.
    ASSERT_TRUE(load(R"({"objects": [{"name": "He said \"go\\stop\"", "tag": "士兵", "children": [{"name": "子"}]}]})"));
    std::string first = written();
    ASSERT_TRUE(load(first));
    EXPECT_NE(object("He said \"go\\stop\""), nullptr);
    // The path is made of the names in memory, not of their escaped form, with "/" between parent
    // and child.
    EXPECT_NE(object("He said \"go\\stop\"/子"), nullptr);
    EXPECT_EQ(written(), first);
}

// The parameter is a set of Euler angles in degrees about x, y and z.
class RotationTrips : public SceneFileTest, public ::testing::WithParamInterface<glm::vec3> {};

// The written angles are not compared with the parameter, because different angles can describe
// one rotation: (180, 0, 0) is the same turn as (0, 180, 180). What must hold is that the rotation
// survives and that the second text equals the first.
TEST_P(RotationTrips, WriteTheSameAnglesOnEveryTrip) {
    const glm::vec3 angles = GetParam();
    world.defineScene("Turned", [angles](engine::Scene& s) { s.createObject("Turned").transform().setLocalEulerAngles(angles); });
    world.load("Turned");
    // This is a copy, taken before the load below replaces the scene that the object belongs to.
    const glm::quat original = object("Turned")->transform().localRotation();
    const std::string first = written();
    ASSERT_TRUE(load(first));
    const glm::quat reread = object("Turned")->transform().localRotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 0.99999 allows a difference of
    // about half a degree.
    EXPECT_GT(std::abs(glm::dot(original, reread)), 0.99999f) << first;
    EXPECT_EQ(written(), first);
}

// The values include negative angles with a positive equivalent, quarter and half turns, and
// angles a tiny step from 0 or 360, such as -0.0001 and 359.9999, where rounding or wrapping could
// change the text on the second trip.
INSTANTIATE_TEST_SUITE_P(Angles, RotationTrips,
    ::testing::Values(glm::vec3(0, 0, 0), glm::vec3(0, -90, 0), glm::vec3(90, 0, 0), glm::vec3(-90, 30, 0),
                      glm::vec3(89.9f, 10, 20), glm::vec3(12.3456f, 78.9012f, 345.6789f), glm::vec3(-0.0001f, 0, 0),
                      glm::vec3(359.9999f, 180, 180), glm::vec3(180, 0, 0), glm::vec3(45, 45, 45), glm::vec3(0.0004f, 0.0006f, 1e-7f)));

TEST_F(SceneFileTest, AReferenceThatNoPathNamesIsLeftOutAndReported) {
    world.defineScene("Twins", [](engine::Scene& s) {
        engine::GameObject& parent = s.createObject("Squad");
        s.createObject("Soldier", &parent);
        // Both children have the path "Squad/Soldier". The reference goes to this second one, so
        // writing that path could not tell a later load which twin was meant.
        engine::GameObject& second = s.createObject("Soldier", &parent);
        engine::GameObject& leader = s.createObject("Leader");
        leader.addComponent<Gadget>().target = engine::Ref<engine::GameObject>(&second);
    });
    world.load("Twins");
    std::vector<std::string> errors;
    // The writer is called directly to get at its error list. It still returns text for the rest
    // of the scene when something could not be written.
    std::string text = engine::io::writeScene(world.scene(), registry, errors);
    ASSERT_EQ(errors.size(), 1u);
    // The message gives the owning object, the component type and the field, then the reason, so
    // the reference can be found in a large scene.
    EXPECT_NE(errors[0].find("Leader: Gadget.target"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"Squad/Soldier\" shares its name with a sibling"), std::string::npos) << errors[0];
    // The whole key is missing. Had a null or the ambiguous path been written, the file would
    // claim something the scene does not say.
    EXPECT_EQ(text.find("\"target\""), std::string::npos) << text;
}

TEST_F(SceneFileTest, AComponentOfAnUnregisteredTypeIsLeftOutAndReported) {
    // The type is local to this test and never added to the registry, so the writer has no name
    // for it.
    struct Unlisted : engine::Behaviour {};
    world.defineScene("Odd", [](engine::Scene& s) { s.createObject("Odd").addComponent<Unlisted>(); });
    world.load("Odd");
    std::vector<std::string> errors;
    std::string text = engine::io::writeScene(world.scene(), registry, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Odd: a component of the unregistered class"), std::string::npos) << errors[0];
    // It was the object's only component, so the "components" key goes too and no empty list is
    // left behind.
    EXPECT_EQ(text.find("components"), std::string::npos) << text;
}

TEST(CanonicalEulerAngles, ReadBackAsTheSameRotation) {
    // These cover a plain mix of angles, negative and over half a turn, and a quarter turn about
    // x.
    for (glm::vec3 angles : {glm::vec3(10, 20, 30), glm::vec3(-45, 0, 200), glm::vec3(90, 90, 0)}) {
        glm::quat q = engine::Transform::quatFromEuler(angles);
        // The angles that come back may differ from the ones put in, so both sets are turned into
        // quaternions and those are compared.
        glm::quat back = engine::Transform::quatFromEuler(engine::io::canonicalEulerAngles(q));
        EXPECT_GT(std::abs(glm::dot(q, back)), 0.99999f) << angles.x << " " << angles.y << " " << angles.z;
    }
}

} // namespace
} // namespace iotest
