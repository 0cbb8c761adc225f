// What the GL renderer is given to draw: the main camera's view of the meshes, and the shown UI with
// its colours, alphas, font sizes and text placement.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/render/camera.h"
#include "engine/render/gl/draw_list.h"
#include "engine/render/point_light.h"
#include "engine/render/render_settings.h"
#include "engine/ui/number_roll.h"
#include "engine/ui/text.h"
#include "tests/support/test_world.h"
#include "tests/engine/ui/ui_world.h"

using namespace engine;
using engine::gl::UiDraw;
using engine::testing::TestWorld;
using engine::testing::UiWorld;

namespace {

// Builds small worlds and checks the lists the GL renderer would draw from them, without drawing
// anything. For the scene, gl::sceneView turns the tagged camera, the mesh renderers, the lamps
// and the skybox into batches of instances, shadow casters and lights. For the UI, gl::uiDrawList
// turns canvases into quads and labels in window pixels, ordered back to front. Both read the
// world as it stands at the call, so tests change something and ask again. Some scene tests need
// an earlier view on purpose, because it files unmoving meshes into the grid cells that later
// views use.
Asset<Material> material(Color color) {
    auto m = std::make_shared<Material>();
    m->color = color;
    return m;
}

void expectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

// ---- The scene from the main camera ----

class SceneViewTest : public ::testing::Test {
protected:
    // The engine is given the address of the fixture's settings, so a later setSkybox is seen by
    // the next view without registering again.
    SceneViewTest() { world.engine.setService<RenderSettings>(&settings); }

    // The tag is what makes this the main camera; a camera without it gives no view, as the first
    // test below shows.
    Camera& mainCamera(glm::vec3 position, glm::vec3 eulerDegrees) {
        GameObject& o = world.object("Main Camera");
        o.setTag("MainCamera");
        o.transform().setLocalPosition(position);
        o.transform().setLocalEulerAngles(eulerDegrees);
        return o.addComponent<Camera>();
    }
    // Makes a new material on each call. A test that wants several meshes on one material creates
    // it once and assigns it itself.
    MeshRenderer& mesh(std::string name, PrimitiveMesh kind, Color color) {
        auto& r = world.object(std::move(name)).addComponent<MeshRenderer>();
        r.setMesh(kind);
        r.setMaterial(material(color));
        return r;
    }
    // Where a world point lands in normalised device coordinates (-1..1, +y up).
    static glm::vec2 project(const gl::SceneView& view, glm::vec3 point) {
        // Dividing by w is meaningful only for points in front of the camera. Behind it w is
        // negative and the result would look like a valid, mirrored position.
        const glm::vec4 clip = view.projection * view.view * glm::vec4(point, 1.0f);
        return glm::vec2(clip) / clip.w;
    }

