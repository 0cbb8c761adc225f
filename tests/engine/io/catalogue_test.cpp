// The asset catalogue: entries become the asset types scenes name; mistakes name the file and place.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/catalogue.h"

namespace {

using engine::io::Catalogue;

// One asset of each kind goes through the parser and is looked up again by C++ type and name.
// parse hands back an optional and appends its complaints to the vector passed in, so a test can
// look at both sides of a failure.
TEST(Catalogue, ReadsEveryKindOfAsset) {
    std::vector<std::string> errors;
    auto c = Catalogue::parse(R"({
        "materials": {"Ground": {"color": "#336600"}},
        "sprites": {"Panel": {"color": "#00000080"}, "Logo": {"image": "sprites/logo.png"}},
        "audioClips": {"Click": {"wave": "square", "frequency": 880, "length": 0.06, "volume": 0.4},
                       "Theme": {"file": "sounds/theme.ogg", "length": 42.5}},
        "animationClips": {"ButtonPulse": {"property": "scale", "loop": true, "keys": [[0, 1], [0.4, 1.1], [0.8, 1]]}}
    })", "catalogue.json", errors);
    // The assert has to come before the first use of c, since dereferencing an empty optional is
    // undefined. The message tests for an empty list first because errors[0] on an empty vector is
    // undefined too.
    ASSERT_TRUE(c.has_value()) << (errors.empty() ? "" : errors[0]);
    auto ground = c->find<engine::Material>("Ground");
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->name, "Ground");
    // Two hex digits make one channel, divided by 255: 0x33 is 51 and gives 0.2, 0x66 is 102 and
    // gives 0.4. With six digits there is no alpha in the text, and it comes out as 1.
    EXPECT_EQ(ground->color, (engine::Color{0.2f, 0.4f, 0.0f, 1.0f}));
    // With eight digits the last pair is the alpha: 0x80 is 128, so the panel is 128/255 opaque,
    // slightly more than half.
    EXPECT_EQ(c->find<engine::Sprite>("Panel")->color.a, 128.0f / 255.0f);
    EXPECT_EQ(c->find<engine::Sprite>("Logo")->image, "sprites/logo.png");
    auto click = c->find<engine::AudioClip>("Click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->wave, "square");
    EXPECT_EQ(click->frequency, 880.0f);
    // The length is checked at double precision, so a value squeezed through a float on its way
    // from the file would fail here. The volume below is held against a float literal, because 0.4
    // as a double is a different number.
    EXPECT_DOUBLE_EQ(click->length, 0.06);
    EXPECT_EQ(click->volume, 0.4f);
    EXPECT_EQ(c->find<engine::AudioClip>("Theme")->file, "sounds/theme.ogg");
    auto pulse = c->find<engine::AnimationClip>("ButtonPulse");
    ASSERT_TRUE(pulse);
    EXPECT_TRUE(pulse->loop);
    EXPECT_EQ(pulse->property, engine::ClipProperty::Scale);
    ASSERT_EQ(pulse->keys.size(), 3u);
    // The entry has no length key. The clip's length follows from its keys, whose last time is
    // 0.8.
    EXPECT_DOUBLE_EQ(pulse->length(), 0.8);
    EXPECT_EQ(pulse->keys[1].value, 1.1f);
    // Each kind has its own names.
    EXPECT_FALSE(c->find<engine::Material>("Click"));
}

// The optional keys of materials, sprites and sounds are checked here, apart from the plain
// entries above, so that a failure shows which group of keys stopped being read.
TEST(Catalogue, ReadsSurfacesSkinsAndRichSoundRecipes) {
    std::vector<std::string> errors;
    auto c = Catalogue::parse(R"({
        "materials": {"Sky": {"color": "#3366CC", "surface": "sky", "horizon": "#DDEEFF"}, "Plank": {"surface": "wood"}},
        "sprites": {"Button": {"corner": 18, "border": 3, "borderColor": "#204020", "shadow": true, "icon": "lock", "iconColor": "#FFD700"}},
        "audioClips": {"Fanfare": {"wave": "square", "length": 1.2, "notes": [0, 4, 7, 12], "decay": 3, "music": true},
                       "Engine": {"wave": "saw", "length": 2, "tremolo": 30, "noise": 0.2, "frequencyEnd": 90, "repeat": 2, "attack": 0.01}}
    })", "catalogue.json", errors);
    ASSERT_TRUE(c.has_value()) << (errors.empty() ? "" : errors[0]);
    const auto sky = c->find<engine::Material>("Sky");
    EXPECT_EQ(sky->surface, engine::Surface::Sky);
    // 0xDD is 221 and 0xEE is 238. The expected value repeats the division by 255 instead of
    // rounding it to a decimal, and the missing alpha is again 1.
    EXPECT_EQ(sky->horizon, (engine::Color{0xDD / 255.0f, 0xEE / 255.0f, 1.0f, 1.0f}));
    EXPECT_EQ(c->find<engine::Material>("Plank")->surface, engine::Surface::Wood);
    const auto button = c->find<engine::Sprite>("Button");
    EXPECT_EQ(button->corner, 18.0f);
    EXPECT_EQ(button->border, 3.0f);
    EXPECT_TRUE(button->shadow);
    EXPECT_EQ(button->icon, engine::Icon::Lock);
    // Green is the telling channel of #FFD700: red is 1 and blue is 0, so a mix-up of the channel
    // order would not give 215/255.
    EXPECT_EQ(button->iconColor.g, 0xD7 / 255.0f);
    const auto fanfare = c->find<engine::AudioClip>("Fanfare");
    // The notes are whole numbers in the JSON but floats in the clip, and they keep the order of
    // the file.
    EXPECT_EQ(fanfare->notes, (std::vector<float>{0, 4, 7, 12}));
    EXPECT_TRUE(fanfare->music);
    EXPECT_EQ(fanfare->decay, 3.0f);
    const auto engineSound = c->find<engine::AudioClip>("Engine");
    EXPECT_EQ(engineSound->tremolo, 30.0f);
    EXPECT_EQ(engineSound->noise, 0.2f);
    EXPECT_EQ(engineSound->frequencyEnd, 90.0f);
    EXPECT_EQ(engineSound->repeat, 2.0f);
    // "Engine" has no music key, so this checks the default, while "Fanfare" above checks the
    // value that was set.
    EXPECT_FALSE(engineSound->music);
}

