// The energy hazard, the pusher and the joystick help: the bar's single-precision drain and the
// failure reports it makes, the fade on each entry, the pusher stopping on the remover by name, and
// the help shown for the name "Soldier" whatever the tag.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/text.h"
#include "game/level/game_controller.h"
#include "game/course/assist_triggers.h"
#include "game/course/life_reduce.h"
#include "game/course/push_remover.h"
#include "tests/game/course/course_fixture.h"

namespace game::testing {
namespace {

// The hazard's volume is 4 deep around the origin, z from -2 to 2, so this point is 6 short of it.
// Bodies placed here are untouched until a test moves them in.
constexpr glm::vec3 kOutside{0.0f, 0.0f, -8.0f};
constexpr glm::vec3 kInside{0.0f, 0.0f, 0.0f};

// A hazard with its bar, the scene's "FadImage", and a level controller whose failure reports can be
// counted: each report hides the HUD at once, so the test shows it again before every step.
struct Hazard : CourseFixture {
    engine::GameObject& controllerObject = thing("GameController");
    GameController& controller = controllerObject.addComponent<GameController>();
    engine::GameObject& hud = thing("GeneralCAnvas");
    engine::GameObject& failDialog = thing("FailDialouge");
    engine::Text& failText = thing("Message", &failDialog).addComponent<engine::Text>();
    engine::GameObject& bar = thing("EnergyBar");
    engine::GameObject& fadImage = thing("FadImage");
    engine::Animation& fadeAnimation = animation(fadImage);
    engine::GameObject& zone = volume("Fire", {0.0f, 0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
    Life_Reduce& hazard = zone.addComponent<Life_Reduce>();

    Hazard() {
        controller.GeneralCAnvas = &hud;
        controller.FailDialouge = &failDialog;
        controller.ObjectiveDialouge = &thing("ObjectiveDialouge");
        controller.Toturial = &thing("Toturial");
        // The panel starts hidden, so finding it active later proves that a failure was shown.
        failDialog.setActive(false);
        fadeAnimation.clip = shortFade();
        hazard.Life_bar = &bar;
        // A hundredth for each stay: a full bar of 1.0 lasts about a hundred stays, which spreads
        // the reports over steps that can be counted one by one.
        hazard.value = 0.01f;
        // The ending loads a scene of this name. An empty one is enough, as only the active
        // scene's name is checked.
        scene.world.defineScene("LevelEnd", [](engine::Scene&) {});
    }
    // One step; true when it reported a failure.
    bool reportingStep() {
        hud.setActive(true);
        step();
        return !hud.activeSelf();
    }
    // The bar's level is the x scale of its transform: 1 is full and 0 is empty.
    float fill() const { return bar.transform().localScale().x; }
    // The fade lasts 0.1 s, and a step is 0.02 s, so ten steps see it end with time to spare.
    static engine::Asset<engine::AnimationClip> shortFade() {
        engine::AnimationClip clip;
        clip.name = "Fade";
        clip.property = engine::ClipProperty::Alpha;
        clip.keys = {{0.0, 1.0f}, {0.1, 0.0f}};
        return std::make_shared<engine::AnimationClip>(clip);
    }
};

// Ninety stays bring the bar from 1.0 to about 0.1, and the reports start with the next one. They
// run on until the bar is used up. In exact decimals that would be stay 100, giving ten reports,
// but a hundred single-precision subtractions leave a small remainder, so there is one more stay
// and eleven reports. Changing the type or the way the drain is summed could move these bounds.
TEST(EnergyHazard, AFullBarByHundredthsReportsOnSteps91To101ThenNothing) {
    Hazard c;
    c.soldier(kOutside);
    c.step();
    c.place(*c.soldierObject, kInside);
    c.step(); // the entry: the drain runs on each step he stays
    std::vector<int> reports;
    for (int stay = 1; stay <= 110; ++stay)
        if (c.reportingStep()) reports.push_back(stay);
    std::vector<int> expected;
    for (int stay = 91; stay <= 101; ++stay) expected.push_back(stay);
    EXPECT_EQ(reports, expected);
    EXPECT_LE(c.fill(), 0.0f);
    // Only the width may shrink; the height has to keep its scale.
    EXPECT_FLOAT_EQ(c.bar.transform().localScale().y, 1.0f);
}

TEST(EnergyHazard, TheElevenReportsMakeOneEndingWithTheEnergyMessage) {
    Hazard c;
    c.soldier(kInside);
    // Starting at 0.12 saves the long drain: the entry takes nothing and the five stays leave
    // about 0.07, which is low enough for several reports before he is moved out. They must still
    // lead to one ending.
    c.bar.transform().setLocalScale({0.12f, 1.0f, 1.0f});
    c.step(6);
    c.place(*c.soldierObject, kOutside);
    c.step(110); // 2 s: the first report shows the failure panel
    EXPECT_TRUE(c.failDialog.activeSelf());
    EXPECT_EQ(c.failText.text, "You Lost Enegry. \nMission Failed!!!");
    // By now the panel is up; another 110 steps, 2.2 s, give the ending time to load its scene.
    c.step(110);
    EXPECT_EQ(c.engine().scenes().activeSceneName(), "LevelEnd");
    EXPECT_EQ(c.temp.store->getString("LevelEnd"), "GameOver");
}

TEST(EnergyHazard, AZeroDrainNeverFailsAndALeftBarResumesWhereItStood) {
    {
        Hazard c;
        c.hazard.value = 0.0f;
        c.soldier(kInside);
        int reports = 0;
        // reportingStep() returns a bool, so the sum is the number of steps that reported.
        for (int i = 0; i < 300; ++i) reports += c.reportingStep();
        EXPECT_EQ(reports, 0);
        EXPECT_FLOAT_EQ(c.fill(), 1.0f);
    }
    {
        Hazard c;
        c.hazard.value = 0.1f;
        // From 0.5, two stays at 0.1 leave 0.3. Twenty steps outside must neither drain nor refill
        // it, and the second visit, an entry and one stay, takes it to 0.2. An entry never drains
        // by itself.
        c.bar.transform().setLocalScale({0.5f, 1.0f, 1.0f});
        c.soldier(kInside);
        c.step(3); // entry and two stays
        EXPECT_NEAR(c.fill(), 0.3f, 1e-6f);
        c.place(*c.soldierObject, kOutside);
        c.step(20);
        EXPECT_NEAR(c.fill(), 0.3f, 1e-6f);
        c.place(*c.soldierObject, kInside);
        c.step(2);
        EXPECT_NEAR(c.fill(), 0.2f, 1e-6f);
    }
}

// Bodies at rest fall asleep after two seconds; the soldier standing still is drained all the same.
TEST(EnergyHazard, ASoldierStandingStillLongPastTheSleepOfBodiesIsStillDrained) {
    Hazard c;
    // 400 stays at 0.002 take 0.8 and leave 0.2. The tolerance is wider than in the shorter tests
    // because the rounding of 400 subtractions adds up.
    c.hazard.value = 0.002f;
    c.soldier(kInside);
    c.step(401); // the entry, then 400 stays: eight seconds
    EXPECT_NEAR(c.fill(), 0.2f, 1e-3f);
    EXPECT_FALSE(c.soldierObject->getComponent<engine::RigidBody>()->isSleeping());
}

// If the stays restarted the clip, it would still be playing after ten steps. The second round
// shows that the fade can play again once he has left and come back.
TEST(EnergyHazard, TheFadePlaysOnEachEntryNotOnEachStep) {
    Hazard c;
    c.soldier(kOutside);
    c.step();
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        c.place(*c.soldierObject, kInside);
        c.step();
        EXPECT_TRUE(c.fadeAnimation.isPlaying());
        c.step(10); // the 0.1 s fade ends while he stays
        EXPECT_FALSE(c.fadeAnimation.isPlaying());
        c.place(*c.soldierObject, kOutside);
        c.step();
    }
}

TEST(EnergyHazard, OtherBodiesAndAMissingBarDrainNothing) {
    Hazard c;
    c.soldier(kOutside);
    // Only the crate is inside during these twenty steps, so a full bar and a still fade show that
    // the hazard passes over bodies other than the player.
    c.body("Crate", "Untagged", kInside);
    c.step(20);
    EXPECT_FLOAT_EQ(c.fill(), 1.0f);
    EXPECT_FALSE(c.fadeAnimation.isPlaying());

    // With the bar unset and the player inside, the missing reference is logged once over ten
    // steps and no failure is reported.
    c.hazard.Life_bar = nullptr;
    c.place(*c.soldierObject, kInside);
    int reports = 0;
    for (int i = 0; i < 10; ++i) reports += c.reportingStep();
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(c.log.count("Life_bar refers to nothing"), 1);
}

// The pusher is a box under gravity dropped onto a static block of the given name.
struct Pusher : CourseFixture {
    // A reference without an initialiser here has to be bound in the constructor's list, because
    // the block's name differs from test to test. Being declared first, it is made before the
    // pusher.
    engine::GameObject& block;
    engine::GameObject& pusher = scene.boxBody("Pusher", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    PushRemover& remover = pusher.addComponent<PushRemover>();
    engine::Animation& clip = animation(pusher);
    engine::GameObject& label = thing("PushText");
    engine::GameObject& guide = thing("PushGuide");

    explicit Pusher(const char* blockName) : block(scene.staticBox(blockName, {0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f})) {
        remover.text = &label;
        remover.Push_Remover = &guide;
    }
};

// "Pushremover" differs from the right name in one letter's case, so the match must be exact. The
// other names leave the pusher a moving body with its text and guide showing, and none of the
// three cases logs anything.
TEST(PushRemover, StopsOnlyOnTheObjectNamedPushRemover) {
    struct Case {
        const char* blockName;
        bool stops;
    };
    for (const Case& k : {Case{"PushRemover", true}, Case{"Pushremover", false}, Case{"Wall", false}}) {
        SCOPED_TRACE(k.blockName);
        Pusher c(k.blockName);
        // 100 steps are two seconds, time for the box to fall from its height of 3 onto the block.
        c.step(100);
        EXPECT_EQ(c.pusher.getComponent<engine::RigidBody>()->isKinematic(), k.stops);
        EXPECT_EQ(c.clip.isPlaying(), k.stops);
        EXPECT_EQ(c.shown(c.label), !k.stops);
        EXPECT_EQ(c.shown(c.guide), !k.stops);
        EXPECT_TRUE(c.log.lines().empty());
    }
}

// Each block leaves something out and checks that what can still be done is done: first the
// Animation and the guide, then the RigidBody.
TEST(PushRemover, AMissingAnimationOrBodyIsReportedAndTheRestIsDone) {
    {
        CourseFixture c;
        c.scene.staticBox("PushRemover", {0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
        auto& pusher = c.scene.boxBody("Pusher", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
        auto& text = c.thing("PushText");
        auto& remover = pusher.addComponent<PushRemover>();
        remover.text = &text;
        c.step(100);
        EXPECT_EQ(c.log.count("no Animation"), 1);
        EXPECT_TRUE(pusher.getComponent<engine::RigidBody>()->isKinematic());
        EXPECT_FALSE(c.shown(text));
        // The unset guide gets its own message, apart from the one about the Animation.
        EXPECT_EQ(c.log.count("Push_Remover refers to nothing"), 1);
    }
    {
        CourseFixture c;
        // The roles are turned round here: a static pusher has no RigidBody, and so it cannot fall
        // onto anything. The object named "PushRemover" drops onto it instead to bring about the
        // contact.
        auto& pusher = c.scene.staticBox("Pusher", {0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
        auto& remover = pusher.addComponent<PushRemover>();
        auto& clip = c.animation(pusher);
        auto& text = c.thing("PushText");
        remover.text = &text;
        remover.Push_Remover = &c.thing("PushGuide");
        c.scene.boxBody("PushRemover", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
        c.step(100);
        EXPECT_EQ(c.log.count("no RigidBody"), 1);
        EXPECT_TRUE(clip.isPlaying());
        EXPECT_FALSE(c.shown(text));
    }
}

TEST(JoyHelper, ShowsTheHelpForTheNameSoldierWhateverTheTag) {
    struct Case {
        const char* name;
        const char* tag;
        bool shows;
    };
    // The cases cross name and tag: the right name counts with either tag, while the Player tag
    // does not help a body called "Player", nor "soldier" with a small s.
    for (const Case& k : {Case{"Soldier", "Untagged", true}, Case{"Soldier", "Player", true}, Case{"Player", "Player", false},
                          Case{"soldier", "Player", false}}) {
        SCOPED_TRACE(std::string(k.name) + "/" + k.tag);
        CourseFixture c;
        auto& help = c.thing("JoystickHelp");
        help.setActive(false);
        c.volume("JoyHelp", {0.0f, 0.5f, 0.0f}, {3.0f, 1.0f, 3.0f}).addComponent<JoyHelper>().joyhelper = &help;
        auto& walker = c.body(k.name, k.tag, kOutside);
        c.step();
        c.place(walker, kInside);
        c.step();
        EXPECT_EQ(c.shown(help), k.shows);
        c.place(walker, kOutside);
        c.step();
        EXPECT_EQ(c.shown(help), k.shows) << "never hidden again";
    }
}

} // namespace
} // namespace game::testing
