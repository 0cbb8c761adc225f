// The balance beam and the water: the request they hold while the soldier stays, their sound that
// starts only once he moves and never restarts, their buttons, and the water suspended while he is in
// solid contact with the water object.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/course/mode_zones.h"
#include "packages/character/third_person_controller.h"
#include "tests/game/course/course_fixture.h"

namespace game::testing {
namespace {

constexpr glm::vec3 kOutside{0.0f, 0.0f, -8.0f};
constexpr glm::vec3 kInside{0.0f, 0.0f, 0.0f};

// One fixture for both zones: they follow the same rule on their own request flag.
template <class Zone>
struct ModeZone : CourseFixture {
    engine::GameObject& zoneObject = volume("Zone", {0.0f, 0.5f, 0.0f}, {6.0f, 1.0f, 6.0f});
    engine::AudioSource& zoneSound = sound(zoneObject, 0.5);
    Zone& zone = zoneObject.addComponent<Zone>();
    engine::GameObject& button = thing("SprintButton");

    ModeZone() { zone.ExtraBtns = {&button}; }
    bool request() const;
};

template <>
bool ModeZone<Balance_Anim>::request() const { return player->balance_bool; }
template <>
bool ModeZone<Water_Swim>::request() const { return player->Swim_bool; }

template <class Zone>
class ModeZoneTest : public ::testing::Test {};
using Zones = ::testing::Types<Balance_Anim, Water_Swim>;
TYPED_TEST_SUITE(ModeZoneTest, Zones);

TYPED_TEST(ModeZoneTest, StandingStillRequestsSilentlyMovingStartsTheSoundOnceAndLeavingStopsIt) {
    ModeZone<TypeParam> c;
    auto& soldier = c.soldier(kOutside);
    c.step();
    c.place(soldier, kInside);
    c.step(5);
    EXPECT_TRUE(c.request());
    EXPECT_FALSE(c.shown(c.button));
    EXPECT_FALSE(c.zoneSound.isPlaying());

    // The stick reaches the controller in the frame's input pass, after that frame's physics step.
    c.stick(0.0f, 0.2f);
    c.step();
    EXPECT_FALSE(c.zoneSound.isPlaying());
    c.step();
    EXPECT_TRUE(c.zoneSound.isPlaying());
    c.stick(0.0f, 0.0f);
    c.step(10); // stopping does not stop it; the clip (0.5 s) runs out on its own
    EXPECT_EQ(c.starts(c.zoneSound), 1);
    c.step(30);
    EXPECT_FALSE(c.zoneSound.isPlaying());
    EXPECT_EQ(c.starts(c.zoneSound), 1) << "not restarted while he stands still";

    c.stick(0.0f, 0.2f);
    c.step(5);
    EXPECT_EQ(c.starts(c.zoneSound), 2) << "a new move after the end starts it again";
    c.stick(0.0f, 0.0f);
    c.place(soldier, kOutside);
    c.step();
    EXPECT_FALSE(c.request());
    EXPECT_TRUE(c.shown(c.button));
    EXPECT_FALSE(c.zoneSound.isPlaying());
}

TYPED_TEST(ModeZoneTest, APlayingLoopIsNeverRestartedByLaterSteps) {
    ModeZone<TypeParam> c;
    c.zoneSound.loop = true;
    c.soldier(kInside);
    c.stick(0.0f, 0.2f);
    c.step(50);
    EXPECT_EQ(c.starts(c.zoneSound), 1);
    EXPECT_TRUE(c.zoneSound.isPlaying());
}

TYPED_TEST(ModeZoneTest, ABodyWithoutThePlayerTagChangesNothing) {
    ModeZone<TypeParam> c;
    c.soldier(kOutside);
    auto& boat = c.body("Boat", "Vehicle", kInside);
    c.step(5);
    c.place(boat, kOutside);
    c.step();
    EXPECT_FALSE(c.request());
    EXPECT_TRUE(c.shown(c.button));
}

TYPED_TEST(ModeZoneTest, APlayerWithoutAControllerIsReportedOnce) {
    ModeZone<TypeParam> c;
    c.body("Stray", "Player", kInside);
    c.step(10);
    EXPECT_EQ(c.log.count("carries no PlayerController"), 1);
    EXPECT_TRUE(c.shown(c.button));
}

TEST(ModeZones, AZoneWithoutSoundOrButtonsOnlyWritesTheRequest) {
    CourseFixture c;
    c.volume("Beam", {0.0f, 0.5f, 0.0f}, {6.0f, 1.0f, 6.0f}).addComponent<Balance_Anim>();
    auto& soldier = c.soldier(kInside);
    c.stick(0.0f, 0.2f);
    c.step(3);
    EXPECT_TRUE(c.player->balance_bool);
    c.stick(0.0f, 0.0f);
    c.place(soldier, kOutside);
    c.step();
    EXPECT_FALSE(c.player->balance_bool);
    EXPECT_TRUE(c.log.lines().empty());
}

// The pool: a trigger volume over a solid floor of its own. Resting on that floor is solid contact with
// the water object, which suspends the zone. Solid contacts need a dynamic body, so this soldier is one.
struct Pool : CourseFixture {
    engine::GameObject& water = volume("Water", {0.0f, 0.5f, 20.0f}, {6.0f, 1.0f, 6.0f});
    Water_Swim& swim = water.addComponent<Water_Swim>();
    engine::GameObject& button = thing("JumpButton");
    engine::GameObject& swimmer = scene.capsuleBody("Player", {0.0f, 1.0f, 20.0f});
    engine::RigidBody& swimmerBody = *swimmer.getComponent<engine::RigidBody>();
    PlayerController* swimmerController = nullptr;

    Pool() {
        swim.ExtraBtns = {&button};
        auto& floor = water.addComponent<engine::BoxCollider>();
        floor.setSize({6.0f, 0.2f, 6.0f});
        floor.setCenter({0.0f, -0.5f, 0.0f});
        swimmer.setTag("Player");
        swimmer.addComponent<packages::ThirdPersonController>();
        swimmerController = &swimmer.addComponent<PlayerController>();
        swimmerBody.setUseGravity(false);
    }
    // Puts the swimmer at `at`, at rest and afloat.
    void lift(glm::vec3 at) {
        swimmerBody.setUseGravity(false);
        swimmerBody.setVelocity(glm::vec3(0.0f));
        place(swimmer, at);
    }
};

TEST(WaterZone, SolidContactSuspendsTheZoneSoLeavingKeepsTheStuckSwimRequest) {
    Pool c;
    c.step(3);
    ASSERT_TRUE(c.swimmerController->Swim_bool);
    ASSERT_FALSE(c.shown(c.button));

    c.swimmerBody.setUseGravity(true); // he sinks onto the pool's floor
    c.step(60);
    ASSERT_FALSE(c.swim.active());
    c.lift({0.0f, 1.0f, 12.0f}); // out of the volume and off the floor in one step
    c.step();
    EXPECT_TRUE(c.swimmerController->Swim_bool) << "the leave came while the zone was suspended";
    EXPECT_FALSE(c.shown(c.button));
    EXPECT_TRUE(c.swim.active()) << "the contact's end releases the zone";

    c.lift({0.0f, 1.0f, 20.0f}); // back in, afloat, and out again
    c.step(2);
    c.lift({0.0f, 1.0f, 12.0f});
    c.step();
    EXPECT_FALSE(c.swimmerController->Swim_bool);
    EXPECT_TRUE(c.shown(c.button));
}

} // namespace
} // namespace game::testing
