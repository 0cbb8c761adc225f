// A ghost survives its packing: poses within a millimetre and a fraction of a degree at every step,
// key poses or not, jumps beyond a delta's range included, and its animator changes exactly.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "game/records/ghost_track.h"

using namespace game;

namespace {

GhostTrack winding(size_t steps) {
    GhostTrack track;
    track.mode = "training";
    track.mission = 3;
    track.runSeconds = static_cast<float>(steps) * track.stepSeconds;
    for (size_t i = 0; i < steps; ++i) {
        const float t = static_cast<float>(i) * 0.02f;
        glm::vec3 p{std::sin(t) * 40.0f + 0.0004f * static_cast<float>(i % 3), 1.2345f + std::sin(t * 7.0f) * 0.6f, -89.861f + t * 3.1f};
        // A fall back to the start of the course: further in one step than a delta holds.
        if (i >= 777) p += glm::vec3(120.0f, 0.0f, -250.0f);
        track.poses.push_back({p, glm::angleAxis(t * 1.7f, glm::normalize(glm::vec3(0.1f, 1.0f, 0.05f)))});
    }
    track.parameters = {{"Speed", engine::ParameterKind::Float}, {"Crouch_", engine::ParameterKind::Bool}, {"Jump", engine::ParameterKind::Trigger}};
    track.changes = {{0, 0, 0.0f}, {0, 1, 0.0f}, {10, 0, 4.5f}, {120, 2, 1.0f}, {121, 1, 1.0f}, {999, 0, 0.25f}};
    return track;
}

// From the vector part of the difference: acos near 1 is too coarse in floats for small angles.
float angleBetween(glm::quat a, glm::quat b) {
    const glm::quat d = a * glm::inverse(b);
    return 2.0f * std::asin(std::min(1.0f, glm::length(glm::vec3(d.x, d.y, d.z))));
}

TEST(GhostTrackPacking, ThePoseAtEveryStepComesBackWithinAMillimetre) {
    const GhostTrack track = winding(1500);
    std::string why;
    const auto back = decodeGhost(encodeGhost(track), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->mode, "training");
    EXPECT_EQ(back->mission, 3);
    EXPECT_EQ(back->runSeconds, track.runSeconds);
    ASSERT_EQ(back->poses.size(), track.poses.size());
    for (size_t step = 0; step < track.poses.size(); ++step) {
        EXPECT_LE(glm::distance(back->poses[step].position, track.poses[step].position), 0.001f) << step;
        EXPECT_LT(angleBetween(back->poses[step].rotation, track.poses[step].rotation), glm::radians(0.02f)) << step;
    }
    ASSERT_EQ(back->parameters.size(), 3u);
    EXPECT_EQ(back->parameters[2].name, "Jump");
    EXPECT_EQ(back->parameters[2].kind, engine::ParameterKind::Trigger);
    ASSERT_EQ(back->changes.size(), track.changes.size());
    for (size_t i = 0; i < track.changes.size(); ++i) {
        EXPECT_EQ(back->changes[i].step, track.changes[i].step);
        EXPECT_EQ(back->changes[i].parameter, track.changes[i].parameter);
        EXPECT_EQ(back->changes[i].value, track.changes[i].value);
    }
    EXPECT_EQ(back->poseAt(5000).position, back->poses.back().position);
}

TEST(GhostTrackPacking, AStepBetweenKeysTakesFifteenBytes) {
    const size_t small = encodeGhost(winding(100)).size();
    const size_t large = encodeGhost(winding(700)).size();
    EXPECT_LE(large - small, 600u * 15u + 12u * 12u);
}

// One case per way a file goes bad; each is refused, never read as a ghost.
TEST(GhostTrackPacking, DamagedTruncatedAndForeignBytesAreRefused) {
    const std::vector<std::uint8_t> good = encodeGhost(winding(300));
    auto changed = [&](size_t at, std::uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    auto cut = [&](size_t size) { return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(size)); };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> longer = good;
    longer.insert(longer.end() - 4, 0);
    const std::string text = "{\"objects\": []}";
    const Case cases[] = {
        {"empty", {}},
        {"one byte", {'B'}},
        {"a text file", std::vector<std::uint8_t>(text.begin(), text.end())},
        {"another version", changed(8, 2)},
        {"cut in the header", cut(14)},
        {"cut in the parameters", cut(40)},
        {"cut in the poses", cut(good.size() / 2)},
        {"cut before its checksum", cut(good.size() - 4)},
        {"one byte short", cut(good.size() - 1)},
        {"a byte flipped in the poses", changed(good.size() - 40, static_cast<std::uint8_t>(good[good.size() - 40] ^ 0x10))},
        {"a byte flipped in the checksum", changed(good.size() - 1, static_cast<std::uint8_t>(good.back() ^ 1))},
        {"a byte too many", longer},
        {"a huge step count", [&] {
             auto bytes = good;
             // mode "training" ends at 8 + 2 + 1 + 8; then mission (2), step and run seconds (4 + 4), steps (4).
             const size_t steps = 8 + 2 + 1 + 8 + 2 + 4 + 4;
             bytes[steps + 3] = 0x7f;
             return bytes;
         }()},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(decodeGhost(c.bytes, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

// The fuzzer starts from this file: it must stay a ghost that reads, or the fuzzer never gets past the header.
TEST(GhostTrackPacking, TheFuzzersSeedIsAGoodGhost) {
    const auto seed = std::filesystem::path(__FILE__).parent_path() / "../../fuzz/corpus/ghost_read/training-3-walk.ghost";
    std::ifstream in(seed, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    const auto track = decodeGhost(bytes, why);
    ASSERT_TRUE(track) << why;
    EXPECT_EQ(track->poses.size(), 60u);
    EXPECT_EQ(track->changes.size(), 5u);
    EXPECT_NEAR(track->poses.back().position.x, 5.9f, 0.001f);
}

} // namespace
