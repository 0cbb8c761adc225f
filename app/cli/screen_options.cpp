/*
 * Reads sizes and insets as fixed counts of whole numbers, and refuses the whole text if one
 * number is missing, malformed or out of range.
 */
#include "app/cli/screen_options.h"

#include <array>

#include "app/cli/numbers.h"

namespace app {

namespace {

// Exactly `N` whole numbers from `low` to `high`, split at `separator`.
template <size_t N>
std::optional<std::array<int, N>> wholeNumbers(std::string_view text, char separator, int low, int high) {
    std::array<int, N> values{};
    for (size_t i = 0; i < N; ++i) {
        // The last number takes all the text that is left, so a surplus separator makes parseInt
        // fail. "2400x1080" gives 2400, then 1080; "1x2x3" fails on "2x3".
        const size_t end = i + 1 < N ? text.find(separator) : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        if (!parseInt(text.substr(0, end), values[i]) || values[i] < low || values[i] > high) return std::nullopt;
        text.remove_prefix(i + 1 < N ? end + 1 : end);
    }
    return values;
}

} // namespace

std::optional<glm::ivec2> parseScreenSize(std::string_view text) {
    const auto sides = wholeNumbers<2>(text, 'x', 64, 8192);
    if (!sides) return std::nullopt;
    return glm::ivec2((*sides)[0], (*sides)[1]);
}

std::optional<engine::SafeArea> parseSafeArea(std::string_view text) {
    const auto insets = wholeNumbers<4>(text, ',', 0, 4096);
    if (!insets) return std::nullopt;
    const auto& [left, top, right, bottom] = *insets;
    return engine::SafeArea{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right), static_cast<float>(bottom)};
}

bool safeAreaFits(const engine::SafeArea& insets, glm::ivec2 size) {
    // Doubling the sum avoids a division: on a width of 2400, left and right may add up to 1200.
    return (insets.left + insets.right) * 2.0f <= static_cast<float>(size.x) && (insets.top + insets.bottom) * 2.0f <= static_cast<float>(size.y);
}

} // namespace app