// A catalogue text with one mistake in it, and the words with which one of the reported errors
// must begin.
struct BadEntry {
    const char* text;
    const char* expected;
};

// The fixture holds no state; it exists to hand one BadEntry to each run of the test below.
class CatalogueErrors : public ::testing::TestWithParam<BadEntry> {};

// A mistake has to do two things: leave the result empty and produce a line that names the file
// and the place. Further errors beside the expected one are allowed.
TEST_P(CatalogueErrors, NameTheFileAndTheEntry) {
    std::vector<std::string> errors;
    EXPECT_FALSE(Catalogue::parse(GetParam().text, "catalogue.json", errors).has_value());
    bool found = false;
    // rfind with position 0 can match only at the start of the line, so this is a "starts with"
    // test. An expected text may therefore stop early, as "expected one of plain, grass" does,
    // without listing the remaining values.
    for (const auto& e : errors) found = found || e.rfind(GetParam().expected, 0) == 0;
    EXPECT_TRUE(found) << GetParam().expected << "\ngot: " << (errors.empty() ? "nothing" : errors[0]);
}

INSTANTIATE_TEST_SUITE_P(EachKind, CatalogueErrors, ::testing::Values(
    BadEntry{R"({"materials": {"A": {"color": "#12"}}})", "catalogue.json: /materials/A/color: expected a colour"},
    BadEntry{R"({"materials": {"A": {"colour": "#123456"}}})", "catalogue.json: /materials/A/colour: unknown key"},
    BadEntry{R"({"textures": {}})", "catalogue.json: /textures: unknown key"},
    BadEntry{R"({"sprites": ["A"]})", "catalogue.json: /sprites: expected an object of entries by name"},
    BadEntry{R"({"audioClips": {"A": {"wave": "sine"}}})", "catalogue.json: /audioClips/A: missing \"length\""},
    BadEntry{R"({"audioClips": {"A": {"wave": "organ", "length": 1}}})", "catalogue.json: /audioClips/A: \"wave\" is one of sine, square, triangle, saw, noise"},
    BadEntry{R"({"audioClips": {"A": {"length": 1, "notes": [0, "up"]}}})", "catalogue.json: /audioClips/A: \"notes\" is a list"},
    BadEntry{R"({"audioClips": {"A": {"length": 1, "decay": -1}}})", "catalogue.json: /audioClips/A/decay: expected a number from 0 to 1000"},
    BadEntry{R"({"materials": {"A": {"surface": "marble"}}})", "catalogue.json: /materials/A/surface: expected one of plain, grass"},
    BadEntry{R"({"sprites": {"A": {"icon": "skull"}}})", "catalogue.json: /sprites/A/icon: expected one of none, lock"},
    BadEntry{R"({"sprites": {"A": {"corner": -4}}})", "catalogue.json: /sprites/A/corner: expected a number from 0 to 500"},
    BadEntry{R"({"audioClips": {"A": {"length": 1, "volume": 2}}})", "catalogue.json: /audioClips/A/volume: expected a number from 0 to 1"},
    BadEntry{R"({"animationClips": {"A": {"property": "colour", "keys": [[0, 1]]}}})", "catalogue.json: /animationClips/A: \"property\" is \"scale\" or \"alpha\""},
    BadEntry{R"({"animationClips": {"A": {"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}}})", "catalogue.json: /animationClips/A/keys/1: key times run from 0 upwards"},
    BadEntry{R"({"animationClips": {"A": {"property": "alpha", "keys": [[0, 1, 2]]}}})", "catalogue.json: /animationClips/A/keys/0: expected [time, value]"},
    BadEntry{R"({"animationClips": {"A": {"property": "alpha"}}})", "catalogue.json: /animationClips/A: expected \"keys\""},
    BadEntry{R"({"materials": {"A": {}, "A": {}}})", "catalogue.json: /materials/A: the key \"A\" appears twice"},
    BadEntry{R"({"materials": )", "catalogue.json: line 1, column 15: malformed JSON"}));

// With nothing read there is no place to name, so the line holds just the path and the reason. The
// count is asserted before errors[0] is used.
TEST(Catalogue, AnUnreadableFileIsOneError) {
    std::vector<std::string> errors;
    EXPECT_FALSE(Catalogue::load("/nonexistent/catalogue.json", errors).has_value());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "/nonexistent/catalogue.json: cannot be read");
}

} // namespace