    // Declared before world so that it is destroyed after it, as the engine keeps a pointer to it.
    RenderSettings settings;
    TestWorld world;
};

TEST_F(SceneViewTest, WithoutAMainCameraOnlyTheSkyIsDrawn) {
    world.object("Side Camera").addComponent<Camera>(); // not tagged
    mesh("Crate", PrimitiveMesh::Cube, {1, 0, 0, 1});
    settings.setSkybox(material({0.5f, 0.7f, 0.9f, 1.0f}));
    const auto view = gl::sceneView(world.engine, 16.0f / 9.0f);
    EXPECT_FALSE(view.hasCamera);
    EXPECT_TRUE(view.opaque.empty());
    expectColor(view.sky.zenith, {0.5f, 0.7f, 0.9f, 1.0f}, "the sky material's colour is the sky overhead");

    settings.setSkybox(nullptr);
    expectColor(gl::sceneView(world.engine, 1.0f).sky.horizon, gl::kNoSkyColor, "no sky");
}

TEST_F(SceneViewTest, TheSkyFadesToItsHorizonColourOrAPalerOneOfItsOwn) {
    auto dusk = std::make_shared<Material>();
    dusk->color = {0.2f, 0.3f, 0.6f, 1.0f};
    dusk->surface = Surface::Sky;
    // Taken before the material gets a horizon of its own, so this look shows the fallback, a
    // paler shade of the overhead colour.
    const auto paler = gl::skyLookOf(dusk.get());
    EXPECT_GT(paler.horizon.r, dusk->color.r);
    EXPECT_GT(paler.horizon.b, dusk->color.b);
    dusk->horizon = {0.9f, 0.5f, 0.3f, 1.0f};
    const auto look = gl::skyLookOf(dusk.get());
    expectColor(look.horizon, dusk->horizon, "the material's own horizon");
    EXPECT_GT(look.sun.r, look.sun.b) << "a warm horizon warms the sunlight";
    EXPECT_NEAR(glm::length(look.towardsSun), 1.0f, 1e-5f);
    EXPECT_GT(look.towardsSun.y, 0.3f) << "the sun stands above the horizon";
}

TEST_F(SceneViewTest, MeshesOfOneMaterialAreOneBatchWhateverTheirNumber) {
    mainCamera({0, 5, -20}, {10, 0, 0});
    const auto crate = material({0.6f, 0.4f, 0.2f, 1.0f});
    const auto flag = material({0.9f, 0.1f, 0.1f, 1.0f});
    // Ten crates to a row and five rows deep: x runs from -5 to 4 and z from 0 to 4, all inside
    // the view. Any culled crate would break the count of 50.
    for (int i = 0; i < 50; ++i) {
        auto& r = world.object("Crate" + std::to_string(i)).addComponent<MeshRenderer>();
        r.setMaterial(crate);
        r.transform().setLocalPosition({static_cast<float>(i % 10) - 5.0f, 0.0f, static_cast<float>(i / 10)});
    }
    // The flags all stand on the same spot and must still count as five, since instances are not
    // merged by position.
    for (int i = 0; i < 5; ++i) {
        auto& r = world.object("Flag" + std::to_string(i)).addComponent<MeshRenderer>();
        r.setMesh(PrimitiveMesh::Cylinder);
        r.setMaterial(flag);
    }
    auto& mirrored = world.object("Mirrored").addComponent<MeshRenderer>();
    mirrored.setMaterial(crate);
    // A negative scale on one axis reverses the winding of the triangles. Drawn together with the
    // others, the mesh would have its front and back faces swapped, so it needs a batch of its own
    // despite sharing their material.
    mirrored.transform().setLocalScale({-1, 1, 1});

    const auto view = gl::sceneView(world.engine, 16.0f / 9.0f);
    ASSERT_EQ(view.opaque.size(), 3u) << "crates, flags, and the mirrored crate turned inside out";
    EXPECT_EQ(view.opaque[0].count(), 50u);
    EXPECT_EQ(view.opaque[1].mesh, PrimitiveMesh::Cylinder);
    EXPECT_EQ(view.opaque[1].count(), 5u);
    EXPECT_TRUE(view.opaque[2].mirrored);
    // 50 crates, 5 flags and the mirrored one.
    EXPECT_EQ(view.instances(), 56);
}

TEST_F(SceneViewTest, WhatLiesOutsideTheViewIsLeftOutAndWaterComesLast) {
    mainCamera({0, 2, 0}, {0, 0, 0});
    mesh("Ahead", PrimitiveMesh::Cube, {1, 0, 0, 1}).transform().setLocalPosition({0, 2, 10});
    mesh("Behind", PrimitiveMesh::Cube, {1, 0, 0, 1}).transform().setLocalPosition({0, 2, -10});
    // Each of these three fails a different test of the view: behind the camera, outside its left
    // edge, and past the far plane.
    mesh("FarLeft", PrimitiveMesh::Sphere, {1, 0, 0, 1}).transform().setLocalPosition({-80, 2, 10});
    mesh("BeyondFarPlane", PrimitiveMesh::Sphere, {1, 0, 0, 1}).transform().setLocalPosition({0, 2, 2000});
    // A big ground plane whose centre is behind the camera still reaches into the view.
    auto& ground = mesh("Ground", PrimitiveMesh::Plane, {0, 1, 0, 1});
    ground.transform().setLocalPosition({0, 0, -20});
    ground.transform().setLocalScale({10, 1, 10});
    auto pool = std::make_shared<Material>();
    pool->color = {0.2f, 0.4f, 0.6f, 1.0f};
    // The colour's alpha is 1, so only the surface kind can send this mesh to the transparent
    // list.
    pool->surface = Surface::Water;
    auto& water = world.object("Water").addComponent<MeshRenderer>();
    water.setMesh(PrimitiveMesh::Plane);
    water.setMaterial(pool);
    water.transform().setLocalPosition({0, 0.5f, 15});

    const auto view = gl::sceneView(world.engine, 16.0f / 9.0f);
    // Behind, FarLeft and BeyondFarPlane. The crate ahead, the ground and the water stay.
    EXPECT_EQ(view.culled, 3);
    ASSERT_EQ(view.opaque.size(), 2u);
    EXPECT_EQ(view.opaque[0].count(), 1u) << "only the crate ahead";
    EXPECT_EQ(view.opaque[1].mesh, PrimitiveMesh::Plane);
    ASSERT_EQ(view.transparent.size(), 1u) << "opaque water still draws after the world";
    EXPECT_EQ(view.transparent[0].surface, Surface::Water);
}

TEST_F(SceneViewTest, OnlyShownEnabledMeshesAreDrawnAndSeeThroughOnesLast) {
    mainCamera({0, 0, -10}, {0, 0, 0});
    mesh("Crate", PrimitiveMesh::Cube, {1, 0, 0, 1});
    // An alpha of 0.8 alone moves a mesh to the transparent list, without any special surface.
    mesh("Water", PrimitiveMesh::Plane, {0, 0, 1, 0.8f});
    // This and the next two lines are separate ways of not being drawn: an inactive object, a
    // disabled component, and a renderer without a mesh.
    mesh("Hidden", PrimitiveMesh::Sphere, {1, 1, 1, 1}).gameObject().setActive(false);
    mesh("Disabled", PrimitiveMesh::Sphere, {1, 1, 1, 1}).setEnabled(false);
    mesh("Nothing", PrimitiveMesh::None, {1, 1, 1, 1});
    world.object("Bare").addComponent<MeshRenderer>().setMesh(PrimitiveMesh::Capsule);
    auto& body = world.object("Soldier").addComponent<SkinnedMeshRenderer>();
    body.setMaterials({material({0, 1, 0, 1}), material({1, 1, 0, 1})});

    const auto view = gl::sceneView(world.engine, 1.0f);
    ASSERT_TRUE(view.hasCamera);
    // The batches come out in the order the renderers were created, which the indices below rely
    // on.
    ASSERT_EQ(view.opaque.size(), 3u);
    EXPECT_EQ(view.opaque[0].mesh, PrimitiveMesh::Cube);
    EXPECT_EQ(view.opaque[1].mesh, PrimitiveMesh::Capsule);
    expectColor(view.opaque[1].color, gl::kNoMaterialColor, "a renderer without a material");
    EXPECT_EQ(view.opaque[2].mesh, PrimitiveMesh::Capsule) << "a skinned body draws as a capsule";
    expectColor(view.opaque[2].color, {0, 1, 0, 1}, "slot 0 of a multi-slot body");
    ASSERT_EQ(view.transparent.size(), 1u);
    EXPECT_EQ(view.transparent[0].mesh, PrimitiveMesh::Plane);
}

TEST_F(SceneViewTest, TheModelMatrixIsTheObjectsWorldTransform) {
    mainCamera({0, 0, -10}, {0, 0, 0});
    auto& parent = world.object("Tower");
    parent.transform().setLocalPosition({0, 0, 30});
    auto& part = world.object("Part", &parent);
    part.transform().setLocalPosition({0, 2.5f, 0});
    part.transform().setLocalScale({2, 1, 2});
    part.addComponent<MeshRenderer>();

    const auto view = gl::sceneView(world.engine, 1.0f);
    ASSERT_EQ(view.opaque.size(), 1u);
    // The corner (0.5, 0.5, 0.5) scales to (1, 0.5, 1). The part's offset lifts y to 3 and the
    // tower's moves z to 31, so a matrix that ignored the parent would give z = 1.
    const glm::vec4 corner = view.opaque[0].instance(0) * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 3.0f, 1e-5f);
    EXPECT_NEAR(corner.z, 31.0f, 1e-5f);
}

