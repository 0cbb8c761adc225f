#pragma once
// UiPass: draws the UI's batch (ui_batch.h) over the frame as one instanced draw of a unit quad, the
// texts from the text cache's atlas.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/gl/detail/gl_program.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/ui_batch.h"

namespace engine::gl {

class TextCache;

class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Builds its program and buffers; false with the reason in `error`.
    bool build(std::string& error);
    // Draws `draws` into the bound framebuffer, `window` UI pixels over `density` framebuffer pixels each.
    void draw(const std::vector<UiDraw>& draws, glm::vec2 window, float density, TextCache& texts, FrameStats& stats);

private:
    GlProgram program_;
    GLuint vao_ = 0, corners_ = 0, instances_ = 0;
    GLsizeiptr capacity_ = 0; // bytes of the instance buffer
    std::vector<UiQuad> quads_;
};

} // namespace engine::gl
