/*
 * Scans JSON text once, byte by byte, tracking bracket depth and whether it is inside a string,
 * then words the first place past the limit as a message.
 */
#include "engine/core/json_depth.h"

#include <fmt/format.h>

namespace engine {

std::optional<TextPlace> firstTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    TextPlace place;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return place;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
        if (c == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            // Columns count bytes, so a two-byte UTF-8 character advances by two.
            ++place.column;
        }
    }
    return std::nullopt;
}

std::string nestingProblem(std::string_view text, int maxDepth) {
    const std::optional<TextPlace> at = firstTooDeep(text, maxDepth);
    return at ? fmt::format("line {}, column {}: nested deeper than {} levels", at->line, at->column, maxDepth) : "";
}

} // namespace engine
