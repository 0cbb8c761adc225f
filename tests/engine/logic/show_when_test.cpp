// The scene-logic components: a range shown only for its mode and mission, the way opened once every
// target of it is down, and labels worded for the run.
#include <gtest/gtest.h>

#include "engine/logic/saved_value_text.h"
#include "engine/logic/show_when_all_down.h"
#include "engine/logic/show_when_saved.h"
#include "engine/logic/text_when_shown.h"
#include "engine/ui/text.h"
#include "tests/support/quiet_log.h"
#include "tests/support/temp_store.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::TempStore;
using testing::TestWorld;

// One row of the table below. Keys and values are two separate lists, paired by position, so a row
// can also give lists of unequal length. The name becomes part of the test's name, so it has to be
// unique and made of letters and digits.
struct ShowWhenSavedCase {
    const char* name;
    std::vector<std::string> keys, values;
    bool shown;
};

class ShowWhenSavedTest : public ::testing::TestWithParam<ShowWhenSavedCase> {};

TEST_P(ShowWhenSavedTest, ShowsChildrenOnlyWhenEveryKeyHoldsItsValue) {
    const auto& c = GetParam();
    TempStore temp;
    // One value of each stored kind: a string, an int and a float. The rows compare all three as
    // text, so the int 2 has to match "2" and the float 0.5 has to match "0.5".
    temp.store->setString("ModeValue", "ShootingMode");
    temp.store->setInt("Level_shooting", 2);
    temp.store->setFloat("Volume", 0.5f);
    TestWorld world;
    world.engine.setService<SavedState>(temp.store.get());
    testing::QuietLog quiet;

    GameObject& range = world.object("Range");
    // The range is inactive while the component is added and its lists are filled, so the keys and
    // values are complete before setActive(true) shows it. Filled after that, they would come too
    // late for the check below, which runs no frame.
    range.setActive(false);
    GameObject& child = world.object("Child", &range);
    auto& when = range.addComponent<ShowWhenSaved>();
    when.keys = c.keys;
    when.values = c.values;
    range.setActive(true);
    // This reads the child's own flag, not the range's. The range is active in every row, so a
    // false here means the component switched the child itself.
    EXPECT_EQ(child.activeSelf(), c.shown);
}

