#pragma once
// How deep JSON text nests, found by a scan of its brackets before a parser builds anything. A value
// nested tens of thousands deep parses without trouble but overflows the stack of the code that later
// copies, prints or compares it, so every JSON read from outside input (scenes, prefabs, settings,
// scripts, recordings) is held to one depth.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Lists and objects may nest this deep in any JSON the game reads.
inline constexpr int kMaxJsonDepth = 256;

// A place in a text, counted from 1.
struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;
};

// Where the text opens the first list or object deeper than `maxDepth`, or nothing when it stays
// within. Brackets inside strings do not count; text that is not JSON is left to the parser.
std::optional<TextPlace> firstTooDeep(std::string_view text, int maxDepth = kMaxJsonDepth);

// "line L, column C: nested deeper than 256 levels", or "" when the text stays within the depth.
std::string nestingProblem(std::string_view text, int maxDepth = kMaxJsonDepth);

} // namespace engine
