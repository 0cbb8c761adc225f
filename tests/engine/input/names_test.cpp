// Key and axis names as input scripts and recordings write them.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/axis.h"
#include "engine/input/key.h"

using namespace engine;

namespace {

struct NameCase {
    std::string text;
    std::optional<Key> key;
};

TEST(KeyNames, ParsesCanonicalAndShortNamesInAnyCase) {
    const NameCase cases[] = {
        {"Escape", Key::Escape},    {"esc", Key::Escape},     {"Alpha0", Key::Alpha0}, {"0", Key::Alpha0},
        {"Alpha5", Key::Alpha5},    {"9", Key::Alpha9},       {"q", Key::Q},           {"E", Key::E},
        {"Space", Key::Space},      {"SPACE", Key::Space},    {"UpArrow", Key::UpArrow}, {"Up", Key::UpArrow},
        {"down", Key::DownArrow},   {"LeftArrow", Key::LeftArrow}, {"Right", Key::RightArrow},
        {"W", Key::W},              {"a", Key::A},            {"S", Key::S},           {"d", Key::D},
        {"BackQuote", Key::BackQuote}, {"`", Key::BackQuote},
        {"", std::nullopt},         {"Enter", std::nullopt},  {"Alpha10", std::nullopt}, {"10", std::nullopt},
        {"LeftShift", Key::LeftShift}, {"shift", Key::LeftShift}, {"c", Key::C}, {"F", Key::F},
        {"R", Key::R},              {"tab", Key::Tab},
        {"Escape ", std::nullopt},  {"Arrow", std::nullopt},  {"G", std::nullopt}, {"RightShift", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(keyFromName(c.text), c.key) << '"' << c.text << '"';
}

TEST(KeyNames, EveryKeyNameReadsBackAsItsKey) {
    for (int i = 0; i <= static_cast<int>(Key::BackQuote); ++i) {
        const Key key = static_cast<Key>(i);
        ASSERT_FALSE(keyName(key).empty()) << i;
        EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
    }
}

TEST(KeyNames, ARecordedNumberIsAKeyOnlyWhenTheListHasIt) {
    for (const std::string_view name : keyNames()) {
        const Key key = *keyFromName(name);
        EXPECT_EQ(keyFromIndex(static_cast<long long>(key)), key) << name;
    }
    for (const long long bad : {-1LL, static_cast<long long>(keyNames().size()), 100000000LL, -2147483649LL})
        EXPECT_FALSE(keyFromIndex(bad)) << bad;
}

TEST(AxisNames, OnlyTheExactNames) {
    EXPECT_EQ(axisFromName("Horizontal"), Axis::Horizontal);
    EXPECT_EQ(axisFromName("Vertical"), Axis::Vertical);
    EXPECT_EQ(axisFromName("vertical"), std::nullopt);
    EXPECT_EQ(axisFromName("Mouse X"), std::nullopt);
    EXPECT_EQ(axisName(Axis::Vertical), "Vertical");
}

} // namespace
