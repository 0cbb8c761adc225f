#pragma once
// Text: a UTF-8 string drawn in the object's rectangle (Chinese included; the window front end's font
// has the CJK glyphs). Game code sets `text` directly; drawing it belongs to the front end.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"

namespace engine {

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text final : public Behaviour {
public:
    std::string text;
    int fontSize = 24; // canvas units
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Labels let presses through to what lies below them (their button, mostly); a text that should
    // stop a finger says so.
    bool catchesPointers = false;
};

} // namespace engine