// Angles are in degrees. With all of them zero the camera looks along +z; a yaw of 90 turns it to
// +x, and a positive pitch tilts it down.
struct CameraPose {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
};

// The level cameras look down at the course; a turned camera must still see right as right.
const CameraPose kPoses[] = {
    {"looking along +z", {0, 0, 0}, {0, 0, 0}},
    {"the level camera", {0, 12, -14}, {35, 0, 0}},
    {"turned to +x", {3, 1, 2}, {0, 90, 0}},
    {"turned and tilted", {-5, 4, 8}, {20, 215, 0}},
};

TEST_F(SceneViewTest, WhatLiesAheadIsCentredRightIsRightAndUpIsUp) {
    for (const CameraPose& pose : kPoses) {
        // Each pose gets its own world, so there is never a second object tagged as the main
        // camera.
        TestWorld fresh;
        fresh.engine.setService<RenderSettings>(&settings);
        GameObject& o = fresh.object("Main Camera");
        o.setTag("MainCamera");
        o.transform().setLocalPosition(pose.position);
        o.transform().setLocalEulerAngles(pose.euler);
        o.addComponent<Camera>();

        const auto view = gl::sceneView(fresh.engine, 16.0f / 9.0f);
        const Transform& t = o.transform();
        const glm::vec3 ahead = t.position() + t.forward() * 10.0f;
        const glm::vec2 centre = project(view, ahead);
        EXPECT_NEAR(centre.x, 0.0f, 1e-4f) << pose.name;
        EXPECT_NEAR(centre.y, 0.0f, 1e-4f) << pose.name;
        // The sign is the point here: a view matrix of the wrong handedness would still centre the
        // point ahead but put the camera's right at a negative x.
        EXPECT_GT(project(view, ahead + t.right()).x, 0.05f) << pose.name << ": the camera's right is the screen's right";
        EXPECT_GT(project(view, ahead + t.up()).y, 0.05f) << pose.name << ": the camera's up is the screen's up";
        // Checks the clip-space w directly instead of calling project(), whose division would hide
        // that the point is behind.
        const glm::vec4 behind = view.projection * view.view * glm::vec4(t.position() - t.forward() * 10.0f, 1.0f);
        EXPECT_LT(behind.w, 0.0f) << pose.name << ": what lies behind is not drawn";
    }
}

TEST_F(SceneViewTest, ClipPlanesThatMakeNoViewStillGiveOne) {
    Camera& camera = mainCamera({0, 0, 0}, {0, 0, 0});
    // The values here and the aspect of 0 below are degenerate together: no near distance, a far
    // plane behind the near one, and no opening angle. A plain perspective matrix divides by the
    // aspect and by the tangent of half the angle, giving infinities or NaN.
    camera.nearClip = 0.0f;
    camera.farClip = -5.0f;
    camera.fieldOfView = 0.0f;
    const auto view = gl::sceneView(world.engine, 0.0f);
    // One unit straight ahead of the camera, so a usable view has to give it finite coordinates
    // and a positive w.
    const glm::vec4 clip = view.projection * view.view * glm::vec4(0, 0, 1, 1);
    EXPECT_TRUE(std::isfinite(clip.x) && std::isfinite(clip.y) && std::isfinite(clip.w));
    EXPECT_GT(clip.w, 0.0f);
}

// A frame made in the last one's buffers holds exactly what a fresh one would: batches in the order
// met this frame, none left over from the last, and the meshes where they are now.
TEST_F(SceneViewTest, AViewMadeInTheLastFramesBuffersIsTheSameAsAFreshOne) {
    mainCamera({0, 0, -10}, {0, 0, 0});
    auto& crate = mesh("Crate", PrimitiveMesh::Cube, {1, 0, 0, 1});
    auto& ball = mesh("Ball", PrimitiveMesh::Sphere, {0, 0, 1, 1});
    auto& glass = mesh("Glass", PrimitiveMesh::Cube, {1, 1, 1, 0.5f});
    gl::SceneView last = gl::sceneView(world.engine, 1.0f);
    ASSERT_EQ(last.opaque.size(), 2u);
    ASSERT_EQ(last.opaque[0].mesh, PrimitiveMesh::Cube);
    // Remembers only the address of the crate batch's storage, to compare later. It is never read
    // through, because the view that owns it is moved away below.
    const auto* crateRuns = last.opaque[0].runs.data();

    // The changes cover what old buffers could get wrong: a moved instance, an opaque batch that
    // must vanish, a transparent one that must vanish, and a batch that did not exist before.
    crate.transform().setLocalPosition({1, 2, 3});
    ball.gameObject().setActive(false);
    glass.gameObject().setActive(false);
    auto& cone = mesh("Post", PrimitiveMesh::Cylinder, {0, 1, 0, 1});
    world.frame();
    // Moving the old view in hands over its buffers; last must not be used after this line.
    const gl::SceneView reused = gl::sceneView(world.engine, 1.0f, std::move(last));
    const gl::SceneView fresh = gl::sceneView(world.engine, 1.0f);
    ASSERT_EQ(reused.opaque.size(), fresh.opaque.size());
    for (size_t i = 0; i < fresh.opaque.size(); ++i) {
        EXPECT_EQ(reused.opaque[i].mesh, fresh.opaque[i].mesh);
        EXPECT_EQ(reused.opaque[i].material, fresh.opaque[i].material);
        ASSERT_EQ(reused.opaque[i].count(), fresh.opaque[i].count());
        // The matrices are compared exactly, without a tolerance, since both views compute them
        // from the same transforms.
        for (size_t k = 0; k < fresh.opaque[i].count(); ++k) EXPECT_EQ(reused.opaque[i].instance(k), fresh.opaque[i].instance(k));
    }
    EXPECT_TRUE(reused.transparent.empty()) << "the hidden glass's batch is not kept";
    const auto crateBatch = std::find_if(reused.opaque.begin(), reused.opaque.end(), [](const auto& b) { return b.mesh == PrimitiveMesh::Cube; });
    ASSERT_NE(crateBatch, reused.opaque.end());
    EXPECT_EQ(crateBatch->runs.data(), crateRuns) << "the crate's batch drew into its old buffers";
    EXPECT_TRUE(std::any_of(reused.opaque.begin(), reused.opaque.end(), [&](const auto& b) { return b.mesh == cone.mesh(); }));
}

