// The grass margins of every course: a soldier who runs up the lane beside either fence, the stick
// held straight on, is slid by the wings into each obstacle's opening instead of standing against a
// wing or in a corner between a wing and the fence.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "packages/character/third_person_controller.h"
#include "tests/game/course/kit_fixture.h"

namespace game::testing {
namespace {

// Where a piece is entered, in its own frame: how far along its way in the opening lies, how wide the
// opening is each side of its middle, and the way he goes through it. A piece is known by a part of
// its own (a hurdle by its bar, a tube by its roof).
struct Opening {
    float along;
    float halfWidth;
    bool sideways = false; // a sideways pipe is walked along its +x, the others along +z
};

const std::map<std::string, Opening>& openingsByPart() {
    static const std::map<std::string, Opening> table = {
        {"Bar", {0.0f, 1.3f}},         {"EnableCrouch", {0.0f, 0.7f}}, {"CrawlZone", {0.0f, 1.2f}},
        {"Push", {0.0f, 0.9f}},        {"Water", {0.0f, 2.0f}},        {"Hazard", {0.0f, 1.5f}},
        {"PushRemover", {0.0f, 0.95f}}, {"BeamZone", {-4.5f, 1.0f}},   {"SideWays", {-0.5f, 0.6f, true}},
        {"Mine1", {0.0f, 2.2f}},
    };
    return table;
}

const Opening* openingOf(const engine::GameObject& piece) {
    for (const auto& [part, opening] : openingsByPart())
        if (piece.findChild(part)) return &opening;
    return nullptr;
}

struct MarginCase {
    const char* course;
    float fenceOffset;   // metres from the lane's middle to each fence
    const char* turnsIn = ""; // a piece the lane turns into at its mouth, with no margin leading up to it
};

void PrintTo(const MarginCase& k, std::ostream* out) { *out << k.course; }

class CourseMargins : public ::testing::TestWithParam<MarginCase> {};

TEST_P(CourseMargins, RunningUpEitherMarginSlidesHimIntoEachObstacle) {
    const MarginCase& k = GetParam();
    Kit c;
    engine::GameObject& course = c.prefab(k.course);
    c.soldier({0.0f, 0.0f, -500.0f});
    c.wirePlayer();
    int pieces = 0;
    for (const auto& child : course.children()) {
        engine::GameObject& piece = *child;
        const Opening* found = openingOf(piece);
        if (!found || piece.name() == k.turnsIn) continue;
        const Opening& opening = *found;
        ++pieces;
        const glm::vec3 forward = piece.transform().forward();
        const glm::vec3 right = piece.transform().right();
        const glm::vec3 way = opening.sideways ? right : forward;
        const glm::vec3 across = opening.sideways ? -forward : right;
        const glm::vec3 mouth = piece.transform().position() + way * opening.along;
        for (const float side : {-1.0f, 1.0f}) {
            SCOPED_TRACE(piece.name() + (side < 0 ? ", left margin" : ", right margin"));
            // Beside the fence, a stride and a half before the wing there meets it.
            const float wingRun = k.fenceOffset - opening.halfWidth;
            const glm::vec3 start = mouth - way * (wingRun + 1.5f) + across * side * (k.fenceOffset - 0.45f);
            c.player->character()->respawn(start);
            c.player->Crouching_bool = false;
            c.step(2);
            bool inside = false;
            c.walkUntil(
                [&] {
                    c.stick(way.x, way.z);
                    const glm::vec3 at = c.feet() - mouth;
                    inside = glm::dot(at, way) > -0.8f && std::abs(glm::dot(at, across)) < opening.halfWidth;
                    return inside;
                },
                400);
            c.stick(0.0f, 0.0f);
            EXPECT_TRUE(inside) << "stood at " << c.feet().x << ", " << c.feet().z;
        }
    }
    EXPECT_GT(pieces, 0);
}

INSTANTIATE_TEST_SUITE_P(Training, CourseMargins,
                         ::testing::Values(MarginCase{"Course1", 1.6f}, MarginCase{"Course3", 2.9f}, MarginCase{"Course4", 2.9f},
                                           MarginCase{"Course5", 2.9f}, MarginCase{"Course6", 2.9f}, MarginCase{"Course7", 2.9f},
                                           MarginCase{"Course8", 2.9f, "SideWaysPipe1"}, MarginCase{"Course9", 2.9f, "SideWaysPipe1"},
                                           MarginCase{"Course10", 2.9f, "SideWaysPipe1"}),
                         [](const auto& info) { return std::string(info.param.course); });

} // namespace
} // namespace game::testing
