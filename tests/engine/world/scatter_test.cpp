// Scatter: the same scenery for the same seed, off the strips, standing on the land, kept in cells.
#include <gtest/gtest.h>

#include "engine/world/scatter.h"
#include "engine/world/terrain.h"
#include "tests/support/quiet_log.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

class ScatterTest : public ::testing::Test {
protected:
    Scatter& scatter(int seed, ScatterKind kind = ScatterKind::Tree) {
        GameObject& object = world.object("Woods");
        // The object stands off the origin, and the tests compare positions() with strips and land
        // directly, so a position left relative to the object would fail them.
        object.transform().setPosition({20, 0, 10});
        Scatter& s = object.addComponent<Scatter>();
        s.kind = kind;
        s.area = {200, 160};
        s.density = 60.0f;
        s.seed = seed;
        s.maxSlope = 1.0f;
        return s;
    }
    static StripFootprint road() {
        StripFootprint f;
        f.path = {{-80, -60}, {0, 20}, {100, 40}};
        f.halfWidth = 5.0f;
        return f;
    }
    static StripFootprint yard() {
        StripFootprint f;
        f.centre = {40, 0};
        // The two axes are perpendicular unit vectors, which turns the 50 by 30 yard by 45
        // degrees.
        f.across = glm::normalize(glm::vec2(1, 1));
        f.along = glm::normalize(glm::vec2(-1, 1));
        f.halfSize = {25, 15};
        return f;
    }
    TestWorld world;
};

TEST_F(ScatterTest, TheSameSeedPlacesTheSameScenery) {
    Scatter& a = scatter(4);
    Scatter& b = scatter(4);
    Scatter& c = scatter(5);
    for (Scatter* s : {&a, &b, &c}) s->place(nullptr, {road()});
    // Guards the comparisons below: two empty lists would also be equal.
    ASSERT_GT(a.positions().size(), 100u);
    EXPECT_EQ(a.positions(), b.positions());
    EXPECT_NE(a.positions(), c.positions());
}

TEST_F(ScatterTest, KeepsItsMarginClearOfEveryStripThatAsks) {
    Scatter& s = scatter(9, ScatterKind::Bush);
    s.margin = 4.0f;
    StripFootprint open = yard();
    open.centre = {-40, 40};
    open.keepScatterOut = false;
    s.place(nullptr, {road(), yard(), open});
    // Density counts instances per 10000 square units: 200 x 160 is 3.2 such units, times 60 makes
    // 192. The strips must cost some of these but not half, so the count lies between 96 and 192.
    const size_t wanted = size_t(200 * 160 / 10000.0 * 60.0);
    ASSERT_GT(s.positions().size(), wanted / 2);
    EXPECT_LT(s.positions().size(), wanted);
    int inOpenYard = 0;
    for (const glm::vec3& p : s.positions()) {
        EXPECT_GE(road().distanceOutside({p.x, p.z}), 4.0f) << p.x << ", " << p.z;
        EXPECT_GE(yard().distanceOutside({p.x, p.z}), 4.0f) << p.x << ", " << p.z;
        // A distance of zero means the point is on the strip itself.
        if (open.distanceOutside({p.x, p.z}) == 0.0f) ++inOpenYard;
    }
    EXPECT_GT(inOpenYard, 3) << "a strip that lets scenery in keeps none out";
}

TEST_F(ScatterTest, StandsOnTheLandInCellsThatHoldIt) {
    GameObject& land = world.object("Land");
    Terrain& terrain = land.addComponent<Terrain>();
    terrain.size = {300, 300};
    terrain.hillHeight = 25.0f;
    terrain.hillSize = 60.0f;
    // The land has to be built before place() reads its heights; the empty list means no strips
    // shape it.
    terrain.build({});
    Scatter& s = scatter(2);
    s.maxSlope = 0.2f;
    s.place(&terrain, {});
    ASSERT_FALSE(s.positions().empty());
    for (const glm::vec3& p : s.positions()) {
        EXPECT_NEAR(p.y, terrain.heightAt({p.x, p.z}), 1e-4f);
        // One minus the normal's y is 0 on level ground. The limit of 0.2 keeps y at 0.8 or more,
        // a slope of about 37 degrees.
        EXPECT_LE(1.0f - terrain.normalAt({p.x, p.z}).y, 0.2f);
    }
    size_t counted = 0;
    for (const ScatterCell& cell : s.cells()) {
        counted += size_t(cell.instances);
        EXPECT_EQ(cell.near.size(), size_t(cell.instances) * 2) << "a tree is a trunk and a crown";
        EXPECT_EQ(cell.far.size(), size_t(cell.instances)) << "far off, the crown alone";
        // Column 3 of the matrix is the part's translation, so this measures its origin, not its
        // full extent.
        for (const ScatterPart& part : cell.near) EXPECT_LE(glm::length(glm::vec3(part.model[3]) - cell.centre), cell.radius);
    }
    // Catches instances that were lost between cells or put in two of them.
    EXPECT_EQ(counted, s.positions().size());
}

TEST_F(ScatterTest, TooManyInstancesPlaceNothingAndSaySo) {
    engine::testing::QuietLog quiet;
    Scatter& s = scatter(1, ScatterKind::Tuft);
    s.area = {5000, 5000};
    // 5000 x 5000 at this density asks for 25 million instances.
    s.density = 10000.0f;
    s.place(nullptr, {});
    EXPECT_TRUE(s.positions().empty());
    EXPECT_TRUE(s.cells().empty());
}

} // namespace
