// What the renderer is given of the land: the terrain's chunks in view, and scenery by whole cells,
// near ones in full, far ones in their far forms, those past the view distance or behind not at all.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/gl/draw_list.h"
#include "engine/render/render_settings.h"
#include "engine/world/scatter.h"
#include "engine/world/terrain.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

class WorldViewTest : public ::testing::Test {
protected:
    WorldViewTest() {
        world.engine.setService<RenderSettings>(&settings);
        GameObject& eye = world.object("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setLocalPosition({0, 2, 0});
        eye.addComponent<Camera>().farClip = 2000.0f;
    }
    int partsIn(const gl::SceneView& view, PrimitiveMesh mesh) {
        int count = 0;
        for (const auto& batch : view.opaque)
            if (batch.mesh == mesh) count += static_cast<int>(batch.models.size());
        return count;
    }
    RenderSettings settings;
    TestWorld world;
};

TEST_F(WorldViewTest, SceneryIsDrawnByCellsAndDistance) {
    struct Grove {
        glm::vec3 at;
        int trunks, crowns; // trees drawn near have both, far only a crown
    };
    const Grove groves[] = {{{0, 0, 40}, 1, 1}, {{0, 0, 200}, 0, 1}, {{0, 0, 600}, 0, 0}, {{0, 0, -60}, 0, 0}};
    for (const Grove& grove : groves) {
        GameObject& o = world.object("Grove");
        o.transform().setLocalPosition(grove.at);
        Scatter& s = o.addComponent<Scatter>();
        s.area = {1, 1};
        s.density = 10000.0f; // one tree in the square metre
        s.farDistance = 90.0f;
        s.viewDistance = 300.0f;
        s.place(nullptr, {});
        ASSERT_EQ(s.positions().size(), 1u);
    }
    world.frame();
    const auto view = gl::sceneView(world.engine, 16.0f / 9.0f);
    EXPECT_EQ(partsIn(view, PrimitiveMesh::Cylinder), 1) << "a trunk only near";
    EXPECT_EQ(partsIn(view, PrimitiveMesh::Sphere), 2) << "crowns near and far";
    EXPECT_EQ(view.culled, 1) << "the grove behind; the one past the view distance is not even looked at";
}

TEST_F(WorldViewTest, OnlyTheTerrainsChunksInViewAreDrawn) {
    GameObject& land = world.object("Land");
    Terrain& terrain = land.addComponent<Terrain>();
    terrain.size = {512, 512};
    terrain.spacing = 4.0f;
    terrain.hillHeight = 0.0f;
    terrain.build({});
    world.frame();
    ASSERT_TRUE(terrain.mesh());
    const size_t chunks = terrain.mesh()->chunks.size();
    EXPECT_EQ(chunks, 16u);
    const auto view = gl::sceneView(world.engine, 16.0f / 9.0f);
    ASSERT_EQ(view.terrain.size(), 1u);
    // Looking along +z from the middle: the chunks ahead and beside, not the row behind.
    EXPECT_LT(view.terrain[0].chunks.size(), chunks);
    EXPECT_GE(view.terrain[0].chunks.size(), 4u);
    EXPECT_EQ(view.terrain[0].chunks.size() + size_t(view.culled), chunks);
}

} // namespace
