#pragma once
// The UI as one batch: each entry of the UI draw list (draw_list.h) becomes one instance of a unit quad
// carrying all it needs (its rectangle, colours, skin, and for a text where its image lies in the text
// atlas and its outline), so the whole UI is a single instanced draw, back to front. Worked out without
// GL, so tests can read it; the GL pass uploads the list as it stands.

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/gl/draw_list.h"

namespace engine::gl {

// One quad of the batch, as the UI shader reads it (ten vec4 attributes per instance).
struct UiQuad {
    enum Mode { Plain = 0, Text = 1, Skinned = 2 };
    glm::vec4 rect{0.0f};   // what the quad covers, window pixels: min x, min y, max x, max y
    glm::vec4 color{0.0f};
    glm::vec4 shape{0.0f};  // skinned: the rounded rectangle; text: where the text's own image lies
    glm::vec4 uv{0.0f};     // text: the image in the atlas, min u, min v, max u, max v
    glm::vec4 borderColor{0.0f};
    glm::vec4 iconColor{0.0f};
    glm::vec4 iconBox{0.0f}; // centre x, centre y, half the size (pixels), corner radius
    glm::vec4 skin{0.0f};    // border width, shadow size, icon number, pressed (0 or 1)
    glm::vec4 outline{0.0f}; // text: the outline's colour (alpha 0: none)
    glm::vec4 mode{0.0f};    // x: the Mode, y: text: the outline's width in window pixels
};

// A text's image as the atlas holds it: its size in window pixels and where it lies in the atlas.
struct TextImage {
    glm::vec2 size{0.0f};
    glm::vec4 uv{0.0f};
};

// The instances for `draws`, in their order. `textImage` finds a label's image (nullopt: it cannot be
// drawn, and is left out); `density` is framebuffer pixels per window pixel, so that a text lands on
// whole framebuffer pixels and stays sharp.
using TextImageFinder = std::function<std::optional<TextImage>(const UiDraw&)>;
void uiQuads(const std::vector<UiDraw>& draws, float density, const TextImageFinder& textImage, std::vector<UiQuad>& quads);

// The outline's width for a text of `pixelSize` window pixels.
float outlineWidth(int pixelSize);

} // namespace engine::gl