// Every instance of a view's batches, by mesh: where each is drawn.
std::vector<glm::vec3> drawnAt(const std::vector<gl::MeshBatch>& batches, PrimitiveMesh mesh) {
    std::vector<glm::vec3> at;
    for (const gl::MeshBatch& batch : batches)
        if (batch.mesh == mesh)
            for (size_t i = 0; i < batch.count(); ++i) at.emplace_back(batch.instance(i)[3]);
    return at;
}

// Unmoving renderers are filed in cells once; whatever changes one after that (a move of its own or of
// a parent, a new material, hiding it) must show in the very next view, drawn once, where it is now.
TEST_F(SceneViewTest, AFiledMeshThatMovesChangesOrHidesIsDrawnAsItIsNow) {
    mainCamera({0, 2, -10}, {0, 0, 0});
    auto& crate = mesh("Crate", PrimitiveMesh::Cube, {1, 0, 0, 1});
    auto& tower = world.object("Tower");
    auto& part = world.object("Part", &tower).addComponent<MeshRenderer>();
    part.setMesh(PrimitiveMesh::Sphere);
    part.transform().setLocalPosition({0, 1, 0});
    auto& post = mesh("Post", PrimitiveMesh::Cylinder, {0, 1, 0, 1});
    post.transform().setLocalPosition({3, 0, 0});
    auto& lamp = mesh("Lamp", PrimitiveMesh::Capsule, {1, 1, 0, 1});
    lamp.transform().setLocalPosition({-3, 0, 0});
    // This first view is needed for its effect as well as its count: it files the four meshes.
    // Without it the changes below would come before any filing and prove nothing about updating
    // it.
    ASSERT_EQ(gl::sceneView(world.engine, 1.0f).instances(), 4) << "all filed";

    crate.transform().setLocalPosition({0, 0, 5});
    // Only the parent moves. The part's local (0, 1, 0) then lands at (2, 1, 4), so the part's
    // filing must notice a change that was not made on its own transform.
    tower.transform().setLocalPosition({2, 0, 4});
    const auto blue = material({0, 0, 1, 1});
    post.setMaterial(blue);
    lamp.gameObject().setActive(false);
    const auto view = gl::sceneView(world.engine, 1.0f);
    EXPECT_EQ(drawnAt(view.opaque, PrimitiveMesh::Cube), std::vector<glm::vec3>({{0, 0, 5}})) << "its own move";
    EXPECT_EQ(drawnAt(view.opaque, PrimitiveMesh::Sphere), std::vector<glm::vec3>({{2, 1, 4}})) << "its parent's move";
    const auto posts = std::find_if(view.opaque.begin(), view.opaque.end(), [](const auto& b) { return b.mesh == PrimitiveMesh::Cylinder; });
    ASSERT_NE(posts, view.opaque.end());
    EXPECT_EQ(posts->material, blue) << "its new material";
    EXPECT_EQ(posts->count(), 1u);
    EXPECT_TRUE(drawnAt(view.opaque, PrimitiveMesh::Capsule).empty()) << "hidden";

    lamp.gameObject().setActive(true);
    EXPECT_EQ(drawnAt(gl::sceneView(world.engine, 1.0f).opaque, PrimitiveMesh::Capsule), std::vector<glm::vec3>({{-3, 0, 0}})) << "shown again";
}

// Unmoving meshes are culled by cells of the grid: a cell out of view is left out whole and counted,
// one reaching into the view is drawn whole (its meshes past the edge are clipped); a mesh much larger
// than a cell is culled on its own, so that it does not drag its cell into every view.
TEST_F(SceneViewTest, UnmovingMeshesAreCulledByWholeCellsAndLargeOnesOnTheirOwn) {
    mainCamera({0, 2, 1}, {0, 0, 0});
    mesh("Ahead", PrimitiveMesh::Cube, {1, 0, 0, 1}).transform().setLocalPosition({1, 2, 5});
    // Half a unit behind the camera at z = 1, but sharing a cell with the cube ahead, so it is
    // drawn with that cell rather than tested on its own.
    mesh("BesideIt", PrimitiveMesh::Cube, {1, 0, 0, 1}).transform().setLocalPosition({1, 2, 0.5f});
    for (int i = 0; i < 3; ++i) mesh("Behind" + std::to_string(i), PrimitiveMesh::Cube, {1, 0, 0, 1}).transform().setLocalPosition({float(i), 2, -40});
    auto& field = mesh("Field", PrimitiveMesh::Plane, {0, 1, 0, 1});
    field.transform().setLocalPosition({0, 0, -60});
    // Scaled up so that it counts as a large mesh and is culled by its own bounds rather than by a
    // cell's.
    field.transform().setLocalScale({5, 1, 5});
    const auto view = gl::sceneView(world.engine, 1.0f);
    EXPECT_EQ(drawnAt(view.opaque, PrimitiveMesh::Cube).size(), 2u) << "the cell ahead, with the cube just behind the camera";
    // The count is in meshes, not cells: the three cubes behind and the field make 4, though the
    // cubes go as one cell.
    EXPECT_EQ(view.culled, 4) << "the cell behind, and the field";
}

