// Skinned meshes: the rig fixture's joints as scene objects pose its triangle through the joint palette,
// the model's clip drives them through an animator, and the draw list carries the palette.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/gl/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_file.h"
#include "tests/engine/render/model_fixture.h"
#include "tests/support/quiet_log.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

Asset<Model> rig() {
    std::string error;
    auto model = parseModel(engine::testing::rigBytes(), error);
    EXPECT_TRUE(model) << error;
    model->name = "Rig";
    return std::make_shared<const Model>(std::move(*model));
}

// The rig as the scene holds it: "Rig" carrying the renderer, its joints below it as the model places them.
struct RigScene {
    TestWorld world;
    Asset<Model> model = rig();
    GameObject& root = world.object("Rig");
    GameObject& hips = world.object("Hips", &root);
    GameObject& arm = world.object("Arm", &hips);
    SkinnedMeshRenderer& renderer = root.addComponent<SkinnedMeshRenderer>();

    RigScene() {
        for (GameObject* joint : {&hips, &arm}) {
            const ModelNode& node = model->nodes[model->findNode(joint->name())];
            joint->transform().setLocalPosition(node.position);
            joint->transform().setLocalRotation(node.rotation);
        }
        renderer.setModel(model);
    }

    // Where the mesh's vertex lands in the world, skinned on the CPU as the shader does it.
    glm::vec3 skinned(int vertex) {
        std::vector<glm::mat4> palette;
        renderer.pose(palette);
        const ModelVertex& v = model->meshes[0].primitives[0].vertices[vertex];
        glm::mat4 skin(0.0f);
        for (int c = 0; c < 4; ++c) skin += palette[v.joints[c]] * v.weights[c];
        return glm::vec3(root.transform().localToWorld() * skin * glm::vec4(v.position, 1.0f));
    }
};

