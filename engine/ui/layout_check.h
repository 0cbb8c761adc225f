#pragma once
// Layout checks: whether the shown UI fits a phone's screen. Every control, label and dialog lies
// inside the safe area (clear of a notch and rounded corners); no two controls a finger can reach
// overlap, nor does a label lie over a control it is no part of; and each reachable control is at
// least as large as a fingertip. They read the UI's own rectangles (layout.h), the ones drawing and
// hit testing use, so what they pass is what a player sees and presses.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/screen.h"

namespace engine {

// One line per problem, naming the objects and their rectangles; empty when the UI fits. Controls
// smaller than `smallestControl` pixels on their shorter side are problems (0 checks no size).
std::vector<std::string> layoutProblems(Engine& engine, const UiScreen& screen, float smallestControl = 0.0f);

} // namespace engine