// Shadows fall from what stands in the sun's view of the ground around the camera, whether the camera
// sees it or not; a shadow has no colour, so each mesh casts in one batch whatever its materials.
TEST_F(SceneViewTest, WhatCastsAShadowIsWhatTheSunSeesBatchedByMeshAlone) {
    mainCamera({0, 2, 0}, {0, 0, 0});
    mesh("Ahead", PrimitiveMesh::Cube, {1, 0, 0, 1}).transform().setLocalPosition({0, 1, 10});
    mesh("AheadBlue", PrimitiveMesh::Cube, {0, 0, 1, 1}).transform().setLocalPosition({2, 1, 10});
    mesh("Behind", PrimitiveMesh::Cube, {0, 1, 0, 1}).transform().setLocalPosition({0, 1, -6});
    mesh("FarAway", PrimitiveMesh::Cube, {0, 1, 0, 1}).transform().setLocalPosition({400, 1, 0});
    mesh("Glass", PrimitiveMesh::Sphere, {1, 1, 1, 0.5f}).transform().setLocalPosition({0, 1, 12});
    auto& moving = mesh("Moving", PrimitiveMesh::Cylinder, {1, 1, 0, 1});
    // The result is dropped on purpose. The call files the cylinder as unmoving, so the move on
    // the next line makes it a mesh that has moved since and is culled on its own.
    gl::sceneView(world.engine, 1.0f);
    moving.transform().setLocalPosition({-3, 1, -5});

    const auto view = gl::sceneView(world.engine, 1.0f);
    ASSERT_EQ(view.shadowCasters.size(), 2u) << "cubes, and the cylinder culled on its own";
    EXPECT_EQ(view.shadowCasters[0].mesh, PrimitiveMesh::Cube);
    // The cubes have three different materials but still form one batch, as material plays no part
    // in casting. The one at x = 400 is outside the area the sun's view covers.
    EXPECT_EQ(view.shadowCasters[0].count(), 3u) << "both colours ahead, and the one behind the camera; not the far one";
    EXPECT_EQ(view.shadowCasters[1].mesh, PrimitiveMesh::Cylinder);
    EXPECT_EQ(drawnAt(view.opaque, PrimitiveMesh::Cube).size(), 2u) << "the camera sees only those ahead";
    EXPECT_TRUE(drawnAt(view.shadowCasters, PrimitiveMesh::Sphere).empty()) << "see-through glass casts none";
}

// ---- The lamps ----

Asset<Material> skyOverhead(Color zenith) {
    auto sky = std::make_shared<Material>();
    sky->color = zenith;
    sky->surface = Surface::Sky;
    return sky;
}

// The three skies run from bright to dark. The lamp test below expects darkness 0 for the first,
// between 0.3 and 0.7 for the second and 1 for the third.
const Color kDaySky{0.29f, 0.565f, 0.85f, 1.0f};
const Color kDuskSky{0.24f, 0.31f, 0.51f, 1.0f};
const Color kNightSky{0.08f, 0.12f, 0.22f, 1.0f};

// Returns the component so that a caller can switch it off, hide its object or change its colour
// and intensity after it is placed.
PointLight& lamp(TestWorld& world, std::string name, glm::vec3 position, float range = 10.0f) {
    GameObject& o = world.object(std::move(name));
    o.transform().setLocalPosition(position);
    auto& light = o.addComponent<PointLight>();
    light.range = range;
    return light;
}

TEST_F(SceneViewTest, AtNightTheLampsNearestTheCameraLightTheWorldUpToTheLimit) {
    mainCamera({0, 2, 0}, {0, 0, 0});
    // The night sky is a precondition: under a day sky the lamp list is empty, whatever stands in
    // the world.
    settings.setSkybox(skyOverhead(kNightSky));
    // A row of lamps up the lane ahead, the farthest shown first, so that order of showing is not
    // what picks them.
    const int ahead = kMaxPointLights + 4;
    for (int i = ahead; i >= 1; --i) lamp(world, "Lamp" + std::to_string(i), {0, 3, 5.0f * static_cast<float>(i)});
    // Its light reaches from z = -15 only to z = -11, which is still behind the camera at z = 0,
    // so it must not take a place.
    lamp(world, "BehindTheCamera", {0, 3, -15}, 4.0f);
    // This lamp and the next two stand at z = 1, nearer than the whole row. If any one were
    // counted, it would take the first place and shift the distances checked below.
    lamp(world, "Hidden", {0, 3, 1}).gameObject().setActive(false);
    lamp(world, "Switched off", {0, 3, 1}).setEnabled(false);
    lamp(world, "Unlit", {0, 3, 1}).intensity = 0.0f;

    const auto view = gl::sceneView(world.engine, 16.0f / 9.0f);
    ASSERT_EQ(view.lamps.size(), static_cast<size_t>(kMaxPointLights));
    for (int i = 0; i < kMaxPointLights; ++i)
        EXPECT_FLOAT_EQ(view.lamps[static_cast<size_t>(i)].position.z, 5.0f * static_cast<float>(i + 1)) << "nearest first, lamp " << i;
    EXPECT_FLOAT_EQ(view.lamps[0].range, 10.0f);

    // A lamp whose light reaches into the view though the lamp stands behind the camera counts.
    lamp(world, "JustBehind", {0, 3, -2}, 6.0f);
    // From z = -2 a range of 6 reaches z = 4, inside the view. Being the nearest, it goes to the
    // front even though the list was already full.
    EXPECT_FLOAT_EQ(gl::sceneView(world.engine, 16.0f / 9.0f).lamps[0].position.z, -2.0f);
}

