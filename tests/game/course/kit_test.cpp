// The obstacle kit as the game ships it: each prefab of assets/prefabs loaded on its own and crossed by
// the soldier walking with the stick, so the meshes, colliders, volumes and bindings of the data are
// what is tested, not a copy of them.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/render/particles.h"
#include "engine/ui/button.h"
#include "game/course/crouch_tube.h"
#include "game/course/pipe_anim.h"
#include "game/course/side_ways_exit.h"
#include "game/course/push_remover.h"
#include "game/course/skin_changer.h"
#include "game/course/tower_climb.h"
#include "packages/combat/explosive_barrel.h"
#include "packages/character/third_person_controller.h"
#include "tests/game/course/kit_fixture.h"

namespace game::testing {
namespace {

// At half stick for 400 steps, eight seconds, he starts 4 before the tube and must still not have
// passed z = 0. Without a crouch request the tube has to act as a wall.
TEST(KitCrouchTube, StandingHeIsStoppedAtTheMouth) {
    Kit c;
    c.prefab("CrouchTube");
    c.soldier({0.0f, 0.0f, -4.0f});
    c.stick(0.0f, 0.5f);
    c.step(400);
    EXPECT_LT(c.feet().z, 0.0f);
}

TEST(KitCrouchTube, TheButtonCrouchesHimThroughAndTheFarEndStandsHimUp) {
    Kit c;
    c.prefab("CrouchTube");
    c.soldier({0.0f, 0.0f, -4.0f});
    c.wirePlayer();
    auto& button = *c.at("CrouchTube/CrouchCanvas/CrouchButton").getComponent<engine::Button>();
    c.stick(0.0f, 0.5f);
    ASSERT_TRUE(c.walkUntil([&] { return button.enabled(); }, 400)) << "the volume before the tube offers the button";
    // Invoking onClick goes through the bindings stored in the prefab, so the press is tested from
    // the button's data to the soldier's request.
    button.onClick.invoke();
    EXPECT_TRUE(c.player->Crouching_bool);
    bool crouchedInside = true;
    ASSERT_TRUE(c.walkPast(7.5f, [&] {
        // Only z from 0.5 to 5.5 is judged, which leaves out the ends, where he goes in and comes
        // out. The flag can only fall, so a single upright step in between fails the test.
        if (c.feet().z > 0.5f && c.feet().z < 5.5f) crouchedInside = crouchedInside && c.player->character()->isCrouching();
    }));
    EXPECT_TRUE(crouchedInside);
    EXPECT_FALSE(c.player->Crouching_bool);
    // The far end has already cleared the request; the character gets one step to act on that and
    // stand up.
    c.step();
    EXPECT_FALSE(c.player->character()->isCrouching());
}

// One row per obstacle crossed straight along +z: where it is entered and left, and the mode it gives.
struct Crossing {
    const char* prefab;
    float from, past;
    // A pointer to the controller's query lets one test body read a different mode for each row.
    bool (PlayerController::*mode)() const;
};

class KitCrossing : public ::testing::TestWithParam<Crossing> {};

TEST_P(KitCrossing, TheModeIsOnOnlyWhileHeIsInTheObstacle) {
    const Crossing& k = GetParam();
    Kit c;
    c.standBefore(k.prefab, k.from);
    c.stick(0.0f, 0.5f);
    int stepsInMode = 0;
    // The query's bool is added as 0 or 1, so the sum is the number of checks that found the mode
    // on.
    ASSERT_TRUE(c.walkPast(k.past, [&] { stepsInMode += (c.player->*k.mode)(); })) << "stuck at z = " << c.feet().z;
    // More than 50 steps is over a second, so a mode that only flickers on at the edge does not
    // pass.
    EXPECT_GT(stepsInMode, 50);
    c.step(2);
    EXPECT_FALSE((c.player->*k.mode)());
}

// The prefab's name becomes part of the test's name, so it must be unique among the rows and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kit, KitCrossing,
                         ::testing::Values(Crossing{"CrawlSection", -2.0f, 10.0f, &PlayerController::crawlMode},
                                           Crossing{"BalanceBeam", -6.0f, 13.5f, &PlayerController::balanceMode},
                                           Crossing{"WaterPool", -2.0f, 12.0f, &PlayerController::swimMode},
                                           Crossing{"PushPipe", -2.0f, 10.0f, &PlayerController::pipDownMode}),
                         [](const auto& info) { return std::string(info.param.prefab); });

// One row per obstacle whose volume loops a sound while he crosses it: the path of the volume.
struct LoopingZone {
    const char* prefab;
    const char* zone;
    float from, past;
};

class KitZoneSound : public ::testing::TestWithParam<LoopingZone> {};

TEST_P(KitZoneSound, ItsLoopPlaysWhileHeCrossesAndStopsBehindHim) {
    const LoopingZone& k = GetParam();
    Kit c;
    c.standBefore(k.prefab, k.from);
    auto* loop = c.at(std::string(k.prefab) + "/" + k.zone).getComponent<engine::AudioSource>();
    ASSERT_NE(loop, nullptr);
    // He stands still before the zone for these steps, so a loop that starts by itself when the
    // prefab loads is caught here and not taken for his doing.
    c.step(5);
    EXPECT_FALSE(loop->isPlaying()) << "silent before he reaches it";
    c.stick(0.0f, 0.5f);
    bool heard = false;
    ASSERT_TRUE(c.walkPast(k.past, [&] { heard = heard || loop->isPlaying(); })) << "stuck at z = " << c.feet().z;
    EXPECT_TRUE(heard);
    c.step(2);
    EXPECT_FALSE(loop->isPlaying());
    // A loop restarted on each stay would still be heard, so the starts are counted: one for the
    // whole crossing.
    EXPECT_EQ(c.starts(*loop), 1) << "one crossing, one loop";
}

// The second field is the name of the volume under the prefab's root; the test joins the two into
// the path it looks up.
INSTANTIATE_TEST_SUITE_P(Kit, KitZoneSound,
                         ::testing::Values(LoopingZone{"CrawlSection", "CrawlZone", -2.0f, 10.0f},
                                           LoopingZone{"PushPipe", "Push", -2.0f, 10.0f},
                                           LoopingZone{"EnergyHazard", "Hazard", -2.0f, 7.0f}),
                         [](const auto& info) { return std::string(info.param.prefab); });

TEST(KitEnergyHazard, SparksFlyOnlyWhileHeIsOnThePlate) {
    Kit c;
    engine::ParticleSystem particles;
    // The particle system is registered as a service and added as a module before the prefab is
    // loaded, so it is in place when the hazard first looks for it and is stepped along with the
    // engine.
    c.engine().setService<engine::ParticleSystem>(&particles);
    c.engine().addModule(particles);
    c.standBefore("EnergyHazard", -2.0f);
    c.stick(0.0f, 0.5f);
    // These are the highest counts seen in each stretch, not the last ones, as particles come and
    // go between steps. The stretch between z = -0.5 and 1 is left out, so the exact place of the
    // edge does not matter.
    size_t before = 0, during = 0;
    ASSERT_TRUE(c.walkPast(7.0f, [&] {
        const float z = c.feet().z;
        if (z < -0.5f) before = std::max(before, particles.particles().size());
        if (z > 1.0f && z < 5.0f) during = std::max(during, particles.particles().size());
    }));
    EXPECT_EQ(before, 0u);
    EXPECT_GT(during, 10u);
    for (const engine::Particle& p : particles.particles()) EXPECT_EQ(p.kind, engine::ParticleKind::Sparks);
    // The particle system is a local declared after the fixture and so is destroyed first. The
    // engine has to let go of it, both as module and as service, before that happens.
    c.engine().removeModule(particles);
    c.engine().setService<engine::ParticleSystem>(nullptr);
}

TEST(KitBalanceBeam, HeCrossesOnTheBeamNotInTheDitch) {
    Kit c;
    c.prefab("BalanceBeam");
    c.soldier({0.0f, 0.0f, -6.0f});
    c.stick(0.0f, 0.5f);
    // Starts above any height he can reach here. If no step fell between z = 1 and 6, the value
    // would stay at 10 and the check at the end would fail instead of passing on nothing.
    float lowest = 10.0f;
    ASSERT_TRUE(c.walkPast(13.5f, [&] {
        if (c.feet().z > 1.0f && c.feet().z < 6.0f) lowest = std::min(lowest, c.feet().y);
    }));
    // The beam's top is at 1.0. A single slip into the ditch would pull the minimum down, even if
    // he climbed out again.
    EXPECT_NEAR(lowest, 1.0f, 0.05f);
}

TEST(KitPushPipe, ThePipeShowsWhileHePushes) {
    Kit c;
    c.prefab("PushPipe");
    c.soldier({0.0f, 0.0f, -2.0f});
    c.wirePlayer();
    c.stick(0.0f, 0.5f);
    bool shown = false;
    ASSERT_TRUE(c.walkPast(4.0f, [&] { shown = shown || c.shown(c.at("PushPipe/Push/PipeAt")); }));
    EXPECT_TRUE(shown);
    // With the stick at rest he no longer pushes, and within three steps the pipe has to be hidden
    // again.
    c.stick(0.0f, 0.0f);
    c.step(3);
    EXPECT_FALSE(c.shown(c.at("PushPipe/Push/PipeAt")));
}

TEST(KitSideWaysPipe, HeShufflesPastTheHurdleOnTheLineAndTheExitEndsIt) {
    Kit c;
    // The obstacle is placed on the line z = kSideWaysLineZ and the soldier starts 0.2 beside it.
    // Finding him within 0.0001 of the line later shows that he was drawn onto it and held there.
    c.prefab("SideWaysPipe", {0.0f, 0.0f, pipeAnim::kSideWaysLineZ});
    c.soldier({-1.5f, 0.0f, pipeAnim::kSideWaysLineZ + 0.2f});
    c.wirePlayer();
    c.stick(0.5f, 0.0f);
    bool heldOnLine = true;
    ASSERT_TRUE(c.walkUntil([&] {
        // The stretch from x = 1 to 7 leaves out the way in and the way out, where he need not be
        // on the line or in the mode yet.
        if (c.feet().x > 1.0f && c.feet().x < 7.0f)
            heldOnLine = heldOnLine && std::abs(c.feet().z - pipeAnim::kSideWaysLineZ) < 1e-4f && c.player->pipHoriMode();
        return c.feet().x > 9.5f;
    })) << "stuck at x = " << c.feet().x;
    EXPECT_TRUE(heldOnLine);
    c.step();
    EXPECT_FALSE(c.player->PipHoriInput_bool);
    EXPECT_FALSE(c.player->pipHoriMode());
    // The exit also has to put the obstacle back as it was: the hurdle shows and the figure used
    // for the shuffle is hidden.
    EXPECT_TRUE(c.shown(c.at("SideWaysPipe/Hurdle")));
    EXPECT_FALSE(c.shown(c.at("SideWaysPipe/SideWays")));
}

TEST(KitSideWaysPipe, TheGripHeHoldsSitsOnTheRail) {
    Kit c;
    c.prefab("SideWaysPipe", {0.0f, 0.0f, pipeAnim::kSideWaysLineZ});
    c.soldier({-1.5f, 0.0f, pipeAnim::kSideWaysLineZ + 0.2f});
    c.wirePlayer();
    c.stick(0.5f, 0.0f);
    engine::GameObject& grip = c.at("SideWaysPipe/SideWays/GripAt/Grip");
    // The grip's position is read only once it shows. Its x is not compared with the rail's,
    // because he moves along the rail in that direction.
    ASSERT_TRUE(c.walkUntil([&] { return c.shown(grip); })) << "the grip never showed";
    const glm::vec3 rail = c.at("SideWaysPipe/Rail").transform().position();
    EXPECT_NEAR(grip.transform().position().y, rail.y, 0.05f) << "not floating above the rail nor sunk under it";
    EXPECT_NEAR(grip.transform().position().z, rail.z, 0.05f);
}

TEST(KitEnergyHazard, CrossingAtAWalkDrainsTheBarWithoutEmptyingIt) {
    Kit c;
    c.prefab("EnergyHazard");
    c.soldier({0.0f, 0.0f, -2.0f});
    c.stick(0.0f, 0.5f);
    ASSERT_TRUE(c.walkPast(8.0f));
    const float fill = c.at("EnergyHazard/EnergyCanvas/EnergyBar/Fill").transform().localScale().x;
    // The upper bound shows that the plate drains at all. The lower one keeps a plain crossing
    // above the level, about 0.1, at which the hazard's own tests see failure reports begin.
    EXPECT_LT(fill, 0.9f);
    EXPECT_GT(fill, 0.1f);
}

TEST(KitEnergyHazard, ItsBarShowsOnlyWhileHeIsNearThePlate) {
    // The level's own bars (health, stamina) stay; the hazard's Energy bar joins them only where it drains.
    Kit c;
    c.prefab("EnergyHazard");
    c.soldier({0.0f, 0.0f, -14.0f});
    engine::GameObject& bar = c.at("EnergyHazard/EnergyCanvas/EnergyBar");
    c.step(2);
    EXPECT_FALSE(c.shown(bar)) << "far before the plate";
    c.stick(0.0f, 1.0f);
    // Starts true and is only ever lowered, so one step on the plate without the bar fails the
    // test. The run begins 14 before the obstacle and ends at z = 20 to see the bar hidden at both
    // ends.
    bool shownOnThePlate = true;
    ASSERT_TRUE(c.walkPast(20.0f, [&] {
        if (c.feet().z > 0.5f && c.feet().z < 5.5f) shownOnThePlate = shownOnThePlate && c.shown(bar);
    }));
    EXPECT_TRUE(shownOnThePlate);
    EXPECT_FALSE(c.shown(bar)) << "far past the plate";
}

TEST(KitPusher, TheSoldierPushesTheCrateOntoTheStop) {
    Kit c;
    c.prefab("Pusher");
    c.soldier({0.0f, 0.0f, -1.5f});
    c.stick(0.0f, 0.5f);
    auto& crate = c.at("Pusher/Crate");
    // The crate turning kinematic is the sign that the stop was recognised; the text and the guide
    // are expected to be hidden by the same contact.
    ASSERT_TRUE(c.walkUntil([&] { return crate.getComponent<engine::RigidBody>()->isKinematic(); }, 1500))
        << "the crate stands at z = " << crate.transform().position().z;
    EXPECT_FALSE(c.shown(c.at("Pusher/PushCanvas/PushText")));
    EXPECT_FALSE(c.shown(c.at("Pusher/Guide")));
}

// The minefield: a trip plate in each row sets off the barrel beside it; the yellow marks show the gap
// on the other side, which changes from row to row.
struct Minefield : Kit {
    Minefield() {
        prefab("Minefield");
        soldier({0.0f, 0.0f, -1.5f});
    }
    int exploded() {
        int count = 0;
        // Rows are numbered from 1 in the prefab's object names, and each exploded barrel adds 1.
        for (int row = 1; row <= 3; ++row)
            count += at("Minefield/Barrel" + std::to_string(row)).getComponent<packages::ExplosiveBarrel>()->exploded();
        return count;
    }
    float health() { return player->character()->currentHealth(); }
};

TEST(KitMinefield, TheMarkedPathCrossesUnhurt) {
    Minefield c;
    for (int row = 1; row <= 3; ++row) {
        const glm::vec3 mark = c.at("Minefield/SafeMark" + std::to_string(row)).transform().position();
        // Each row is taken in two legs, from 1.2 before its mark to 1.2 behind it at the same x.
        // The sideways part of the path thus falls between the rows, and he crosses each row
        // straight through its gap.
        ASSERT_TRUE(c.walkTo(mark.x, mark.z - 1.2f, 1.0f)) << "row " << row;
        ASSERT_TRUE(c.walkTo(mark.x, mark.z + 1.2f, 1.0f)) << "row " << row;
    }
    ASSERT_TRUE(c.walkTo(0.0f, 15.0f, 1.0f));
    EXPECT_EQ(c.exploded(), 0);
    EXPECT_EQ(c.health(), c.player->character()->maxHealth);
}

TEST(KitMinefield, AStepBesideAPlateAsItIsDrawnIsSafe) {
    // A player reads the danger off the rusty disc: walking past a row a hand's breadth clear of its
    // drawn edge, on the side of its yellow mark, sets nothing off.
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        // A new field for each row, so nothing from an earlier row, a blast or a lost point of
        // health, can affect the next.
        Minefield c;
        const engine::GameObject& mine = c.at("Minefield/Mine" + std::to_string(row));
        const glm::vec3 plate = mine.transform().position();
        const float halfWidth = c.at("Minefield/Mine" + std::to_string(row) + "/Plate").transform().localScale().x * 0.5f;
        // The gap changes sides from row to row, so the side is read from the mark: 1 when it lies
        // at a greater x than the plate, otherwise -1.
        const float markSide = c.at("Minefield/SafeMark" + std::to_string(row)).transform().position().x > plate.x ? 1.0f : -1.0f;
        // Half the plate, his own radius and 0.1 to spare, measured from the plate's centre. A
        // plate 1.0 wide and a radius of 0.3 would put him 0.5 + 0.3 + 0.1 = 0.9 to the side.
        const float x = plate.x + markSide * (halfWidth + c.player->character()->radius + 0.1f);
        // He is set down 2 before the row in question, so the other rows do not have to be crossed
        // first. The two steps after it let him settle before he walks.
        c.player->character()->respawn({x, 0.0f, plate.z - 2.0f});
        c.step(2);
        ASSERT_TRUE(c.walkTo(x, plate.z + 1.5f, 0.5f));
        EXPECT_EQ(c.exploded(), 0);
    }
}

