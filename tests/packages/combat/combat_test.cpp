// Combat: the rifle's hitscan (hit, miss, cover), its fire rate and reload, lock-on on the nearest target
// in view and its release, a blast's fall-off and chain and its mark, a blade's reach, and a death that
// fires once.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "packages/combat/combat_hud.h"
#include "packages/combat/damage.h"
#include "packages/combat/explosive_barrel.h"
#include "packages/combat/health.h"
#include "packages/combat/targets_left.h"
#include "engine/logic/show_when_all_down.h"
#include "tests/packages/combat/combat_range.h"

using namespace engine;
using engine::testing::Range;
using packages::Health;

namespace {

struct HitscanCase {
    const char* name;
    glm::vec3 target;
    bool coverBetween;
    float healthLeft;
};

class Hitscan : public ::testing::TestWithParam<HitscanCase> {};

TEST_P(Hitscan, TheFirstThingAlongTheAimTakesTheShot) {
    const auto& c = GetParam();
    Range range;
    Health& t = range.target("Target", c.target);
    if (c.coverBetween) range.staticBox("Cover", {0.0f, 1.0f, 5.0f}, {3.0f, 2.0f, 0.4f});
    range.step();
    range.shot();
    EXPECT_EQ(range.rifle->shotsFired(), 1);
    EXPECT_FLOAT_EQ(t.current(), c.healthLeft);
}

INSTANTIATE_TEST_SUITE_P(Shots, Hitscan, ::testing::Values(
    HitscanCase{"Hit", {0.0f, 1.3f, 10.0f}, false, 50.0f},
    HitscanCase{"Miss", {3.0f, 1.3f, 10.0f}, false, 100.0f},
    HitscanCase{"Cover", {0.0f, 1.3f, 10.0f}, true, 100.0f},
    HitscanCase{"OutOfRange", {0.0f, 1.3f, 200.0f}, false, 100.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Hitscan, NeverHitsTheShooterStandingBetweenEyeAndTarget) {
    Range range;
    Health& t = range.target("Target", {0.0f, 1.3f, 10.0f});
    range.step();
    range.shot();
    EXPECT_FLOAT_EQ(range.soldier->currentHealth(), range.soldier->maxHealth);
    EXPECT_FLOAT_EQ(t.current(), 50.0f);
}

TEST(Rifle, HoldingFireShootsAtTheFireRate) {
    Range range;
    range.rifle->magazineSize = 100;
    range.rifle->awake();
    range.press(Key::F);
    range.run(1.0);
    range.release(Key::F);
    // 0.2 s apart over one second: the first at once, then four or five more.
    EXPECT_GE(range.rifle->shotsFired(), 5);
    EXPECT_LE(range.rifle->shotsFired(), 6);
}

TEST(Rifle, ReloadsByItselfWhenEmptyAndOnR) {
    Range range;
    range.rifle->magazineSize = 3;
    range.rifle->reloadTime = 1.0f;
    range.rifle->awake();
    for (int i = 0; i < 3; ++i) range.shot();
    EXPECT_EQ(range.rifle->ammo(), 0);
    EXPECT_TRUE(range.rifle->isReloading());
    EXPECT_FALSE(range.rifle->fire());
    range.run(1.0);
    EXPECT_EQ(range.rifle->ammo(), 3);

    range.shot();
    range.tap(Key::R);
    EXPECT_TRUE(range.rifle->isReloading());
    range.run(1.1);
    EXPECT_EQ(range.rifle->ammo(), 3);
    EXPECT_EQ(range.rifle->shotsFired(), 4);
}

TEST(Rifle, ADeadSoldierDoesNotShoot) {
    Range range;
    range.soldier->takeDamage(1000.0f);
    range.step();
    EXPECT_FALSE(range.rifle->fire());
}

TEST(LockOn, ChoosesTheNearestTargetInView) {
    Range range;
    range.target("Behind", {0.0f, 1.3f, -5.0f});         // behind the eye
    range.target("Hidden", {0.0f, 1.3f, 6.0f});          // behind cover
    range.staticBox("Cover", {0.0f, 1.0f, 5.0f}, {1.5f, 2.5f, 0.4f});
    Health& near = range.target("Near", {4.0f, 1.3f, 9.0f});
    range.target("Far", {0.0f, 1.3f, 25.0f});
    range.target("Wide", {20.0f, 1.3f, 3.0f});           // beside him, outside the view cone
    range.step();
    range.tap(Key::Tab);
    EXPECT_EQ(range.lock->target(), &near);
}

// Over the shoulder, the view may see past a wall's edge that the camera, once it has turned toward the
// target round him, looks into: the shots would meet the wall, so the target is ignored.
TEST(LockOn, IgnoresATargetThatAWallHidesFromTheTurnedView) {
    struct Case {
        const char* name;
        glm::vec3 wallCentre;
        bool locks;
    };
    const Case cases[] = {
        {"no wall", {30.0f, 1.0f, 30.0f}, true},
        {"a wall the view passes now and meets once turned", {-1.0f, 1.0f, 2.3f}, false},
        {"a wall between the view and the target", {-1.6f, 1.0f, 1.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Range range;
        range.eye->transform().setPosition({1.5f, 1.3f, -3.0f});
        Health& t = range.target("Target", {-4.0f, 1.3f, 5.0f});
        range.staticBox("Wall", c.wallCentre, {0.6f, 2.5f, 0.4f});
        range.step();
        range.tap(Key::Tab);
        EXPECT_EQ(range.lock->target(), c.locks ? &t : nullptr);
    }
}

// On a range of firing points, a board of the next point standing in the open does not take the lock
// (and the rounds) while a board of his own point still stands behind its wall.
TEST(LockOn, KeepsToHisOwnFiringPointWhileItHasTargetsStanding) {
    struct Case {
        const char* name;
        bool ownDown;
        glm::vec3 soldierAt;
        const char* locked; // nullptr: nothing
    };
    const Case cases[] = {
        {"his own board stands behind the wall", false, {0.0f, 0.0f, 0.0f}, nullptr},
        {"his own board is down", true, {0.0f, 0.0f, 0.0f}, "Ahead"},
        {"walked on to the next point, one left behind", false, {0.0f, 0.0f, 18.0f}, "Ahead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Range range;
        GameObject& course = range.world.object("Course");
        auto& gate = course.addComponent<ShowWhenAllDown>();
        const auto board = [&](const char* name, GameObject& under, glm::vec3 at) -> Health& {
            GameObject& o = range.world.object(name, &under);
            o.transform().setPosition(at);
            o.addComponent<BoxCollider>().setSize({0.8f, 0.8f, 0.1f});
            o.setTag("Target");
            gate.watched.emplace_back(&o);
            return o.addComponent<Health>();
        };
        range.world.object("FiringPoint1", &course).transform().setPosition({0.0f, 0.0f, 0.5f});
        GameObject& second = range.world.object("FiringPoint2", &course);
        second.transform().setPosition({0.0f, 0.0f, 20.0f});
        Health& own = board("Own", course, {0.0f, 1.3f, 8.0f});
        range.staticBox("Wall", {0.0f, 1.0f, 6.0f}, {3.0f, 2.5f, 0.4f});
        board("Ahead", range.world.object("Station2", &course), {8.0f, 1.3f, 30.0f});
        if (c.ownDown) own.gameObject().setActive(false);
        range.soldier->transform().setPosition(c.soldierAt);
        range.step();
        range.tap(Key::Tab);
        const Health* locked = range.lock->target();
        if (c.locked)
            EXPECT_TRUE(locked && locked->gameObject().name() == c.locked);
        else
            EXPECT_EQ(locked, nullptr);
    }
}

// The lock marker's brackets stand round the target's edge: the rectangle its board covers on the window.
TEST(LockOn, TheMarkerFramesTheBoardItLockedOn) {
    Range range;
    auto& camera = range.eye->addComponent<Camera>();
    camera.fieldOfView = 60.0f;
    range.target("Ahead", {0.0f, 1.3f, 9.0f});
    range.target("Behind", {0.0f, 1.3f, -6.0f});
    range.step();
    const glm::vec2 window(1280.0f, 720.0f);
    const auto ahead = packages::windowRectOf(*range.world.scene().findByPath("Ahead"), camera, window);
    ASSERT_TRUE(ahead);
    // 0.8 m seen from 11.95 m through a 60 degree view 720 pixels high: 0.8 * 360 / (11.95 * tan 30).
    EXPECT_NEAR(ahead->size().x, 41.7f, 0.5f);
    EXPECT_NEAR(ahead->size().y, 41.7f, 0.5f);
    EXPECT_NEAR(ahead->centre().x, 640.0f, 0.5f);
    EXPECT_NEAR(ahead->centre().y, 360.0f, 0.5f);
    EXPECT_FALSE(packages::windowRectOf(*range.world.scene().findByPath("Behind"), camera, window));
}

TEST(LockOn, LockedShotsHitTheTargetAndTheLockLetsGoWhenItFalls) {
    Range range;
    Health& t = range.target("Target", {4.0f, 1.3f, 9.0f});
    range.step();
    range.tap(Key::Tab);
    ASSERT_EQ(range.lock->target(), &t);
    range.shot();
    range.shot();
    EXPECT_TRUE(t.isDead());
    range.step();
    EXPECT_EQ(range.lock->target(), nullptr);
}

TEST(LockOn, TheSoldiersDeathClearsIt) {
    Range range;
    range.target("Target", {0.0f, 1.3f, 9.0f});
    range.step();
    range.tap(Key::Tab);
    ASSERT_NE(range.lock->target(), nullptr);
    range.soldier->takeDamage(1000.0f);
    range.run(0.1);
    EXPECT_EQ(range.lock->target(), nullptr);
}

TEST(LockOn, NothingInViewLocksNothing) {
    Range range;
    range.tap(Key::Tab);
    EXPECT_EQ(range.lock->target(), nullptr);
}

// Tab again with a lock: on to the next board in view further off, round to the nearest after the
// furthest; a lone board stays locked (a second press never leaves him aiming at nothing), and a
// locked board that cover now hides gives way to the nearest in view.
TEST(LockOn, TabAgainMovesToTheNextTargetInViewAndKeepsALoneOne) {
    Range range;
    Health& near = range.target("Near", {1.0f, 1.3f, 8.0f});
    range.step();
    range.tap(Key::Tab);
    ASSERT_EQ(range.lock->target(), &near);
    range.tap(Key::Tab);
    EXPECT_EQ(range.lock->target(), &near) << "a lone board stays locked";

    Health& middle = range.target("Middle", {-2.0f, 1.3f, 14.0f});
    Health& far = range.target("Far", {5.0f, 1.3f, 22.0f});
    range.target("Behind", {0.0f, 1.3f, -6.0f});
    range.step();
    const Health* order[] = {&middle, &far, &near, &middle};
    for (const Health* next : order) {
        range.tap(Key::Tab);
        EXPECT_EQ(range.lock->target(), next) << next->gameObject().name();
    }
    range.staticBox("Cover", {-1.6f, 1.0f, 11.0f}, {1.5f, 2.5f, 0.4f});
    range.step();
    range.tap(Key::Tab);
    EXPECT_EQ(range.lock->target(), &near) << "the hidden board gives way to the nearest in view";
}

TEST(Explosion, FallsOffLinearlyToTheRadius) {
    struct Case {
        float distance, share;
    };
    for (const Case c : {Case{0.0f, 1.0f}, Case{1.0f, 0.8f}, Case{2.5f, 0.5f}, Case{5.0f, 0.0f}, Case{9.0f, 0.0f}})
        EXPECT_FLOAT_EQ(packages::explosionFalloff(c.distance, 5.0f), c.share) << "at " << c.distance;
    EXPECT_FLOAT_EQ(packages::explosionFalloff(1.0f, 0.0f), 0.0f);
}

TEST(Explosion, ABarrelHurtsByDistanceAndSetsOffTheNext) {
    Range range;
    auto barrel = [&](std::string name, glm::vec3 at, float health) -> packages::ExplosiveBarrel& {
        GameObject& o = range.staticBox(std::move(name), at, {0.6f, 1.0f, 0.6f});
        o.addComponent<Health>().maxHealth = health;
        auto& b = o.addComponent<packages::ExplosiveBarrel>();
        b.radius = 5.0f;
        b.damage = 100.0f;
        return b;
    };
    auto& first = barrel("Barrel", {10.0f, 0.5f, 10.0f}, 10.0f);
    Health& close = range.target("Close", {11.0f, 0.5f, 10.0f}, 200.0f); // 1 m: 80
    Health& edge = range.target("Edge", {10.0f, 0.5f, 14.0f}, 200.0f);   // 4 m: 20
    Health& away = range.target("Away", {10.0f, 0.5f, 16.0f}, 200.0f);   // 6 m: nothing
    auto& second = barrel("Second", {7.0f, 0.5f, 10.0f}, 10.0f);         // 3 m: 40, blows up too
    range.step();
    packages::dealDamage(first.gameObject(), 10.0f);
    EXPECT_TRUE(first.exploded());
    EXPECT_TRUE(second.exploded());
    // The second barrel, 4 m from Close and 5 m from Edge, adds 20 to Close and nothing to Edge.
    EXPECT_FLOAT_EQ(close.current(), 200.0f - 80.0f - 20.0f);
    EXPECT_FLOAT_EQ(edge.current(), 200.0f - 20.0f);
    EXPECT_FLOAT_EQ(away.current(), 200.0f);
}

TEST(Explosion, TheDrumGoesAndTheBlastShowsForAMoment) {
    Range range;
    GameObject& root = range.world.object("Barrel");
    root.transform().setPosition({5.0f, 0.0f, 10.0f});
    auto& health = root.addComponent<Health>();
    health.maxHealth = 10.0f;
    health.hideOnDeath = false;
    health.centre = {0.0f, 0.5f, 0.0f};
    GameObject& drum = range.world.object("Drum", &root);
    GameObject& blast = range.world.object("Blast", &root);
    blast.setActive(false);
    auto& barrel = root.addComponent<packages::ExplosiveBarrel>();
    barrel.drum = &drum;
    barrel.blastMark = &blast;
    barrel.blastSeconds = 0.5f;
    range.step();
    health.takeDamage(10.0f);
    EXPECT_TRUE(barrel.exploded());
    EXPECT_FALSE(drum.activeSelf());
    EXPECT_TRUE(blast.activeInHierarchy());
    EXPECT_FLOAT_EQ(blast.transform().position().y, 0.5f);
    range.run(0.6);
    EXPECT_FALSE(blast.activeSelf());
}

TEST(Melee, StrikesTheNearestWithinReachInFront) {
    Range range;
    Health& ahead = range.target("Ahead", {0.0f, 1.0f, 1.2f});
    Health& behind = range.target("Behind", {0.0f, 1.0f, -0.8f});
    Health& far = range.target("Far", {0.0f, 1.0f, 3.0f});
    range.step();
    const GameObject* self = &range.soldier->gameObject();
    EXPECT_TRUE(packages::meleeStrike(range.world.scene(), {0, 1, 0}, {0, 0, 1}, 1.5f, 30.0f, self));
    EXPECT_FLOAT_EQ(ahead.current(), 70.0f);
    EXPECT_FLOAT_EQ(behind.current(), 100.0f);
    EXPECT_FLOAT_EQ(far.current(), 100.0f);
    EXPECT_FALSE(packages::meleeStrike(range.world.scene(), {0, 1, 0}, {1, 0, 0}, 1.5f, 30.0f, self));
}

TEST(Health, DiesOnceFiringItsDeathEventAndHiding) {
    Range range;
    Health& t = range.target("Target", {0.0f, 1.0f, 5.0f});
    int deaths = 0;
    EventCall call;
    call.target = &t.gameObject();
    call.invoke = [&] { ++deaths; };
    t.onDeath.add(call);
    EXPECT_FALSE(t.takeDamage(60.0f));
    EXPECT_FALSE(t.takeDamage(-50.0f));
    EXPECT_TRUE(t.takeDamage(60.0f));
    EXPECT_FALSE(t.takeDamage(60.0f));
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(t.isDead());
    EXPECT_FLOAT_EQ(t.current(), 0.0f);
    EXPECT_FALSE(t.gameObject().activeSelf());
}

TEST(Health, AShotAtAChildHurtsTheOwner) {
    Range range;
    GameObject& owner = range.world.object("Owner");
    auto& h = owner.addComponent<Health>();
    GameObject& board = range.world.object("Board", &owner);
    EXPECT_TRUE(packages::dealDamage(board, 10.0f));
    EXPECT_FLOAT_EQ(h.current(), 90.0f);
    GameObject& plain = range.world.object("Plain");
    EXPECT_FALSE(packages::dealDamage(plain, 10.0f));
}

} // namespace

// The count of targets left: the stations as a range lays them out (the first point's targets under the
// course, each later point's under StationN, watched by the gate), counted at the point nearest him and
// at the points he has walked past.
TEST(TargetsLeft, CountsTheNearestStationAndThoseBehindIt) {
    Range range;
    GameObject& course = range.world.object("Course");
    auto& gate = course.addComponent<ShowWhenAllDown>();
    const float lines[] = {0.0f, 20.0f, 40.0f};
    std::vector<Health*> targets;
    for (int k = 1; k <= 3; ++k) {
        GameObject& point = range.world.object("FiringPoint" + std::to_string(k), &course);
        point.transform().setPosition({0.0f, 0.0f, lines[k - 1]});
        GameObject* group = &course;
        if (k > 1) group = &range.world.object("Station" + std::to_string(k), &course);
        for (int i = 0; i < k + 1; ++i) {
            GameObject& board = range.world.object("Target" + std::to_string(i), group);
            board.setTag("Target");
            Health& t = board.addComponent<Health>();
            gate.watched.emplace_back(&board);
            targets.push_back(&t);
        }
    }
    range.step();
    const auto stations = packages::TargetsLeft::stationsOf(range.world.scene());
    ASSERT_EQ(stations.size(), 3u);
    EXPECT_EQ(stations[0].targets.size(), 2u);
    EXPECT_EQ(stations[2].targets.size(), 4u);
    struct Case {
        const char* name;
        int down; // the first targets in order, station by station
        glm::vec3 at;
        const char* text;
    };
    const Case cases[] = {
        {"at the first point", 0, {0.0f, 0.0f, 1.0f}, "2 left"},
        {"one down", 1, {0.0f, 0.0f, -2.0f}, "1 left"},
        {"walked on with one standing behind", 1, {0.0f, 0.0f, 19.0f}, "3 left, 1 behind"},
        {"the first two points done", 5, {0.0f, 0.0f, 21.0f}, "0 left"},
        {"the last point", 7, {1.0f, 0.0f, 41.0f}, "2 left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.down; ++i) targets[static_cast<size_t>(i)]->gameObject().setActive(false);
        EXPECT_EQ(packages::TargetsLeft::countText(stations, c.at), c.text);
    }
}
