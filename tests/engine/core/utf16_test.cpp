// UTF-16 counting, cutting and conversion of UTF-8 texts, malformed input included.
#include <gtest/gtest.h>

#include "engine/core/utf16.h"

using namespace engine;

namespace {

TEST(Utf16, LengthCountsCodeUnits) {
    struct Case {
        std::string text;
        std::size_t units;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"任务完成!!!", 7},
        {"😀", 2},
        {"a😀b", 4},
        {"\xff", 1},           // a byte that starts nothing: one replacement character
        {"\xe4\xbb", 2},       // a cut-off sequence: each byte on its own
        {"\xc0\xaf", 2},       // an overlong form
        {"\xed\xa0\x80", 3},   // an encoded surrogate
        {"\xf4\x90\x80\x80", 4}, // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(utf16Length(c.text), c.units) << c.text;
}

TEST(Utf16, ACutTakesOnlyWholeCharacters) {
    struct Case {
        std::string text;
        std::size_t units;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"abc", 2, 2},
        {"abc", 9, 3},
        {"任务", 1, 3},
        {"😀x", 1, 0}, // half a surrogate pair is not taken
        {"😀x", 2, 4},
        {"a😀", 2, 1},
        {"\xff\xfe", 1, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8BytesWithinUtf16Units(c.text, c.units), c.bytes) << c.text << " " << c.units;
}

TEST(Utf16, ConversionRoundTripsAndReplacesWhatIsMalformed) {
    for (const std::string text : {"", "StartGame", "ClickSelectLevel3", "任务完成!!!", "JavaObject异常", "a😀b"})
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
    EXPECT_EQ(utf8ToUtf16("😀"), std::u16string(u"\xD83D\xDE00"));
    EXPECT_EQ(utf8ToUtf16("a\xff"), std::u16string(u"a\xFFFD"));
    EXPECT_EQ(utf16ToUtf8(std::u16string(u"a\xD83D")), "a\xEF\xBF\xBD");       // a lone high surrogate at the end
    EXPECT_EQ(utf16ToUtf8(std::u16string(u"\xDE00x")), "\xEF\xBF\xBDx");       // a lone low surrogate
    EXPECT_EQ(utf16ToUtf8(std::u16string(u"\xD83D\xD83D\xDE00")), "\xEF\xBF\xBD😀"); // two highs, then a pair
}

} // namespace
