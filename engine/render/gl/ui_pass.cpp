/*
 * Draws the UI list as one instanced call over a unit quad. draw() has uiQuads turn the entries
 * into instances, with the text cache supplying the image of each label, then uploads them and
 * draws them with the atlas bound. build() must have succeeded first, as it makes the program, the
 * vertex array and the instance buffer that draw() uses.
 */
#include "engine/render/gl/detail/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <epoxy/gl.h>

#include "engine/render/gl/detail/text_cache.h"

namespace engine::gl {

namespace {

WrapAlign wrapAlignOf(TextAlignment alignment) {
    // The remainder is the column of the alignment: 4 gives 1, the centre, and 8 gives 2, the
    // right.
    switch (static_cast<int>(alignment) % 3) {
    case 1: return WrapAlign::Centre;
    case 2: return WrapAlign::Right;
    default: return WrapAlign::Left;
    }
}

// A text that made the atlas start afresh moved the ones found before it: the batch is made once more.
constexpr int kBatchTries = 2;

} // namespace

UiPass::~UiPass() {
    if (instances_) glDeleteBuffers(1, &instances_);
    if (corners_) glDeleteBuffers(1, &corners_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiPass::build(std::string& error) {
    if (!program_.buildNamed("ui", error)) return false;
    // Nothing here binds the vertex array, so the attributes below go into the one createUnitQuad
    // leaves bound.
    const UnitQuad quad = createUnitQuad();
    vao_ = quad.vao;
    corners_ = quad.corners;
    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // UiQuad's ten vec4s, at locations 1 to 10, one set per instance.
    for (GLuint column = 0; column < sizeof(UiQuad) / sizeof(glm::vec4); ++column) {
        glEnableVertexAttribArray(1 + column);
        // Column 3, the uv, is read at location 4 from byte 48 of the 160 in a UiQuad.
        glVertexAttribPointer(1 + column, 4, GL_FLOAT, GL_FALSE, sizeof(UiQuad), reinterpret_cast<void*>(column * sizeof(glm::vec4)));
        glVertexAttribDivisor(1 + column, 1);
    }
    glBindVertexArray(0);
    return true;
}

void UiPass::draw(const std::vector<UiDraw>& draws, glm::vec2 window, float density, TextCache& texts, FrameStats& stats) {
    // Texts are rendered at the framebuffer's density and placed on whole framebuffer pixels, so they
    // stay sharp on high-density screens.
    auto textImage = [&](const UiDraw& draw) -> std::optional<TextImage> {
        // Rounded up so that the wrap width is not narrower than the rectangle: 100.3 window
        // pixels at density 1.5 give 151.
        const int wrapWidth = static_cast<int>(std::ceil(draw.rect.size().x * density));
        const auto* image = texts.image(draw.text, static_cast<int>(std::lround(static_cast<float>(draw.pixelSize) * density)), std::max(wrapWidth, 0),
                                        wrapAlignOf(draw.alignment));
        if (!image) return std::nullopt;
        return TextImage{glm::vec2(image->size) / density, texts.uvOf(*image)};
    };
    for (int attempt = 0; attempt < kBatchTries; ++attempt) {
        const auto generation = texts.generation();
        uiQuads(draws, density, textImage, quads_);
        // An unchanged generation means that the uvs in the batch still hold. The second try
        // cannot start the atlas afresh again, as the cache does so once a frame.
        if (texts.generation() == generation) break;
    }
    if (quads_.empty()) return;

    const auto bytes = static_cast<GLsizeiptr>(quads_.size() * sizeof(UiQuad));
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    if (bytes > capacity_) {
        // At least doubling keeps reallocations rare: with room for 10 quads, an eleventh makes
        // room for 20.
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, quads_.data());
    program_.use();
    glUniform2f(program_.uniform("windowSize"), window.x, window.y);
    glUniform1i(program_.uniform("glyphs"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Asked for after the batch is built, since rendering its first text may create the texture.
    glBindTexture(GL_TEXTURE_2D, texts.atlas());
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(quads_.size()));
    ++stats.drawCalls;
    glBindVertexArray(0);
}

} // namespace engine::gl
