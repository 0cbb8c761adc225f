// The terrain: the collider under what is drawn, and the land held flat and painted under strips.
#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/collider.h"
#include "engine/world/terrain.h"
#include "tests/engine/physics/support/physics_scene.h"
#include "tests/support/quiet_log.h"

using namespace engine;
using engine::testing::PhysicsScene;

namespace {

class TerrainTest : public ::testing::Test {
protected:
    // The land is centred on its object, so by default it covers x from -38 to 58 and z from -52
    // to 12. The sample ranges in the tests below depend on these numbers.
    Terrain& hills(glm::vec3 at = {10, 0, -20}) {
        GameObject& object = scene.world.object("Land");
        object.transform().setPosition(at);
        Terrain& terrain = object.addComponent<Terrain>();
        terrain.size = {96, 64};
        terrain.spacing = 2.0f;
        terrain.hillHeight = 18.0f;
        terrain.hillSize = 30.0f;
        terrain.seed = 7;
        return terrain;
    }
    GameObject& strip(glm::vec3 at, float turnDegrees, glm::vec2 size, float blend) {
        GameObject& object = scene.world.object("Strip");
        object.transform().setPosition(at);
        object.transform().setRotation(glm::angleAxis(glm::radians(turnDegrees), glm::vec3(0, 1, 0)));
        TerrainStrip& s = object.addComponent<TerrainStrip>();
        s.size = size;
        s.blend = blend;
        s.paint = GroundPaint::Sand;
        return object;
    }
    PhysicsScene scene;
};

// The height of the drawn triangles under (x, z), found by walking the chunks' triangles.
std::optional<float> drawnHeight(const TerrainMesh& mesh, glm::vec2 at) {
    // Only the model's translation is undone here, so the search holds for a mesh that is neither
    // turned nor scaled.
    const glm::vec2 local = at - glm::vec2(mesh.model[3].x, mesh.model[3].z);
    for (const TerrainChunk& chunk : mesh.chunks)
        for (size_t t = 0; t + 2 < chunk.indices.size(); t += 3) {
            const glm::vec3 a = chunk.vertices[chunk.indices[t]].position, b = chunk.vertices[chunk.indices[t + 1]].position,
                            c = chunk.vertices[chunk.indices[t + 2]].position;
            // Solves at = a + u * (b - a) + v * (c - a) in plan by Cramer's rule; the second
            // component of each vector is z. The divisor d is twice the triangle's signed area.
            const glm::vec2 v0{b.x - a.x, b.z - a.z}, v1{c.x - a.x, c.z - a.z}, v2{local.x - a.x, local.y - a.z};
            const float d = v0.x * v1.y - v1.x * v0.y;
            // A triangle with no area in plan would divide by zero.
            if (std::abs(d) < 1e-9f) continue;
            const float u = (v2.x * v1.y - v1.x * v2.y) / d, v = (v0.x * v2.y - v2.x * v0.y) / d;
            // The small tolerance lets a point on a shared edge match a triangle despite rounding,
            // instead of falling between both.
            if (u < -1e-5f || v < -1e-5f || u + v > 1.0f + 1e-5f) continue;
            return mesh.model[3].y + a.y + u * (b.y - a.y) + v * (c.y - a.y);
        }
    return std::nullopt;
}

TEST_F(TerrainTest, ARayDownMeetsTheDrawnSurface) {
    Terrain& terrain = hills();
    // Nothing calls build() here: the step has to bring up both the mesh and the collider the ray
    // meets.
    scene.step();
    ASSERT_TRUE(terrain.mesh());
    float lowest = 1e9f, highest = -1e9f;
    // The remainders wrap the points within 92 x 60 m, 2 m inside the land's edges. For n = 13,
    // 95.03 wraps to 3.03 and x is -32.97.
    for (int n = 0; n < 150; ++n) {
        // Points over the whole land, many of them off the samples and near the cells' diagonals.
        const glm::vec2 at{10.0f - 46.0f + std::fmod(n * 7.31f, 92.0f), -20.0f - 30.0f + std::fmod(n * 3.17f, 60.0f)};
        const auto drawn = drawnHeight(*terrain.mesh(), at);
        ASSERT_TRUE(drawn) << at.x << ", " << at.y;
        const auto hit = scene.physics.raycast({at.x, 100.0f, at.y}, {0, -1, 0}, 200.0f);
        ASSERT_TRUE(hit) << at.x << ", " << at.y;
        EXPECT_NEAR(hit->point.y, *drawn, 0.01f) << at.x << ", " << at.y;
        EXPECT_NEAR(terrain.heightAt(at), *drawn, 0.01f) << at.x << ", " << at.y;
        lowest = std::min(lowest, *drawn);
        highest = std::max(highest, *drawn);
    }
    // On level land the three heights would agree without testing the triangles.
    EXPECT_GT(highest - lowest, 3.0f) << "the test land should have hills";
}

TEST_F(TerrainTest, LiesFlatAndPaintedUnderAStripAndEasesBackPastIt) {
    // The same land without the strip, to compare with.
    Terrain& natural = hills();
    // The explicit empty list keeps strips out of this copy, while build() without arguments below
    // picks up the strip in the scene. Both copies share position and seed, so they differ only by
    // the strip.
    natural.build({});
    Terrain& terrain = hills();
    strip({12, 1.5f, -18}, 30.0f, {16, 30}, 12.0f);
    terrain.build();
    const StripFootprint footprint = terrain.gameObject().scene().findFirst<TerrainStrip>()->footprint();

    int inside = 0, beyond = 0;
    for (float x = -35.0f; x <= 55.0f; x += 1.3f)
        for (float z = -48.0f; z <= 8.0f; z += 1.1f) {
            const glm::vec2 at{x, z};
            // The four probes 4.5 m away span a diamond, which lies on the strip if they do, as
            // the strip is a convex rectangle. The corners of the 2 m cell around the point are at
            // most 2 + 2 = 4 m off along the axes, so they are on the strip too.
            const float outside = footprint.distanceOutside(at);
            // A cell wholly on the strip is flat at its height; past the blend the land is its own again.
            if (outside == 0.0f && footprint.distanceOutside(at + glm::vec2(4.5f, 0)) == 0.0f && footprint.distanceOutside(at - glm::vec2(4.5f, 0)) == 0.0f &&
                footprint.distanceOutside(at + glm::vec2(0, 4.5f)) == 0.0f && footprint.distanceOutside(at - glm::vec2(0, 4.5f)) == 0.0f) {
                ++inside;
                EXPECT_NEAR(terrain.heightAt(at), 1.5f, 1e-4f) << x << ", " << z;
                EXPECT_NEAR(terrain.normalAt(at).y, 1.0f, 1e-5f);
            } else if (outside > 12.0f + 3.0f) {
                // The 12 is the strip's blend. The extra 3 m exceeds a cell's diagonal of 2.83 m,
                // so no corner of the cell is within the blend.
                ++beyond;
                EXPECT_NEAR(terrain.heightAt(at), natural.heightAt(at), 1e-4f) << x << ", " << z;
            }
        }
    EXPECT_GT(inside, 100);
    EXPECT_GT(beyond, 100);

    // The vertices on the strip wear its sand.
    int painted = 0;
    for (const TerrainChunk& chunk : terrain.mesh()->chunks)
        for (const TerrainVertex& v : chunk.vertices) {
            // Vertices are relative to the terrain; adding the default position from hills()
            // brings them into the footprint's world coordinates.
            const glm::vec2 at = glm::vec2(v.position.x, v.position.z) + glm::vec2(10, -20);
            if (footprint.distanceOutside(at) > 0.0f) continue;
            ++painted;
            EXPECT_NEAR(v.weights.z, 1.0f, 1e-4f);
        }
    EXPECT_GT(painted, 20);
}

TEST_F(TerrainTest, APathStripFlattensAlongItsPoints) {
    Terrain& terrain = hills();
    GameObject& road = strip({0, 2.0f, -20}, 0.0f, {8, 0}, 6.0f);
    // The points are relative to the strip's object at (0, 2, -20): in plan, (-30, -10) becomes
    // (-30, -30) in the world and (0, 5) becomes (0, -15).
    road.getComponent<TerrainStrip>()->points = {{-30, 0, -10}, {0, 0, 5}, {30, 0, 0}};
    terrain.build();
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        const glm::vec2 a = t < 0.5f ? glm::vec2(-30, -30) : glm::vec2(0, -15), b = t < 0.5f ? glm::vec2(0, -15) : glm::vec2(30, -20);
        // Each half of t covers one leg in full: t = 0.25 gives s = 0.5, the first leg's middle at
        // (-15, -22.5).
        const float s = t < 0.5f ? t * 2.0f : t * 2.0f - 1.0f;
        EXPECT_NEAR(terrain.heightAt(a + (b - a) * s), 2.0f, 1e-4f) << t;
    }
}

