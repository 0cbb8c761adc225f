#pragma once
// SignPass: writes the signs' lines (sign_text.h) onto their boards in the 3D world, after the scene's
// meshes and against their depth, so a wall in front of a sign hides its text too.

#include <string>

#include <glm/vec2.hpp>

#include "engine/render/gl/detail/gl_program.h"
#include "engine/render/gl/draw_list.h"
#include "engine/render/gl/gl_renderer.h"

namespace engine::gl {

class TextCache;

class SignPass {
public:
    // Builds its program; false with the reason in `error`.
    bool build(std::string& error);
    // Draws into the bound framebuffer, whose depth holds the scene just drawn; `quadVao` is a unit quad.
    void draw(Engine& engine, const SceneView& view, glm::ivec2 viewport, TextCache& texts, unsigned quadVao, FrameStats& stats);

private:
    GlProgram program_;
};

} // namespace engine::gl
