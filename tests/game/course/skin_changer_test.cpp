// SkinChanger: the look per saved "army", and the climb button's ray 1.0 up and 0.7 ahead against the
// nine climbable names, a low obstacle and a ray switched off.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/course/skin_changer.h"
#include "game/course/tower_climb.h"
#include "packages/character/third_person_controller.h"
#include "packages/character/trigger_action.h"
#include "tests/game/course/course_fixture.h"

namespace game::testing {
namespace {

// Checks which material a saved "army" puts on the two renderers, what the ray ahead of the
// soldier does to the climb button, and how TowerClimb turns the part he faces into a climb.
// Dressing, ClimbRay and Climb each set up one of these scenes, and the tests finish wiring the
// fields before the first step, when SkinChanger reads them. Climb joins the two components:
// TowerClimb reaches the SkinChanger through its skin field, so the ray needs a step or more to
// find a part before ClimbUp() is called. Materials are compared by name.
engine::Asset<engine::Material> material(const std::string& name) {
    engine::Material m;
    m.name = name;
    return std::make_shared<engine::Material>(m);
}

// An empty slot gives an empty name instead of being skipped, so positions in the result match the
// renderer's slots.
std::vector<std::string> names(const std::vector<engine::Asset<engine::Material>>& list) {
    std::vector<std::string> out;
    for (const auto& m : list) out.push_back(m ? m->name : "");
    return out;
}

struct Dressing : CourseFixture {
    engine::GameObject& player = body("Player", "Player", {0.0f, 0.0f, 0.0f});
    engine::SkinnedMeshRenderer& first = thing("Body", &player).addComponent<engine::SkinnedMeshRenderer>();
    engine::SkinnedMeshRenderer& second = thing("Gear", &player).addComponent<engine::SkinnedMeshRenderer>();

    Dressing() {
        first.setMaterials({material("SceneBody")});
        // Four slots with distinct names: only index 2 may change, and a look written to a
        // neighbouring slot would show up in the list.
        second.setMaterials({material("Boots"), material("Belt"), material("SceneGear"), material("Straps")});
    }
    // Adds the component last, so a test must have saved the army and arranged the slots before it
    // steps. With looks = 2 the list holds Look1 and Look2 at indices 0 and 1.
    SkinChanger& changer(int looks = 3) {
        auto& s = player.addComponent<SkinChanger>();
        s.body = &first.gameObject();
        s.body2 = &second.gameObject();
        for (int i = 1; i <= looks; ++i) s.mats.push_back(material("Look" + std::to_string(i)));
        return s;
    }
};

TEST(SkinChanger, TheSavedArmyPicksTheLookForTheMainMaterialAndTheThirdSlot) {
    struct Case {
        const char* army;
        const char* look; // nullptr: the scene's look stays
    };
    // The number is one above the index: "army1" takes mats[0]. "Army2" differs only in case, and
    // "army4" and "army" name no look, so the scene's materials stay without a report.
    for (const Case& k : {Case{"army1", "Look1"}, Case{"army2", "Look2"}, Case{"army3", "Look3"}, Case{"", nullptr},
                          Case{"Army2", nullptr}, Case{"army4", nullptr}, Case{"army", nullptr}}) {
        SCOPED_TRACE(k.army);
        Dressing c;
        if (*k.army) c.temp.store->setString("army", k.army);
        auto& s = c.changer();
        c.step();
        const std::string look = k.look ? k.look : "";
        EXPECT_EQ(c.first.material()->name, k.look ? look : "SceneBody");
        EXPECT_EQ(names(c.second.materials()), (std::vector<std::string>{"Boots", "Belt", k.look ? look : "SceneGear", "Straps"}));
        // body2Mats must end as the renderer's whole list, untouched slots included, and not just
        // the replaced one.
        EXPECT_EQ(names(s.body2Mats), names(c.second.materials()));
        EXPECT_TRUE(c.log.lines().empty());
    }
}

TEST(SkinChanger, TooFewLooksOrSlotsAreReportedAndNothingIsIndexedPastTheEnd) {
    {
        Dressing c;
        // "army3" needs mats[2], but two looks end at index 1. The report names the index, and
        // neither renderer changes.
        c.temp.store->setString("army", "army3");
        c.changer(2);
        c.step();
        EXPECT_EQ(c.log.count("no look 2 in mats"), 1);
        EXPECT_EQ(c.first.material()->name, "SceneBody");
        EXPECT_EQ(c.second.materials()[2]->name, "SceneGear");
    }
    {
        Dressing c;
        c.temp.store->setString("army", "army1");
        // Here the looks suffice and only the third slot is missing, so the main material still
        // changes while the second renderer keeps its two.
        c.second.setMaterials({material("Boots"), material("Belt")});
        c.changer();
        c.step();
        EXPECT_EQ(c.log.count("fewer than 3 material slots"), 1);
        EXPECT_EQ(c.first.material()->name, "Look1");
        EXPECT_EQ(names(c.second.materials()), (std::vector<std::string>{"Boots", "Belt"}));
    }
}

// The soldier faces +z; the climb button pulses while the ray meets a climbable part.
struct ClimbRay : CourseFixture {
    engine::GameObject& player = body("Player", "Player", {0.0f, 0.0f, 0.0f});
    engine::GameObject& button = thing("ClimbBtn");
    engine::Animation& pulse = animation(button);
    SkinChanger& changer = player.addComponent<SkinChanger>();

