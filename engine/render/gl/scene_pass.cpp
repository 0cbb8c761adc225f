/*
 * Draws one view of a scene with OpenGL: a shadow depth map first, then the sky, solid batches,
 * terrain and models, and last the see-through surfaces and particles. draw() writes every batch's
 * model matrices into one shared instance buffer, and the batch draws walk that buffer in the same
 * order with a running index. Primitive meshes are made once in build(), which must succeed before
 * draw(); terrains and model meshes are uploaded when first drawn and cached. Blending is not set
 * anywhere here, so alpha acts according to the state the caller left. All of it needs a current
 * GL context.
 */
#include "engine/render/gl/detail/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/primitive_meshes.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/point_light.h"

namespace engine::gl {

namespace {

// The mesh fragment shader compares `surface` with literal numbers, so the terrain's must not fall
// among the materials'. The second half stops the build when the count moves past Camouflage, a
// reminder to visit the shader's branches too.
static_assert(kTerrainSurface >= kSurfaceCount && kSurfaceCount == static_cast<int>(Surface::Camouflage) + 1, "the terrain's surface number is past the materials'");

// A terrain out of view this many frames gives its buffers back.
constexpr std::uint64_t kTerrainKeptFrames = 600;

// Writes to whichever program is in use, so call use() first. The colour's alpha is dropped.
void setRgb(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

} // namespace

// One primitive mesh with its own vertex and index buffers. Attributes 0 and 1 come from those,
// while 2 to 5, the columns of the model matrix, read the instance buffer shared by all meshes,
// which this type does not own.
struct ScenePass::GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;

    GpuMesh(const MeshData& data, GLuint instanceBuffer) : indexCount(static_cast<GLsizei>(data.indices.size())) {
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &indexBuffer);
        // The index buffer's binding is stored in the vertex array, so this must happen while
        // `vao` is bound; the draw calls then need to bind only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        // This binds the instance buffer in place of the vertex buffer. It has to follow the two
        // pointers above, because each glVertexAttribPointer call captures the buffer bound at
        // that moment.
        pointInstancesAt(instanceBuffer, 0);
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(2 + column);
            // A divisor of 1 steps the column once per instance instead of once per vertex, so all
            // vertices of an instance see the same matrix.
            glVertexAttribDivisor(2 + column, 1);
        }
        // Unbound so that a later index buffer binding cannot change this vertex array.
        glBindVertexArray(0);
    }
    ~GpuMesh() {
        glDeleteBuffers(1, &indexBuffer);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vao);
    }
    // The destructor deletes the GL names, so a copy would delete them a second time.
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // The model matrices of a batch start at `first` in the shared instance buffer.
    static void pointInstancesAt(GLuint instanceBuffer, size_t first) {
        // Moving the pointers stands in for a base instance, which neither GL 3.3 nor GL ES 3.0
        // offers in its draw calls. The mesh's vertex array must be bound. For `first` = 10 the
        // matrices start at byte 640, and column 2 at 640 + 32 = 672.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  reinterpret_cast<void*>(first * sizeof(glm::mat4) + column * sizeof(glm::vec4)));
    }
};

// One terrain's chunks on the GPU, made when it is first seen.
struct ScenePass::GpuTerrain {
    // Bare names without a destructor, so the vector may move chunks as it grows; GpuTerrain's
    // destructor deletes them.
    struct Chunk {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    // Identifies the terrain mesh these buffers were made from; drawTerrain() looks them up by it,
    // not by address.
    std::uint64_t serial = 0;
    // The value of `frame_` when this terrain was last drawn, from which its age is counted.
    std::uint64_t lastFrame = 0;
    // In the order of the mesh's own chunks, so the chunk indices of a TerrainDraw apply here
    // unchanged.
    std::vector<Chunk> chunks;

