/*
 * Turns the bytes of a glTF binary into a Model in the scene's left-handed space, or into one
 * error sentence when something does not hold. loadModel reads the file and calls parseModel,
 * which lets tinygltf decode the container with file access refused and then hands the result to a
 * Reader. The Reader runs its steps in a fixed order, because later ones check indices against
 * what earlier ones built. Vertex, key and matrix data pass through checkedAccessor, which checks
 * the byte range and leaves its start and stride in two members for the caller's loop. The first
 * failure ends the read: parseModel returns nothing, and loadModel logs the sentence and supplies
 * an empty placeholder.
 */
#include "engine/render/model_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <tiny_gltf.h>

#include "engine/core/log.h"

namespace engine {

namespace {

// Far more than any model of the game has; a count past these is a broken or hostile file.
constexpr std::uint64_t kMaxElements = 1u << 22;
// 64 << 20 is 67,108,864 bytes. parseModel narrows the size to an unsigned int for the loader, so
// a larger limit must still fit in that type.
constexpr size_t kMaxFileBytes = 64u << 20;

// A glTF binary names only its own chunk and data URIs; another file, on disk or elsewhere, is refused.
bool noFileExists(const std::string&, void*) { return false; }
// The path goes back unchanged, so readNoFile can quote it in its message as it was asked for.
std::string keepPath(const std::string& path, void*) { return path; }
bool readNoFile(std::vector<unsigned char>*, std::string* error, const std::string& path, void*) {
    if (error) *error = "a model reads no other file (\"" + path + "\")";
    return false;
}
bool writeNoFile(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
    if (error) *error = "a model writes no file";
    return false;
}

// glTF's space is right-handed, the scene's left-handed (+x right, +y up, +z forward): everything read
// is mirrored in x on the way in, which keeps a model's front along +z and turns its triangles over.
glm::vec3 mirrored(glm::vec3 v) { return {-v.x, v.y, v.z}; }
// A mirror keeps the rotation's axis along x and reverses its turning sense about y and z. A
// quarter turn about +y, (w 0.707, y 0.707), takes +z to +x; mirrored it is (w 0.707, y -0.707)
// and takes +z to -x, which is the same turn seen in the flipped space.
glm::quat mirrored(glm::quat q) { return {q.w, q.x, -q.y, -q.z}; }
// Flipping on both sides makes the matrix take mirrored points to mirrored points. The entries
// with x as either row or column, but not both, change sign: a translation of (2, 0, 0) becomes
// (-2, 0, 0), while the x scale in the corner keeps its sign.
glm::mat4 mirrored(const glm::mat4& m) {
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
    return flip * m * flip;
}

// Converts one decoded glTF file into one Model. It keeps a reference to the tinygltf model, which
// must outlive it. After a failed read the Model may be partly filled, so the caller has to drop
// it.
class Reader {
public:
    explicit Reader(const tinygltf::Model& gltf) : gltf_(gltf) {}

    bool read(Model& model) {
        // The order matters. readNodes builds newIndex_, which skins and animations translate
        // through; materials are checked against the textures read so far, and primitives against
        // the materials. The node checks at the end of readMeshes need the skins, and they are
        // what lets checkSkinnedNodes index meshes and skins without testing the upper bounds
        // again. The && chain stops at the first step that fails.
        return readNodes(model) && readTextures(model) && readMaterials(model) && readSkins(model) && readMeshes(model) &&
               checkSkinnedNodes(model) && readAnimations(model);
    }
    const std::string& error() const { return error_; }

private:
    // Returns false so that a check can record its sentence and leave in one statement, or follow
    // a condition with ||. Each call replaces the sentence before it, so a caller has to stop at
    // its first failure for that one to be reported.
    bool fail(std::string sentence) {
        error_ = std::move(sentence);
        return false;
    }

    // The accessor's elements as floats, `width` per element (normalised integers mapped to 0..1 or
    // -1..1), after checking that every byte it names lies inside its view and buffer.
    bool readFloats(int index, int width, std::vector<float>& out, const std::string& part) {
        // This sets start_ and stride_ as well as returning the accessor, and the loop below
        // depends on both. Nothing may check another accessor before the loop has copied what it
        // needs.
        const tinygltf::Accessor* accessor = checkedAccessor(index, width, part);
        if (!accessor) return false;
        const int componentType = accessor->componentType;
        if (componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !accessor->normalized)
            return fail(part + " is not float or normalised integers");
        // Each element takes `width` consecutive floats in the output, whatever the stride in the
        // file: three-float positions of vertex 2 land at out[6] to out[8].
        out.resize(accessor->count * static_cast<size_t>(width));
        const std::uint8_t* at = start_;
        for (size_t e = 0; e < accessor->count; ++e, at += stride_)
            for (int c = 0; c < width; ++c) out[e * width + c] = component(at, componentType, c, true);
        return true;
    }

