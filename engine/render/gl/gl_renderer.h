#pragma once
// GlRenderer: draws the engine's frame with OpenGL 3.3 core or OpenGL ES 3.0 (the same programs in either
// dialect, whichever context is current), as the window front end's render module.
//
// It draws, in this order (scene_pass.h): the sun's shadow map; the sky of the scene's sky material as
// a gradient from its horizon up to its zenith with the sun's disc; the scene from the main camera
// (engine/render/camera.h), the shown MeshRenderers and SkinnedMeshRenderers in view as their
// primitive meshes (primitive_meshes.h), batched by mesh and material into one instanced draw call
// each, shaded by material surface (grass, dirt, concrete, metal, wood: procedural patterns in the
// shader), lit by the sun with soft shadows, by ambient light from the sky's colours and, under a
// dark sky, by the lamps nearest the camera (point_light.h: at most kMaxPointLights), fading into
// fog towards the horizon; the terrains' chunks in view, their grounds blended, and the scenery's
// instances (engine/world) batched with the meshes; then water and other see-through materials blended; the signs' lines on
// their boards (sign_text.h); then the shown UI on
// top, back to front (draw_list.h) in one instanced draw (ui_batch.h): images as quads of their colour,
// skinned sprites with rounded corners, borders, shadows and code-drawn icons, a held button pressed
// and one that cannot be pressed greyed; texts with SDL2_ttf in a font with the CJK glyphs, from one
// atlas, aligned and wrapped in their rectangles, outlined in the shader where they sit on the 3D
// world; all with the object's animated alpha.
//
// It does not draw: back faces (a camera inside a solid sees through it), image files of sprites,
// other slots of multi-material meshes, bodies of characters (a capsule stands for them), cameras
// other than the main one, or rich text, and it clips nothing to its rectangle.

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/engine.h"
#include "engine/render/gl/png_file.h"

namespace engine::gl {

class TextCache;
class ScenePass;
class SignPass;
class UiPass;
struct SceneView;

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;
};

// Debian's fonts-noto-cjk, which scripts/install-deps installs.
inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

class GlRenderer final : public EngineModule {
public:
    struct Options {
        std::filesystem::path fontFile = kDefaultFontFile;
    };

    // Needs a GL 3.3 core or ES 3.0 context current (the shaders follow it); ready() tells whether it could build its shaders.
    explicit GlRenderer(const Options& options);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }
    // The context's GL_VERSION, "OpenGL ES 3.2 Mesa ..." on an ES context.
    const std::string& contextVersion() const { return contextVersion_; }

    // The window in UI pixels (what layout and pointers use) and the framebuffer it maps to, which
    // is larger on a high-density screen.
    void setViewport(glm::ivec2 windowSize, glm::ivec2 framebufferSize);

    // Draws the frame into the back buffer; the window swaps it.
    void draw(Engine& engine);
    // Stage 9 of the frame.
    void render(Engine& engine) override { draw(engine); }

    // The back buffer as last drawn, top row first, opaque.
    RgbaImage readPixels() const;

    // The sun's shadow map size in texels (the graphics quality); 0 draws no shadows.
    void setShadowMapSize(int texels);
    // The share of the framebuffer's pixels the 3D world is drawn at (0.5..1), scaled up to fill it;
    // the UI always gets every pixel.
    void setResolutionScale(float scale);
    // Memory is short: lets go of what the next frame can make again (the texts' textures, the
    // buffers kept from the last frame's view). Returns how many text textures went.
    size_t releaseCaches();
    // What the last frame cost: draw calls, mesh instances drawn and meshes left out of view.
    const FrameStats& lastFrameStats() const { return stats_; }

private:
    void drawScene(Engine& engine);
    void drawUi(Engine& engine);

    bool ready_ = false;
    std::string error_;
    std::string contextVersion_;
    glm::ivec2 windowSize_{1280, 720};
    glm::ivec2 framebufferSize_{1280, 720};
    std::unique_ptr<ScenePass> scene_;
    std::unique_ptr<SignPass> signs_;
    std::unique_ptr<UiPass> ui_;
    FrameStats stats_;
    float resolutionScale_ = 1.0f;
    glm::ivec2 sceneTargetSize_{0};
    unsigned sceneFramebuffer_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    void releaseSceneTarget();
    unsigned quadVao_ = 0, quadVbo_ = 0;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<SceneView> lastView_; // its buffers serve the next frame
};

} // namespace engine::gl
