#pragma once
// Models: the meshes, materials, textures, node tree, skins and skeletal clips of one glTF 2.0 binary
// (model_file.h reads them). A model is an asset of the catalogue, shared and immutable; renderers draw
// its meshes, a skinned one posed by the scene objects that stand for its joints. A model that could
// not be read has no meshes and draws as a placeholder.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/transform_clip.h"
#include "engine/core/color.h"

namespace engine {

// The joint palette lives in a uniform buffer that GL ES 3.0 guarantees room for 64 matrices in.
inline constexpr int kMaxModelJoints = 64;

struct ModelVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 weights{0.0f}; // of the four joints, summing to 1 on a skinned mesh
    std::array<std::uint8_t, 4> joints{}; // indices into the skin's joint list
};

struct ModelPrimitive {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
    int material = -1;                  // an index into the model's materials, or -1 (the default grey)
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives; // the i-th draws with the renderer's material slot i
    glm::vec3 centre{0.0f};                 // the bounding sphere in the mesh's space, in its bind pose
    float radius = 0.0f;
    bool skinned = false; // carries joints and weights
    int triangles() const;
};

struct ModelTexture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // rows from the top
};

// glTF's metallic-roughness material, as far as our shading reads it.
struct ModelMaterial {
    std::string name;
    Color baseColor{1.0f, 1.0f, 1.0f, 1.0f};
    int baseColorTexture = -1; // an index into the model's textures, or -1
    int normalTexture = -1;
    float metallic = 1.0f;
    float roughness = 1.0f;
};

struct ModelNode {
    std::string name;
    int parent = -1; // nodes come parents first
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;
    int skin = -1;
};

struct ModelSkin {
    std::string name;
    std::vector<int> joints;             // node indices, at most kMaxModelJoints
    std::vector<glm::mat4> inverseBinds; // one per joint: the mesh's space to the joint's in the bind pose
};

struct Model {
    std::string name;
    std::string file;
    std::vector<ModelNode> nodes;
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelTexture> textures;
    std::vector<ModelSkin> skins;
    // The model's animations as transform clips over its node tree, named as the file names them. Track
    // paths start below the top nodes, which stand for the object that carries the animator.
    std::vector<std::shared_ptr<const TransformClip>> clips;

    bool placeholder() const { return meshes.empty(); }
    // A node's path below its top node ("Hips/Spine"; "" for a top node), as clips and scenes name it.
    std::string nodePath(int node) const;
    // The first node of that name, or -1.
    int findNode(std::string_view name) const;
    // The first mesh of that name, or -1.
    int findMesh(std::string_view name) const;
};

} // namespace engine
