#pragma once
// GlRenderer: draws the engine's frame with OpenGL 3.3 core, as the window front end's render module.
//
// It draws, in this order: the scene's sky colour over the whole window; the scene from the main camera
// (engine/render/camera.h), each shown, enabled MeshRenderer and SkinnedMeshRenderer as its primitive
// mesh (primitive_meshes.h) in the colour of its material slot 0, lit by one fixed sun and a flat
// ambient light, materials with alpha below 1 last and blended; then the shown UI on top, back to front
// (draw_list.h): images as quads of their colour (a sprite's colour multiplied in, a button that cannot
// be pressed greyed), texts with SDL2_ttf in a font with the CJK glyphs, aligned in their rectangles and
// wrapped to their width, both with the object's animated alpha.
//
// It does not draw: back faces (a camera inside a solid sees through it), image files of sprites,
// textures of any kind, other slots of multi-material meshes, bodies of characters (a capsule stands
// for them), shadows, cameras other than the main one, rich text or outlines, and it clips nothing to
// its rectangle.

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/engine.h"
#include "engine/render/gl/png_file.h"

namespace engine::gl {

class TextCache;
class GlProgram;

// Debian's fonts-noto-cjk, which scripts/install-deps installs.
inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

class GlRenderer final : public EngineModule {
public:
    struct Options {
        std::filesystem::path fontFile = kDefaultFontFile;
    };

    // Needs the GL 3.3 context current; ready() tells whether it could build its shaders.
    explicit GlRenderer(const Options& options);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    // The window in UI pixels (what layout and pointers use) and the framebuffer it maps to, which
    // is larger on a high-density screen.
    void setViewport(glm::ivec2 windowSize, glm::ivec2 framebufferSize);

    // Draws the frame into the back buffer; the window swaps it.
    void draw(Engine& engine);
    // Stage 9 of the frame.
    void render(Engine& engine) override { draw(engine); }

    // The back buffer as last drawn, top row first, opaque.
    RgbaImage readPixels() const;

private:
    struct GpuMesh;
    void drawScene(Engine& engine);
    void drawUi(Engine& engine);

    bool ready_ = false;
    std::string error_;
    glm::ivec2 windowSize_{1280, 720};
    glm::ivec2 framebufferSize_{1280, 720};
    std::unique_ptr<GlProgram> meshProgram_;
    std::unique_ptr<GlProgram> uiProgram_;
    std::array<std::unique_ptr<GpuMesh>, 6> meshes_; // by PrimitiveMesh
    unsigned quadVao_ = 0, quadVbo_ = 0;
    std::unique_ptr<TextCache> texts_;
};

} // namespace engine::gl