TEST_F(SceneViewTest, LampsComeUpAsTheSkyDarkensAndTheSunGoesDown) {
    mainCamera({0, 2, 0}, {0, 0, 0});
    PointLight& light = lamp(world, "Lamp", {0, 3, 8});
    light.color = {1.0f, 0.5f, 0.25f, 1.0f};
    light.intensity = 2.0f;
    struct Case {
        const char* sky;
        Color zenith;
        float darknessAtLeast, darknessAtMost;
    };
    const Case cases[] = {{"day", kDaySky, 0.0f, 0.0f}, {"dusk", kDuskSky, 0.3f, 0.7f}, {"night", kNightSky, 1.0f, 1.0f}};
    // Starts above any expected sunlight so that the first case passes. After that each sky must
    // be strictly dimmer than the one before, so the cases have to stay in order from day to
    // night.
    float lastSun = 10.0f;
    for (const Case& c : cases) {
        settings.setSkybox(skyOverhead(c.zenith));
        const auto view = gl::sceneView(world.engine, 1.0f);
        EXPECT_GE(view.sky.darkness, c.darknessAtLeast) << c.sky;
        EXPECT_LE(view.sky.darkness, c.darknessAtMost) << c.sky;
        EXPECT_LT(view.sky.sun.g, lastSun) << c.sky << ": the sun dims as the sky darkens";
        lastSun = view.sky.sun.g;
        // By day the lamp list is empty, so the checks on its first entry have to be skipped.
        if (view.sky.darkness == 0.0f) {
            EXPECT_TRUE(view.lamps.empty()) << "a lamp by day adds nothing";
            continue;
        }
        ASSERT_EQ(view.lamps.size(), 1u) << c.sky;
        // A lamp's colour is scaled by its intensity and by the darkness. At night, with darkness
        // 1, red is 1.0 * 2 = 2 and blue 0.25 * 2 = 0.5; at a darkness of 0.5 both would be half
        // that.
        const float strength = 2.0f * view.sky.darkness;
        EXPECT_NEAR(view.lamps[0].color.r, 1.0f * strength, 1e-5f) << c.sky;
        EXPECT_NEAR(view.lamps[0].color.b, 0.25f * strength, 1e-5f) << c.sky;
    }
    EXPECT_GT(lastSun, 0.3f) << "a night sky still leaves the moon's share of light";
}

// ---- The UI ----

class UiDrawListTest : public ::testing::Test {
protected:
    // Adds the text to the given object itself, so on a panel or a button the image and its label
    // belong to one object and are drawn in that order.
    Text& label(GameObject& on, std::string text, int fontSize = 24) {
        auto& t = on.addComponent<Text>();
        t.text = std::move(text);
        t.fontSize = fontSize;
        t.color = {1, 1, 1, 1};
        return t;
    }
    // Builds the list anew on each call, so a test can change the UI or the window and compare
    // before and after.
    std::vector<UiDraw> draws() { return gl::uiDrawList(ui.world.engine, ui.ui.windowSize()); }

    UiWorld ui;
};

// Under a notch the canvas keeps to the safe area, but its background and a dialog's backdrop still
// fill the whole screen, so no strip of what lies behind shows beside the notch.
TEST_F(UiDrawListTest, BackgroundsAndBackdropsReachPastTheSafeAreaAndTheRestKeepsInside) {
    auto& canvas = ui.canvas("Canvas").gameObject();
    auto& background = ui.panel("Background", canvas, {0, 0}, {0, 0});
    auto* stretch = background.getComponent<RectTransform>();
    // With anchors at opposite corners and a size of zero, the panel covers its whole parent.
    // Reaching every edge of the canvas is what marks it out from the dialog, which has a fixed
    // size.
    stretch->anchorMin = {0, 0};
    stretch->anchorMax = {1, 1};
    auto& dialog = ui.panel("Dialog", canvas, {100, 50}, {400, 300});
    auto sprite = std::make_shared<Sprite>();
    sprite->backdrop = true;
    dialog.getComponent<Image>()->sprite = sprite;

    const UiScreen notched{{1280, 720}, SafeArea{90, 0, 0, 0}};
    const auto list = gl::uiDrawList(ui.world.engine, notched);
    // Two panels give three draws, because a sprite with a backdrop adds a quad of its own just
    // before its image.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].rect, notched.window()) << "the background";
    EXPECT_EQ(list[1].rect, notched.window()) << "the backdrop";
    EXPECT_GE(list[2].rect.min.x, 90.0f) << "the dialog itself stays clear of the notch";
}

TEST_F(UiDrawListTest, ImagesThenTheirTextsBackToFrontWithSpriteColoursMultiplied) {
    auto& canvas = ui.canvas("Canvas").gameObject();
    auto& dialog = ui.panel("Dialog", canvas, {100, 50}, {400, 300});
    auto sprite = std::make_shared<Sprite>();
    sprite->color = {0.5f, 0.5f, 1.0f, 0.8f};
    dialog.getComponent<Image>()->sprite = sprite;
    dialog.getComponent<Image>()->color = {1.0f, 0.5f, 1.0f, 1.0f};
    auto& title = ui.box("Title", dialog, {0, 0}, {400, 60});
    label(title, "任务完成!!!", 32).alignment = TextAlignment::MiddleCenter;
    auto& ok = ui.button("OkButton", dialog, {150, 220}, {100, 50}).gameObject();
    label(ok, "OK");

    const auto list = draws();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].kind, UiDraw::Kind::Quad);
    EXPECT_EQ(list[0].rect, (ScreenRect{{100, 50}, {500, 350}}));
    // Channel by channel: 1 * 0.5, 0.5 * 0.5, 1 * 1, and for alpha 1 * 0.8.
    expectColor(list[0].color, {0.5f, 0.25f, 1.0f, 0.8f}, "the image's colour times its sprite's");
    EXPECT_EQ(list[1].kind, UiDraw::Kind::Label);
    EXPECT_EQ(list[1].text, "任务完成!!!");
    EXPECT_EQ(list[1].alignment, TextAlignment::MiddleCenter);
    EXPECT_EQ(list[1].rect, (ScreenRect{{100, 50}, {500, 110}}));
    EXPECT_EQ(list[2].kind, UiDraw::Kind::Quad) << "the button's image";
    EXPECT_EQ(list[3].text, "OK") << "a button's label lies on its image";
}

