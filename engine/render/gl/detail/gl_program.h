#pragma once
// GlProgram: one linked GLSL program of a vertex and a fragment shader, for the renderer's passes.

#include <string>

#include <epoxy/gl.h>

namespace engine::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's message in `error`.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

} // namespace engine::gl
