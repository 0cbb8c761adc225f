// The player's sound cues and death report: each sound after its delay in game time, across a pause,
// only for actions that really happen; the death reported once; Escape and the pointer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/soldier/first_anim.h"
#include "game/soldier/animation_sounds.h"
#include "tests/game/soldier/training_fixture.h"

using game::testing::TrainingFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Game time, which stands still at time scale 0. Delays measured with it therefore leave pauses
// out.
double now(TrainingFixture& f) { return f.world.engine.time().time(); }

// The tolerance is just over one step of 0.02 s, so a sound may start one step early or late but
// not two.
MATCHER_P(Near, expected, "") { return std::abs(arg - expected) < 0.021; }

TEST(PlayerSounds, AJumpSoundsHalfASecondAfterItIsAccepted) {
    TrainingFixture f;
    f.tap(engine::Key::Space);
    const double t = now(f);
    f.run(1.0);
    EXPECT_THAT(f.played("Jump"), ElementsAre(Near(t + 0.5)));
}

// Calls the audio manager directly with the delays in the table, so it checks how a delay is kept
// and not which delay the player's actions ask for.
TEST(PlayerSounds, EachSoundHasItsDelayAndAPauseHoldsIt) {
    struct Case {
        const char* clip;
        void (game::AudioManager::*call)(float);
        float delay;
    } cases[] = {
        {"Jump", &game::AudioManager::JumpAudio, 0.5f},     {"Roll", &game::AudioManager::RollAudio, 0.6f},
        {"Sprint", &game::AudioManager::SprintAudio, 0.2f}, {"Action", &game::AudioManager::ActionAudio, 0.5f},
        {"Death", &game::AudioManager::DeathAudio, 0.0f},   {"Damage", &game::AudioManager::DamageAudio, 0.3f},
    };
    for (const auto& c : cases) {
        TrainingFixture f;
        (f.sounds->*c.call)(c.delay);
        const double t = now(f);
        // Holds for a delay of 0 as well: the sound waits for the next step, which is why the
        // expected time below is never less than t + 0.02.
        EXPECT_THAT(f.played(c.clip), IsEmpty()) << c.clip << ": never within the call";
        f.run(c.delay + 0.05);
        EXPECT_THAT(f.played(c.clip), ElementsAre(Near(t + std::max(c.delay, 0.02f)))) << c.clip;
    }
    // Paused 0.1 s after a jump for 10 s: heard 0.4 s after the resume.
    TrainingFixture f;
    f.sounds->JumpAudio(0.5f);
    f.run(0.1);
    f.world.engine.time().setTimeScale(0.0f);
    // Ten seconds pass with game time stopped, so the delay still has 0.5 - 0.1 = 0.4 s to go at
    // the resume.
    f.run(10.0);
    EXPECT_THAT(f.played("Jump"), IsEmpty());
    f.world.engine.time().setTimeScale(1.0f);
    const double resumed = now(f);
    f.run(0.6);
    EXPECT_THAT(f.played("Jump"), ElementsAre(Near(resumed + 0.4)));
}

// The second jump is asked for at 0.2 s, while the first still waits for its 0.5 s. Neither it nor
// the death sound may replace what is pending, so two jumps, one action and one death make the
// four starts counted at the end.
TEST(PlayerSounds, TwoJumpsOverlapAndNothingIsCancelled) {
    TrainingFixture f;
    f.sounds->ActionAudio(0.0f);
    f.sounds->JumpAudio(0.5f);
    f.run(0.2);
    f.sounds->JumpAudio(0.5f);
    f.sounds->DeathAudio(0.0f);
    f.run(1.0);
    EXPECT_EQ(f.played("Jump").size(), 2u);
    EXPECT_EQ(f.played("Action").size(), 1u);
    EXPECT_EQ(f.played("Death").size(), 1u);
    f.sounds->PlayPushSound();
    f.run(0.5);
    size_t started = 0;
    // The comparison adds 1 for a Started event and 0 for any other kind in the history.
    for (const auto& e : f.audio.history()) started += e.kind == engine::AudioEvent::Kind::Started;
    EXPECT_EQ(started, 4u) << "the push sound plays nothing";
}

TEST(PlayerSounds, WithoutACameraOrItsSourceEverySoundIsSilent) {
    for (bool cameraSet : {false, true}) {
        TrainingFixture f;
        if (cameraSet) {
            // The source sits on the camera's own object, so the camera goes with it. The step
            // lets the destruction take effect before a sound is asked for.
            f.camera->gameObject().getComponent<engine::AudioSource>()->gameObject().destroy();
            f.step();
        } else {
            f.sounds->main_Cam = nullptr;
        }
        f.sounds->JumpAudio(0.0f);
        f.sounds->DeathAudio(0.0f);
        f.run(0.5);
        EXPECT_THAT(f.audio.history(), IsEmpty()) << cameraSet;
    }
}

