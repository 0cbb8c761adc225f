// The nesting scan that keeps runaway JSON away from the parser: brackets in strings (escaped quotes
// included) do not count, and the place named is the bracket one level too deep.
#include <gtest/gtest.h>

#include "engine/core/json_depth.h"

namespace {

TEST(JsonDepth, FindsTheFirstBracketOneLevelTooDeep) {
    struct Case {
        std::string text;
        int maxDepth;
        std::optional<engine::TextPlace> at;
    };
    const Case cases[] = {
        {"[[1]]", 2, std::nullopt},
        {"[[[1]]]", 2, engine::TextPlace{1, 3}},
        {"{\"a\": [1], \"b\": [[2]]}", 2, engine::TextPlace{1, 18}},
        {"{\"a\": {\"b\": [3]}}", 2, engine::TextPlace{1, 13}},
        {"[\"[[[[\"]", 1, std::nullopt},
        {"[\"\\\"[[[\"]", 1, std::nullopt},
        {"[\"\\\\\", [[1]]]", 2, engine::TextPlace{1, 9}},
        {"[\n  [\n    [1]\n  ]\n]", 2, engine::TextPlace{3, 5}},
        {"]]]][[", 1, engine::TextPlace{1, 6}},
        {"not json at all", 0, std::nullopt},
        {std::string(257, '['), engine::kMaxJsonDepth, engine::TextPlace{1, 257}},
        {std::string(256, '[') + std::string(256, ']'), engine::kMaxJsonDepth, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const auto found = engine::firstTooDeep(c.text, c.maxDepth);
        ASSERT_EQ(found.has_value(), c.at.has_value());
        if (!found) continue;
        EXPECT_EQ(found->line, c.at->line);
        EXPECT_EQ(found->column, c.at->column);
    }
    EXPECT_EQ(engine::nestingProblem("[[[", 2), "line 1, column 3: nested deeper than 2 levels");
    EXPECT_EQ(engine::nestingProblem("[[]]", 2), "");
}

} // namespace
