/*
 * Compiles and links a vertex and a fragment shader into one GL program, and makes a quad whose
 * corners run from 0 to 1. A program asked for by name has both sources fitted to the current
 * context's dialect before they are compiled and linked. The first step that fails ends the build
 * and leaves GL's log in the caller's error string. A GL context must be current throughout.
 */
#include "engine/render/gl/detail/gl_program.h"

#include <vector>

#include "engine/render/gl/shaders.h"

namespace engine::gl {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero. Without a log it is 0, and the one byte kept here
    // still reads as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data()) : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(kind == GL_VERTEX_SHADER ? "the vertex" : "the fragment") + " shader does not compile: " + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return false;
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // While attached, the shaders are only marked for deletion; GL frees them with the program,
    // whether or not it links.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "the shaders do not link: " + infoLog(id_, true);
        return false;
    }
    return true;
}

Dialect currentDialect() { return epoxy_is_desktop_gl() ? Dialect::Desktop330 : Dialect::Es300; }

bool GlProgram::buildNamed(const char* name, std::string& error) {
    const ShaderProgramSource& source = shaderProgram(name);
    const Dialect dialect = currentDialect();
    // The strings behind both pointers last until this full expression ends, so they hold
    // throughout the build.
    return build(sourceFor(dialect, Stage::Vertex, source.vertex).c_str(), sourceFor(dialect, Stage::Fragment, source.fragment).c_str(), error);
}

UnitQuad createUnitQuad() {
    // Ordered for a triangle strip: (0,0), (1,0), (0,1), (1,1).
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    UnitQuad quad;
    glGenVertexArrays(1, &quad.vao);
    glBindVertexArray(quad.vao);
    glGenBuffers(1, &quad.corners);
    glBindBuffer(GL_ARRAY_BUFFER, quad.corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    return quad;
}

} // namespace engine::gl