    // The accessor's elements as unsigned integers, `width` per element.
    bool readIntegers(int index, int width, std::vector<std::uint32_t>& out, const std::string& part) {
        // Shares the range checks and the start_ and stride_ hand-over with readFloats. Signed and
        // float components are refused here, and the accessor's normalised flag is ignored because
        // these values are indices.
        const tinygltf::Accessor* accessor = checkedAccessor(index, width, part);
        if (!accessor) return false;
        const int componentType = accessor->componentType;
        if (componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            return fail(part + " is not unsigned integers");
        out.resize(accessor->count * static_cast<size_t>(width));
        const std::uint8_t* at = start_;
        for (size_t e = 0; e < accessor->count; ++e, at += stride_)
            for (int c = 0; c < width; ++c) out[e * width + c] = static_cast<std::uint32_t>(component(at, componentType, c, false));
        return true;
    }

    // Reads component `c` of the element at `element`. The wider types are copied with memcpy
    // because an offset or stride from the file need not be aligned for them.
    static float component(const std::uint8_t* element, int type, int c, bool normalise) {
        switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float v;
            std::memcpy(&v, element + 4 * c, 4);
            // An infinity or NaN in the file becomes 0, so the comparisons, sums and bounds made
            // later do not start from one.
            return std::isfinite(v) ? v : 0.0f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalise ? element[c] / 255.0f : element[c];
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto v = static_cast<std::int8_t>(element[c]);
            // The signed range has one more value below zero than above: -128 / 127 is about
            // -1.008, so it is held at -1. The same is done for -32768 in the 16-bit case.
            return normalise ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, element + 2 * c, 2);
            return normalise ? v / 65535.0f : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t v;
            std::memcpy(&v, element + 2 * c, 2);
            return normalise ? std::max(v / 32767.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t v;
            std::memcpy(&v, element + 4 * c, 4);
            return static_cast<float>(v);
        }
        }
        return 0.0f;
    }