// One mismatch is enough to hide: in OtherMission the mode matches, but the stored 2 is not "3".
// With no keys there is nothing to fail, so the children show. In ListsOfDifferentLengths the one
// complete pair matches, yet the second key has no value to compare with, and the children stay
// hidden.
INSTANTIATE_TEST_SUITE_P(Keys, ShowWhenSavedTest, ::testing::Values(
    ShowWhenSavedCase{"ModeAndMissionMatch", {"ModeValue", "Level_shooting"}, {"ShootingMode", "2"}, true},
    ShowWhenSavedCase{"OtherMission", {"ModeValue", "Level_shooting"}, {"ShootingMode", "3"}, false},
    ShowWhenSavedCase{"OtherMode", {"ModeValue"}, {"TrainingMode"}, false},
    ShowWhenSavedCase{"FloatKey", {"Volume"}, {"0.5"}, true},
    ShowWhenSavedCase{"KeyNeverWritten", {"Level_driving"}, {"1"}, false},
    ShowWhenSavedCase{"NeverWrittenReadsEmpty", {"Level_driving"}, {""}, true},
    ShowWhenSavedCase{"NoKeysAlwaysShows", {}, {}, true},
    ShowWhenSavedCase{"ListsOfDifferentLengths", {"ModeValue", "Level_shooting"}, {"ShootingMode"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShowWhenSaved, HidesChildrenThatStartShownWhenTheKeysDiffer) {
    TempStore temp;
    temp.store->setString("ModeValue", "TrainingMode");
    TestWorld world;
    world.engine.setService<SavedState>(temp.store.get());
    GameObject& range = world.object("Range");
    range.setActive(false);
    // The test never deactivates the target itself, so the component has to hide it actively;
    // merely not showing it would fail here.
    GameObject& target = world.object("Target", &range);
    auto& when = range.addComponent<ShowWhenSaved>();
    when.keys = {"ModeValue"};
    when.values = {"ShootingMode"};
    range.setActive(true);
    EXPECT_FALSE(target.activeSelf());
}

// No SavedState service is set. The key list stays empty, which with a store would show the
// children (see NoKeysAlwaysShows), so it is the absent store alone that keeps them hidden.
TEST(ShowWhenSaved, WithoutAStoreKeepsChildrenHidden) {
    testing::QuietLog quiet;
    TestWorld world;
    GameObject& range = world.object("Range");
    range.setActive(false);
    GameObject& target = world.object("Target", &range);
    range.addComponent<ShowWhenSaved>();
    range.setActive(true);
    EXPECT_FALSE(target.activeSelf());
}

class ShowWhenAllDownTest : public ::testing::Test {
protected:
    // Starts from a closed way: three targets up, the point hidden, the gate left as it was made.
    // One frame runs before each test body, so the component has already seen all its targets
    // standing.
    ShowWhenAllDownTest() {
        for (const char* name : {"T1", "T2", "T3"}) targets.push_back(&world.object(name));
        point.setActive(false);
        auto& w = world.object("Range").addComponent<ShowWhenAllDown>();
        for (GameObject* t : targets) w.watched.emplace_back(t);
        w.show = {Ref<GameObject>(&point)};
        w.hide = {Ref<GameObject>(&gate)};
        when = &w;
        world.frame();
    }
    // The world is declared first because point and gate are created from it by their
    // initialisers, which run before the constructor's body. Moving it below them would use it
    // before it exists.
    TestWorld world;
    std::vector<GameObject*> targets;
    GameObject& point = world.object("Point");
    GameObject& gate = world.object("Gate");
    ShowWhenAllDown* when = nullptr;
};

TEST_F(ShowWhenAllDownTest, OpensTheWayOnlyWhenTheLastTargetFalls) {
    targets[0]->setActive(false);
    // Destroyed and deactivated targets both count as down. The pointer in targets[1] is not used
    // again after this.
    targets[1]->destroy();
    // Two of three are down here, and extra frames must not open the way; the third falls only
    // afterwards.
    world.frames(2);
    EXPECT_FALSE(point.activeSelf());
    EXPECT_TRUE(gate.activeSelf());
    targets[2]->setActive(false);
    world.frame();
    EXPECT_TRUE(point.activeSelf());
    EXPECT_FALSE(gate.activeSelf());
}

TEST_F(ShowWhenAllDownTest, OpensOnceEvenIfATargetComesBack) {
    for (GameObject* t : targets) t->setActive(false);
    world.frame();
    ASSERT_TRUE(when->done());
    // The point is hidden by hand so that a second opening would be visible. T1 then comes back
    // and falls again, so at the next frame all three are down once more, and only the component's
    // memory of being done keeps the point hidden.
    point.setActive(false);
    targets[0]->setActive(true);
    targets[0]->setActive(false);
    world.frame();
    EXPECT_FALSE(point.activeSelf());
}

// "All targets are down" is trivially true of an empty list, so the component needs a rule of its
// own for it: with nothing watched, the point stays hidden.
TEST(ShowWhenAllDown, AnEmptyListNeverOpens) {
    TestWorld world;
    GameObject& point = world.object("Point");
    point.setActive(false);
    auto& w = world.object("Range").addComponent<ShowWhenAllDown>();
    w.show = {Ref<GameObject>(&point)};
    world.frames(2);
    EXPECT_FALSE(point.activeSelf());
}

TEST(SavedValueText, WritesTheKeysValueOnlyWhereItsShowWhenSavedMatches) {
    TempStore temp;
    temp.store->setString("ModeValue", "ShootingMode");
    temp.store->setInt("Level_shooting", 7);
    TestWorld world;
    world.engine.setService<SavedState>(temp.store.get());

    GameObject& label = world.object("Label");
    auto& text = label.addComponent<Text>();
    text.text = "3";
    // The order matters: the mode that does not match comes first, while the label still reads
    // "3". The other way round, the label would already hold "7" and the first expectation could
    // not tell who wrote it.
    for (const char* mode : {"TrainingMode", "ShootingMode"}) {
        SCOPED_TRACE(mode);
        GameObject& when = world.object(std::string("When") + mode);
        when.setActive(false);
        // The writer sits under the object that carries ShowWhenSaved, so it is reached only if
        // that component shows its children. The label itself is outside and stays active
        // throughout.
        GameObject& writer = world.object("Writer", &when);
        auto& saved = writer.addComponent<SavedValueText>();
        saved.key = "Level_shooting";
        saved.text = Ref<Text>(&text);
        auto& show = when.addComponent<ShowWhenSaved>();
        show.keys = {"ModeValue"};
        show.values = {mode};
        when.setActive(true);
        EXPECT_EQ(text.text, std::string(mode) == "ShootingMode" ? "7" : "3");
    }
}

TEST(LabelWriters, WithoutTheirTextTheyWriteNothingAndSaySo) {
    TempStore temp;
    TestWorld world;
    world.engine.setService<SavedState>(temp.store.get());
    testing::QuietLog quiet;
    LogCapture log;
    GameObject& writers = world.object("Writers");
    writers.setActive(false);
    // Each writer gets its key or value but no text reference, so that reference is the one thing
    // absent. The messages are expected to carry the path from the root, such as Writers/Saved,
    // which tells apart writers on different objects.
    world.object("Saved", &writers).addComponent<SavedValueText>().key = "Level_shooting";
    world.object("Fixed", &writers).addComponent<TextWhenShown>().value = "Shoot every target";
    writers.setActive(true);
    EXPECT_TRUE(log.contains("Writers/Saved: SavedValueText needs its text"));
    EXPECT_TRUE(log.contains("Writers/Fixed: TextWhenShown needs its text"));
}

TEST(TextWhenShown, WordsASharedLabelOnlyWhereItsShowWhenSavedMatches) {
    TempStore temp;
    temp.store->setString("ModeValue", "ShootingMode");
    TestWorld world;
    world.engine.setService<SavedState>(temp.store.get());

    auto& objective = world.object("Objective").addComponent<Text>();
    objective.text = "Cross the course";
    // Both passes share one label, and the mode that does not match goes first, so "Cross the
    // course" has to survive a whole activation before the second pass replaces it.
    for (const char* mode : {"TrainingMode", "ShootingMode"}) {
        SCOPED_TRACE(mode);
        GameObject& when = world.object(std::string("When") + mode);
        when.setActive(false);
        auto& writer = world.object("Writer", &when).addComponent<TextWhenShown>();
        writer.text = Ref<Text>(&objective);
        writer.value = "Shoot every target";
        auto& show = when.addComponent<ShowWhenSaved>();
        show.keys = {"ModeValue"};
        show.values = {mode};
        when.setActive(true);
        EXPECT_EQ(objective.text, std::string(mode) == "ShootingMode" ? "Shoot every target" : "Cross the course");
    }
}

} // namespace
} // namespace engine