// Two accepted presses switch sprint on and off, and each one sounds. The later presses must
// neither sound nor toggle, so the count stays at 2 and he ends up not sprinting.
TEST(PlayerSounds, SprintTogglesSoundOnAndOffButNotCrouchedOrInTheAir) {
    TrainingFixture f;
    f.stick({0.0f, 1.0f});
    f.step();
    f.tap(engine::Key::LeftShift);
    f.tap(engine::Key::LeftShift);
    f.run(0.5);
    EXPECT_EQ(f.played("Sprint").size(), 2u) << "on and off";
    f.player->Crouching_bool = true;
    f.step();
    f.tap(engine::Key::LeftShift);
    f.player->Crouching_bool = false;
    // One step to stand up again, so that the jump and the press after it test only the airborne
    // rule.
    f.step();
    f.tap(engine::Key::Space);
    f.run(0.1);
    f.tap(engine::Key::LeftShift);
    f.run(0.5);
    EXPECT_EQ(f.played("Sprint").size(), 2u) << "crouched and airborne presses toggle nothing";
    EXPECT_FALSE(f.soldier->isSprinting());
}

// RollAudioBool reads false after a refused roll and after a started one, because the roll step
// clears it again. Only the played clip tells the two apart.
TEST(PlayerSounds, OnlyARollThatStartsSounds) {
    TrainingFixture f;
    f.tap(engine::Key::C); // standing still
    f.run(1.0);
    EXPECT_THAT(f.played("Roll"), IsEmpty());
    EXPECT_FALSE(f.player->RollAudioBool);
    f.stick({0.0f, 1.0f});
    f.step();
    f.tap(engine::Key::C);
    const double t = now(f);
    EXPECT_FALSE(f.player->RollAudioBool) << "cleared in the same roll step";
    f.run(1.0);
    EXPECT_THAT(f.played("Roll"), ElementsAre(Near(t + 0.6)));
}

// The sound comes at once but the panel only after 4 s: it is still hidden after 1.0 s and shown
// after 1.0 + 3.1 = 4.1 s.
TEST(PlayerSounds, DeathIsReportedOnceWithItsMessageAndDelay) {
    TrainingFixture f;
    f.soldier->setHealth(0.0f);
    f.step();
    const double t = now(f);
    f.run(1.0);
    EXPECT_THAT(f.played("Death"), ElementsAre(Near(t)));
    EXPECT_FALSE(f.failPanel->activeSelf()) << "the panel waits 4 s";
    f.run(3.1);
    EXPECT_TRUE(f.failPanel->activeSelf());
    EXPECT_EQ(f.failPanel->getComponentInChildren<engine::Text>()->text, "You Lost Life. \nMission Failed!!!");
    // Health is still 0 during these two seconds, so a report repeated on each step would add more
    // death sounds.
    f.run(2.0);
    EXPECT_EQ(f.played("Death").size(), 1u) << "later steps at health 0 do nothing more";
}

// Both the jump and the death would need the managers. Each missing one is logged a single time,
// however many steps or actions follow.
TEST(PlayerSounds, ASceneWithoutManagersSaysSoAndPlaysNothing) {
    TrainingFixture f(false);
    f.tap(engine::Key::Space);
    f.soldier->setHealth(0.0f);
    f.run(1.0);
    EXPECT_THAT(f.audio.history(), IsEmpty());
    EXPECT_EQ(f.log.count("without a GameController"), 1);
    EXPECT_EQ(f.log.count("without an AudioManager"), 1);
}

// The same key does two things depending on the pointer. The first press only makes it visible,
// which is the state the second press needs in order to quit.
TEST(PlayerSounds, EscapeQuitsWithAVisiblePointerAndOnlyShowsAHiddenOne) {
    TrainingFixture f;
    f.input.setPointerVisible(false);
    f.tap(engine::Key::Escape);
    EXPECT_TRUE(f.input.pointerVisible());
    EXPECT_FALSE(f.app.quitRequested());
    f.tap(engine::Key::Escape);
    EXPECT_TRUE(f.app.quitRequested());
}

TEST(PlayerSounds, TheSwimSoundPlaysAtOnceOnTheMainCamera) {
    TrainingFixture f;
    auto& swim = f.world.object("Swimmer").addComponent<game::AnimationSounds>();
    swim.SwimSound();
    EXPECT_THAT(f.audio.history(), IsEmpty()) << "no clip, no sound";
    swim.audio_ = f.clip("Swim");
    swim.SwimSound();
    // Checked without a step in between: unlike the delayed cues, this sound starts within the
    // call.
    EXPECT_THAT(f.played("Swim"), ElementsAre(Near(now(f))));
}

// The intro needs 12 s of game time: 5.0 + 6.9 = 11.9 s is just short and another 0.2 s passes it.
// The 20 s at time scale 0 must not count.
TEST(FirstAnimIntro, HandsOverAfterTwelveSecondsOfGameTimeAcrossAPause) {
    TrainingFixture f;
    auto& gameObjects = f.world.object("Game");
    gameObjects.setActive(false);
    auto& intro = f.world.object("Intro").addComponent<game::FirstAnim>();
    intro.game_contr = &gameObjects;
    f.run(5.0);
    f.world.engine.time().setTimeScale(0.0f);
    f.run(20.0);
    f.world.engine.time().setTimeScale(1.0f);
    f.run(6.9);
    EXPECT_FALSE(gameObjects.activeSelf());
    f.run(0.2);
    EXPECT_TRUE(gameObjects.activeSelf());
    EXPECT_FALSE(intro.gameObject().activeSelf());
    // Puts both objects back as they were and waits past 12 s again. A timer that restarted with
    // the object would hand over a second time.
    intro.gameObject().setActive(true);
    gameObjects.setActive(false);
    f.run(13.0);
    EXPECT_FALSE(gameObjects.activeSelf()) << "the intro counts once";
}

} // namespace
