#pragma once
// Text: a UTF-8 string drawn in the object's rectangle (Chinese included; the window front end's font
// has the CJK glyphs). Game code sets `text` directly; drawing it belongs to the front end.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/io/type_registry.h"

namespace engine {

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "Text";
    // Its fields as scene files name them.
    static void describe(engine::io::TypeBuilder<Text>& type) {
        SCENE_FIELDS(type, text);
        SCENE_RANGED(type, fontSize, 0, 1000);
        SCENE_FIELDS(type, color);
        type.field("alignment", &Text::alignment,
                   {{"UpperLeft", TextAlignment::UpperLeft},
                    {"UpperCenter", TextAlignment::UpperCenter},
                    {"UpperRight", TextAlignment::UpperRight},
                    {"MiddleLeft", TextAlignment::MiddleLeft},
                    {"MiddleCenter", TextAlignment::MiddleCenter},
                    {"MiddleRight", TextAlignment::MiddleRight},
                    {"LowerLeft", TextAlignment::LowerLeft},
                    {"LowerCenter", TextAlignment::LowerCenter},
                    {"LowerRight", TextAlignment::LowerRight}});
        SCENE_FIELDS(type, catchesPointers);
    }

    std::string text;
    int fontSize = 24; // canvas units
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Labels let presses through to what lies below them (their button, mostly); a text that should
    // stop a finger says so.
    bool catchesPointers = false;
};

} // namespace engine
