// The height grid's surface between samples: two flat triangles a cell, on Bullet's diagonal.
#include <gtest/gtest.h>

#include "engine/physics/height_grid.h"

using namespace engine;

namespace {

// 3 x 3 samples 2 m apart.
HeightGrid gridOf(std::vector<float> heights) { return HeightGrid{.columns = 3, .rows = 3, .spacing = 2.0f, .heights = std::move(heights)}; }

struct PointCase {
    const char* name;
    std::vector<float> heights;
    glm::vec2 at;
    float height;
    glm::vec3 normal; // before normalising
};

class HeightGridPoints : public ::testing::TestWithParam<PointCase> {};

TEST_P(HeightGridPoints, HeightAndNormal) {
    const PointCase& c = GetParam();
    const HeightGrid grid = gridOf(c.heights);
    ASSERT_TRUE(grid.valid());
    EXPECT_NEAR(grid.heightAt(c.at.x, c.at.y), c.height, 1e-5f);
    const glm::vec3 n = grid.normalAt(c.at.x, c.at.y), expected = glm::normalize(c.normal);
    EXPECT_NEAR(n.x, expected.x, 1e-5f);
    EXPECT_NEAR(n.y, expected.y, 1e-5f);
    EXPECT_NEAR(n.z, expected.z, 1e-5f);
}

// A slope rising 0.5 per metre along x and 0.25 along z; a single peak of 2 m in the middle.
const std::vector<float> kSlope = {0, 1, 2, 0.5f, 1.5f, 2.5f, 1, 2, 3};
const std::vector<float> kPeak = {0, 0, 0, 0, 2, 0, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, HeightGridPoints,
    ::testing::Values(PointCase{"SlopeOnASample", kSlope, {2, 2}, 1.5f, {-0.5f, 1, -0.25f}},
                      PointCase{"SlopeBetweenSamples", kSlope, {1.3f, 3.1f}, 0.5f * 1.3f + 0.25f * 3.1f, {-0.5f, 1, -0.25f}},
                      PointCase{"PeakTop", kPeak, {2, 2}, 2.0f, {1, 1, 1}},
                      // The near triangle of the first cell climbs from (0, 0) toward the peak at the far corner only
                      // along its diagonal's far side: on the diagonal the height is the mean of its two ends.
                      PointCase{"PeakCellNearTriangle", kPeak, {0.5f, 0.5f}, 0.0f, {0, 1, 0}},
                      PointCase{"PeakCellFarTriangle", kPeak, {1.5f, 1.5f}, 1.0f, {-1, 1, -1}},
                      PointCase{"PeakCellDiagonal", kPeak, {1.0f, 1.0f}, 0.0f, {0, 1, 0}},
                      PointCase{"ClampedPastTheEdge", kSlope, {-5, 9}, 1.0f, {-0.5f, 1, -0.25f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeightGrid, AnInvalidGridReadsFlatGround) {
    HeightGrid grid = gridOf({0, 1, 2});
    EXPECT_FALSE(grid.valid());
    EXPECT_EQ(grid.heightAt(1, 1), 0.0f);
    EXPECT_EQ(grid.normalAt(1, 1), glm::vec3(0, 1, 0));
}

} // namespace