    // Returns the accessor once its index, shape, count, view and buffer hold, and null after
    // recording an error otherwise. On success start_ and stride_ describe its elements until the
    // next successful call overwrites them. The indices are tested in the order they are followed,
    // accessor, then view, then buffer, so that each lookup comes after its own range check.
    const tinygltf::Accessor* checkedAccessor(int index, int width, const std::string& part) {
        if (index < 0 || index >= static_cast<int>(gltf_.accessors.size())) {
            fail(fmt::format("{} names accessor {}, and the file has {}", part, index, gltf_.accessors.size()));
            return nullptr;
        }
        const tinygltf::Accessor& accessor = gltf_.accessors[index];
        const std::string name = fmt::format("{} (accessor {})", part, index);
        const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
        const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
        if (components != width) {
            fail(fmt::format("{} has {} components per element, expected {}", name, components, width));
            return nullptr;
        }
        if (componentSize <= 0) {
            fail(name + " has an unknown component type");
            return nullptr;
        }
        if (accessor.sparse.isSparse) {
            fail(name + " is sparse, which models do not use");
            return nullptr;
        }
        // An empty accessor is refused too. That keeps `count - 1` below from wrapping round, and
        // lets callers rely on at least one element, as readChannel does with times.back() and
        // bound does with its vertices.
        if (accessor.count == 0 || accessor.count > kMaxElements) {
            fail(fmt::format("{} holds {} elements", name, accessor.count));
            return nullptr;
        }
        if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(gltf_.bufferViews.size())) {
            fail(fmt::format("{} names buffer view {}, and the file has {}", name, accessor.bufferView, gltf_.bufferViews.size()));
            return nullptr;
        }
        const tinygltf::BufferView& view = gltf_.bufferViews[accessor.bufferView];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(gltf_.buffers.size())) {
            fail(fmt::format("{}: its view names buffer {}, and the file has {}", name, view.buffer, gltf_.buffers.size()));
            return nullptr;
        }
        const std::vector<unsigned char>& data = gltf_.buffers[view.buffer].data;
        const std::uint64_t element = static_cast<std::uint64_t>(components) * static_cast<std::uint64_t>(componentSize);
        // A stride of 0 means the elements are packed tightly, so the step is the element's own
        // size. A larger one skips over other attributes interleaved in the same view.
        const std::uint64_t stride = view.byteStride ? view.byteStride : element;
        const std::uint64_t viewEnd = static_cast<std::uint64_t>(view.byteOffset) + view.byteLength;
        // The last element needs its own bytes but not a full stride after it. Four 12-byte
        // positions with a stride of 32 need 32 * 3 + 12 = 108 bytes, not 128, so an interleaved
        // view that ends right after its last attribute is accepted.
        const std::uint64_t needed = static_cast<std::uint64_t>(accessor.byteOffset) + stride * (accessor.count - 1) + element;
        // Two nested limits: the elements must fit in the view, and the view in the buffer's
        // actual data. A stride below the element size would make elements overlap and is refused
        // as well.
        if (stride < element || viewEnd > data.size() || needed > view.byteLength) {
            fail(fmt::format("{} reaches past its data: {} bytes from byte {} of a {}-byte view, at byte {} of a {}-byte buffer", name,
                             needed, accessor.byteOffset, view.byteLength, view.byteOffset, data.size()));
            return nullptr;
        }
        start_ = data.data() + view.byteOffset + accessor.byteOffset;
        stride_ = static_cast<size_t>(stride);
        return &accessor;
    }

    // Parents before children, each node reached from exactly one parent or none.
    bool readNodes(Model& model) {
        // Finds each node's parent first, then walks the trees depth first from the nodes without
        // one, writing nodes to the model in the order they are visited. A parent therefore has a
        // lower index than its children, and its new index is known when a child needs it.
        const int count = static_cast<int>(gltf_.nodes.size());
        std::vector<int> parent(count, -1);
        for (int n = 0; n < count; ++n)
            for (int child : gltf_.nodes[n].children) {
                if (child < 0 || child >= count) return fail(fmt::format("node {} names child {}, and the file has {} nodes", n, child, count));
                // The second test catches a node that lists itself. The first also catches a child
                // listed twice by the same parent, since its entry is already set.
                if (parent[child] != -1 || child == n) return fail(fmt::format("node {} has more than one parent", child));
                parent[child] = n;
            }
        newIndex_.assign(count, -1);
        std::vector<int> stack;
        // Top nodes go on the stack from last to first, and so do children below, so they come off
        // in file order. If node 0 has children 2 and 1 and node 3 stands alone, the visit runs 0,
        // 2, 1, 3 and newIndex_ becomes {0, 2, 1, 3}.
        for (int n = count - 1; n >= 0; --n)
            if (parent[n] == -1) stack.push_back(n);
        while (!stack.empty()) {
            const int n = stack.back();
            stack.pop_back();
            const tinygltf::Node& source = gltf_.nodes[n];
            ModelNode node;
            node.name = source.name.empty() ? fmt::format("Node{}", n) : source.name;
            node.parent = parent[n] >= 0 ? newIndex_[parent[n]] : -1;
            if (!readPlacement(source, node)) return fail(fmt::format("node \"{}\" has a transform that is not 16 or 3 and 4 numbers", node.name));
            // Mesh and skin are copied as the file gives them. Their ranges are checked at the end
            // of readMeshes, once both lists exist.
            node.mesh = source.mesh;
            node.skin = source.skin;
            newIndex_[n] = static_cast<int>(model.nodes.size());
            model.nodes.push_back(std::move(node));
            for (auto child = source.children.rbegin(); child != source.children.rend(); ++child) stack.push_back(*child);
        }
        // Nodes on a loop have a parent each and were never reached from a top node.
        if (static_cast<int>(model.nodes.size()) != count) return fail("the node tree has a loop");
        return true;
    }

    // Fills position, rotation and scale from either a matrix or the three separate parts; a
    // matrix wins if both are there. It returns false for wrong lengths or non-finite numbers. A
    // part that is absent leaves the node's initial value in place.
    static bool readPlacement(const tinygltf::Node& source, ModelNode& node) {
        auto finite = [](const std::vector<double>& v) { return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); }); };
        if (!finite(source.matrix) || !finite(source.translation) || !finite(source.rotation) || !finite(source.scale)) return false;
        if (!source.matrix.empty()) {
            if (source.matrix.size() != 16) return false;
            glm::mat4 m;
            // Both glTF and glm store matrices by column, so element i goes to column i / 4 and
            // row i % 4. Element 12 becomes m[3][0], the x of the translation read below.
            for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(source.matrix[i]);
            m = mirrored(m);
            node.position = glm::vec3(m[3]);
            // The first three columns are the turned and scaled axes, so their lengths are the
            // scale and dividing by them leaves the rotation. With an axis of length 0 there is
            // nothing to divide by, and the node keeps its initial rotation.
            node.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
            if (node.scale.x > 0.0f && node.scale.y > 0.0f && node.scale.z > 0.0f)
                node.rotation = glm::normalize(glm::quat_cast(glm::mat3(glm::vec3(m[0]) / node.scale.x, glm::vec3(m[1]) / node.scale.y,
                                                                        glm::vec3(m[2]) / node.scale.z)));
            return true;
        }
        const auto& t = source.translation;
        const auto& r = source.rotation;
        const auto& s = source.scale;
        if ((!t.empty() && t.size() != 3) || (!r.empty() && r.size() != 4) || (!s.empty() && s.size() != 3)) return false;
        if (!t.empty()) node.position = mirrored(glm::vec3(t[0], t[1], t[2]));
        if (!r.empty()) {
            // glTF stores x, y, z, w, while this constructor takes w first, hence r[3] in front. A
            // quaternion of length 0 cannot be normalised and becomes no rotation.
            const glm::quat q(static_cast<float>(r[3]), static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2]));
            node.rotation = glm::length(q) > 0.0f ? mirrored(glm::normalize(q)) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        }
        // Scale is not mirrored: flipping x before and after a scale along the axes cancels out.
        if (!s.empty()) node.scale = {s[0], s[1], s[2]};
        return true;
    }

    // Makes one model texture for each glTF texture, in the same order, so the texture indices in
    // materials stay valid. Two textures that share an image each get their own copy of the
    // pixels.
    bool readTextures(Model& model) {
        for (size_t t = 0; t < gltf_.textures.size(); ++t) {
            const int source = gltf_.textures[t].source;
            if (source < 0 || source >= static_cast<int>(gltf_.images.size()))
                return fail(fmt::format("texture {} names image {}, and the file has {}", t, source, gltf_.images.size()));
            const tinygltf::Image& image = gltf_.images[source];
            // Negative sizes are raised to 0 before the cast, which would otherwise turn them into
            // huge counts. The pixel test below then refuses them.
            const size_t pixels = static_cast<size_t>(std::max(image.width, 0)) * static_cast<size_t>(std::max(image.height, 0));
            if (image.bits != 8 || image.component < 1 || image.component > 4 || pixels == 0 ||
                image.image.size() != pixels * static_cast<size_t>(image.component))
                return fail(fmt::format("texture {} (image {} \"{}\") does not decode to 8-bit pixels", t, source, image.name));
            ModelTexture texture{image.width, image.height, {}};
            texture.rgba.resize(pixels * 4);
            for (size_t p = 0; p < pixels; ++p) {
                const unsigned char* in = &image.image[p * image.component];
                unsigned char* out = &texture.rgba[p * 4];
                // One or two components mean grey, with alpha in the second if there is one, and
                // three or four mean colour. A grey-alpha pixel (90, 128) becomes (90, 90, 90,
                // 128), and an RGB pixel gets alpha 255.
                const bool grey = image.component < 3;
                out[0] = in[0];
                out[1] = grey ? in[0] : in[1];
                out[2] = grey ? in[0] : in[2];
                out[3] = image.component == 2 ? in[1] : image.component == 4 ? in[3] : 255;
            }
            model.textures.push_back(std::move(texture));
        }
        return true;
    }

    bool readMaterials(Model& model) {
        const int textures = static_cast<int>(model.textures.size());
        for (size_t m = 0; m < gltf_.materials.size(); ++m) {
            const tinygltf::Material& source = gltf_.materials[m];
            const auto& pbr = source.pbrMetallicRoughness;
            ModelMaterial material;
            material.name = source.name.empty() ? fmt::format("Material{}", m) : source.name;
            if (pbr.baseColorFactor.size() == 4)
                material.baseColor = {static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                                      static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
            material.metallic = static_cast<float>(std::clamp(pbr.metallicFactor, 0.0, 1.0));
            material.roughness = static_cast<float>(std::clamp(pbr.roughnessFactor, 0.0, 1.0));
            material.baseColorTexture = pbr.baseColorTexture.index;
            material.normalTexture = source.normalTexture.index;
            // -1 stands for no texture and passes. An index of -1 therefore has to be tested for
            // before it is used to look up model.textures.
            for (int index : {material.baseColorTexture, material.normalTexture})
                if (index < -1 || index >= textures)
                    return fail(fmt::format("material \"{}\" names texture {}, and the file has {}", material.name, index, textures));
            model.materials.push_back(std::move(material));
        }
        return true;
    }

    bool readSkins(Model& model) {
        for (size_t s = 0; s < gltf_.skins.size(); ++s) {
            const tinygltf::Skin& source = gltf_.skins[s];
            ModelSkin skin;
            skin.name = source.name.empty() ? fmt::format("Skin{}", s) : source.name;
            const std::string part = fmt::format("skin \"{}\"", skin.name);
            if (source.joints.empty()) return fail(part + " has no joints");
            if (source.joints.size() > static_cast<size_t>(kMaxModelJoints))
                return fail(fmt::format("{} has {} joints, and a skin may have at most {} (the joint palette's size)", part, source.joints.size(),
                                        kMaxModelJoints));
            for (int joint : source.joints) {
                if (joint < 0 || joint >= static_cast<int>(newIndex_.size()))
                    return fail(fmt::format("{} names joint node {}, and the file has {} nodes", part, joint, newIndex_.size()));
                // Joints are stored as model node indices, not file ones, because readNodes
                // reorders the nodes. Their order in the list stays, since vertices refer to
                // joints by position in it.
                skin.joints.push_back(newIndex_[joint]);
            }
            // A skin without inverse bind matrices keeps these identities. When they are given, a
            // surplus is ignored but a shortage is an error, as the loop below reads one for each
            // joint.
            skin.inverseBinds.assign(skin.joints.size(), glm::mat4(1.0f));
            if (source.inverseBindMatrices >= 0) {
                std::vector<float> values;
                if (!readFloats(source.inverseBindMatrices, 16, values, part + "'s inverse bind matrices")) return false;
                if (values.size() < skin.joints.size() * 16) return fail(part + " has fewer inverse bind matrices than joints");
                for (size_t j = 0; j < skin.joints.size(); ++j) {
                    // The sixteen floats can be copied straight in, both sides being stored by
                    // column. Mirroring afterwards puts them in the same space as the vertices and
                    // nodes.
                    std::memcpy(&skin.inverseBinds[j][0][0], &values[j * 16], 16 * sizeof(float));
                    skin.inverseBinds[j] = mirrored(skin.inverseBinds[j]);
                }
            }
            model.skins.push_back(std::move(skin));
        }
        return true;
    }

    bool readMeshes(Model& model) {
        for (size_t m = 0; m < gltf_.meshes.size(); ++m) {
            const tinygltf::Mesh& source = gltf_.meshes[m];
            ModelMesh mesh;
            mesh.name = source.name.empty() ? fmt::format("Mesh{}", m) : source.name;
            for (size_t p = 0; p < source.primitives.size(); ++p) {
                ModelPrimitive primitive;
                // mesh.skinned is passed by reference and is only ever set to true, so one
                // primitive with joints marks the whole mesh as skinned.
                if (!readPrimitive(source.primitives[p], fmt::format("mesh \"{}\" primitive {}", mesh.name, p), model, primitive, mesh.skinned))
                    return false;
                mesh.primitives.push_back(std::move(primitive));
            }
            if (mesh.primitives.empty()) return fail(fmt::format("mesh \"{}\" has no primitives", mesh.name));
            bound(mesh);
            model.meshes.push_back(std::move(mesh));
        }
        for (const ModelNode& node : model.nodes) {
            if (node.mesh < -1 || node.mesh >= static_cast<int>(model.meshes.size()))
                return fail(fmt::format("node \"{}\" names mesh {}, and the file has {}", node.name, node.mesh, model.meshes.size()));
            if (node.skin < -1 || node.skin >= static_cast<int>(model.skins.size()))
                return fail(fmt::format("node \"{}\" names skin {}, and the file has {}", node.name, node.skin, model.skins.size()));
        }
        return true;
    }

    // Reads the attributes into flat arrays, checks that they agree in count, and then builds
    // mirrored vertices and triangle indices. Positions are required and set the vertex count;
    // normals, texture coordinates, skinning and indices may be absent. The material check relies
    // on readMaterials having run.
    bool readPrimitive(const tinygltf::Primitive& source, const std::string& part, const Model& model, ModelPrimitive& primitive, bool& skinned) {
        if (source.mode != -1 && source.mode != TINYGLTF_MODE_TRIANGLES) return fail(part + " is not a list of triangles");
        if (source.material < -1 || source.material >= static_cast<int>(model.materials.size()))
            return fail(fmt::format("{} names material {}, and the file has {}", part, source.material, model.materials.size()));
        primitive.material = source.material;
        // An absent attribute gives -1, so one test for a negative number covers both a missing
        // name and a negative accessor index.
        auto attribute = [&](const char* name) {
            auto it = source.attributes.find(name);
            return it == source.attributes.end() ? -1 : it->second;
        };
        std::vector<float> positions, normals, uvs, weights;
        std::vector<std::uint32_t> joints;
        if (attribute("POSITION") < 0) return fail(part + " has no positions");
        if (!readFloats(attribute("POSITION"), 3, positions, part + "'s positions")) return false;
        const size_t count = positions.size() / 3;
        // Compares an attribute's count with that of the positions and records the error if they
        // differ. With 24 positions, 60 normal floats are not 24 * 3 = 72, and the message says 20
        // normals for 24 positions. Without this the vertex loop could read past the shorter
        // array.
        auto same = [&](const auto& values, size_t width, const char* what) {
            return values.size() == count * width || fail(fmt::format("{} has {} {} for {} positions", part, values.size() / width, what, count));
        };
        if (attribute("NORMAL") >= 0 && !(readFloats(attribute("NORMAL"), 3, normals, part + "'s normals") && same(normals, 3, "normals")))
            return false;
        if (attribute("TEXCOORD_0") >= 0 && !(readFloats(attribute("TEXCOORD_0"), 2, uvs, part + "'s texture coordinates") && same(uvs, 2, "texture coordinates")))
            return false;
        const bool hasJoints = attribute("JOINTS_0") >= 0, hasWeights = attribute("WEIGHTS_0") >= 0;
        if (hasJoints != hasWeights) return fail(part + " has joints without weights or weights without joints");
        if (hasJoints) {
            if (!(readIntegers(attribute("JOINTS_0"), 4, joints, part + "'s joints") && same(joints, 4, "joint sets"))) return false;
            if (!(readFloats(attribute("WEIGHTS_0"), 4, weights, part + "'s weights") && same(weights, 4, "weight sets"))) return false;
            // This limit does not depend on a skin, as a mesh does not name one; checkSkinnedNodes
            // applies the tighter one. It also guards the cast to a byte below, which keeps the
            // joint number as long as kMaxModelJoints is at most 256.
            if (std::any_of(joints.begin(), joints.end(), [](std::uint32_t j) { return j >= static_cast<std::uint32_t>(kMaxModelJoints); }))
                return fail(fmt::format("{} names a joint past {}, the most a skin may have", part, kMaxModelJoints));
            skinned = true;
        }
        primitive.vertices.resize(count);
        for (size_t v = 0; v < count; ++v) {
            ModelVertex& vertex = primitive.vertices[v];
            vertex.position = mirrored(glm::vec3(positions[v * 3], positions[v * 3 + 1], positions[v * 3 + 2]));
            if (!normals.empty()) {
                const glm::vec3 n = mirrored(glm::vec3(normals[v * 3], normals[v * 3 + 1], normals[v * 3 + 2]));
                vertex.normal = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0.0f, 1.0f, 0.0f);
            }
            if (!uvs.empty()) vertex.uv = {uvs[v * 2], uvs[v * 2 + 1]};
            if (hasJoints) {
                glm::vec4 w{weights[v * 4], weights[v * 4 + 1], weights[v * 4 + 2], weights[v * 4 + 3]};
                // Negative weights are dropped and the rest scaled to add up to 1: (2, 1, 1, 0)
                // becomes (0.5, 0.25, 0.25, 0). If nothing is left, the first joint takes the full
                // weight, so the division by zero is avoided and the vertex still follows a joint.
                w = glm::max(w, glm::vec4(0.0f));
                const float sum = w.x + w.y + w.z + w.w;
                vertex.weights = sum > 0.0f ? w / sum : glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
                for (int c = 0; c < 4; ++c) vertex.joints[c] = static_cast<std::uint8_t>(joints[v * 4 + c]);
            }
        }
        if (source.indices >= 0) {
            if (!readIntegers(source.indices, 1, primitive.indices, part + "'s indices")) return false;
            if (std::any_of(primitive.indices.begin(), primitive.indices.end(), [&](std::uint32_t i) { return i >= count; }))
                return fail(fmt::format("{} has an index past its {} vertices", part, count));
        } else {
            // Without an index list the vertices are taken in order, three to a triangle. The
            // whole-triangle check below applies to them as well.
            primitive.indices.resize(count);
            for (size_t i = 0; i < count; ++i) primitive.indices[i] = static_cast<std::uint32_t>(i);
        }
        if (primitive.indices.size() % 3 != 0) return fail(part + "'s indices are not whole triangles");
        // Mirroring the positions reversed each triangle's winding, and swapping two corners
        // restores it. For (0,0,0), (1,0,0), (0,1,0) the face normal is +z; after the mirror the
        // same order gives -z, and the swapped order +z again. smoothNormals takes its direction
        // from this order, so it has to run after the swap.
        for (size_t i = 0; i + 2 < primitive.indices.size(); i += 3) std::swap(primitive.indices[i + 1], primitive.indices[i + 2]);
        if (normals.empty()) smoothNormals(primitive);
        return true;
    }

    // A mesh without normals gets each vertex's the average of its triangles' faces.
    static void smoothNormals(ModelPrimitive& primitive) {
        std::vector<glm::vec3> sums(primitive.vertices.size(), glm::vec3(0.0f));
        for (size_t i = 0; i + 2 < primitive.indices.size(); i += 3) {
            const std::uint32_t a = primitive.indices[i], b = primitive.indices[i + 1], c = primitive.indices[i + 2];
            // The cross product is left at its own length, twice the triangle's area, so large
            // faces count for more in the sum. Corners that share a position but not an index are
            // not smoothed together.
            const glm::vec3 face = glm::cross(primitive.vertices[b].position - primitive.vertices[a].position,
                                              primitive.vertices[c].position - primitive.vertices[a].position);
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
        for (size_t v = 0; v < sums.size(); ++v)
            if (glm::length(sums[v]) > 0.0f) primitive.vertices[v].normal = glm::normalize(sums[v]);
    }

    // Centres a sphere on the box around the vertices and grows its radius to the farthest one. It
    // needs at least one vertex, or the infinities would reach the centre; readMeshes ensures this
    // by refusing a mesh without primitives first. The sphere covers the vertices as stored,
    // before a skin moves them.
    static void bound(ModelMesh& mesh) {
        glm::vec3 low(INFINITY), high(-INFINITY);
        for (const ModelPrimitive& p : mesh.primitives)
            for (const ModelVertex& v : p.vertices) {
                low = glm::min(low, v.position);
                high = glm::max(high, v.position);
            }
        mesh.centre = (low + high) * 0.5f;
        for (const ModelPrimitive& p : mesh.primitives)
            for (const ModelVertex& v : p.vertices) mesh.radius = std::max(mesh.radius, glm::length(v.position - mesh.centre));
    }

    // A skinned mesh's joint indices must stay inside the skin of every node that draws it.
    bool checkSkinnedNodes(const Model& model) {
        for (const ModelNode& node : model.nodes) {
            // Only nodes with both a mesh and a skin matter here. The same mesh may be drawn with
            // different skins, so the check is repeated for each such node.
            if (node.mesh < 0 || node.skin < 0) continue;
            const size_t joints = model.skins[node.skin].joints.size();
            for (const ModelPrimitive& p : model.meshes[node.mesh].primitives)
                for (const ModelVertex& v : p.vertices)
                    for (int c = 0; c < 4; ++c)
                        if (v.weights[c] > 0.0f && v.joints[c] >= joints)
                            return fail(fmt::format("mesh \"{}\" names joint {} of skin \"{}\", which has {}", model.meshes[node.mesh].name, v.joints[c],
                                                    model.skins[node.skin].name, joints));
        }
        return true;
    }

    bool readAnimations(Model& model) {
        for (size_t a = 0; a < gltf_.animations.size(); ++a) {
            const tinygltf::Animation& source = gltf_.animations[a];
            auto clip = std::make_shared<TransformClip>();
            clip->name = source.name.empty() ? fmt::format("Animation{}", a) : source.name;
            clip->length = 0.0;
            // Channels that move the same node share one track. The map holds the track's index
            // rather than a pointer, because adding a track can move the others in memory.
            std::map<int, size_t> trackOfNode;
            for (size_t c = 0; c < source.channels.size(); ++c) {
                const tinygltf::AnimationChannel& channel = source.channels[c];
                const std::string part = fmt::format("animation \"{}\" channel {}", clip->name, c);
                if (channel.target_path == "weights") continue; // morph targets are not drawn
                if (channel.target_node < 0 || channel.target_node >= static_cast<int>(newIndex_.size()))
                    return fail(fmt::format("{} names node {}, and the file has {}", part, channel.target_node, newIndex_.size()));
                if (channel.sampler < 0 || channel.sampler >= static_cast<int>(source.samplers.size()))
                    return fail(fmt::format("{} names sampler {}, and it has {}", part, channel.sampler, source.samplers.size()));
                const int node = newIndex_[channel.target_node];
                // The size is taken before the new track is added, so it is the index that track
                // will get. For a node seen earlier, try_emplace leaves the stored index alone.
                auto [it, added] = trackOfNode.try_emplace(node, clip->tracks.size());
                if (added) {
                    clip->tracks.emplace_back();
                    clip->tracks.back().path = model.nodePath(node);
                }
                if (!readChannel(source.samplers[channel.sampler], channel.target_path, part, clip->tracks[it->second], clip->length)) return false;
            }
            model.clips.push_back(std::move(clip));
        }
        return true;
    }

    // Adds one sampler's keys to the part of `track` that `path` names, and raises `length` to the
    // last key time if that is later. Over all the channels the clip's length thus becomes the
    // latest key of them all.
    bool readChannel(const tinygltf::AnimationSampler& sampler, const std::string& path, const std::string& part, ClipTrack& track, double& length) {
        Interpolation mode = Interpolation::Linear;
        if (sampler.interpolation == "STEP") mode = Interpolation::Step;
        else if (sampler.interpolation == "CUBICSPLINE") mode = Interpolation::CubicSpline;
        else if (!sampler.interpolation.empty() && sampler.interpolation != "LINEAR")
            return fail(part + " blends in a way glTF does not define (\"" + sampler.interpolation + "\")");
        std::vector<float> times, values;
        if (!readFloats(sampler.input, 1, times, part + "'s key times")) return false;
        // Equal neighbouring times are accepted, but a step backwards is not. The first key may
        // come later than 0.
        for (size_t i = 0; i < times.size(); ++i)
            if (!(times[i] >= 0.0f) || (i > 0 && times[i] < times[i - 1])) return fail(part + "'s key times do not run upwards from 0");
        const int width = path == "rotation" ? 4 : 3;
        if (path != "translation" && path != "rotation" && path != "scale") return fail(part + " animates \"" + path + "\"");
        if (!readFloats(sampler.output, width, values, part + "'s values")) return false;
        const size_t perKey = mode == Interpolation::CubicSpline ? 3 : 1;
        // A cubic spline has three values per key, the other modes one. Two cubic rotation keys
        // thus need 2 * 3 * 4 = 24 floats, and key 1's value starts at (1 * 3 + 1) * 4 = 16.
        if (values.size() != times.size() * perKey * width)
            return fail(fmt::format("{} has {} values for {} key times", part, values.size() / width, times.size()));
        length = std::max(length, static_cast<double>(times.back()));
        auto at = [&](size_t key, size_t which) { return &values[(key * perKey + which) * width]; };
        // A cubic spline stores in-tangent, value, out-tangent per key; the others the value alone.
        const size_t valueAt = perKey == 3 ? 1 : 0;
        if (width == 4) {
            auto quat = [](const float* v) { return mirrored(glm::quat(v[3], v[0], v[1], v[2])); };
            track.rotationInterpolation = mode;
            for (size_t k = 0; k < times.size(); ++k) {
                QuatKey key;
                key.time = times[k];
                const glm::quat value = quat(at(k, valueAt));
                // The value is normalised because it is a rotation. The tangents below are rates
                // of change whose length carries meaning, so they are mirrored but not normalised.
                key.value = glm::length(value) > 0.0f ? glm::normalize(value) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
                if (perKey == 3) {
                    key.inTangent = quat(at(k, 0));
                    key.outTangent = quat(at(k, 2));
                }
                track.rotation.push_back(key);
            }
            return true;
        }
        // Translations are mirrored; scales are lengths along the axes and stay as they are.
        const bool translation = path == "translation";
        // Tangents go through the same function as values, so a translation's slope is mirrored
        // along with the position it belongs to.
        auto vec = [translation](const float* v) { return translation ? mirrored(glm::vec3(v[0], v[1], v[2])) : glm::vec3(v[0], v[1], v[2]); };
        std::vector<Vec3Key>& keys = path == "translation" ? track.position : track.scale;
        (path == "translation" ? track.positionInterpolation : track.scaleInterpolation) = mode;
        for (size_t k = 0; k < times.size(); ++k) {
            Vec3Key key;
            key.time = times[k];
            key.value = vec(at(k, valueAt));
            if (perKey == 3) {
                key.inTangent = vec(at(k, 0));
                key.outTangent = vec(at(k, 2));
            }
            keys.push_back(key);
        }
        return true;
    }

    const tinygltf::Model& gltf_;
    std::vector<int> newIndex_; // by file node: its index in the model
    const std::uint8_t* start_ = nullptr; // the last checked accessor's first element
    // Bytes from one element to the next for the accessor start_ points into; set together with
    // start_ and valid just as long.
    size_t stride_ = 0;
    std::string error_;
};

} // namespace