TEST_F(UiDrawListTest, TheFontSizeScalesWithTheCanvas) {
    auto& canvas = ui.canvas("Canvas").gameObject();
    label(ui.box("Timer", canvas, {0, 0}, {200, 50}), "2 : 59", 30);
    // The window is resized after the canvas is built, so the scale must come from the current
    // size. 1920 over 1280 is 1.5, which turns 200x50 into 300x75 and the font size 30 into 45.
    ui.ui.setWindowSize({1920, 1080});
    const auto list = draws();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].pixelSize, 45) << "30 canvas units at 1.5 pixels each";
    EXPECT_EQ(list[0].rect, (ScreenRect{{0, 0}, {300, 75}}));
}

TEST_F(UiDrawListTest, AnAlphaAnimationFadesTheImageAndTextOfItsOwnObject) {
    auto& canvas = ui.canvas("Canvas").gameObject();
    auto& fade = ui.panel("Fade", canvas, {0, 0}, {1280, 720});
    fade.getComponent<Image>()->color = {0, 0, 0, 1};
    label(fade, "Loading");
    // A child with an image and a text of its own, to show that the animated alpha is not passed
    // down the hierarchy.
    label(ui.panel("Below", fade, {0, 0}, {10, 10}), "kept");
    auto clip = std::make_shared<AnimationClip>();
    clip->property = engine::ClipProperty::Alpha;
    clip->keys = {{0.0, 1.0f}, {1.0, 0.0f}};
    auto& animation = fade.addComponent<Animation>();
    animation.clip = clip;
    animation.play();
    // Half way between the keys alpha is about 0.5. The tolerance leaves room for the time being
    // advanced in whole frames.
    ui.world.runFor(0.5);

    const auto list = draws();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_NEAR(list[0].color.a, 0.5f, 0.05f) << "the image";
    EXPECT_NEAR(list[1].color.a, 0.5f, 0.05f) << "the text";
    EXPECT_EQ(list[2].color.a, 1.0f) << "a child keeps its own alpha";
    EXPECT_EQ(list[3].color.a, 1.0f);

    // Now 1.5 seconds in, past the last key: the alpha has to hold at 0 rather than return to its
    // start, and only the child's two draws remain.
    ui.world.runFor(1.0);
    const auto faded = draws();
    ASSERT_EQ(faded.size(), 2u) << "a fully faded image and text are left out";
    EXPECT_EQ(faded[0].rect.size(), glm::vec2(10, 10));
}

TEST_F(UiDrawListTest, WhatThereIsNothingToSeeOfIsLeftOut) {
    auto& canvas = ui.canvas("Canvas").gameObject();
    // Each object here has just one reason to be left out: a clear image, an empty text, a font
    // size of 0, a disabled component, an inactive object. A regression in one rule therefore
    // leaves one draw in the list.
    ui.panel("Clear", canvas, {0, 0}, {10, 10}).getComponent<Image>()->color = {1, 1, 1, 0};
    label(ui.box("Empty", canvas, {0, 0}, {10, 10}), "");
    label(ui.box("Tiny", canvas, {0, 0}, {10, 10}), "x", 0);
    label(ui.box("Disabled", canvas, {0, 0}, {10, 10}), "x").setEnabled(false);
    label(ui.box("Hidden", canvas, {0, 0}, {10, 10}), "x").gameObject().setActive(false);
    EXPECT_TRUE(draws().empty());
}

TEST_F(UiDrawListTest, AButtonThatCannotBePressedIsGreyed) {
    auto& canvas = ui.canvas("Canvas").gameObject();
    auto& locked = ui.button("Driving", canvas, {0, 0}, {100, 50});
    locked.gameObject().getComponent<Image>()->color = {0.2f, 0.6f, 0.2f, 1.0f};
    locked.interactable = false;
    const auto list = draws();
    ASSERT_EQ(list.size(), 1u);
    // Greying multiplies the colour by 0.78 and halves the alpha, so green goes from 0.6 to 0.468.
    expectColor(list[0].color, {0.2f * 0.78f, 0.6f * 0.78f, 0.2f * 0.78f, 0.5f}, "greyed");
}

TEST_F(UiDrawListTest, SkinnedSpritesCarryTheirCornersBordersAndIconsInWindowPixels) {
    auto& canvas = ui.canvas("Canvas").gameObject();
    auto& lock = ui.panel("Lock", canvas, {0, 0}, {100, 100});
    auto skin = std::make_shared<Sprite>();
    skin->corner = 12.0f;
    skin->border = 2.0f;
    skin->borderColor = {0, 0, 0, 1};
    skin->icon = Icon::Lock;
    skin->iconColor = {1, 0.8f, 0, 1};
    lock.getComponent<Image>()->sprite = skin;
    // Twice 1280x720, so a corner of 12 becomes 24 pixels and a border of 2 becomes 4. Corner and
    // border must scale along with the rectangle, or the skin would look thinner on large windows.
    ui.ui.setWindowSize({2560, 1440});
    const auto list = draws();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].skinned());
    EXPECT_EQ(list[0].corner, 24.0f) << "canvas units at 2 pixels each";
    EXPECT_EQ(list[0].border, 4.0f);
    EXPECT_EQ(list[0].icon, Icon::Lock);
    expectColor(list[0].iconColor, skin->iconColor, "the icon's colour");
    EXPECT_FALSE(list[0].pressed);
}

TEST_F(UiDrawListTest, AButtonLooksPressedWhileAFingerIsOnIt) {
    auto& canvas = ui.canvas("Canvas").gameObject();
    auto& play = ui.button("Play", canvas, {100, 100}, {200, 80});
    // Uses at(0), so an unexpectedly empty list throws and fails the test instead of reading past
    // the end.
    auto pressedNow = [&] { return draws().at(0).pressed; };
    EXPECT_FALSE(pressedNow());
    play.pointerDown({});
    EXPECT_TRUE(pressedNow());
    play.pointerUp({});
    EXPECT_FALSE(pressedNow());
    play.pointerDown({});
    // The button is hidden with the finger still down and no pointerUp follows, so hiding must
    // clear the pressed state itself. Otherwise the button would come back looking held.
    play.gameObject().setActive(false);
    play.gameObject().setActive(true);
    EXPECT_FALSE(pressedNow()) << "hiding a held button lets go of it";
}