    explicit GpuTerrain(const TerrainMesh& mesh) : serial(mesh.serial) {
        for (const TerrainChunk& data : mesh.chunks) {
            Chunk& chunk = chunks.emplace_back();
            chunk.indexCount = static_cast<GLsizei>(data.indices.size());
            glGenVertexArrays(1, &chunk.vao);
            glBindVertexArray(chunk.vao);
            glGenBuffers(1, &chunk.vertexBuffer);
            glBindBuffer(GL_ARRAY_BUFFER, chunk.vertexBuffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(TerrainVertex)), data.vertices.data(), GL_STATIC_DRAW);
            glGenBuffers(1, &chunk.indexBuffer);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, chunk.indexBuffer);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TerrainVertex), reinterpret_cast<void*>(offsetof(TerrainVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(TerrainVertex), reinterpret_cast<void*>(offsetof(TerrainVertex, normal)));
            // Attributes 2 to 5 stay disabled in this vertex array. The shader then reads the
            // constant values that drawTerrain() sets for them, which is how a terrain gets its
            // model matrix without an instance buffer.
            glEnableVertexAttribArray(6);
            glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(TerrainVertex), reinterpret_cast<void*>(offsetof(TerrainVertex, weights)));
        }
        glBindVertexArray(0);
    }
    ~GpuTerrain() {
        for (Chunk& chunk : chunks) {
            glDeleteBuffers(1, &chunk.indexBuffer);
            glDeleteBuffers(1, &chunk.vertexBuffer);
            glDeleteVertexArrays(1, &chunk.vao);
        }
    }
    GpuTerrain(const GpuTerrain&) = delete;
    GpuTerrain& operator=(const GpuTerrain&) = delete;
};

// A model mesh on the GPU: one vertex array per primitive. It keeps its model alive, so the mesh it
// was made from stays where it is.
struct ScenePass::GpuModelMesh {
    // Plain handles again, copied into `parts` once filled and deleted by GpuModelMesh.
    struct Part {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    // Holding the asset also keeps the mesh's address from being reused, and modelMesh() uses that
    // address as its key.
    Asset<Model> model;
    std::vector<Part> parts;

    GpuModelMesh(Asset<Model> owner, const ModelMesh& mesh) : model(std::move(owner)) {
        for (const ModelPrimitive& primitive : mesh.primitives) {
            Part part;
            part.indexCount = static_cast<GLsizei>(primitive.indices.size());
            glGenVertexArrays(1, &part.vao);
            glBindVertexArray(part.vao);
            glGenBuffers(1, &part.vertexBuffer);
            glBindBuffer(GL_ARRAY_BUFFER, part.vertexBuffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(primitive.vertices.size() * sizeof(ModelVertex)), primitive.vertices.data(),
                         GL_STATIC_DRAW);
            glGenBuffers(1, &part.indexBuffer);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.indexBuffer);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(primitive.indices.size() * sizeof(std::uint32_t)), primitive.indices.data(),
                         GL_STATIC_DRAW);
            // GL takes byte offsets into the bound buffer in the form of pointers.
            auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), at(offsetof(ModelVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), at(offsetof(ModelVertex, normal)));
            glEnableVertexAttribArray(7);
            glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), at(offsetof(ModelVertex, weights)));
            glEnableVertexAttribArray(8);
            // The integer variant keeps the bytes as whole numbers for the shader's `uvec4
            // joints`, which index the palette. glVertexAttribPointer would turn them into floats,
            // which do not match that input type.
            glVertexAttribIPointer(8, 4, GL_UNSIGNED_BYTE, sizeof(ModelVertex), at(offsetof(ModelVertex, joints)));
            glBindVertexArray(0);
            // One part per primitive, in order, so that a ModelDraw's `primitive` indexes `parts`
            // directly.
            parts.push_back(part);
        }
    }
    ~GpuModelMesh() {
        for (Part& part : parts) {
            glDeleteBuffers(1, &part.indexBuffer);
            glDeleteBuffers(1, &part.vertexBuffer);
            glDeleteVertexArrays(1, &part.vao);
        }
    }
    GpuModelMesh(const GpuModelMesh&) = delete;
    GpuModelMesh& operator=(const GpuModelMesh&) = delete;
};

// Defined here, like the destructor, because the owning pointers among the members need the
// complete Gpu types above.
ScenePass::ScenePass() = default;

