// Animation files: clips and controllers read into the catalogue, and the mistakes they report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/animation_file.h"
#include "engine/io/catalogue.h"

using namespace engine;
using engine::io::Catalogue;
using ::testing::HasSubstr;

namespace {

// Feeds JSON text to the animation parser and checks what reaches the catalogue and the error
// list. Good documents are read back by name with find; bad ones must make the parser return false
// and report the place of the mistake first. Clips built on a model's clip need that clip in the
// catalogue beforehand, which withModelClip provides. Every parse gets its own catalogue and error
// list, so no case can lean on an earlier one.
constexpr const char* kGood = R"({
  "clips": {
    "Walk": {"length": 1, "loop": true, "interpolation": "smooth",
             "tracks": {"Hips/LegL": {"rotation": [[0, [20, 0, 0]], [1, [-20, 0, 0]]]}},
             "events": [[0.5, "Step", "left"]]}
  },
  "controllers": {
    "Soldier": {
      "parameters": {"Speed": ["float", 0], "Grounded": ["bool", true], "Jump": "trigger"},
      "defaultState": "Walk",
      "states": {"Idle": {"clip": "Walk"}, "Walk": {"clip": "Walk", "speed": 1.5, "rootMotionSpeed": 2}},
      "transitions": [{"from": "any", "to": "Idle", "when": [["Jump"], ["Grounded", false], ["Speed", "<", 0.1]], "fade": 0.3},
                      {"from": "Idle", "to": "Walk", "exitTime": 0.9}]
    }
  }
})";

TEST(AnimationFile, ReadsClipsAndControllers) {
    Catalogue catalogue;
    std::vector<std::string> errors;
    // A failed parse ends the test here and prints the parser's errors, since the checks below
    // would have nothing to look at.
    ASSERT_TRUE(io::parseAnimationText(kGood, "soldier.json", catalogue, errors)) << ::testing::PrintToString(errors);
    auto walk = catalogue.find<TransformClip>("Walk");
    ASSERT_TRUE(walk);
    EXPECT_TRUE(walk->loop);
    EXPECT_EQ(walk->interpolation, Interpolation::Smooth);
    ASSERT_EQ(walk->tracks.size(), 1u);
    EXPECT_EQ(walk->tracks[0].path, "Hips/LegL");
    // The optional third element of an event is the argument for its handler.
    EXPECT_EQ(walk->events[0].argument, "left");
    auto ctl = catalogue.find<AnimatorController>("Soldier");
    ASSERT_TRUE(ctl);
    // States keep file order, Idle 0 and Walk 1. Choosing the second as default tells a name that
    // was looked up from an index left at 0.
    EXPECT_EQ(ctl->defaultState, 1);
    EXPECT_EQ(ctl->states[1].rootMotionSpeed, 2.0f);
    // Comparing the pointers, not the contents, shows that both states refer to the one catalogue
    // entry.
    EXPECT_EQ(ctl->states[0].clip, walk) << "states share the catalogue's clip";
    ASSERT_EQ(ctl->transitions.size(), 2u);
    const auto& any = ctl->transitions[0];
    // A transition from "any" has no source state, which is stored as index -1.
    EXPECT_EQ(any.from, -1);
    // The shape of a condition picks its mode: a lone trigger name is Triggered, a bool with false
    // is IsFalse, and a name, operator and number is a comparison.
    EXPECT_EQ(any.conditions[0].mode, ConditionMode::Triggered);
    EXPECT_EQ(any.conditions[1].mode, ConditionMode::IsFalse);
    EXPECT_EQ(any.conditions[2].mode, ConditionMode::Less);
    EXPECT_EQ(ctl->transitions[1].exitTime, 0.9f);
    EXPECT_TRUE(ctl->layers.empty()) << "a controller written before layers reads as it always did";
}

TEST(AnimationFile, ReadsLayersAboveTheBaseStateMachine) {
    // UpperBody sets every layer option used here, while Hand gives only its states, so that the
    // defaults can be checked.
    constexpr const char* kLayered = R"({
      "clips": {"Walk": {"length": 1}, "Strike": {"length": 0.5}},
      "controllers": {"Soldier": {
        "parameters": {"Strike": "trigger"},
        "states": {"Walk": {"clip": "Walk"}},
        "layers": {
          "UpperBody": {"weight": 0.75, "mask": ["Spine", "Head"], "defaultState": "Rest",
                        "states": {"Strike": {"clip": "Strike"}, "Rest": {}},
                        "transitions": [{"from": "any", "to": "Strike", "when": [["Strike"]], "toSelf": true},
                                        {"from": "Strike", "to": "Rest", "exitTime": 1}]},
          "Hand": {"states": {"Rest": {}}}
        }}}
    })";
    Catalogue catalogue;
    std::vector<std::string> errors;
    ASSERT_TRUE(io::parseAnimationText(kLayered, "soldier.json", catalogue, errors)) << ::testing::PrintToString(errors);
    auto ctl = catalogue.find<AnimatorController>("Soldier");
    ASSERT_TRUE(ctl);
    ASSERT_EQ(ctl->layers.size(), 2u) << "in file order, lowest first";
    const AnimatorLayer& upper = ctl->layers[0];
    EXPECT_EQ(upper.name, "UpperBody");
    EXPECT_EQ(upper.weight, 0.75f);
    EXPECT_THAT(upper.mask, ::testing::ElementsAre("Spine", "Head"));
    // Strike is 0 and Rest is 1 within this layer, so the default again differs from a plain 0.
    EXPECT_EQ(upper.defaultState, 1);
    EXPECT_EQ(upper.states[0].clip, catalogue.find<TransformClip>("Strike"));
    EXPECT_FALSE(upper.states[1].clip) << "a resting state";
    ASSERT_EQ(upper.transitions.size(), 2u);
    EXPECT_EQ(upper.transitions[0].to, 0) << "state indices are the layer's own";
    EXPECT_TRUE(upper.transitions[0].toSelf);
    const AnimatorLayer& hand = ctl->layers[1];
    // Without the keys, a layer has full weight and an empty mask.
    EXPECT_EQ(hand.weight, 1.0f);
    EXPECT_TRUE(hand.mask.empty());
}

