#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/gl/detail/gl_program.h"
#include "engine/render/gl/detail/text_cache.h"
#include "engine/render/gl/draw_list.h"
#include "engine/render/gl/primitive_meshes.h"

namespace engine::gl {

namespace {

const char* const kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 modelViewProjection;
uniform mat3 normalToWorld;
out vec3 worldNormal;
void main() {
    worldNormal = normalToWorld * normal;
    gl_Position = modelViewProjection * vec4(position, 1.0);
}
)";

const char* const kMeshFragmentShader = R"(#version 330 core
in vec3 worldNormal;
uniform vec4 color;
uniform vec3 towardsSun;
out vec4 fragColor;
void main() {
    float sun = max(dot(normalize(worldNormal), towardsSun), 0.0);
    fragColor = vec4(color.rgb * (0.45 + 0.55 * sun), color.a);
}
)";

// One unit quad, placed by `rect` (min x, min y, max x, max y in window pixels, y down).
const char* const kUiVertexShader = R"(#version 330 core
layout(location = 0) in vec2 corner;
uniform vec4 rect;
uniform vec2 windowSize;
out vec2 uv;
void main() {
    vec2 p = mix(rect.xy, rect.zw, corner);
    uv = corner;
    gl_Position = vec4(p.x / windowSize.x * 2.0 - 1.0, 1.0 - p.y / windowSize.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragmentShader = R"(#version 330 core
in vec2 uv;
uniform vec4 color;
uniform sampler2D glyphs;
uniform bool textured;
out vec4 fragColor;
void main() {
    float coverage = textured ? texture(glyphs, uv).a : 1.0;
    fragColor = vec4(color.rgb, color.a * coverage);
}
)";

// From above, a little to the left of and behind a camera looking along +z, so that fronts, tops and
// sides of boxes read as three shades.
const glm::vec3 kTowardsSun = glm::normalize(glm::vec3(-0.4f, 1.0f, -0.6f));

WrapAlign wrapAlignOf(TextAlignment alignment) {
    switch (static_cast<int>(alignment) % 3) {
    case 1: return WrapAlign::Centre;
    case 2: return WrapAlign::Right;
    default: return WrapAlign::Left;
    }
}

void setColor(GLint location, Color c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

} // namespace

struct GlRenderer::GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;

    explicit GpuMesh(const MeshData& data) : indexCount(static_cast<GLsizei>(data.indices.size())) {
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glBindVertexArray(0);
    }
    ~GpuMesh() {
        glDeleteBuffers(1, &indexBuffer);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vao);
    }
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
};

GlRenderer::GlRenderer(const Options& options)
    : meshProgram_(std::make_unique<GlProgram>()), uiProgram_(std::make_unique<GlProgram>()) {
    if (!meshProgram_->build(kMeshVertexShader, kMeshFragmentShader, error_) ||
        !uiProgram_->build(kUiVertexShader, kUiFragmentShader, error_))
        return;

    for (PrimitiveMesh mesh : {PrimitiveMesh::Cube, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder, PrimitiveMesh::Plane})
        meshes_[static_cast<size_t>(mesh)] = std::make_unique<GpuMesh>(primitiveMesh(mesh));

    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);

    texts_ = std::make_unique<TextCache>(options.fontFile);
    ready_ = true;
}

GlRenderer::~GlRenderer() {
    texts_.reset();
    for (auto& mesh : meshes_) mesh.reset();
    if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
}

void GlRenderer::setViewport(glm::ivec2 windowSize, glm::ivec2 framebufferSize) {
    windowSize_ = glm::max(windowSize, glm::ivec2(1));
    framebufferSize_ = glm::max(framebufferSize, glm::ivec2(1));
}

void GlRenderer::draw(Engine& engine) {
    if (!ready_) return;
    glViewport(0, 0, framebufferSize_.x, framebufferSize_.y);
    // Blended draws keep the framebuffer's alpha at 1, so a screenshot is opaque.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawScene(engine);
    drawUi(engine);
    texts_->endFrame();
}

