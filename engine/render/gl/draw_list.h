#pragma once
// Draw lists: what the GL renderer will draw this frame, worked out from the scene without touching
// GL, so that tests can read it. The scene view holds the main camera's matrices, the sky colour and
// one entry per shown mesh; the UI list holds the coloured quads and the texts of the shown UI, back to
// front, in window pixels (origin top left, y down). Turning these into GL calls is gl_renderer.h's job.

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::gl {

struct MeshDraw {
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    glm::mat4 model{1.0f};
    Color color;
};

struct SceneView {
    Color sky;               // the clear colour
    bool hasCamera = false;  // without a main camera only the sky and the UI are drawn
    glm::mat4 view{1.0f};    // world to GL eye space (looking down -z)
    glm::mat4 projection{1.0f};
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent; // material alpha below 1, drawn after the opaque ones
};

// The colour behind everything when a scene names no sky.
inline constexpr Color kNoSkyColor{0.12f, 0.13f, 0.12f, 1.0f};
// A renderer without a material draws in this grey.
inline constexpr Color kNoMaterialColor{0.8f, 0.8f, 0.8f, 1.0f};

// The scene as the main camera sees it, for a viewport of `aspect` (width / height).
SceneView sceneView(Engine& engine, float aspect);

struct UiDraw {
    enum class Kind { Quad, Label };
    Kind kind = Kind::Quad;
    ScreenRect rect;
    Color color; // the image's or text's colour, the sprite's and the animated alpha multiplied in
    // Labels only:
    std::string text;
    int pixelSize = 0; // the font size in window pixels
    TextAlignment alignment = TextAlignment::UpperLeft;
};

// The shown UI back to front for a window of `windowSize` pixels: each object's image, then its text.
// Fully transparent ones and empty texts are left out.
std::vector<UiDraw> uiDrawList(Engine& engine, glm::vec2 windowSize);

// Where the top-left corner of a block of text of `textSize` pixels goes in `rect` for `alignment`.
// A block larger than the rectangle overflows it evenly on centred sides.
glm::vec2 textOrigin(const ScreenRect& rect, glm::vec2 textSize, TextAlignment alignment);

} // namespace engine::gl