    ClimbRay() {
        // Hidden at the start, so a shown button proves that the ray met a climbable part.
        button.setActive(false);
        changer.ClimbBtn = &button;
        changer.IsCastRay = true;
    }
    // A 2 x 3 x 0.4 block whose near face stands `gap` ahead of the soldier's origin.
    engine::GameObject& part(const std::string& name, float gap = 0.5f, float height = 3.0f) {
        // The centre sits half the depth behind the near face: a gap of 0.5 puts it at z = 0.7 and
        // the block from 0.5 to 0.9. Half the height as y stands the block on the ground.
        return scene.staticBox(name, {0.0f, height / 2.0f, gap + 0.2f}, {2.0f, height, 0.4f});
    }
};

TEST(ClimbRay, OnlyTheNineClimbableNamesWithinReachShowTheButton) {
    struct Case {
        std::string name;
        bool climbable;
    };
    std::vector<Case> cases;
    for (int i = 1; i <= 8; ++i) cases.push_back({"Tower_Part_" + std::to_string(i), true});
    cases.push_back({"climbWall", true});
    // Near misses: numbers just outside 1 to 8, wrong case, a bare prefix and an unrelated name,
    // so neither a prefix match nor one that ignores case would pass.
    for (const char* other : {"Tower_Part_9", "Tower_Part_0", "ClimbWall", "tower_part_1", "Tower_Part_", "Wall"})
        cases.push_back({other, false});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ClimbRay c;
        c.part(k.name);
        c.step(2);
        EXPECT_EQ(c.shown(c.button), k.climbable);
        EXPECT_EQ(c.pulse.isPlaying(), k.climbable);
        // facing() reports whatever the ray hits, climbable or not; code that uses it must check
        // the name itself.
        EXPECT_EQ(c.changer.facing() != nullptr, true) << "the ray meets the block either way";
    }
}

TEST(ClimbRay, TurningAwayStopsThePulseAndLeavesTheButtonShown) {
    ClimbRay c;
    c.part("Tower_Part_3");
    c.step(2);
    ASSERT_TRUE(c.pulse.isPlaying());
    // After the half turn the ray points to -z, where nothing stands. Facing is cleared and the
    // pulse stops, but a button still shown does not mean that he faces a part.
    c.player.transform().setRotation(engine::Transform::quatFromEuler({0.0f, 180.0f, 0.0f}));
    c.step();
    EXPECT_FALSE(c.pulse.isPlaying());
    EXPECT_TRUE(c.shown(c.button));
    EXPECT_EQ(c.changer.facing(), nullptr);
}

TEST(ClimbRay, OutOfReachALowObstacleOrTheRaySwitchedOffShowNothing) {
    {
        ClimbRay c;
        c.part("Tower_Part_1", 0.8f); // beyond 0.7
        c.step(2);
        EXPECT_FALSE(c.shown(c.button));
    }
    {
        ClimbRay c;
        // The near face at 0.3 is well within reach, so only the height of 0.9 under the ray's 1.0
        // can explain the miss.
        c.part("climbWall", 0.3f, 0.9f); // its top under the ray's height
        c.step(2);
        EXPECT_FALSE(c.shown(c.button));
        EXPECT_EQ(c.changer.facing(), nullptr);
    }
    {
        ClimbRay c;
        c.changer.IsCastRay = false;
        // The same part at the same gap shows the button when the ray is on, so the switch alone
        // makes the difference.
        c.part("Tower_Part_1");
        c.step(5);
        EXPECT_FALSE(c.shown(c.button));
        EXPECT_EQ(c.changer.facing(), nullptr);
    }
}

// The soldier before a tower part that offers the climb-up action; the climb button's handler.
struct Climb : CourseFixture {
    // Must stay the first member: the changer is added to this object, and the constructor reads
    // player after soldier() has run.
    engine::GameObject& soldierBody = soldier({0.0f, 0.0f, 0.0f});
    SkinChanger& changer = soldierBody.addComponent<SkinChanger>();
    TowerClimb& climb = thing("ClimbBtn").addComponent<TowerClimb>();
    engine::GameObject& top = thing("Top");

