#include "engine/render/gl/sign_text.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/sign.h"

namespace engine::gl {

namespace {

// Boards are rendered at one of a few font sizes, so a sign walked towards renders its text anew only
// a couple of times, and a far one stays cheap.
int pixelSizeFor(float boardPixelsHigh) {
    for (int size : {24, 48, 96})
        if (boardPixelsHigh <= static_cast<float>(size) * 1.5f) return size;
    return 128;
}

} // namespace

std::vector<SignBoard> signBoards(Engine& engine, const SceneView& view, int viewportHeight) {
    std::vector<SignBoard> boards;
    if (!view.hasCamera) return boards;
    const glm::mat4 viewProjection = view.projection * view.view;
    for (const Sign* sign : Sign::shown(engine).items()) {
        if (sign->text.empty()) continue;
        const glm::mat4& model = sign->transform().localToWorld();
        const glm::vec2 size{glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1]))};
        const glm::vec3 centre(model[3]);
        if (!sphereInView(viewProjection, centre, glm::length(size) * 0.5f)) continue;
        // How many pixels high the board looks from here: projection[1][1] is 1 / tan(half the field of view).
        const float distance = std::max(glm::length(centre - view.cameraPosition), 0.1f);
        const float pixelsHigh = size.y * view.projection[1][1] * static_cast<float>(viewportHeight) * 0.5f / distance;
        boards.push_back({.text = sign->text, .color = sign->color, .boardToWorld = model, .size = size, .pixelSize = pixelSizeFor(pixelsHigh)});
    }
    return boards;
}

glm::vec2 signRoom(glm::vec2 boardSize) {
    return glm::max(boardSize - glm::vec2(2.0f * kSignMargin * std::min(boardSize.x, boardSize.y)), glm::vec2(0.0f));
}

int signRows(glm::vec2 oneRow, glm::vec2 room, int maxRows) {
    if (oneRow.x <= 0.0f || oneRow.y <= 0.0f) return 1;
    int best = 1;
    float bestScale = 0.0f;
    for (int rows = 1; rows <= std::max(maxRows, 1); ++rows) {
        const float scale = std::min(room.x / (oneRow.x / static_cast<float>(rows)), room.y / (oneRow.y * static_cast<float>(rows)));
        // A row more must win clearly: broken lines read worse than one a little smaller.
        if (scale > bestScale * 1.15f) {
            best = rows;
            bestScale = scale;
        }
    }
    return best;
}

glm::mat4 signTextPlacement(const SignBoard& board, glm::vec2 textSize, SignFace face) {
    const glm::vec2 size = glm::max(board.size, glm::vec2(1e-4f));
    const glm::vec2 room = signRoom(size);
    const glm::vec2 text = glm::max(textSize, glm::vec2(1.0f));
    const float metresPerPixel = std::max(std::min(room.x / text.x, room.y / text.y), 0.0f);
    // Half the text's extent in the board's unit box.
    const glm::vec2 half = text * metresPerPixel / size * 0.5f;
    const float thickness = std::max(glm::length(glm::vec3(board.boardToWorld[2])), 1e-4f);
    const float across = face == SignFace::Front ? 1.0f : -1.0f;
    const float standOff = (0.5f + 0.01f / thickness) * -across;
    glm::mat4 quad(0.0f);
    quad[0] = {across * 2.0f * half.x, 0.0f, 0.0f, 0.0f};
    quad[1] = {0.0f, -2.0f * half.y, 0.0f, 0.0f};
    quad[3] = {-across * half.x, half.y, standOff, 1.0f};
    return board.boardToWorld * quad;
}

} // namespace engine::gl