// The GL context must still be current. The caches are emptied by hand so that their GL names go
// together with the rest, and names that are still zero are skipped, as after a build() that
// stopped at a shader.
ScenePass::~ScenePass() {
    releaseShadowMap();
    terrains_.clear();
    for (auto& mesh : meshes_) mesh.reset();
    modelMeshes_.clear();
    if (jointBuffer_) glDeleteBuffers(1, &jointBuffer_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (particleInstances_) glDeleteBuffers(1, &particleInstances_);
    if (particleCorners_) glDeleteBuffers(1, &particleCorners_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
}

// Stops at the first program that fails and returns false before any buffer is made. Call it once:
// it generates new GL names without freeing earlier ones.
bool ScenePass::build(std::string& error) {
    if (!mesh_.buildNamed("mesh", error) || !shadow_.buildNamed("shadow", error) || !sky_.buildNamed("sky", error) ||
        !particle_.buildNamed("particle", error) || !model_.buildNamed("model", error) || !modelShadow_.buildNamed("modelShadow", error))
        return false;
    // Both model programs read the palette from binding point 0.
    for (GlProgram* program : {&model_, &modelShadow_}) program->bindUniformBlock("JointPalette", 0);
    glGenBuffers(1, &jointBuffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, jointBuffer_);
    // The size is fixed at kMaxModelJoints matrices, and drawModels() rewrites the front of it for
    // each palette. The shaders declare the block as 64 matrices of 64 bytes, 4096 in all, so the
    // constant and that array have to change together.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(kMaxModelJoints * sizeof(glm::mat4)), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, jointBuffer_);
    // Particles: a unit quad, and per instance its centre and size, then its colour.
    const UnitQuad quad = createUnitQuad();
    // The attributes set below are recorded in the vertex array bound now, so createUnitQuad()
    // must leave the quad's bound. Its corners occupy location 0.
    particleVao_ = quad.vao;
    particleCorners_ = quad.corners;
    glGenBuffers(1, &particleInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    glEnableVertexAttribArray(1);
    // Four floats are read from `position` on, so the sprite's size has to follow its three
    // coordinates directly in ParticleSprite; the shader takes it as `centreAndSize.w`.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleSprite), reinterpret_cast<void*>(offsetof(ParticleSprite, position)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleSprite), reinterpret_cast<void*>(offsetof(ParticleSprite, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    // Needed before the meshes, whose constructors point attributes at it. It has no storage until
    // upload() gives it some; the vertex arrays refer to the buffer object, so they stay valid
    // when that storage is replaced.
    glGenBuffers(1, &instanceBuffer_);
    // Each mesh sits at its enum value. The slot of None stays empty and drawBatches()
    // dereferences without a check, so no batch may name None.
    for (PrimitiveMesh mesh : {PrimitiveMesh::Cube, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder, PrimitiveMesh::Plane,
                               PrimitiveMesh::Sheet})
        meshes_[static_cast<size_t>(mesh)] = std::make_unique<GpuMesh>(primitiveMesh(mesh), instanceBuffer_);
    // It has no attributes, since the sky's vertices come from gl_VertexID, but a core profile
    // refuses to draw without a bound vertex array.
    glGenVertexArrays(1, &skyVao_);
    return true;
}

// Only notes the size; the next shadow pass makes the map. Zero turns shadows off. Values are
// clamped, so 8192 becomes 4096 and -1 becomes 0, and asking for the present size again keeps the
// present map.
void ScenePass::setShadowMapSize(int texels) {
    const int size = std::clamp(texels, 0, 4096);
    if (size == shadowMapSize_) return;
    releaseShadowMap();
    shadowMapSize_ = size;
}

// Zeroing the names matters as much as deleting them: drawShadowMap() takes a zero
// `shadowTexture_` as the sign to build a new map.
void ScenePass::releaseShadowMap() {
    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    shadowFramebuffer_ = shadowTexture_ = 0;
}

// Lays out all model matrices as opaque, then transparent, then shadow casters, and within a batch
// its `models` before its `runs`. The draws find their instances by counting in this order, so a
// change here must be matched in draw() and drawShadowMap().
void ScenePass::upload(const SceneView& view) {
    const auto bytes = static_cast<GLsizeiptr>(static_cast<size_t>(view.instances() + view.shadowInstances()) * sizeof(glm::mat4));
    // Mapping a range of zero bytes is a GL error, and with no instances there is nothing to draw
    // from the buffer.
    if (bytes == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Grows to at least double, so a slowly growing scene does not reallocate each frame. With
    // room for 100 matrices (6400 bytes) and 101 needed (6464), it becomes 12800. It never
    // shrinks.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_DYNAMIC_DRAW);
    }
    // Written straight into the buffer: the grid's runs are copied once, by us, not once more by the driver.
    auto* at = static_cast<glm::mat4*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    // Used only when mapping failed and returned null: each span then goes through glBufferSubData
    // at this running offset, giving the same layout.
    GLintptr offset = 0;
    auto write = [&](std::span<const glm::mat4> models) {
        if (models.empty()) return;
        if (at)
            at = std::copy(models.begin(), models.end(), at);
        else
            glBufferSubData(GL_ARRAY_BUFFER, offset, static_cast<GLsizeiptr>(models.size_bytes()), models.data());
        offset += static_cast<GLintptr>(models.size_bytes());
    };
    for (const auto* list : {&view.opaque, &view.transparent, &view.shadowCasters})
        for (const MeshBatch& batch : *list) {
            write(batch.models);
            for (const auto& run : batch.runs) write(run);
        }
    // GL does not allow drawing from a buffer while it is mapped this way, so it is released
    // before the first draw.
    if (at) glUnmapBuffer(GL_ARRAY_BUFFER);
}

// Draws each batch with one instanced call. `firstInstance` is read and advanced: from 0, batches
// of 3 and 5 instances start at 0 and 3 and leave it at 8. `program` must already be in use; the
// shadow pass sends `colours` false, as its shaders have neither uniform.
void ScenePass::drawBatches(const std::vector<MeshBatch>& batches, GlProgram& program, size_t& firstInstance, bool colours,
                            FrameStats& stats) {
    const GLint colorAt = program.uniform("color");
    const GLint surfaceAt = program.uniform("surface");
    for (const MeshBatch& batch : batches) {
        const GpuMesh& mesh = *meshes_[static_cast<size_t>(batch.mesh)];
        // The view mirrors z, which turns outside faces clockwise on the screen; a mirrored instance
        // turns them back.
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        if (colours) {
            glUniform4f(colorAt, batch.color.r, batch.color.g, batch.color.b, batch.color.a);
            glUniform1i(surfaceAt, static_cast<int>(batch.surface));
        }
        glBindVertexArray(mesh.vao);
        GpuMesh::pointInstancesAt(instanceBuffer_, firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count()));
        firstInstance += batch.count();
        ++stats.drawCalls;
    }
}

// Runs with `mesh_` in use and its light uniforms set. Buffers are made for a terrain on its first
// appearance, then only the chunks listed in the view are drawn.
void ScenePass::drawTerrain(const SceneView& view, FrameStats& stats) {
    // Counted even when no terrain is in view, because that is how unseen terrains grow old.
    ++frame_;
    if (!view.terrain.empty()) {
        glFrontFace(GL_CW);
        glUniform1i(mesh_.uniform("surface"), kTerrainSurface);
        glUniform4f(mesh_.uniform("color"), 1.0f, 1.0f, 1.0f, 1.0f);
    }
    for (const TerrainDraw& draw : view.terrain) {
        // A mesh with a new serial gets new buffers, and those of the old serial simply age out.
        auto found = std::find_if(terrains_.begin(), terrains_.end(), [&](const auto& t) { return t->serial == draw.mesh->serial; });
        if (found == terrains_.end()) found = terrains_.insert(terrains_.end(), std::make_unique<GpuTerrain>(*draw.mesh));
        GpuTerrain& gpu = **found;
        gpu.lastFrame = frame_;
        // Four colours packed as twelve floats for the shader's `groundColors`, in the order of
        // the components of a vertex's weights.
        GLfloat colors[12];
        for (size_t i = 0; i < 4; ++i) {
            colors[i * 3] = draw.mesh->colors[i].r;
            colors[i * 3 + 1] = draw.mesh->colors[i].g;
            colors[i * 3 + 2] = draw.mesh->colors[i].b;
        }
        glUniform3fv(mesh_.uniform("groundColors"), 4, colors);
        // The whole terrain is one instance: its model matrix as the constant instance columns.
        for (GLuint column = 0; column < 4; ++column) glVertexAttrib4fv(2 + column, glm::value_ptr(draw.mesh->model[static_cast<int>(column)]));
        for (int index : draw.chunks) {
            const GpuTerrain::Chunk& chunk = gpu.chunks[static_cast<size_t>(index)];
            glBindVertexArray(chunk.vao);
            glDrawElements(GL_TRIANGLES, chunk.indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
        }
    }
    // Terrains drawn just now have an age of 0. One last drawn in frame 100 is kept through frame
    // 700 and freed in frame 701.
    std::erase_if(terrains_, [&](const auto& t) { return frame_ - t->lastFrame > kTerrainKeptFrames; });
}

// Uploads a mesh on first use and returns the cached copy after that. The map owns the copies;
// they stay, with the models they hold, until the ScenePass is destroyed.
const ScenePass::GpuModelMesh& ScenePass::modelMesh(const ModelDraw& draw) {
    auto& slot = modelMeshes_[draw.mesh];
    if (!slot) slot = std::make_unique<GpuModelMesh>(draw.model, *draw.mesh);
    return *slot;
}

// Draws one primitive per ModelDraw, without instancing. It leaves `program` in use unless `draws`
// is empty, so the caller has to switch back before setting uniforms of another program.
void ScenePass::drawModels(const SceneView& view, const std::vector<ModelDraw>& draws, GlProgram& program, bool colours,
                           FrameStats& stats) {
    if (draws.empty()) return;
    program.use();
    const GLint modelAt = program.uniform("model");
    const GLint skinnedAt = program.uniform("skinned");
    const GLint colorAt = program.uniform("color");
    const GLint surfaceAt = program.uniform("surface");
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, jointBuffer_);
    // Neighbouring draws that share a palette, such as the primitives of one skinned body, upload
    // it once. -1 matches no first joint, so the first skinned draw always uploads.
    int paletteAt = -1; // the palette in the buffer now, by its first joint
    for (const ModelDraw& draw : draws) {
        const GpuModelMesh::Part& part = modelMesh(draw).parts[static_cast<size_t>(draw.primitive)];
        glFrontFace(draw.mirrored ? GL_CCW : GL_CW);
        glUniformMatrix4fv(modelAt, 1, GL_FALSE, glm::value_ptr(draw.world));
        // With 0 the shader uses the model matrix alone and ignores whatever palette an earlier
        // draw left in the buffer.
        glUniform1i(skinnedAt, draw.jointCount > 0 ? 1 : 0);
        if (draw.jointCount > 0 && paletteAt != draw.firstJoint) {
            glBindBuffer(GL_UNIFORM_BUFFER, jointBuffer_);
            // Capped at the buffer's size: joints past kMaxModelJoints are not uploaded.
            glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(std::min(draw.jointCount, kMaxModelJoints) * sizeof(glm::mat4)),
                            view.joints.data() + draw.firstJoint);
            paletteAt = draw.firstJoint;
        }
        if (colours) {
            glUniform4f(colorAt, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
            glUniform1i(surfaceAt, static_cast<int>(draw.surface));
        }
        glBindVertexArray(part.vao);
        glDrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
}

// Renders depth as seen from the sun. It restores the framebuffer but leaves the viewport, the
// program and the culling state changed, which draw() sets again afterwards. The shadow map size
// must be above zero.
void ScenePass::drawShadowMap(const SceneView& view, const glm::mat4& light, FrameStats& stats) {
    // The view may be going to a framebuffer other than the window's, so the current one is
    // remembered, not assumed to be 0.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    if (!shadowTexture_) {
        glGenTextures(1, &shadowTexture_);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize_, shadowMapSize_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // Together with the compare mode below, linear filtering blends the results of four depth
        // comparisons, the 2x2 taps the mesh shader counts on.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes a lookup through sampler2DShadow return the outcome of the comparison, 1 where the
        // point is no farther than the stored depth, instead of the depth itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
        // There is no colour attachment, and desktop GL 3.3 calls the framebuffer incomplete if a
        // draw or read buffer still names one.
        glDrawBuffers(0, nullptr);
        glReadBuffer(GL_NONE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, shadowMapSize_, shadowMapSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE); // planes and thin boxes cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on steep faces, so that a lit surface
    // does not shadow itself in stripes. Larger values detach shadows from their casters.
    glPolygonOffset(1.5f, 3.0f);
    shadow_.use();
    glUniformMatrix4fv(shadow_.uniform("lightViewProjection"), 1, GL_FALSE, glm::value_ptr(light));
    // The casters' instances follow the camera's batches in the buffer.
    size_t first = static_cast<size_t>(view.instances());
    drawBatches(view.shadowCasters, shadow_, first, false, stats);
    modelShadow_.use();
    glUniformMatrix4fv(modelShadow_.uniform("lightViewProjection"), 1, GL_FALSE, glm::value_ptr(light));
    // Only `view.models` cast; see-through models are left out of the shadow map.
    drawModels(view, view.models, modelShadow_, false, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Draws all particles in one call, in the order of the list. draw() calls it with depth writes off
// and the depth test on, so solids hide particles but particles do not hide each other.
void ScenePass::drawParticles(const SceneView& view, const glm::mat4& viewProjection, FrameStats& stats) {
    if (view.particles.empty()) return;
    const auto bytes = static_cast<GLsizeiptr>(view.particles.size() * sizeof(ParticleSprite));
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    if (bytes > particleCapacity_) {
        particleCapacity_ = std::max(bytes, particleCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, particleCapacity_, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, view.particles.data());
    // Quads face the camera: its right and up axes in the world.
    const glm::mat4 cameraToWorld = glm::inverse(view.view);
    glDisable(GL_CULL_FACE);
    particle_.use();
    glUniformMatrix4fv(particle_.uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The first two columns of the inverted view matrix are the camera's right and up directions
    // in the world.
    glUniform3fv(particle_.uniform("cameraRight"), 1, glm::value_ptr(glm::vec3(cameraToWorld[0])));
    glUniform3fv(particle_.uniform("cameraUp"), 1, glm::value_ptr(glm::vec3(cameraToWorld[1])));
    glBindVertexArray(particleVao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(view.particles.size()));
    ++stats.drawCalls;
}

// Sets everything a frame shares. Uniform values belong to a program, so `mesh_` and `model_`,
// which use the same fragment shader, each need this call. It leaves `program` in use and texture
// unit 1 active. Fog example: a far clip of 160 gives a density of 0.01, so at that distance the
// shader's fog is 1 - exp(-2.56), about 0.92.
void ScenePass::setLight(GlProgram& program, const SceneView& view, const glm::mat4& viewProjection, const glm::mat4& light, float seconds,
                         bool shadows) {
    program.use();
    glUniformMatrix4fv(program.uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(program.uniform("lightViewProjection"), 1, GL_FALSE, glm::value_ptr(light));
    glUniform3fv(program.uniform("towardsSun"), 1, glm::value_ptr(view.sky.towardsSun));
    glUniform3fv(program.uniform("cameraPosition"), 1, glm::value_ptr(view.cameraPosition));
    setRgb(program.uniform("sunColor"), view.sky.sun);
    setRgb(program.uniform("skyZenith"), view.sky.zenith);
    setRgb(program.uniform("skyHorizon"), view.sky.horizon);
    // The fog thickens towards the far plane, so the world fades into the horizon, not into a cut.
    glUniform1f(program.uniform("fogDensity"), view.fog ? 1.6f / std::clamp(view.farClip, 60.0f, 260.0f) : 0.0f);
    // Wrapped so that the shader's sines keep their precision after a long run; the waves jump
    // once every 1000 seconds.
    glUniform1f(program.uniform("time"), std::fmod(seconds, 1000.0f));
    // Zero is the shader's sign to skip the shadow lookup. Otherwise this is the width of a texel
    // in texture coordinates, 1/2048 for a map of 2048.
    glUniform1f(program.uniform("shadowTexel"), shadows ? 1.0f / static_cast<float>(shadowMapSize_) : 0.0f);
    const auto lampCount = static_cast<GLsizei>(view.lamps.size());
    glUniform1i(program.uniform("lampCount"), lampCount);
    if (lampCount > 0) {
        // Sized by the constant while the loop runs to the list's length, so a view may hold at
        // most kMaxPointLights lamps.
        GLfloat lamps[kMaxPointLights * 4];
        GLfloat colors[kMaxPointLights * 3];
        for (GLsizei i = 0; i < lampCount; ++i) {
            const LampLight& lamp = view.lamps[static_cast<size_t>(i)];
            std::copy_n(glm::value_ptr(lamp.position), 3, lamps + i * 4);
            lamps[i * 4 + 3] = lamp.range;
            std::copy_n(glm::value_ptr(lamp.color), 3, colors + i * 3);
        }
        glUniform4fv(program.uniform("lamps"), lampCount, lamps);
        glUniform3fv(program.uniform("lampColors"), lampCount, colors);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
    // The sampler keeps its own unit even without shadows, so it never shares unit 0 with a
    // sampler of another type.
    glUniform1i(program.uniform("shadowMap"), 1);
}

// Draws the whole view into the framebuffer bound by the caller. `stats` is added to, not reset,
// so several views can share one.
void ScenePass::draw(const SceneView& view, glm::ivec2 viewport, float seconds, FrameStats& stats) {
    stats.culled += view.culled;
    stats.instances += view.instances();
    glViewport(0, 0, viewport.x, viewport.y);
    glClearColor(view.sky.horizon.r, view.sky.horizon.g, view.sky.horizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The clear comes first, so a view without a camera still gives a plain frame in the horizon's
    // colour.
    if (!view.hasCamera) return;

    // Before the shadow pass, which already reads the casters' matrices from the end of the
    // buffer.
    upload(view);
    const bool shadows = shadowMapSize_ > 0 && (!view.shadowCasters.empty() || !view.models.empty());
    const glm::mat4 light = lightViewProjection(view, shadowMapSize_);
    if (shadows) {
        drawShadowMap(view, light, stats);
        glViewport(0, 0, viewport.x, viewport.y);
    }

    const glm::mat4 viewProjection = view.projection * view.view;
    // With the depth test off, depth is not written either, so everything drawn after the sky
    // covers it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    sky_.use();
    glUniformMatrix4fv(sky_.uniform("inverseViewProjection"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProjection)));
    setRgb(sky_.uniform("skyZenith"), view.sky.zenith);
    setRgb(sky_.uniform("skyHorizon"), view.sky.horizon);
    setRgb(sky_.uniform("sunColor"), view.sky.sun);
    glUniform3fv(sky_.uniform("towardsSun"), 1, glm::value_ptr(view.sky.towardsSun));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;

    // Only the outside of a solid is drawn, so a camera inside one sees through it.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    setLight(mesh_, view, viewProjection, light, seconds, shadows);
    // Shared by the opaque and transparent batches below. Resetting it between them would draw
    // see-through meshes with the matrices of opaque ones.
    size_t first = 0;
    drawBatches(view.opaque, mesh_, first, true, stats);
    drawTerrain(view, stats);
    if (!view.models.empty()) {
        setLight(model_, view, viewProjection, light, seconds, shadows);
        drawModels(view, view.models, model_, true, stats);
        // The transparent batches set their uniforms through `mesh_`, which still holds the light
        // values from before.
        mesh_.use();
    }
    // See-through surfaces do not hide what lies behind them.
    glDepthMask(GL_FALSE);
    drawBatches(view.transparent, mesh_, first, true, stats);
    if (!view.seeThroughModels.empty()) {
        setLight(model_, view, viewProjection, light, seconds, shadows);
        drawModels(view, view.seeThroughModels, model_, true, stats);
        mesh_.use();
    }
    drawParticles(view, viewProjection, stats);
    // Must be on again: glClear obeys the mask, so the next frame's depth clear would do nothing,
    // and the shadow pass could not write.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

} // namespace engine::gl