std::optional<Model> parseModel(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() > kMaxFileBytes) {
        error = fmt::format("the file holds {} bytes, more than a model may ({})", bytes.size(), kMaxFileBytes);
        return std::nullopt;
    }
    tinygltf::TinyGLTF loader;
    // This must come before the load, since the loader would otherwise use its own file functions
    // for the URIs it meets.
    loader.SetFsCallbacks({&noFileExists, &keepPath, &readNoFile, &writeNoFile, nullptr});
    tinygltf::Model gltf;
    std::string err, warn;
    if (!loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()))) {
        const auto end = err.find('\n');
        // The loader may report several lines, and the first is kept so the error stays one
        // sentence. Without a line break `end` is npos, and substr then takes the whole text.
        error = "the glTF reader refused it: " + (err.empty() ? std::string("no reason given") : err.substr(0, end));
        return std::nullopt;
    }
    Model model;
    Reader reader(gltf);
    if (!reader.read(model)) {
        error = reader.error();
        return std::nullopt;
    }
    return model;
}

// Reads the whole file into memory and parses it. The result is shared as const, so its users
// cannot change it for one another.
std::shared_ptr<const Model> loadModel(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes;
    std::string error;
    std::optional<Model> model;
    if (!in) error = "cannot be read";
    else {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        model = parseModel(bytes, error);
    }
    if (!model) {
        Log::error(fmt::format("{}: model \"{}\" drawn as a placeholder: {}", file.string(), name, error));
        // Puts a default Model in place of the failed one. It is named like a loaded model below,
        // so callers can treat both alike.
        model.emplace();
    }
    model->name = name;
    model->file = file.string();
    return std::make_shared<const Model>(std::move(*model));
}

} // namespace engine
