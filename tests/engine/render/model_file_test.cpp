// The model reader: what a good file gives, and a table of broken files that each give one sentence
// naming the part, never a crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/model_file.h"
#include "tests/engine/render/model_fixture.h"
#include "tests/support/quiet_log.h"

using namespace engine;
using engine::testing::rigBytes;
using ::testing::HasSubstr;

namespace {

// The expected values are the fixture's own numbers after reading, so a change in rigFixture must
// be mirrored here. Lengths along x come back with the sign turned, while counts, names and
// colours come back as they were written.
TEST(ModelFile, TheRigReadsItsTreeMeshSkinMaterialTextureAndClip) {
    std::string error;
    const auto model = parseModel(rigBytes(), error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->nodes.size(), 4u);
    EXPECT_EQ(model->nodes[0].name, "Rig");
    EXPECT_EQ(model->nodePath(model->findNode("Arm")), "Hips/Arm") << "paths start below the top node";
    EXPECT_EQ(model->nodePath(0), "");
    // Parents ahead of children let one forward pass over the list work out world placements. The
    // loop starts at 1 because node 0 is the top node and has no parent to compare.
    for (size_t n = 1; n < model->nodes.size(); ++n) EXPECT_LT(model->nodes[n].parent, static_cast<int>(n)) << "parents come first";
    ASSERT_EQ(model->meshes.size(), 1u);
    const ModelMesh& mesh = model->meshes[0];
    EXPECT_TRUE(mesh.skinned);
    EXPECT_EQ(mesh.triangles(), 1);
    // This is a place in the skin's joint list, not a node index: the fixture's second vertex
    // names joint 1, which the skin maps to node 2, the arm.
    EXPECT_EQ(mesh.primitives[0].vertices[1].joints[0], 1);
    EXPECT_FLOAT_EQ(mesh.primitives[0].vertices[1].weights[0], 1.0f);
    ASSERT_EQ(model->skins.size(), 1u);
    // Node indices are looked up by name, so this holds whatever order the reader gives its nodes.
    EXPECT_EQ(model->skins[0].joints, (std::vector<int>{model->findNode("Hips"), model->findNode("Arm")}));
    // glm indexes columns first, so [1][3][0] is the second joint's matrix, translation column, x.
    // The fixture writes -1 there and the mirrored x makes it 1.
    EXPECT_FLOAT_EQ(model->skins[0].inverseBinds[1][3][0], 1.0f) << "glTF's +x is the scene's -x";
    EXPECT_FLOAT_EQ(model->nodes[model->findNode("Arm")].position.x, -1.0f);
    EXPECT_FLOAT_EQ(mesh.primitives[0].vertices[1].position.x, -2.0f);
    ASSERT_EQ(model->materials.size(), 1u);
    EXPECT_EQ(model->materials[0].name, "Cloth");
    EXPECT_FLOAT_EQ(model->materials[0].baseColor.g, 0.25f);
    EXPECT_FLOAT_EQ(model->materials[0].metallic, 0.0f);
    ASSERT_EQ(model->textures.size(), 1u);
    EXPECT_EQ(model->textures[0].width, 2);
    EXPECT_EQ(model->textures[0].rgba[0], 200) << "the texture round-trips through its PNG";
    ASSERT_EQ(model->clips.size(), 1u);
    const TransformClip& wave = *model->clips[0];
    EXPECT_EQ(wave.name, "Wave");
    // The length is the last key time: the fixture's keys stand at 0 and 1.
    EXPECT_DOUBLE_EQ(wave.length, 1.0);
    ASSERT_EQ(wave.tracks.size(), 1u);
    // A track names its node by the same path that nodePath gives, without the top node.
    EXPECT_EQ(wave.tracks[0].path, "Hips/Arm");
    EXPECT_EQ(wave.tracks[0].rotationInterpolation, Interpolation::Linear);
}

// One row of the table: a label for failure messages, the edit that spoils a fresh fixture before
// it is written, and a piece of text the error must contain.
struct Broken {
    const char* name;
    std::function<void(tinygltf::Model&)> change;
    const char* says;
};

// The first `keep` bytes of the fixture. The min matters because resize would otherwise pad a
// larger request with zeros instead of leaving the file as it is.
std::vector<std::uint8_t> truncated(size_t keep) {
    auto bytes = rigBytes();
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

TEST(ModelFile, BrokenFilesNameTheirPart) {
    // Indices in the rows follow the order in which rigFixture adds its data: accessors 0 to 5 are
    // positions, normals, uvs, joints, weights and indices, then come the inverse binds, key times
    // and rotations. Reordering them there changes what these rows break.
    const Broken table[] = {
        {"a view past the buffer", [](tinygltf::Model& m) { m.bufferViews[0].byteLength = 1 << 20; }, "positions"},
        {"an accessor past its view", [](tinygltf::Model& m) { m.accessors[0].count = 300; }, "reaches past its data"},
        {"an accessor that is not there", [](tinygltf::Model& m) { m.meshes[0].primitives[0].attributes["POSITION"] = 40; }, "names accessor 40"},
        {"a view that is not there", [](tinygltf::Model& m) { m.accessors[1].bufferView = 30; }, "buffer view"},
        {"a missing buffer", [](tinygltf::Model& m) { m.bufferViews[2].buffer = 3; }, "buffer"},
        {"too many joints",
         [](tinygltf::Model& m) {
             // The fixture's skin has 2 joints already, so 70 more make 72, over the limit of 64.
             // They all repeat node 2, which exists, so the count is what is wrong.
             for (int i = 0; i < 70; ++i) m.skins[0].joints.push_back(2);
         },
         "at most 64"},
        {"a joint past its skin", [](tinygltf::Model& m) { m.skins[0].joints = {1}; m.skins[0].inverseBindMatrices = -1; }, "names joint 1 of skin"},
        {"an index past the vertices",
         [](tinygltf::Model& m) {
             // The triangle has three vertices, so 0 to 2 are valid and 7 is not. The type must
             // stay 16 bits wide to match how the fixture stores indices.
             const std::uint16_t far = 7;
             std::memcpy(m.buffers[0].data.data() + m.bufferViews[m.accessors[5].bufferView].byteOffset, &far, 2);
         },
         "index past"},
        {"a node loop", [](tinygltf::Model& m) { m.nodes[2].children = {1}; }, "more than one parent"},
        {"a child that is not there", [](tinygltf::Model& m) { m.nodes[0].children.push_back(9); }, "names child 9"},
        {"a texture that does not decode",
         [](tinygltf::Model& m) {
             // The bytes go at the end of the buffer so that the offsets of the existing views
             // stay right.
             m.buffers[0].data.insert(m.buffers[0].data.end(), {1, 2, 3, 4, 5, 6, 7, 8});
             tinygltf::BufferView view;
             view.buffer = 0;
             // Taken after the insert, so stepping back 8 from the new size lands on the first
             // added byte.
             view.byteOffset = m.buffers[0].data.size() - 8;
             view.byteLength = 8;
             m.bufferViews.push_back(view);
             // Resetting the image drops the fixture's raw pixels, leaving the view of undecodable
             // bytes as its source.
             m.images[0] = {};
             m.images[0].bufferView = static_cast<int>(m.bufferViews.size()) - 1;
             m.images[0].mimeType = "image/png";
         },
         "image"},
        {"key times running back",
         [](tinygltf::Model& m) {
             auto& data = m.buffers[0].data;
             const auto& view = m.bufferViews[m.accessors[m.animations[0].samplers[0].input].bufferView];
             // Overwrites the first key time, turning 0, 1 into 5, 1, which no longer rises.
             const float late = 5.0f;
             std::memcpy(data.data() + view.byteOffset, &late, 4);
         },
         "key times"},
        {"a channel on a node that is not there", [](tinygltf::Model& m) { m.animations[0].channels[0].target_node = 12; }, "names node 12"},
        {"a mesh that is not there", [](tinygltf::Model& m) { m.nodes[3].mesh = 4; }, "names mesh 4"},
    };
    for (const Broken& broken : table) {
        // A new string for each row, so a sentence left by an earlier row cannot satisfy this one.
        // The checks are EXPECTs, so one failing row does not hide the rest.
        std::string error;
        const auto model = parseModel(rigBytes(broken.change), error);
        EXPECT_FALSE(model) << broken.name;
        EXPECT_THAT(error, HasSubstr(broken.says)) << broken.name;
    }
}

// A binary of one JSON chunk, for what tinygltf's writer would not write.
std::vector<std::uint8_t> glbOfJson(std::string json) {
    while (json.size() % 4) json += ' ';
    std::vector<std::uint8_t> bytes;
    // Writes the low byte first whatever the host's byte order: word(2) appends 2, 0, 0, 0.
    auto word = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    word(0x46546C67);
    word(2);
    // The five words written here take 20 bytes, so the whole file is 20 plus the JSON. The JSON
    // was padded to a multiple of four beforehand, so both lengths count the padding.
    word(static_cast<std::uint32_t>(20 + json.size()));
    word(static_cast<std::uint32_t>(json.size()));
    word(0x4E4F534A);
    bytes.insert(bytes.end(), json.begin(), json.end());
    return bytes;
}

// The two cases stop at different places: the buffer's uri fails inside the glTF reader, while the
// image's is reported through the texture that uses it, which is why that JSON needs a texture
// entry.
TEST(ModelFile, ABufferOrImageInAnotherFileIsNeverRead) {
    const std::pair<const char*, const char*> table[] = {
        {R"({"asset":{"version":"2.0"},"buffers":[{"uri":"../../../etc/passwd","byteLength":8}]})", "glTF reader refused it"},
        {R"({"asset":{"version":"2.0"},"images":[{"uri":"/etc/hostname"}],"textures":[{"source":0}]})", "texture 0"},
    };
    for (const auto& [json, says] : table) {
        std::string error;
        EXPECT_FALSE(parseModel(glbOfJson(json), error)) << json;
        EXPECT_THAT(error, HasSubstr(says)) << json;
    }
}

TEST(ModelFile, TruncatedFilesAreRefusedAtEveryLength) {
    const size_t whole = rigBytes().size();
    // Starts at an empty file and stays below the full size, since the whole file would parse.
    // Steps of 7 drift against four-byte alignment, so cuts fall inside words as well as between
    // them.
    for (size_t keep = 0; keep < whole; keep += 7) {
        std::string error;
        EXPECT_FALSE(parseModel(truncated(keep), error)) << keep << " of " << whole << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

TEST(ModelFile, AFileThatCannotBeReadGivesOneErrorLineAndAPlaceholder) {
    engine::testing::QuietLog quiet;
    LogCapture log;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "bootcamp_broken_model.glb";
    {
        // The surrounding block closes the stream, so the bytes are on disk before loadModel opens
        // the file.
        std::ofstream out(file, std::ios::binary);
        out << "glTF and then nothing";
    }
    const auto model = loadModel(file, "Soldier");
    // Removed before the assertions, because a failing ASSERT leaves the test at once and would
    // leave the file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->placeholder());
    EXPECT_EQ(model->name, "Soldier");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].type, LogType::Error);
    EXPECT_THAT(log.lines()[0].text, HasSubstr("bootcamp_broken_model.glb: model \"Soldier\" drawn as a placeholder"));
}

} // namespace
