/*
 * Builds a tinygltf model in memory and turns it into GLB bytes. Vertex, index, skin and animation
 * data all go into buffer 0 through one helper, whose returned accessor indices are stored in the
 * primitive, skin and sampler that use them. The model's parts refer to each other by list
 * position, so the order in which they are added is part of the fixture, and tests that break it
 * rely on those positions. For bytes, a fresh model is built, changed if a change is given, then
 * written, so no edit carries over to the next call.
 */
#include "tests/engine/render/model_fixture.h"

#include <cstring>
#include <sstream>

namespace engine::testing {

namespace {

// Appends raw values to buffer 0 as a view with one accessor over it; returns the accessor's index.
template <class T>
int addAccessor(tinygltf::Model& m, const std::vector<T>& values, int componentType, int type, int count) {
    auto& data = m.buffers[0].data;
    while (data.size() % 4) data.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    // Read after the padding, so each view starts on a four-byte boundary, as float data needs.
    // The three 16-bit indices, for example, end at byte 162, and the inverse binds after them
    // start at 164.
    view.byteOffset = data.size();
    view.byteLength = values.size() * sizeof(T);
    data.resize(data.size() + view.byteLength);
    std::memcpy(data.data() + view.byteOffset, values.data(), view.byteLength);
    m.bufferViews.push_back(view);
    tinygltf::Accessor accessor;
    accessor.bufferView = static_cast<int>(m.bufferViews.size()) - 1;
    accessor.componentType = componentType;
    accessor.type = type;
    // Counts elements, not raw values: nine floats of positions are three VEC3 elements.
    accessor.count = static_cast<size_t>(count);
    m.accessors.push_back(accessor);
    return static_cast<int>(m.accessors.size()) - 1;
}

constexpr int kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT;

} // namespace

tinygltf::Model rigFixture() {
    tinygltf::Model m;
    m.asset.version = "2.0";
    // addAccessor writes into buffers[0], so the buffer must exist before the first call.
    m.buffers.emplace_back();

    tinygltf::Node rig, hips, arm, body;
    rig.name = "Rig";
    // Children are positions in m.nodes as filled below: 1 is the hips, 3 the body. The arm, 2,
    // hangs from the hips.
    rig.children = {1, 3};
    hips.name = "Hips";
    hips.translation = {0, 1, 0};
    hips.children = {2};
    arm.name = "Arm";
    arm.translation = {1, 0, 0};
    body.name = "Body";
    body.mesh = 0;
    body.skin = 0;
    m.nodes = {rig, hips, arm, body};

    const std::vector<float> positions = {0, 1, 0, 2, 1, 0, 2, 1, 1};
    const std::vector<float> normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    const std::vector<float> uvs = {0, 0, 1, 0, 1, 1};
    // Four joint slots per vertex, matched by four weights. Only the first slot carries weight
    // here. The numbers index skin.joints, so 1 means node 2.
    const std::vector<std::uint8_t> joints = {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const std::vector<float> weights = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const std::vector<std::uint16_t> indices = {0, 1, 2};
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    // The order of these calls fixes accessors 0 to 5, which tests address by number, so new data
    // belongs after the existing calls.
    primitive.attributes["POSITION"] = addAccessor(m, positions, kFloat, TINYGLTF_TYPE_VEC3, 3);
    primitive.attributes["NORMAL"] = addAccessor(m, normals, kFloat, TINYGLTF_TYPE_VEC3, 3);
    primitive.attributes["TEXCOORD_0"] = addAccessor(m, uvs, kFloat, TINYGLTF_TYPE_VEC2, 3);
    primitive.attributes["JOINTS_0"] = addAccessor(m, joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, 3);
    primitive.attributes["WEIGHTS_0"] = addAccessor(m, weights, kFloat, TINYGLTF_TYPE_VEC4, 3);
    primitive.indices = addAccessor(m, indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, 3);
    primitive.material = 0;
    tinygltf::Mesh mesh;
    mesh.name = "Body";
    mesh.primitives = {primitive};
    m.meshes = {mesh};

    // The inverse binds undo each joint's rest place: the hips stand at y 1, the arm at (1, 1, 0).
    const std::vector<float> inverseBinds = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1,
                                             1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    tinygltf::Skin skin;
    skin.name = "Rig";
    skin.joints = {1, 2};
    skin.inverseBindMatrices = addAccessor(m, inverseBinds, kFloat, TINYGLTF_TYPE_MAT4, 2);
    m.skins = {skin};

    // A 2x2 PNG made in code would need an encoder; tinygltf keeps decoded pixels when the image is
    // given as raw pixels with no view, which is what a writer round trip needs.
    tinygltf::Image image;
    image.name = "Weave";
    image.width = image.height = 2;
    image.component = 4;
    image.bits = 8;
    image.pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image.image = {200, 10, 10, 255, 10, 200, 10, 255, 10, 10, 200, 255, 250, 250, 250, 255};
    image.mimeType = "image/png";
    m.images = {image};
    tinygltf::Texture texture;
    texture.source = 0;
    m.textures = {texture};
    tinygltf::Material cloth;
    cloth.name = "Cloth";
    cloth.pbrMetallicRoughness.baseColorFactor = {0.5, 0.25, 1.0, 1.0};
    cloth.pbrMetallicRoughness.baseColorTexture.index = 0;
    cloth.pbrMetallicRoughness.metallicFactor = 0.0;
    m.materials = {cloth};

    const std::vector<float> times = {0.0f, 1.0f};
    // Sine and cosine of 45 degrees, half the quarter turn, as a quaternion takes. glTF stores x,
    // y, z, w, so (0, 0, s, s) turns 90 degrees about z and (0, 0, 0, 1) is no turn.
    const float s = 0.70710678f;
    const std::vector<float> rotations = {0, 0, 0, 1, 0, 0, s, s};
    tinygltf::AnimationSampler sampler;
    sampler.input = addAccessor(m, times, kFloat, TINYGLTF_TYPE_SCALAR, 2);
    sampler.output = addAccessor(m, rotations, kFloat, TINYGLTF_TYPE_VEC4, 2);
    sampler.interpolation = "LINEAR";
    tinygltf::AnimationChannel channel;
    channel.sampler = 0;
    channel.target_node = 2;
    channel.target_path = "rotation";
    tinygltf::Animation wave;
    wave.name = "Wave";
    wave.samplers = {sampler};
    wave.channels = {channel};
    m.animations = {wave};

    tinygltf::Scene scene;
    scene.nodes = {0};
    m.scenes = {scene};
    m.defaultScene = 0;
    return m;
}

std::vector<std::uint8_t> glbBytes(const tinygltf::Model& model) {
    tinygltf::TinyGLTF writer;
    std::ostringstream out;
    // The two flags turn pretty printing off and binary output on.
    writer.WriteGltfSceneToStream(&model, out, false, true);
    const std::string text = out.str();
    // Copied by iterators, so zero bytes inside the binary are kept.
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> rigBytes(const std::function<void(tinygltf::Model&)>& change) {
    tinygltf::Model model = rigFixture();
    // An empty std::function tests false; calling it would throw.
    if (change) change(model);
    return glbBytes(model);
}

} // namespace engine::testing
