#pragma once
// Sign texts: where the window front end writes each shown sign's line (engine/render/sign.h) on its
// board, worked out without GL so that tests can read it. A line is broken into as many rows as make it
// largest on its board, and each row of text pixels maps onto the board's face in world metres.

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/render/gl/draw_list.h"

namespace engine::gl {

// A sign the camera sees: its line, and the board as the unit box that its world transform scales.
struct SignBoard {
    std::string text;
    Color color;
    glm::mat4 boardToWorld{1.0f};
    glm::vec2 size{0.0f};  // the board's width and height in metres
    int pixelSize = 0;     // the font size its text is rendered at, from how large the board looks
};

// The face a line is written on. Front looks towards the board's local -z, read by someone looking
// along +z (the way the scenes face forward); Back is the other side, read from behind.
enum class SignFace { Front, Back };

// The shown signs with a line, in view of `view`, for a viewport `viewportHeight` pixels high.
std::vector<SignBoard> signBoards(Engine& engine, const SceneView& view, int viewportHeight);

// The room for text on a board of `boardSize` metres: a margin all round of a share of its smaller side.
inline constexpr float kSignMargin = 0.08f;
glm::vec2 signRoom(glm::vec2 boardSize);

// How many rows (1 to `maxRows`) a line of `oneRow` pixels (its width and row height on a single row)
// should be broken into to be largest inside `room` metres.
int signRows(glm::vec2 oneRow, glm::vec2 room, int maxRows = 3);

// The matrix taking a corner of the text's unit quad (0..1 across, 0..1 down, the texture's rows top
// first) to world space on `face` of the board: centred, as large as fits inside the margin, keeping
// the text's proportions, standing a centimetre off the face.
glm::mat4 signTextPlacement(const SignBoard& board, glm::vec2 textSize, SignFace face);

} // namespace engine::gl