TEST(AnimationFile, MistakesNameTheFileAndThePlace) {
    // Each text holds one mistake, because only the first error is compared; message is a part of
    // it, mostly the path to the faulty entry. Some rules are easy to miss: a key at 2 lies past
    // the clip's length of 1, mask entries are single names and not paths, a transition needs
    // conditions or an exit time, and a layer cannot go to the base machine's state S.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"clips": {"A": {"tracks": {}}}})", "/clips/A: expected \"length\""},
        {R"({"clips": {"A": {"length": 1, "tracks": {"Arm": {"rotation": [[2, [0, 0, 0]]]}}}}})", "/clips/A/tracks/Arm/rotation/0"},
        {R"({"clips": {"A": {"length": 1, "events": [[0.5]]}}})", "/clips/A/events/0"},
        {R"({"controllers": {"C": {"states": {"S": {"clip": "Nope"}}}}})", "/controllers/C/states/S/clip"},
        {R"({"clips": {"A": {"length": 1}}, "controllers": {"C": {"states": {"S": {"clip": "A"}},
            "transitions": [{"from": "S", "to": "S", "when": [["Missing"]]}]}}})", "no parameter \"Missing\""},
        {R"({"clips": {"A": {"length": 1}}, "controllers": {"C": {"states": {"S": {"clip": "A"}},
            "transitions": [{"from": "S", "to": "T", "exitTime": 1}]}}})", "no state \"T\""},
        {R"({"clips": {"A": {"length": 1}}, "controllers": {"C": {"states": {"S": {"clip": "A"}},
            "transitions": [{"from": "S", "to": "S"}]}}})", "needs conditions"},
        {R"({"clips": {"A": {"length": 1}}, "controllers": {"C": {"states": {"S": {"clip": "A"}},
            "layers": {"L": {"weight": 2, "states": {"R": {}}}}}}})", "/controllers/C/layers/L/weight"},
        {R"({"clips": {"A": {"length": 1}}, "controllers": {"C": {"states": {"S": {"clip": "A"}},
            "layers": {"L": {"mask": ["Hips/Spine"], "states": {"R": {}}}}}}})", "/controllers/C/layers/L/mask/0"},
        {R"({"clips": {"A": {"length": 1}}, "controllers": {"C": {"states": {"S": {"clip": "A"}},
            "layers": {"L": {"states": {"R": {}}, "blend": "add"}}}}})", "/controllers/C/layers/L/blend: unknown key"},
        {R"({"clips": {"A": {"length": 1}}, "controllers": {"C": {"states": {"S": {"clip": "A"}},
            "layers": {"L": {"mask": ["Spine"]}}}}})", "/controllers/C/layers/L: expected \"states\""},
        {R"({"clips": {"A": {"length": 1}}, "controllers": {"C": {"states": {"S": {"clip": "A"}},
            "layers": {"L": {"states": {"R": {}}, "transitions": [{"from": "R", "to": "S", "exitTime": 1}]}}}}})",
         "/controllers/C/layers/L/transitions/0/to: no state \"S\""},
        {R"({"clips": {"A": {"length": 1}}, "controllers": {"C": {"states": {"S": {"clip": "A"}}, "layers": [1]}}})",
         "/controllers/C/layers: expected layers by name"},
    };
    for (const auto& c : cases) {
        Catalogue catalogue;
        std::vector<std::string> errors;
        EXPECT_FALSE(io::parseAnimationText(c.text, "f.json", catalogue, errors)) << c.text;
        // Reading errors[0] below needs at least one entry; a failure here ends the whole test,
        // not just this case.
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_THAT(errors[0], HasSubstr("f.json")) << c.text;
        EXPECT_THAT(errors[0], HasSubstr(c.message)) << c.text;
    }
}

