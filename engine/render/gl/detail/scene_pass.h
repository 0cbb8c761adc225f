#pragma once
// ScenePass: the 3D part of the GL renderer's frame. It draws a SceneView (draw_list.h): the sun's
// shadow map from its casters, the sky over the whole viewport, the opaque batches, the terrain's chunks in view (kept
// uploaded while their terrain is seen), the models' meshes (skinned ones posed by their joint
// palettes), then the see-through batches (water) blended; each batch is one instanced draw call, each
// model primitive one call. Model meshes are uploaded when first drawn.

#include <array>
#include <cstdint>
#include <map>
#include <vector>
#include <memory>
#include <string>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/render/gl/detail/gl_program.h"
#include "engine/render/gl/draw_list.h"
#include "engine/render/gl/gl_renderer.h"

namespace engine::gl {

class ScenePass {
public:
    ScenePass();
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Builds the programs and uploads the meshes; false with the reason in `error`.
    bool build(std::string& error);
    // Shadow map size in texels; 0 draws no shadows.
    void setShadowMapSize(int texels);

    // Draws into the bound framebuffer of `viewport` pixels, clearing it first; `seconds` moves the water.
    void draw(const SceneView& view, glm::ivec2 viewport, float seconds, FrameStats& stats);

private:
    struct GpuMesh;
    struct GpuTerrain;
    void drawTerrain(const SceneView& view, FrameStats& stats);
    void upload(const SceneView& view);
    void drawBatches(const std::vector<MeshBatch>& batches, GlProgram& program, size_t& firstInstance, bool colours, FrameStats& stats);
    void drawShadowMap(const SceneView& view, const glm::mat4& light, FrameStats& stats);
    void releaseShadowMap();

    void drawParticles(const SceneView& view, const glm::mat4& viewProjection, FrameStats& stats);
    struct GpuModelMesh;
    const GpuModelMesh& modelMesh(const ModelDraw& draw);
    void drawModels(const SceneView& view, const std::vector<ModelDraw>& draws, GlProgram& program, bool colours, FrameStats& stats);
    void setLight(GlProgram& program, const SceneView& view, const glm::mat4& viewProjection, const glm::mat4& light, float seconds, bool shadows);

    GlProgram mesh_, shadow_, sky_, particle_, model_, modelShadow_;
    GLuint jointBuffer_ = 0;
    std::map<const ModelMesh*, std::unique_ptr<GpuModelMesh>> modelMeshes_;
    GLuint particleVao_ = 0, particleCorners_ = 0, particleInstances_ = 0;
    GLsizeiptr particleCapacity_ = 0;
    std::array<std::unique_ptr<GpuMesh>, 7> meshes_; // by PrimitiveMesh
    GLuint instanceBuffer_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    GLuint skyVao_ = 0;
    std::vector<std::unique_ptr<GpuTerrain>> terrains_;
    std::uint64_t frame_ = 0;
    int shadowMapSize_ = 2048;
    GLuint shadowTexture_ = 0, shadowFramebuffer_ = 0;
};

} // namespace engine::gl
