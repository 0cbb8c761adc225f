/*
 * Draws the text of the signs in view onto both faces of their boards. The program has to be built
 * once before the first draw. Each draw then gathers the boards, has the text cache turn their
 * strings into atlas images, picks a row count and places one quad per face.
 */
#include "engine/render/gl/detail/sign_pass.h"

#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/detail/text_cache.h"
#include "engine/render/gl/sign_text.h"

namespace engine::gl {

bool SignPass::build(std::string& error) { return program_.buildNamed("sign", error); }

void SignPass::draw(Engine& engine, const SceneView& view, glm::ivec2 viewport, TextCache& texts, unsigned quadVao, FrameStats& stats) {
    const std::vector<SignBoard> boards = signBoards(engine, view, viewport.y);
    // Returning here leaves the GL state untouched.
    if (boards.empty()) return;
    const glm::mat4 viewProjection = view.projection * view.view;
    glViewport(0, 0, viewport.x, viewport.y);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Text is tested against the depth already drawn but writes none of its own.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    program_.use();
    glUniform1i(program_.uniform("glyphs"), 0);
    const GLint placementAt = program_.uniform("placement"), colorAt = program_.uniform("color"), uvAt = program_.uniform("uvRect");
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao);
    for (const SignBoard& board : boards) {
        const auto* oneRow = texts.image(board.text, board.pixelSize, 0, WrapAlign::Centre);
        if (!oneRow) continue;
        // A 400x50 line in a 200x100 room scales by 0.5 on one row and 1.0 on two, so it takes two
        // rows and wraps at 230 pixels.
        const int rows = signRows(glm::vec2(oneRow->size), signRoom(board.size));
        // Wrapping breaks at spaces, so each row gets a little more than its share of the line.
        const int wrapWidth = rows > 1 ? static_cast<int>(std::ceil(static_cast<float>(oneRow->size.x) / static_cast<float>(rows) * 1.15f)) : 0;
        const auto* texture = rows > 1 ? texts.image(board.text, board.pixelSize, wrapWidth, WrapAlign::Centre) : oneRow;
        if (!texture) continue;
        glBindTexture(GL_TEXTURE_2D, texts.atlas());
        const glm::vec4 uv = texts.uvOf(*texture);
        glUniform4f(uvAt, uv.x, uv.y, uv.z, uv.w);
        glUniform4f(colorAt, board.color.r, board.color.g, board.color.b, board.color.a);
        for (SignFace face : {SignFace::Front, SignFace::Back}) {
            // Uses the size of the wrapped image, not the single row, so the scale fits what is
            // drawn.
            const glm::mat4 placement = viewProjection * signTextPlacement(board, glm::vec2(texture->size), face);
            glUniformMatrix4fv(placementAt, 1, GL_FALSE, glm::value_ptr(placement));
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            ++stats.drawCalls;
        }
    }
    glBindVertexArray(0);
    // With the mask left off, a later depth clear would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

} // namespace engine::gl
