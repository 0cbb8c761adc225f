// Drawing and holstering a weapon play the soldier's arm clips from his animation file: the arm comes up
// to the shoulder, and goes back down, before he returns to his idle.
#include <gtest/gtest.h>

#include "packages/character/held_weapon.h"
#include "tests/training/course_fixture.h"

namespace game::testing {
namespace {

// Where the right arm points in the chest's axes: it hangs along -y.
glm::vec3 armPointing(const engine::GameObject& arm) { return arm.transform().localRotation() * glm::vec3(0.0f, -1.0f, 0.0f); }

TEST(WeaponClips, ADrawRaisesTheArmToTheShoulderAndAHolsterLowersIt) {
    CourseFixture f;
    engine::GameObject& model = f.prefab("Soldier");
    auto* animator = model.getComponent<engine::Animator>();
    engine::GameObject* arm = f.world().findByPath("Soldier/Hips/Spine/Chest/ArmR");
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(arm, nullptr);
    auto& knife = f.thing("Knife").addComponent<packages::HeldWeapon>();
    knife.drawn = false;
    knife.animator = animator;
    f.step(5);
    ASSERT_EQ(animator->currentState(), "Idle");

    knife.Draw();
    f.step(12);
    EXPECT_EQ(animator->currentState(), "Draw");
    EXPECT_GT(armPointing(*arm).z, 0.9f) << "the arm points ahead at shoulder height";
    knife.Draw(); // already in his hand: no second clip
    EXPECT_FALSE(animator->isTriggerSet("Draw"));

    knife.Holster();
    f.step(2);
    EXPECT_EQ(animator->currentState(), "Holster");
    f.step(25);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_LT(armPointing(*arm).y, -0.9f) << "the arm hangs at his side again";
}

} // namespace
} // namespace game::testing