void GlRenderer::drawScene(Engine& engine) {
    const float aspect = static_cast<float>(framebufferSize_.x) / static_cast<float>(framebufferSize_.y);
    const SceneView view = sceneView(engine, aspect);
    glClearColor(view.sky.r, view.sky.g, view.sky.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!view.hasCamera) return;

    // Only the outside of a solid is drawn, so a camera inside one sees through it. The view mirrors z,
    // which turns outside faces clockwise on the screen; a negative scale mirrors them back.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    meshProgram_->use();
    glUniform3fv(meshProgram_->uniform("towardsSun"), 1, glm::value_ptr(kTowardsSun));
    const GLint mvpAt = meshProgram_->uniform("modelViewProjection");
    const GLint normalAt = meshProgram_->uniform("normalToWorld");
    const GLint colorAt = meshProgram_->uniform("color");
    const glm::mat4 viewProjection = view.projection * view.view;
    auto drawAll = [&](const std::vector<MeshDraw>& draws) {
        for (const MeshDraw& draw : draws) {
            const GpuMesh& mesh = *meshes_[static_cast<size_t>(draw.mesh)];
            const glm::mat4 mvp = viewProjection * draw.model;
            const glm::mat3 normalToWorld = glm::inverseTranspose(glm::mat3(draw.model));
            glFrontFace(glm::determinant(glm::mat3(draw.model)) < 0.0f ? GL_CCW : GL_CW);
            glUniformMatrix4fv(mvpAt, 1, GL_FALSE, glm::value_ptr(mvp));
            glUniformMatrix3fv(normalAt, 1, GL_FALSE, glm::value_ptr(normalToWorld));
            setColor(colorAt, draw.color);
            glBindVertexArray(mesh.vao);
            glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        }
    };
    drawAll(view.opaque);
    // See-through surfaces do not hide what lies behind them.
    glDepthMask(GL_FALSE);
    drawAll(view.transparent);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::drawUi(Engine& engine) {
    const glm::vec2 window{windowSize_};
    // Texts are rendered at the framebuffer's density and placed on whole framebuffer pixels, so they
    // stay sharp on high-density screens.
    const float density = static_cast<float>(framebufferSize_.y) / window.y;
    uiProgram_->use();
    glUniform2f(uiProgram_->uniform("windowSize"), window.x, window.y);
    glUniform1i(uiProgram_->uniform("glyphs"), 0);
    const GLint rectAt = uiProgram_->uniform("rect");
    const GLint colorAt = uiProgram_->uniform("color");
    const GLint texturedAt = uiProgram_->uniform("textured");
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao_);
    for (const UiDraw& draw : uiDrawList(engine, window)) {
        ScreenRect rect = draw.rect;
        if (draw.kind == UiDraw::Kind::Label) {
            const int wrapWidth = static_cast<int>(std::ceil(rect.size().x * density));
            const auto* texture = texts_->texture(draw.text, static_cast<int>(std::lround(static_cast<float>(draw.pixelSize) * density)),
                                                  std::max(wrapWidth, 0), wrapAlignOf(draw.alignment));
            if (!texture) continue;
            const glm::vec2 size = glm::vec2(texture->size) / density;
            const glm::vec2 origin = glm::round(textOrigin(rect, size, draw.alignment) * density) / density;
            rect = {origin, origin + size};
            glBindTexture(GL_TEXTURE_2D, texture->id);
        }
        glUniform1i(texturedAt, draw.kind == UiDraw::Kind::Label ? 1 : 0);
        glUniform4f(rectAt, rect.min.x, rect.min.y, rect.max.x, rect.max.y);
        setColor(colorAt, draw.color);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glBindVertexArray(0);
}

RgbaImage GlRenderer::readPixels() const {
    RgbaImage image;
    image.width = framebufferSize_.x;
    image.height = framebufferSize_.y;
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<size_t>(image.height));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(image.height - 1 - y)), rowBytes,
                    image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(y)));
    for (size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) image.pixels[alpha] = 255;
    return image;
}

} // namespace engine::gl
