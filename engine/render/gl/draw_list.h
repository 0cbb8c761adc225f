#pragma once
// Draw lists: what the GL renderer will draw this frame, worked out from the scene without touching
// GL, so that tests can read it. The scene view holds the main camera's matrices, the sky's light and
// the shown meshes in view grouped into batches by mesh and material (one draw call each); the UI list holds the coloured quads and the texts of the shown UI, back to
// front, in window pixels (origin top left, y down). Turning these into GL calls is gl_renderer.h's job.

#include <span>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/assets.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/render/gl/lamp_lights.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/world/terrain.h"

namespace engine::gl {

// One draw call: every shown instance of one mesh in one material, the mirrored ones (negative
// scale, which turns their faces inside out) in a batch of their own. Its instances are `models`,
// then those of `runs`: whole runs of unmoving renderers in view, read in place from the renderer grid
// (renderer_grid.h), so they hold only until the scene next changes (the frame's own drawing).
struct MeshBatch {
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    Asset<Material> material; // empty: the default grey
    Color color;
    Surface surface = Surface::Plain;
    bool mirrored = false;
    std::vector<glm::mat4> models; // one world transform per instance culled on its own
    std::vector<std::span<const glm::mat4>> runs;
    size_t count() const;
    // The i-th instance's world transform, `models` first.
    const glm::mat4& instance(size_t i) const;
};

// One draw of a model's primitive. Its colour and surface come from the renderer's slot of the
// primitive's material, or from the model's material where that slot is empty. A skinned one reads
// `jointCount` matrices of SceneView::joints from `firstJoint` (the joint palette, in the object's space).
struct ModelDraw {
    Asset<Model> model;
    const ModelMesh* mesh = nullptr;
    int primitive = 0;
    Color color;
    Surface surface = Surface::Plain;
    bool mirrored = false;
    glm::mat4 world{1.0f};
    int firstJoint = 0;
    int jointCount = 0; // 0: not skinned
};

// The light of the scene, from its sky material.
struct SkyLook {
    Color zenith;     // straight up
    Color horizon;    // at the horizon, and the colour of the fog
    Color sun;        // the sun's light
    glm::vec3 towardsSun{0.0f, 1.0f, 0.0f};
    float darkness = 0.0f; // 0 in daylight, 1 at night: the lamps come up and the sun goes down with it
};

// The chunks of one terrain in view.
struct TerrainDraw {
    std::shared_ptr<const TerrainMesh> mesh;
    std::vector<int> chunks;
};

struct SceneView {
    SkyLook sky;
    bool hasCamera = false;  // without a main camera only the sky and the UI are drawn
    glm::mat4 view{1.0f};    // world to GL eye space (looking down -z)
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    float farClip = 1000.0f;
    bool fog = true;
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparent; // alpha below 1 or water, drawn after the opaque ones
    // What casts a shadow: the opaque meshes in the sun's view of the shadowed ground, in view of the
    // camera or not, one batch per mesh (a shadow has no colour).
    std::vector<MeshBatch> shadowCasters;
    std::vector<TerrainDraw> terrain;      // drawn first of the opaque things
    std::vector<ModelDraw> models;      // opaque, drawn after the opaque batches
    std::vector<ModelDraw> seeThroughModels; // alpha below 1 (a wall faded for the camera), drawn after the
                                             // transparent batches, so what stands behind them still shows
    std::vector<glm::mat4> joints;      // the skinned models' joint palettes, one after another
    std::vector<ParticleSprite> particles; // in view, drawn last
    std::vector<LampLight> lamps;       // the point lights that light this frame (lamp_lights.h)
    int culled = 0;                     // shown meshes outside the camera's view, not drawn
    int instances() const;              // of the opaque and transparent batches
    int shadowInstances() const;
};

// The colour behind everything when a scene names no sky.
inline constexpr Color kNoSkyColor{0.12f, 0.13f, 0.12f, 1.0f};
// A renderer without a material draws in this grey.
inline constexpr Color kNoMaterialColor{0.8f, 0.8f, 0.8f, 1.0f};

// The scene's light for its sky material (nullptr: a dim grey sky). A sky without a horizon colour
// fades to a paler one of its own; a dark one dims the sun.
SkyLook skyLookOf(const Material* sky);

// The six clip planes of a view, normalised once, for testing many spheres against it.
class ViewVolume {
public:
    explicit ViewVolume(const glm::mat4& viewProjection);
    // Whether a sphere (world centre and radius) lies at least partly inside.
    bool holds(glm::vec3 centre, float radius) const;
    // Whether it lies wholly inside.
    bool surrounds(glm::vec3 centre, float radius) const;

private:
    glm::vec4 planes_[6]; // a plane without a normal is zero: everything is in front of it
};
// Whether a sphere (world centre and radius) lies at least partly inside the view of `viewProjection`.
bool sphereInView(const glm::mat4& viewProjection, glm::vec3 centre, float radius);

// The sun's view of the ground around the camera's focus that casts and takes shadows, for a shadow
// map of `texels` a side; moved by whole texels, so that the shadows stand still as the camera moves
// (0: not moved, for culling).
glm::mat4 lightViewProjection(const SceneView& view, int texels);

// The scene as the main camera sees it, for a viewport of `aspect` (width / height). Given the last
// frame's view, its batches' buffers are reused, so that a frame allocates nothing once the scene has
// been seen.
SceneView sceneView(Engine& engine, float aspect, SceneView&& previous = {});

struct UiDraw {
    enum class Kind { Quad, Label };
    Kind kind = Kind::Quad;
    ScreenRect rect;
    Color color; // the image's or text's colour, the sprite's and the animated alpha multiplied in
    // Quads only: the sprite's skin in window pixels, and whether its button is held down.
    float corner = 0.0f;
    float border = 0.0f;
    Color borderColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool shadow = false;
    Icon icon = Icon::None;
    Color iconColor;
    bool pressed = false;
    bool skinned() const { return corner > 0.0f || border > 0.0f || shadow || icon != Icon::None || pressed; }
    // Labels only:
    std::string text;
    int pixelSize = 0; // the font size in window pixels
    TextAlignment alignment = TextAlignment::UpperLeft;
    // A text with nothing solid of the UI behind it sits on the 3D world: it gets an outline of this
    // colour (alpha 0: none), dark behind light text and light behind dark.
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
};

// The shown UI back to front on `screen`: each object's image, then its text; a backdrop, and an image
// that covers its whole canvas (a background), cover the whole window, past the safe area.
// Fully transparent ones and empty texts are left out. A held button draws pressed (a little lower
// and darker), one that cannot be pressed greyed.
std::vector<UiDraw> uiDrawList(Engine& engine, const UiScreen& screen);

// Where the top-left corner of a block of text of `textSize` pixels goes in `rect` for `alignment`.
// A block larger than the rectangle overflows it evenly on centred sides.
glm::vec2 textOrigin(const ScreenRect& rect, glm::vec2 textSize, TextAlignment alignment);

} // namespace engine::gl