// A model's clip as the catalogue names it ("Rig/Swing"): two tracks, a cubic spline on one channel.
Catalogue withModelClip() {
    Catalogue catalogue;
    TransformClip swing;
    swing.name = "Rig/Swing";
    // The last arm key also falls at 0.7, so the length and the keys end together.
    swing.length = 0.7;
    ClipTrack arm;
    arm.path = "Hips/Arm";
    // glm's quaternion constructor takes w first: the arm goes from no rotation to a half turn
    // about x.
    arm.rotation = {{0.0, glm::quat(1, 0, 0, 0)}, {0.7, glm::quat(0, 1, 0, 0)}};
    arm.rotationInterpolation = Interpolation::CubicSpline;
    ClipTrack hips;
    hips.path = "Hips";
    hips.position = {{0.0, glm::vec3(0, 0.9f, 0)}};
    swing.tracks = {arm, hips};
    // The clip is moved into the catalogue, so swing must not be read after this.
    catalogue.add(std::move(swing));
    return catalogue;
}

TEST(AnimationFile, AClipPlaysTheKeysOfAModelsClipWithItsOwnLoopAndEvents) {
    Catalogue catalogue = withModelClip();
    std::vector<std::string> errors;
    // Swing changes only loop and events and inherits the rest, so its event at 0.35 is measured
    // against the model's 0.7. Short cuts the clip to 0.5 although the model's last key lies at
    // 0.7; a length shorter than borrowed keys is accepted, unlike one shorter than keys written
    // in the file.
    ASSERT_TRUE(io::parseAnimationText(R"({"clips": {
        "Swing": {"from": "Rig/Swing", "loop": true, "events": [[0.35, "Step"]]},
        "Short": {"from": "Rig/Swing", "length": 0.5}}})", "soldier.json", catalogue, errors))
        << ::testing::PrintToString(errors);
    auto swing = catalogue.find<TransformClip>("Swing");
    auto shortened = catalogue.find<TransformClip>("Short");
    auto source = catalogue.find<TransformClip>("Rig/Swing");
    // All three are dereferenced below, so a missing one has to stop the test.
    ASSERT_TRUE(swing && shortened && source);
    ASSERT_EQ(swing->tracks.size(), 2u);
    EXPECT_EQ(swing->tracks[0].path, "Hips/Arm");
    EXPECT_EQ(swing->tracks[0].rotationInterpolation, Interpolation::CubicSpline) << "each channel blends as the model's does";
    EXPECT_EQ(swing->length, 0.7) << "the model's length unless the file gives one";
    EXPECT_EQ(shortened->length, 0.5);
    EXPECT_TRUE(swing->loop);
    ASSERT_EQ(swing->events.size(), 1u);
    EXPECT_EQ(swing->events[0].handler, "Step");
    // Short is built from the same model clip, so writing loop or events through to the source
    // would leak from one clip into another.
    EXPECT_FALSE(source->loop) << "the model's clip is left as it was";
    EXPECT_TRUE(source->events.empty());
}

TEST(AnimationFile, AModelClipThatIsMissingOrMixedWithKeysIsRefused) {
    // A number in place of a name gives the same message as an unknown name. Tracks are refused
    // even when empty, and interpolation because the model's channels bring their own. The event
    // at 0.9 fails against the inherited length of 0.7, so event times are checked after the
    // length is known.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"clips": {"A": {"from": "Rig/Nope"}}})", "/clips/A/from: expected the name of a model's clip"},
        {R"({"clips": {"A": {"from": 3}}})", "/clips/A/from: expected the name of a model's clip"},
        {R"({"clips": {"A": {"from": "Rig/Swing", "tracks": {}}}})", "no \"tracks\" or \"interpolation\""},
        {R"({"clips": {"A": {"from": "Rig/Swing", "interpolation": "smooth"}}})", "no \"tracks\" or \"interpolation\""},
        {R"({"clips": {"A": {"from": "Rig/Swing", "events": [[0.9, "Step"]]}}})", "/clips/A/events/0: event times"},
    };
    for (const auto& c : cases) {
        // Rig/Swing has to be present, or the last three cases would fail for a missing source
        // instead of their own mistake.
        Catalogue catalogue = withModelClip();
        std::vector<std::string> errors;
        EXPECT_FALSE(io::parseAnimationText(c.text, "f.json", catalogue, errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_THAT(errors[0], HasSubstr(c.message)) << c.text;
        // A refused clip must not stay behind in the catalogue, where a controller could find it
        // by name.
        EXPECT_FALSE(catalogue.find<TransformClip>("A")) << c.text;
    }
}

TEST(AnimationFile, FileNamesStayUnderTheCatalogueFolder) {
    EXPECT_TRUE(io::isPlainRelativePath("animation/soldier.json"));
    EXPECT_FALSE(io::isPlainRelativePath("../secret.json"));
    // The first ".." only undoes "animation"; the second climbs out of the catalogue folder, so
    // checking the start of the name is not enough.
    EXPECT_FALSE(io::isPlainRelativePath("animation/../../x.json"));
    EXPECT_FALSE(io::isPlainRelativePath("/etc/passwd"));
    EXPECT_FALSE(io::isPlainRelativePath(""));
}

} // namespace