    Climb() {
        changer.IsCastRay = true;
        climb.skin = &changer;
        climb.player = player;
        // The part's upper face is at 0.75 + 0.75 = 1.5, and z = 1.2 lies between its faces at 0.5
        // and 2.5, so the target is a spot on top of it.
        top.transform().setPosition({0.0f, 1.5f, 1.2f});
    }
    // A 4 x 1.5 x 2 part whose face stands 0.5 ahead, with the action volume before it unless told not.
    engine::GameObject& part(const std::string& name, bool offersClimb = true) {
        auto& p = scene.staticBox(name, {0.0f, 0.75f, 1.5f}, {4.0f, 1.5f, 2.0f});
        if (offersClimb) {
            auto& volume = thing("ClimbUp", &p); // the part offers it, as in the kit
            // The volume reaches from z = -0.3 to 0.5, so it holds the soldier at the origin and
            // ends at the part's face. It is a trigger so that he can stand in it.
            volume.transform().setPosition({0.0f, 0.9f, 0.1f});
            auto& box = volume.addComponent<engine::BoxCollider>();
            box.setSize({3.6f, 1.8f, 0.8f});
            box.setTrigger(true);
            auto& action = volume.addComponent<packages::TriggerAction>();
            action.actionName = "ClimbUp";
            action.target = &top;
            action.duration = 1.0f;
        }
        return p;
    }
};

TEST(TowerClimb, TheButtonCarriesTheSoldierOntoThePartHeFaces) {
    Climb c;
    c.part("Tower_Part_4");
    c.step(2);
    c.climb.ClimbUp();
    // At 0.02 s a step this is 1.5 s, enough for the action's duration of 1 s to run out.
    c.step(75);
    const glm::vec3 at = c.soldierBody.transform().position();
    EXPECT_NEAR(at.y, 1.5f, 0.05f);
    EXPECT_NEAR(at.z, 1.2f, 0.05f);
}

TEST(TowerClimb, FacingNothingClimbableDoesNothing) {
    Climb c;
    // The crate offers the same action within the same reach, so it is refused for its name alone.
    // That is ordinary play, so nothing is logged.
    c.part("Crate");
    c.step(2);
    c.climb.ClimbUp();
    c.step(60);
    EXPECT_NEAR(c.soldierBody.transform().position().y, 0.0f, 0.05f);
    EXPECT_TRUE(c.log.lines().empty());
}

TEST(TowerClimb, APartWithoutAClimbActionOrAButtonWithoutItsReferencesIsReported) {
    {
        Climb c;
        c.part("Tower_Part_1", false);
        c.step(2);
        c.climb.ClimbUp();
        // No step runs between the call and the check, so ClimbUp() must report at once.
        EXPECT_EQ(c.log.count("offers no climb-up action"), 1);
    }
    {
        Climb c;
        c.climb.player = nullptr;
        c.climb.ClimbUp();
        EXPECT_EQ(c.log.count("field player refers to nothing"), 1);
    }
}

} // namespace
} // namespace game::testing