void expectNear(glm::vec3 found, glm::vec3 expected, const char* what) {
    EXPECT_NEAR(found.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(found.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(found.z, expected.z, 1e-4f) << what;
}

TEST(Skinning, TheRestPoseIsTheBindPose) {
    RigScene rig;
    std::vector<glm::mat4> palette;
    rig.renderer.pose(palette);
    ASSERT_EQ(palette.size(), 2u);
    for (const glm::mat4& joint : palette)
        for (int c = 0; c < 4; ++c) expectNear(glm::vec3(joint[c]), glm::vec3(glm::mat4(1.0f)[c]), "each joint's matrix is the identity at rest");
    rig.root.transform().setLocalPosition({5, 0, 0});
    expectNear(rig.skinned(1), {3, 1, 0}, "the mesh moves with its object, not twice");
}

TEST(Skinning, AQuarterTurnOfTheArmMovesItsVertexAQuarterRoundTheElbow) {
    RigScene rig;
    rig.arm.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    expectNear(rig.skinned(0), {0, 1, 0}, "the hips' vertex stays");
    // The arm's joint stands at (-1, 1, 0); its vertex one metre further along -x swings to below it.
    expectNear(rig.skinned(1), {-1, 0, 0}, "the arm's vertex");
    rig.hips.transform().setLocalPosition({0, 2, 0});
    expectNear(rig.skinned(1), {-1, 1, 0}, "a joint carries the joints below it");
}

TEST(Skinning, AnAttachmentUnderTheArmFollowsIt) {
    RigScene rig;
    GameObject& rifle = rig.world.object("Rifle", &rig.arm);
    rifle.transform().setLocalPosition({-1, 0, 0});
    rig.arm.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    expectNear(rifle.transform().position(), rig.skinned(1), "the rifle in the hand stays where the hand's vertex goes");
}

TEST(Skinning, TheModelsClipPlayedByAnAnimatorTurnsTheJoint) {
    RigScene rig;
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Rig";
    controller->states = {{"Wave", rig.model->clips[0], 1.0f, std::nullopt}};
    rig.root.addComponent<Animator>().controller = controller;
    rig.world.runFor(0.5);
    const float angle = glm::degrees(glm::angle(rig.arm.transform().localRotation()));
    EXPECT_NEAR(angle, 45.0f, 1.5f) << "half way through the quarter turn";
    rig.world.runFor(1.0);
    // glTF turned the arm's vertex from (2, 1, 0) up to (1, 2, 0); mirrored into the scene, that is this.
    expectNear(rig.skinned(1), {-1, 2, 0}, "the clip ends a quarter round");
}

TEST(Skinning, AMissingJointIsNamedOnceAndHoldsTheBindPose) {
    engine::testing::QuietLog quiet;
    LogCapture log;
    RigScene rig;
    rig.arm.destroy();
    rig.world.frame();
    const auto& joints = rig.renderer.joints();
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_FALSE(joints[1]);
    rig.renderer.joints();
    EXPECT_EQ(log.count("no joint \"Hips/Arm\""), 1);
    expectNear(rig.skinned(1), {-2, 1, 0}, "the bind pose");
}

TEST(Skinning, AMeshIsNamedByItsNodeEvenWhenAPackerMovedItBelow) {
    // gltfpack leaves the named node and hangs the mesh on an unnamed node below it.
    std::string error;
    auto packed = parseModel(engine::testing::rigBytes([](tinygltf::Model& m) {
                                 tinygltf::Node holder;
                                 holder.mesh = 0;
                                 holder.skin = 0;
                                 m.nodes.push_back(holder);
                                 m.nodes[3].mesh = -1;
                                 m.nodes[3].skin = -1;
                                 m.nodes[3].children = {4};
                             }),
                             error);
    ASSERT_TRUE(packed) << error;
    RigScene rig;
    rig.renderer.setModel(std::make_shared<const Model>(std::move(*packed)), "Body");
    EXPECT_NE(rig.renderer.modelMesh(), nullptr);
    EXPECT_NE(rig.renderer.skin(), nullptr);
    rig.renderer.setModel(rig.model, "Elbow");
    EXPECT_EQ(rig.renderer.modelMesh(), nullptr) << "a name the model lacks draws the primitive";
}

TEST(Skinning, TheDrawListCarriesEachPrimitiveAndItsPalette) {
    RigScene rig;
    GameObject& eye = rig.world.object("Eye");
    eye.addComponent<Camera>();
    eye.setTag("MainCamera");
    eye.transform().setLocalPosition({0, 1, -6});
    rig.world.frame();
    const gl::SceneView view = gl::sceneView(rig.world.engine, 1.5f);
    ASSERT_EQ(view.models.size(), 1u);
    EXPECT_EQ(view.models[0].jointCount, 2);
    EXPECT_EQ(view.joints.size(), 2u);
    EXPECT_FLOAT_EQ(view.models[0].color.g, 0.25f) << "an empty slot wears the model's own material";
    EXPECT_TRUE(view.opaque.empty()) << "the primitive is not drawn besides the model";
    auto camo = std::make_shared<Material>();
    camo->color = {0.1f, 0.6f, 0.2f, 1.0f};
    rig.renderer.setMaterials({camo});
    EXPECT_FLOAT_EQ(gl::sceneView(rig.world.engine, 1.5f).models[0].color.g, 0.6f) << "the first primitive wears slot 0";
}

TEST(Skinning, AFadedModelIsDrawnAfterWhatStandsBehindIt) {
    // The camera fades a tube's walls round the soldier inside: drawn with the opaque models, a faded
    // wall written to depth first would hide him from the camera.
    RigScene rig;
    GameObject& eye = rig.world.object("Eye");
    eye.addComponent<Camera>();
    eye.setTag("MainCamera");
    eye.transform().setLocalPosition({0, 1, -6});
    auto faded = std::make_shared<Material>();
    faded->color = {0.5f, 0.5f, 0.5f, 0.3f};
    rig.renderer.setMaterials({faded});
    rig.world.frame();
    gl::SceneView view = gl::sceneView(rig.world.engine, 1.5f);
    EXPECT_TRUE(view.models.empty());
    ASSERT_EQ(view.seeThroughModels.size(), 1u);
    EXPECT_EQ(view.seeThroughModels[0].jointCount, 2) << "its palette goes with it";
    rig.renderer.setMaterials({});
    view = gl::sceneView(rig.world.engine, 1.5f, std::move(view));
    EXPECT_EQ(view.models.size(), 1u) << "brought back, it is opaque again";
    EXPECT_TRUE(view.seeThroughModels.empty());
}

} // namespace