TEST_F(UiDrawListTest, TextsOnTheWorldAreOutlinedAndTextsOnPanelsAreNot) {
    auto& canvas = ui.canvas("Canvas").gameObject();
    label(ui.box("Timer", canvas, {0, 0}, {200, 50}), "2 : 59");
    auto& dark = label(ui.box("Hint", canvas, {0, 100}, {200, 50}), "Hold");
    dark.color = {0.1f, 0.1f, 0.1f, 1.0f};
    auto& panel = ui.panel("Panel", canvas, {300, 0}, {300, 200});
    label(ui.box("Caption", panel, {0, 0}, {300, 60}), "任务完成!!!");
    const auto list = draws();
    // In order: the timer, the hint, the panel's image and the caption, which is why the caption
    // is checked at index 3.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_GT(list[0].outline.a, 0.5f) << "white text on the world";
    EXPECT_LT(list[0].outline.r, 0.1f) << "gets a dark outline";
    EXPECT_GT(list[1].outline.r, 0.9f) << "dark text a light one";
    EXPECT_EQ(list[3].outline.a, 0.0f) << "text on a panel needs none";
}

// The origin is the top left corner of the text block in window pixels, with y growing downwards.
struct OriginCase {
    TextAlignment alignment;
    glm::vec2 origin;
};

TEST(TextOrigin, EachAlignmentPlacesTheBlockInItsRectangle) {
    // A 40x20 block in the rectangle (100, 50)-(300, 150).
    const OriginCase cases[] = {
        {TextAlignment::UpperLeft, {100, 50}},    {TextAlignment::UpperCenter, {180, 50}},   {TextAlignment::UpperRight, {260, 50}},
        {TextAlignment::MiddleLeft, {100, 90}},   {TextAlignment::MiddleCenter, {180, 90}},  {TextAlignment::MiddleRight, {260, 90}},
        {TextAlignment::LowerLeft, {100, 130}},   {TextAlignment::LowerCenter, {180, 130}},  {TextAlignment::LowerRight, {260, 130}},
    };
    const ScreenRect rect{{100, 50}, {300, 150}};
    for (const OriginCase& c : cases) {
        // The rectangle is 200x100, which leaves 160 by 80 free around the block. Centring adds
        // half of that, giving x = 180 and y = 90; right and lower alignment add all of it, giving
        // x = 260 and y = 130.
        const glm::vec2 origin = gl::textOrigin(rect, {40, 20}, c.alignment);
        EXPECT_EQ(origin, c.origin) << "alignment " << static_cast<int>(c.alignment);
    }
    // Here the free width is 200 - 260 = -60. Half of it moves the block left to x = 70, and it
    // ends at 330, so it sticks out 30 on each side; clamping at zero would push all of the
    // overflow to the right.
    EXPECT_EQ(gl::textOrigin(rect, {260, 20}, TextAlignment::MiddleCenter), glm::vec2(70, 90))
        << "a block wider than its rectangle overflows both sides evenly";
}

} // namespace

namespace {

TEST(DialogBackdropDrawing, ADialogDimsTheWholeWindowBehindItself) {
    engine::testing::UiWorld ui;
    auto& canvas = ui.canvas("Canvas").gameObject();
    // Created before the dialog so that something lies behind it. The backdrop must come after
    // this button and before the dialog's own image, which makes it entry 1 of 3.
    ui.button("Pause", canvas, {1150, 20}, {100, 100});
    GameObject& dialog = ui.panel("ExitDialog", canvas, {340, 160}, {600, 400});
    auto skin = std::make_shared<Sprite>();
    skin->backdrop = true;
    skin->corner = 20.0f;
    dialog.getComponent<Image>()->sprite = skin;
    const auto list = gl::uiDrawList(ui.world.engine, ui.ui.windowSize());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].rect, (ScreenRect{{0, 0}, {1280, 720}})) << "between what lies behind and the dialog";
    EXPECT_EQ(list[1].color.r, 0.0f);
    // Black with a partial alpha is what dims; the lower bound keeps the effect clearly visible.
    EXPECT_GT(list[1].color.a, 0.4f);
    EXPECT_EQ(list[2].corner, 20.0f);
}

} // namespace

namespace {

TEST(NumberRollDrawing, TheBalanceCountsUpOnTheScreenWhileItsTextHoldsTheValue) {
    engine::testing::UiWorld ui;
    auto& canvas = ui.canvas("Canvas").gameObject();
    auto& amount = ui.box("Amount", canvas, {0, 0}, {300, 60});
    auto& text = amount.addComponent<Text>();
    text.text = "600";
    auto& roll = amount.addComponent<NumberRoll>();
    // The roll starts at 500 and heads for the number the text already holds, so the text is set
    // before it.
    roll.rollFrom(500);
    // A time scale of 0 stops game time, so the roll can only advance if it runs on unscaled time.
    ui.world.engine.time().setTimeScale(0.0f); // a pause does not hold it
    ui.world.runFor(0.3);
    // The rolling number exists only in the draw list. Parsing it also checks that what is shown
    // part way is a number, as stoi throws when it finds none.
    const int shown = std::stoi(gl::uiDrawList(ui.world.engine, ui.ui.windowSize()).at(0).text);
    EXPECT_GT(shown, 500);
    EXPECT_LT(shown, 600);
    EXPECT_EQ(text.text, "600") << "the game's value is untouched";
    // By 1.3 seconds in all the roll must have finished and show exactly the final value, with
    // nothing lost to rounding.
    ui.world.runFor(1.0);
    EXPECT_EQ(gl::uiDrawList(ui.world.engine, ui.ui.windowSize()).at(0).text, "600");
    text.text = "Sold out";
    // The roll is started again on a text that cannot be parsed, which must neither throw nor
    // replace the words with a number.
    roll.rollFrom(0);
    EXPECT_EQ(gl::uiDrawList(ui.world.engine, ui.ui.windowSize()).at(0).text, "Sold out") << "a text that is no number shows as it is";
}

} // namespace