TEST(KitMinefield, StraightDownTheMiddleEachPlateBlowsItsBarrelAndTheThirdBlastKills) {
    Minefield c;
    c.stick(0.0f, 1.0f);
    // The wait ends on the step in which the count changes, so the health read below is his health
    // right after that blast. The stick stays forward throughout, and he walks on to the next
    // plate.
    ASSERT_TRUE(c.walkUntil([&] { return c.exploded() == 1; }, 600));
    EXPECT_FALSE(c.shown(c.at("Minefield/Barrel1/Drum")));
    const float afterOne = c.health();
    EXPECT_LT(afterOne, c.player->character()->maxHealth);
    ASSERT_TRUE(c.walkUntil([&] { return c.exploded() == 2; }, 600));
    EXPECT_GT(c.health(), 0.0f) << "two mistakes hurt, they do not kill";
    EXPECT_LT(c.health(), afterOne);
    ASSERT_TRUE(c.walkUntil([&] { return c.player->character()->isDead(); }, 600)) << "health " << c.health();
    // He dies only with all three barrels gone, so neither of the first two was enough.
    EXPECT_EQ(c.exploded(), 3);
}

TEST(KitTower, TheClimbButtonTakesHimUpPartByPartToTheSummit) {
    Kit c;
    c.prefab("Tower");
    c.prefab("ClimbButton");
    auto& soldier = c.soldier({0.0f, 0.0f, -2.0f});
    auto& skin = soldier.addComponent<SkinChanger>();
    skin.IsCastRay = true;
    auto& buttonObject = c.at("ClimbButton/ClimbBtn");
    skin.ClimbBtn = &buttonObject;
    buttonObject.getComponent<TowerClimb>()->skin = &skin;
    // The climb component comes with the button's prefab, so the wiring has to follow both prefabs
    // and the soldier. Its skin is set by hand above, since wirePlayer() fills in only the player.
    c.wirePlayer();
    for (int part = 1; part <= 8; ++part) {
        SCOPED_TRACE(part);
        c.stick(0.0f, 0.4f);
        // He walks up to the wall until the part he faces is the next in order. This also proves
        // that the climb before left him where he can reach it.
        ASSERT_TRUE(c.walkUntil([&] {
            auto* facing = skin.facing();
            return facing && facing->name() == "Tower_Part_" + std::to_string(part);
        }, 600)) << "at " << c.feet().y << " / " << c.feet().z;
        EXPECT_TRUE(c.shown(buttonObject));
        // The stick is let go before the press, so the height gained in the next 90 steps comes
        // from the climb and not from walking.
        c.stick(0.0f, 0.0f);
        buttonObject.getComponent<engine::Button>()->onClick.invoke();
        c.step(90);
        // Each part lifts him by 1.5: 1.5 after the first, 3.0 after the second, and 8 x 1.5 = 12
        // at the summit.
        EXPECT_NEAR(c.feet().y, 1.5f * part, 0.05f);
    }
    EXPECT_NEAR(c.feet().y, 12.0f, 0.05f);
}

} // namespace
} // namespace game::testing
