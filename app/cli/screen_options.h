#pragma once
// The screen options of `bootcamp play` read from the command line: `--size WxH` (a phone's 2400x1080,
// a tablet's 2048x1536) and `--safe-area L,T,R,B` (the insets a phone's notch and corners leave).

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ui/screen.h"

namespace app {

// Sides from 64 to 8192 pixels.
std::optional<glm::ivec2> parseScreenSize(std::string_view text);
// Four whole pixel counts from 0 to 4096, left, top, right and bottom.
std::optional<engine::SafeArea> parseSafeArea(std::string_view text);
// Whether the insets leave at least half of each side of the screen.
bool safeAreaFits(const engine::SafeArea& insets, glm::ivec2 size);

} // namespace app
