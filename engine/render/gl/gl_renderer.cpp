#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/render/gl/detail/gl_program.h"
#include "engine/render/gl/detail/scene_pass.h"
#include "engine/render/gl/detail/sign_pass.h"
#include "engine/render/gl/detail/text_cache.h"
#include "engine/render/gl/draw_list.h"
#include "engine/ui/ui.h"

namespace engine::gl {

namespace {

WrapAlign wrapAlignOf(TextAlignment alignment) {
    switch (static_cast<int>(alignment) % 3) {
    case 1: return WrapAlign::Centre;
    case 2: return WrapAlign::Right;
    default: return WrapAlign::Left;
    }
}

void setColor(GLint location, Color c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

} // namespace

GlRenderer::GlRenderer(const Options& options)
    : scene_(std::make_unique<ScenePass>()), signs_(std::make_unique<SignPass>()), uiProgram_(std::make_unique<GlProgram>()) {
    if (const auto* version = glGetString(GL_VERSION)) contextVersion_ = reinterpret_cast<const char*>(version);
    if (!scene_->build(error_) || !signs_->build(error_) || !uiProgram_->buildNamed("ui", error_)) return;

    const UnitQuad quad = createUnitQuad();
    quadVao_ = quad.vao;
    quadVbo_ = quad.corners;
    glBindVertexArray(0);

    texts_ = std::make_unique<TextCache>(options.fontFile);
    ready_ = true;
}

GlRenderer::~GlRenderer() {
    texts_.reset();
    signs_.reset();
    scene_.reset();
    releaseSceneTarget();
    if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
}

void GlRenderer::setViewport(glm::ivec2 windowSize, glm::ivec2 framebufferSize) {
    windowSize_ = glm::max(windowSize, glm::ivec2(1));
    framebufferSize_ = glm::max(framebufferSize, glm::ivec2(1));
}

void GlRenderer::draw(Engine& engine) {
    if (!ready_) return;
    stats_ = {};
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawScene(engine);
    glViewport(0, 0, framebufferSize_.x, framebufferSize_.y);
    drawUi(engine);
    texts_->endFrame();
}

void GlRenderer::setShadowMapSize(int texels) { scene_->setShadowMapSize(texels); }

void GlRenderer::setResolutionScale(float scale) { resolutionScale_ = std::clamp(scale, 0.5f, 1.0f); }

void GlRenderer::releaseSceneTarget() {
    if (sceneFramebuffer_) glDeleteFramebuffers(1, &sceneFramebuffer_);
    if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    sceneFramebuffer_ = sceneColor_ = sceneDepth_ = 0;
    sceneTargetSize_ = {0, 0};
}

void GlRenderer::drawScene(Engine& engine) {
    const float aspect = static_cast<float>(framebufferSize_.x) / static_cast<float>(framebufferSize_.y);
    if (!lastView_) lastView_ = std::make_unique<SceneView>();
    *lastView_ = sceneView(engine, aspect, std::move(*lastView_));
    const SceneView& view = *lastView_;
    const float seconds = static_cast<float>(engine.time().unscaledTime());
    const glm::ivec2 size = glm::max(glm::ivec2(glm::vec2(framebufferSize_) * resolutionScale_), glm::ivec2(1));
    if (size == framebufferSize_) {
        releaseSceneTarget();
        scene_->draw(view, framebufferSize_, seconds, stats_);
        signs_->draw(engine, view, framebufferSize_, *texts_, quadVao_, stats_);
    } else {
        // Fewer pixels for the world, scaled up to the window: the phone's fill rate is the limit.
        if (size != sceneTargetSize_) {
            releaseSceneTarget();
            sceneTargetSize_ = size;
            glGenRenderbuffers(1, &sceneColor_);
            glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
            glGenRenderbuffers(1, &sceneDepth_);
            glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
            glGenFramebuffers(1, &sceneFramebuffer_);
            glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
        scene_->draw(view, size, seconds, stats_);
        signs_->draw(engine, view, size, *texts_, quadVao_, stats_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, framebufferSize_.x, framebufferSize_.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ++stats_.drawCalls;
    }
    // Blended draws keep the framebuffer's alpha at 1, so a screenshot is opaque.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::drawUi(Engine& engine) {
    const glm::vec2 window{windowSize_};
    // Texts are rendered at the framebuffer's density and placed on whole framebuffer pixels, so they
    // stay sharp on high-density screens.
    const float density = static_cast<float>(framebufferSize_.y) / window.y;
    const GlProgram& ui = *uiProgram_;
    ui.use();
    glUniform2f(ui.uniform("windowSize"), window.x, window.y);
    glUniform1i(ui.uniform("glyphs"), 0);
    const GLint rectAt = ui.uniform("rect"), colorAt = ui.uniform("color"), modeAt = ui.uniform("mode");
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao_);
    auto quad = [&](const ScreenRect& rect, Color color, int mode) {
        glUniform1i(modeAt, mode);
        glUniform4f(rectAt, rect.min.x, rect.min.y, rect.max.x, rect.max.y);
        setColor(colorAt, color);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++stats_.drawCalls;
    };
    for (const UiDraw& draw : uiDrawList(engine, UiScreen(window, screenOf(engine).safeArea))) {
        if (draw.kind == UiDraw::Kind::Quad) {
            if (!draw.skinned()) {
                quad(draw.rect, draw.color, 0);
                continue;
            }
            // A pressed button sinks by a tenth of its height into its shadow.
            ScreenRect shape = draw.rect;
            const float sink = draw.pressed ? std::min(4.0f, draw.rect.size().y * 0.06f) : 0.0f;
            shape.min.y += sink;
            shape.max.y += sink;
            const float shadow = draw.shadow ? std::clamp(std::min(shape.size().x, shape.size().y) * 0.08f, 3.0f, 12.0f) : 0.0f;
            glUniform4f(ui.uniform("shape"), shape.min.x, shape.min.y, shape.max.x, shape.max.y);
            glUniform1f(ui.uniform("cornerRadius"), draw.corner);
            glUniform1f(ui.uniform("borderWidth"), draw.border);
            setColor(ui.uniform("borderColor"), draw.borderColor);
            glUniform1f(ui.uniform("shadowSize"), draw.pressed ? shadow * 0.4f : shadow);
            glUniform1i(ui.uniform("icon"), static_cast<int>(draw.icon));
            // An icon on a see-through shade (a lock over a mission button and its label) is a badge in
            // the top-right corner; on a solid button or on nothing it fills the middle.
            const glm::vec2 size = shape.size();
            const float side = std::min(size.x, size.y);
            const glm::vec3 iconBox = draw.color.a > 0.0f && draw.color.a < 1.0f ? glm::vec3(shape.max.x - side * 0.3f, shape.min.y + side * 0.3f, side * 0.2f)
                                                          : glm::vec3(shape.centre(), side * 0.31f);
            glUniform3f(ui.uniform("iconBox"), iconBox.x, iconBox.y, iconBox.z);
            setColor(ui.uniform("iconColor"), draw.iconColor);
            glUniform1f(ui.uniform("pressed"), draw.pressed ? 1.0f : 0.0f);
            const glm::vec2 grow{shadow * 1.5f};
            quad({shape.min - grow, shape.max + grow + glm::vec2(0.0f, shadow)}, draw.color, 2);
            continue;
        }
        const int wrapWidth = static_cast<int>(std::ceil(draw.rect.size().x * density));
        const auto* texture = texts_->texture(draw.text, static_cast<int>(std::lround(static_cast<float>(draw.pixelSize) * density)),
                                              std::max(wrapWidth, 0), wrapAlignOf(draw.alignment));
        if (!texture) continue;
        const glm::vec2 size = glm::vec2(texture->size) / density;
        const glm::vec2 origin = glm::round(textOrigin(draw.rect, size, draw.alignment) * density) / density;
        glBindTexture(GL_TEXTURE_2D, texture->id);
        if (draw.outline.a > 0.0f) {
            // The outline is the text itself, drawn around the place in eight directions.
            const float width = std::clamp(static_cast<float>(draw.pixelSize) * 0.07f, 1.0f, 3.0f);
            for (const glm::vec2 step : {glm::vec2(-1, -1), glm::vec2(0, -1), glm::vec2(1, -1), glm::vec2(-1, 0), glm::vec2(1, 0),
                                         glm::vec2(-1, 1), glm::vec2(0, 1), glm::vec2(1, 1)}) {
                const glm::vec2 at = origin + step * width + glm::vec2(0.0f, width * 0.5f);
                quad({at, at + size}, draw.outline, 1);
            }
        }
        quad({origin, origin + size}, draw.color, 1);
    }
    glBindVertexArray(0);
}

size_t GlRenderer::releaseCaches() {
    if (!texts_) return 0;
    const size_t texts = texts_->size();
    texts_->releaseAll();
    lastView_.reset();
    return texts;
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