TEST_F(TerrainTest, ATerrainTooLargeBuildsNothingAndSaysSo) {
    engine::testing::QuietLog quiet;
    Terrain& terrain = hills({0, 3, 0});
    // At a spacing of 1 this asks for about ten million cells.
    terrain.size = {100000, 100};
    terrain.spacing = 1.0f;
    terrain.build();
    EXPECT_FALSE(terrain.grid());
    EXPECT_FALSE(terrain.gameObject().getComponent<HeightFieldCollider>());
    // With no grid, the height falls back to that of the object, which stands at 3.
    EXPECT_EQ(terrain.heightAt({5, 5}), 3.0f);
}

TEST_F(TerrainTest, AHeightFieldRefusesAGridWithoutItsSamples) {
    engine::testing::QuietLog quiet;
    auto& collider = scene.world.object("Field").addComponent<HeightFieldCollider>();
    // Four by four needs 16 heights, and two are given.
    collider.setGrid(std::make_shared<HeightGrid>(HeightGrid{.columns = 4, .rows = 4, .spacing = 1.0f, .heights = {1, 2}}));
    EXPECT_FALSE(collider.grid());
    scene.step();
    // The step gives physics its chance to take the collider in; the ray must still meet nothing.
    EXPECT_FALSE(scene.physics.raycast({1, 10, 1}, {0, -1, 0}, 20.0f));
}

} // namespace
