// The soldier's weapon clips play on the upper-body layer of his animation file: drawing the rifle, a
// knife strike, a shot's recoil and a reload move his arms while his legs go on with their walk, frame
// for frame as the walk's own clip has them, and his arms swing with the walk again afterwards. A drawn
// rifle is carried at the ready on a layer of its own, below the strikes and shots.
#include <gtest/gtest.h>

#include <functional>

#include "packages/combat/knife.h"
#include "packages/combat/rifle.h"
#include "packages/character/held_weapon.h"
#include "packages/character/third_person_controller.h"
#include "tests/game/course/course_fixture.h"

namespace game::testing {
namespace {

// Where an arm points in the chest's axes: it hangs along -y.
glm::vec3 armPointing(const engine::GameObject& arm) { return arm.transform().localRotation() * glm::vec3(0.0f, -1.0f, 0.0f); }

// The soldier walking with the stick held: his controller drives the animator of the Soldier model.
struct WalkingSoldier {
    CourseFixture f;
    engine::GameObject* player;
    engine::Animator* animator;
    packages::Knife* knife;
    packages::Rifle* rifle;
    packages::HeldWeapon* rifleInHand;

    // The player and the visible model are separate objects. The controller on the player is
    // pointed at the model's animator, so stick input on one moves the bones of the other, and the
    // rifle's draw plays on that same animator.
    WalkingSoldier() {
        player = &f.soldier();
        engine::GameObject& model = f.prefab("Soldier", {4.0f, 0.0f, 0.0f});
        animator = model.getComponent<engine::Animator>();
        player->getComponent<packages::ThirdPersonController>()->animator = animator;
        knife = &f.thing("Knife", player).addComponent<packages::Knife>();
        engine::GameObject& gun = f.thing("Rifle", player);
        rifleInHand = &gun.addComponent<packages::HeldWeapon>();
        rifleInHand->animator = animator;
        // The rifle starts put away, so a test that needs it in hand calls Draw() itself and sees
        // the whole change.
        rifleInHand->drawn = false;
        rifle = &gun.addComponent<packages::Rifle>();
        rifle->aim = &f.thing("Eye");
        rifle->weapon = rifleInHand;
        // Half a stick for 60 frames brings the base layer into a steady gait. The first test
        // asserts that it is settled before it compares any bones.
        f.stick(0.0f, 0.5f);
        f.step(60);
    }
    engine::GameObject& bone(const std::string& path) { return *f.world().findByPath("Soldier/Hips/" + path); }
    // The turn the current base state's own clip gives this bone now.
    glm::quat baseClipTurn(const std::string& path) const {
        // Reads the expected pose straight from the clip, past the animator's layers and blending.
        // It equals the bone's real turn only while the base layer plays one state with no
        // transition and no upper layer moves that bone.
        const engine::AnimatorController& c = *animator->controller;
        const engine::TransformClip& clip = *c.states[c.stateIndex(animator->currentState())].clip;
        // A looping clip wraps: with a length of 1.2, a state time of 3.0 samples at 0.6. One that
        // does not loop holds its last moment.
        const double t = clip.loop ? std::fmod(animator->stateTime(), clip.length) : std::min(animator->stateTime(), clip.length);
        for (const auto& track : clip.tracks)
            if (track.path == "Hips/" + path) return engine::sampleKeys(track.rotation, t, clip.interpolation, glm::quat());
        // Marks the test as failed but lets it run on, so the value returned after it carries no
        // meaning.
        ADD_FAILURE() << "no track for " << path;
        return {};
    }
    float turnFromBaseClip(const std::string& path) {
        // The bone's turn times the inverse of the clip's turn leaves only the difference between
        // them, and its angle is 0 degrees when they agree.
        return glm::degrees(glm::angle(bone(path).transform().localRotation() * glm::inverse(baseClipTurn(path))));
    }
};

TEST(WeaponClips, EachWeaponClipPlaysOverTheWalkAndTheLegsKeepTheirClip) {
    struct Case {
        const char* what;
        std::function<void(WalkingSoldier&)> act;
        const char* state;
        const char* arm; // the arm it moves
        // Judges the direction from armPointing(), where a hanging arm is (0, -1, 0). An arm swung
        // 30 degrees forward has z 0.5, and y above 0.3 means it points above the shoulder. The
        // reload case fires first, so that a round is gone from the rifle when it reloads.
        std::function<bool(glm::vec3)> armUp;
    } cases[] = {
        {"the rifle's draw", [](WalkingSoldier& s) { s.rifleInHand->Draw(); }, "Draw", "Spine/Chest/ArmL",
         [](glm::vec3 p) { return p.z > 0.5f; }},
        {"a knife strike", [](WalkingSoldier& s) { EXPECT_FALSE(s.knife->strike()) << "nothing within reach"; }, "Strike",
         "Spine/Chest/ArmR", [](glm::vec3 p) { return p.y > 0.3f; }},
        {"a shot", [](WalkingSoldier& s) { EXPECT_TRUE(s.rifle->fire()); }, "Recoil", "Spine/Chest/ArmL",
         [](glm::vec3 p) { return p.z > 0.2f; }},
        {"a reload", [](WalkingSoldier& s) { s.rifle->fire(); s.f.step(12); s.rifle->reload(); }, "Reload",
         "Spine/Chest/ArmR", [](glm::vec3 p) { return p.z > 0.5f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new soldier for each case, so no clip, layer state or spent round carries over from
        // the one before.
        WalkingSoldier s;
        const std::string walking(s.animator->currentState());
        ASSERT_TRUE(walking == "Walk" || walking == "Run") << walking;
        // During a transition the legs would be a mix of two clips, and the comparison with a
        // single clip would mean nothing.
        ASSERT_FALSE(s.animator->inTransition());
        // Taken before the action, so that states entered inside it, such as the reload case's
        // earlier shot, are checked as well.
        const size_t entered = s.animator->stateHistory().size();
        c.act(s);
        bool armWentUp = false;
        // The arm passes its threshold only in part of the clip, so one frame out of the fifteen
        // is enough. The legs have to agree on every frame.
        for (int frame = 0; frame < 15; ++frame) {
            s.f.step();
            armWentUp = armWentUp || c.armUp(armPointing(s.bone(c.arm)));
            // Looked at once, on the fifth frame, when the layer has had time to enter the clip
            // and the clip has not yet run out.
            if (frame == 4) {
                EXPECT_EQ(s.animator->currentStateOnLayer("UpperBody"), c.state);
            }
            // Stops at once if the base state changes, since the leg checks below rely on the gait
            // that was settled before the action.
            ASSERT_EQ(s.animator->currentState(), walking) << "frame " << frame;
            EXPECT_LT(s.turnFromBaseClip("LegL"), 0.5f) << "frame " << frame << ": the thigh as the walk has it";
            EXPECT_LT(s.turnFromBaseClip("LegR/ShinR"), 0.5f) << "frame " << frame;
        }
        EXPECT_TRUE(armWentUp);
        // Layer 0 is the base. Going through the history also catches a base state that came and
        // went between two of the frames looked at above.
        for (size_t i = entered; i < s.animator->stateHistory().size(); ++i)
            EXPECT_NE(s.animator->stateHistory()[i].layer, 0) << s.animator->stateHistory()[i].state << " on the base";
        // Long enough for the weapon clip to end and the upper layer to fade back to Rest, after
        // which the arm should match the walk again.
        s.f.step(100);
        EXPECT_EQ(s.animator->currentStateOnLayer("UpperBody"), "Rest");
        EXPECT_LT(s.turnFromBaseClip(c.arm), 0.5f) << "the arm swings with the walk again";
    }
}

TEST(WeaponClips, ADrawnRifleIsCarriedAtTheReadyThroughAKnifeStrikeWhileTheLegsWalk) {
    WalkingSoldier s;
    // Names the animator parameter that brings in the carry pose. It has to be set before Draw(),
    // and the other tests here leave it at its default.
    s.rifleInHand->drawnParameter = "RifleDrawn";
    s.rifleInHand->Draw();
    // By now the draw clip is over, so UpperBody is back at Rest and what still holds the arm is
    // the Carry layer.
    s.f.step(40);
    EXPECT_EQ(s.animator->currentStateOnLayer("Carry"), "Ready");
    EXPECT_EQ(s.animator->currentStateOnLayer("UpperBody"), "Rest");
    // The reference pose. The strike moves the right arm, so the left one must stay within half a
    // degree of this for all 20 frames.
    const glm::quat carried = s.bone("Spine/Chest/ArmL").transform().localRotation();
    s.knife->strike();
    for (int frame = 0; frame < 20; ++frame) {
        s.f.step();
        EXPECT_LT(glm::degrees(glm::angle(s.bone("Spine/Chest/ArmL").transform().localRotation() * glm::inverse(carried))), 0.5f)
            << "frame " << frame << ": the rifle arm holds still";
        EXPECT_LT(s.turnFromBaseClip("LegL"), 0.5f) << "frame " << frame;
    }
    // Proves that a strike really played; without it a still rifle arm would say nothing.
    EXPECT_TRUE(s.animator->visited("Strike"));
    EXPECT_GT(s.turnFromBaseClip("Spine/Chest/ArmL"), 10.0f) << "not the walk's swing";

    // Putting the rifle away must release the Carry layer too, or the arm would stay frozen in the
    // ready pose over the walk.
    s.rifleInHand->Holster();
    s.f.step(60);
    EXPECT_EQ(s.animator->currentStateOnLayer("Carry"), "Rest");
    EXPECT_LT(s.turnFromBaseClip("Spine/Chest/ArmL"), 0.5f) << "holstered, the arm swings with the walk again";
}

TEST(WeaponClips, ADeadSoldiersUpperBodyRests) {
    WalkingSoldier s;
    s.rifleInHand->Draw();
    // Three frames in, the draw is still playing, so the death that follows has to cut it short
    // and not merely find the layer at rest.
    s.f.step(3);
    EXPECT_EQ(s.animator->currentStateOnLayer("UpperBody"), "Draw");
    s.animator->setBool("isDead", true);
    s.f.step(2);
    EXPECT_EQ(s.animator->currentStateOnLayer("UpperBody"), "Rest");
    // Holstering is another call that would move the arms of a living soldier; the layer has to
    // stay at Rest through it.
    s.rifleInHand->Holster();
    s.f.step(5);
    EXPECT_EQ(s.animator->currentStateOnLayer("UpperBody"), "Rest") << "no clip of his arms once he is dead";
}

} // namespace
} // namespace game::testing
