// The soldier faces his aim while the rifle is drawn: he turns toward a side target smoothly, standing or
// walking, and not while the rifle is holstered or hidden, he is locked, or the game holds his facing.
#include <cmath>

#include <gtest/gtest.h>

#include "packages/character/held_weapon.h"
#include "tests/packages/combat/combat_range.h"

using namespace engine;
using engine::testing::Range;

namespace {

// A game's hold on his facing, switched by the test.
struct FacingHold : Behaviour, packages::CharacterHooks {
    bool holding = false;
    bool holdsFacing() const override { return holding; }
};

// The range with the eye turned 60 degrees to his right, toward a board 10 m along that line.
struct SideAim : Range {
    SideAim() {
        const glm::quat turn = glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 1, 0));
        eye->transform().setRotation(turn);
        board = &target("Side", eye->transform().position() + turn * glm::vec3(0.0f, 0.0f, 10.0f)).gameObject();
        held = &world.object("RifleHeld", &soldier->gameObject()).addComponent<packages::HeldWeapon>();
        rifle->weapon = held;
        hold = &soldier->gameObject().addComponent<FacingHold>();
        soldier->attachHooks(*hold, *hold);
    }
    // Degrees between where he faces and the board, on the ground plane.
    float offBoard() const {
        const glm::vec3 to = board->transform().position() - feet();
        const glm::vec3 f = soldier->transform().forward();
        return std::abs(glm::degrees(std::remainder(std::atan2(to.x, to.z) - std::atan2(f.x, f.z), 6.2831853f)));
    }
    float yaw() const {
        const glm::vec3 f = soldier->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    GameObject* board = nullptr;
    packages::HeldWeapon* held = nullptr;
    FacingHold* hold = nullptr;
};

TEST(AimFacing, HeTurnsSmoothlyTowardASideTargetStandingOrWalking) {
    for (const glm::vec2 stick : {glm::vec2(0.0f), glm::vec2(0.0f, 1.0f)}) {
        SideAim range;
        range.stick(stick);
        const float before = range.offBoard();
        range.steps(3);
        EXPECT_GT(range.offBoard(), 10.0f) << "a turn, not a snap; stick " << stick.y;
        EXPECT_LT(range.offBoard(), before) << "stick " << stick.y;
        range.run(0.5);
        EXPECT_LT(range.offBoard(), 1.0f) << "stick " << stick.y;
        if (stick.y > 0.0f) {
            EXPECT_GT(range.feet().z, 0.5f) << "he still walks where the stick points";
        }
    }
}

TEST(AimFacing, NoTurnWhileHolsteredHiddenLockedOrHeldByTheGame) {
    struct Case {
        const char* name;
        void (*set)(SideAim&);
        bool aimPointKept; // a hold or a lock keeps the rifle's aim point, to turn him once it lets go
    };
    const Case cases[] = {
        {"holstered", [](SideAim& r) { r.held->Holster(); }, false},
        {"rifle hidden", [](SideAim& r) { r.rifle->gameObject().setActive(false); }, false},
        {"facing held", [](SideAim& r) { r.hold->holding = true; }, true},
        {"locked", [](SideAim& r) { r.soldier->lockMovement = true; }, true},
    };
    for (const Case& c : cases) {
        SideAim range;
        c.set(range);
        range.run(0.5);
        EXPECT_NEAR(range.yaw(), 0.0f, 0.5f) << c.name;
        EXPECT_EQ(range.soldier->aimPoint().has_value(), c.aimPointKept) << c.name;
    }
}

TEST(AimFacing, DrawingAgainTurnsHimBack) {
    SideAim range;
    range.held->Holster();
    range.run(0.3);
    range.held->Draw();
    range.run(0.5);
    EXPECT_LT(range.offBoard(), 1.0f);
}

} // namespace
