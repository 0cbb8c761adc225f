// The script runner's reading verbs on a small scene: fields in scene-file form, animator parameters,
// sounds played, distances, and a dragged pointer. Each line passes or fails with the value it found.
#include <gtest/gtest.h>

#include "app/cli/game_runtime.h"
#include "app/script/script_runner.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/temp_store.h"
#include "tests/support/test_world.h"

namespace {

// Runs single script lines against a small scene built in code and judges them by the runner's
// failure count and the message left in the log. The constructor hands audio and input to the test
// engine, then loads the scene, whose builder leaves pointers to the animator and the sound so
// that a test can set up state first. run() parses a line and gives it a new runner, so no runner
// state passes from line to line. The world, the sound history and the log do last for the whole
// test, so a test running several lines clears the log between them.
class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() {
        app::registerAllTypes(registry);
        // `expect played` counts from this history and fails when none is kept, so it has to be on
        // before a test plays anything.
        audio.keepHistory(true);
        world.engine.setService<engine::AudioSystem>(&audio);
        world.engine.setService<engine::Input>(&input);
        world.engine.addModule(input);
        world.engine.addModule(audio);
        auto jump = std::make_shared<engine::AudioClip>();
        jump->name = "Jump";
        jump->length = 0.5;
        // The builder holds the clip by value, so the clip outlives this constructor, and `this`
        // so that it can fill in animator and sound.
        world.defineScene("Range", [this, jump](engine::Scene& into) {
            engine::GameObject& player = into.createObject("Player");
            animator = &player.addComponent<engine::Animator>();
            sound = &player.addComponent<engine::AudioSource>();
            sound->clip = jump;
            // Gives a distance of sqrt(9 + 16) = 5 from the player at the origin, which the
            // distance cases bracket with 4.99 and 5.01.
            into.createObject("Flag").transform().setPosition({3.0f, 0.0f, 4.0f});
            engine::GameObject& label = into.createObject("Label", &into.createObject("Canvas"));
            label.addComponent<engine::Text>().text = "Go";
            // One whole and one fractional number, so the cases show that 380 is written without a
            // decimal point and 60.5 with one.
            label.addComponent<engine::RectTransform>().size = {380.0f, 60.5f};
        });
        world.load("Range");
    }
    // Runs before any member is destroyed, so the engine no longer offers audio and input as
    // services while the world is torn down.
    ~ScriptRunnerTest() override {
        world.engine.setService<engine::AudioSystem>(nullptr);
        world.engine.setService<engine::Input>(nullptr);
    }

    // Runs one line at time 0; the number of failed lines.
    int run(const std::string& line) {
        std::string error;
        auto script = app::parseScript("at 0 " + line + "\n", "check.script", error);
        EXPECT_TRUE(script) << error;
        // -1 equals neither count the tests expect, so a line that doesn't parse fails the
        // caller's check too.
        if (!script) return -1;
        app::ScriptRunner runner(std::move(*script), "check.script", {world.engine, registry, input, *temp.store, log});
        runner.runDue(0.0);
        return runner.failures();
    }

    engine::LogCapture log;
    engine::testing::TempStore temp;
    engine::io::TypeRegistry registry;
    engine::Input input;
    engine::AudioSystem audio;
    // Keep this below input and audio: members are destroyed from the last up, so the engine goes
    // before the modules it was given.
    engine::testing::TestWorld world;
    engine::Animator* animator = nullptr;
    engine::AudioSource* sound = nullptr;
};

TEST_F(ScriptRunnerTest, EachReadingVerbPassesOnWhatIsThereAndFailsOtherwiseSayingWhatItFound) {
    animator->setBool("Swim_", true);
    animator->setFloat("Speed", 2.5f);
    animator->setInteger("Weapon", 2);
    // Played twice so that "at least once", "exactly 2" and a wrong count of 1 give different
    // results.
    sound->play();
    sound->play();
    struct Case {
        const char* line;
        const char* found; // "" for a line that passes
    };
    // Text matches both bare and in quotes, as in the second case, whose word is "Go" with its
    // quotes. Crawl is not set above and still reads as false. A played name may also be a field:
    // AudioSource.clip holds Jump, so it counts 2.
    const Case cases[] = {
        {"expect field Canvas/Label Text.text Go", ""},
        {"expect field Canvas/Label Text.text \"\\\"Go\\\"\"", ""},
        {"expect field Canvas/Label Text.text Stop", "expected Text.text = \"Stop\", found \"Go\""},
        {"expect field Canvas/Label RectTransform.size [380,60.5]", ""},
        {"expect field Canvas/Label RectTransform.size [380,60]", "found [380,60.5]"},
        {"expect field Player AudioSource.clip Jump", ""},
        {"expect field Player AudioSource.loop false", ""},
        {"expect field Player AudioSource.volume 1", ""},
        {"expect field Player AudioSource.nothing 1", "AudioSource has no field \"nothing\""},
        {"expect field Player Text.text Go", "\"Player\" has no Text"},
        {"expect field Player NoSuchType.x 1", "no registered type \"NoSuchType\""},
        {"expect param Player Swim_ true", ""},
        {"expect param Player Swim_ false", "expected parameter Swim_ = false, found true"},
        {"expect param Player Crawl false", ""},
        {"expect param Player Speed 2.5", ""},
        {"expect param Player Weapon 2", ""},
        {"expect param Player Speed 3", "expected parameter Speed = 3, found 2.5"},
        {"expect param Canvas Speed 3", "no Animator on or below \"Canvas\""},
        {"expect played Jump", ""},
        {"expect played Jump 2", ""},
        {"expect played Jump 1", "expected \"Jump\" played 1 time(s), found 2 time(s)"},
        {"expect played Splash", "expected \"Splash\" played at least once, found 0 time(s)"},
        {"expect played Splash 0", ""},
        {"expect played AudioSource.clip 2", ""},
        {"expect played AudioSource.nothing", "AudioSource has no field \"nothing\""},
        {"expect distance Player Flag < 5.01", ""},
        {"expect distance Player Flag > 4.99", ""},
        {"expect distance Player Flag < 4.99", "expected \"Player\" and \"Flag\" less than 4.99 apart, found 5.000"},
        {"expect distance Player Nowhere < 1", "no object \"Nowhere\""},
        {"pointer move 10 10", "no pointer is held"},
        {"pointer up 10 10", "no pointer is held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Without this, contains() could match a message left by an earlier case.
        log.clear();
        const bool passes = *c.found == '\0';
        EXPECT_EQ(run(c.line), passes ? 0 : 1);
        if (!passes) {
            EXPECT_TRUE(log.contains(c.found)) << (log.lines().empty() ? "no line" : log.lines().back().text);
        }
    }
}

TEST_F(ScriptRunnerTest, PlayedNeedsTheHistoryKept) {
    audio.keepHistory(false);
    // Even a count of 0 fails: with no history, "not played" can't be told from "not recorded".
    EXPECT_EQ(run("expect played Jump 0"), 1);
    EXPECT_TRUE(log.contains("keeps no history of the sounds played"));
}

} // namespace
