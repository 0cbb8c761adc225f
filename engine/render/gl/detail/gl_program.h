#pragma once
// GlProgram: one linked GLSL program of a vertex and a fragment shader, for the renderer's passes.

#include <string>

#include <epoxy/gl.h>

#include "engine/render/gl/shaders.h"

namespace engine::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's message in `error`.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    // The same for one of the renderer's programs (shaders.h), in the dialect of the current context.
    bool buildNamed(const char* name, std::string& error);
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    // Points the program's uniform block of that name at a binding point.
    void bindUniformBlock(const char* name, GLuint binding) const {
        const GLuint index = glGetUniformBlockIndex(id_, name);
        if (index != GL_INVALID_INDEX) glUniformBlockBinding(id_, index, binding);
    }

private:
    GLuint id_ = 0;
};

// Desktop GLSL 3.30 on a desktop context, GLSL ES 3.00 on an ES one.
Dialect currentDialect();

// A unit quad (corners 0..1) at attribute 0 of a new vertex array, which is left bound so that a
// caller can add its own attributes; the caller deletes both.
struct UnitQuad {
    GLuint vao = 0, corners = 0;
};
UnitQuad createUnitQuad();

} // namespace engine::gl
