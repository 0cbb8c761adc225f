/*
 * Draws a frame in two stages, the 3D world with its signs and then the UI over it, and can read
 * the result back as an image. At full scale the world goes straight to the window's framebuffer;
 * below that it goes into a smaller offscreen target that is stretched over the window. Signs and
 * UI share one text cache, and the scene view is kept between frames for its buffers.
 * Construction, drawing and destruction all need the GL context current.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/render/gl/detail/gl_program.h"
#include "engine/render/gl/detail/scene_pass.h"
#include "engine/render/gl/detail/sign_pass.h"
#include "engine/render/gl/detail/text_cache.h"
#include "engine/render/gl/detail/ui_pass.h"
#include "engine/render/gl/draw_list.h"
#include "engine/ui/ui.h"

namespace engine::gl {

GlRenderer::GlRenderer(const Options& options)
    : scene_(std::make_unique<ScenePass>()), signs_(std::make_unique<SignPass>()), ui_(std::make_unique<UiPass>()) {
    if (const auto* version = glGetString(GL_VERSION)) contextVersion_ = reinterpret_cast<const char*>(version);
    // The first pass that fails leaves its message in error_ and the later ones are not built;
    // ready_ stays false, so draw() does nothing.
    if (!scene_->build(error_) || !signs_->build(error_) || !ui_->build(error_)) return;

    const UnitQuad quad = createUnitQuad();
    quadVao_ = quad.vao;
    quadVbo_ = quad.corners;
    glBindVertexArray(0);

    texts_ = std::make_unique<TextCache>(options.fontFile);
    ready_ = true;
}

// The passes and the text cache go while the context is still expected to be current; after a
// failed construction texts_ is null and the quad's names are 0, which the checks allow for.
GlRenderer::~GlRenderer() {
    texts_.reset();
    ui_.reset();
    signs_.reset();
    scene_.reset();
    releaseSceneTarget();
    if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
}

void GlRenderer::setViewport(glm::ivec2 windowSize, glm::ivec2 framebufferSize) {
    // At least one pixel a side keeps the divisions for aspect and density away from zero.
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
    // Comes after both the signs and the UI have drawn their texts from the cache.
    texts_->endFrame();
}

void GlRenderer::setShadowMapSize(int texels) { scene_->setShadowMapSize(texels); }

// The scale applies to each side, so 0.5 turns 1280x720 into 640x360, a quarter of the pixels.
void GlRenderer::setResolutionScale(float scale) { resolutionScale_ = std::clamp(scale, 0.5f, 1.0f); }

void GlRenderer::releaseSceneTarget() {
    if (sceneFramebuffer_) glDeleteFramebuffers(1, &sceneFramebuffer_);
    if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    sceneFramebuffer_ = sceneColor_ = sceneDepth_ = 0;
    // No drawn size is below 1x1, so a zero size makes the next scaled frame build a new target.
    sceneTargetSize_ = {0, 0};
}

void GlRenderer::drawScene(Engine& engine) {
    const float aspect = static_cast<float>(framebufferSize_.x) / static_cast<float>(framebufferSize_.y);
    // Missing on the first frame and after releaseCaches(); otherwise the old view is moved in so
    // its buffers are used again.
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
            // Must precede the assignment below, since releasing resets sceneTargetSize_ to zero.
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
        // Only colour is copied: linear filtering is not allowed for depth, and the UI needs none
        // of the world's.
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, framebufferSize_.x, framebufferSize_.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ++stats_.drawCalls;
    }
    // Blended draws keep the framebuffer's alpha at 1, so a screenshot is opaque.
    glEnable(GL_BLEND);
    // Set again for the UI, whatever state the passes left. Alpha 0.25 over 1 gives 0.25 + 1 *
    // 0.75 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::drawUi(Engine& engine) {
    const glm::vec2 window{windowSize_};
    // Framebuffer pixels per UI pixel, from the heights: 1440 over 720 gives 2.
    const float density = static_cast<float>(framebufferSize_.y) / window.y;
    ui_->draw(uiDrawList(engine, UiScreen(window, screenOf(engine).safeArea)), window, density, *texts_, stats_);
}

size_t GlRenderer::releaseCaches() {
    if (!texts_) return 0;
    // Counted before the release, which would leave nothing to count.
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
    // Rows are packed without padding, as rowBytes assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    // GL returns the bottom row first, so the rows are flipped: at height 720, row 0 comes from
    // row 719.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(image.height - 1 - y)), rowBytes,
                    image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(y)));
    for (size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) image.pixels[alpha] = 255;
    return image;
}

} // namespace engine::gl
