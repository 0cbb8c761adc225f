// The six analytics events: their names, parameters in order, value types and the saved values read.
#include <gtest/gtest.h>

#include "engine/platform/analytics.h"
#include "game/host/game_custome_events.h"
#include "tests/support/quiet_log.h"
#include "tests/support/temp_store.h"
#include "tests/support/test_world.h"

using namespace game;
using engine::AnalyticsParameters;
using engine::AnalyticsValue;

namespace {

// Members are destroyed in reverse order, so the world goes down first, while the store, the
// recorder and the application whose addresses its engine holds still exist. Keep world the last
// member.
struct AnalyticsEventsTest : ::testing::Test {
    engine::testing::TempStore temp;
    engine::RecordingAnalytics analytics;
    engine::Application application{engine::Platform::Android};
    engine::testing::TestWorld world;

    // Runs before each test body, so the three services are registered before a component can look
    // for them.
    AnalyticsEventsTest() {
        world.engine.setService<engine::SavedState>(temp.store.get());
        world.engine.setService<engine::Analytics>(&analytics);
        world.engine.setService<engine::Application>(&application);
    }

    // The component as a scene sets it up, with six different keys.
    Game_Custome_Events& addEvents(engine::GameObject& object) {
        // Different keys make a mix-up visible: if the score were read under "cash", the fourth
        // event would carry the wrong number.
        auto& events = object.addComponent<Game_Custome_Events>();
        events.Pref_Name_Level_Number_ = "level";
        events.Pref_Name_Total_Currency_ = "cash";
        events.Pref_Name_Currency_Gain_By_Play_ = "gained";
        events.Pref_Name_Score_Point_ = "score";
        events.Pref_Character_Name_ = "hero";
        events.Pref_Weapon_Name_ = "weapon";
        return events;
    }

    // Takes the six second-parameter values in sending order. The list must hold six entries,
    // because values[i] is read without a check.
    void expectEvents(const std::vector<AnalyticsValue>& values) {
        // The first column is the event's name, the second the name of its second parameter; the
        // two often differ.
        const char* names[][2] = {
            {"Level Number Of Gameplay", "Level Number"},
            {"Total Currency In Hand", "Total Currency"},
            {"Currency Gained By Playing Game", "Total Currency"},
            {"Score-Points In Game", "Score-Points"},
            {"Character/Car Name", "Character-Car Name"},
            {"Weapon Name/ID In Game", "Weapon Name-ID"},
        };
        // Guards the indexing below. A failed ASSERT leaves only this helper, so the calling test
        // goes on after it.
        ASSERT_EQ(analytics.events().size(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(names[i][0]);
            const auto& e = analytics.events()[i];
            EXPECT_EQ(e.name, names[i][0]);
            // The platform comes first and the value second; the comparison covers names, order
            // and values together.
            const AnalyticsParameters expected{{"App PlatForm", std::string("Android")}, {names[i][1], values[i]}};
            EXPECT_EQ(e.parameters, expected);
        }
    }
};

TEST_F(AnalyticsEventsTest, AnEmptyStoreSendsZerosAndEmptyTexts) {
    addEvents(world.object("Analytics"));
    world.frame();
    // Nothing was saved, so the level falls back to a whole 0, the three amounts to 0.0f and the
    // two names to empty texts.
    expectEvents({0, 0.0f, 0.0f, 0.0f, std::string(), std::string()});
}

TEST_F(AnalyticsEventsTest, SavedValuesGoOutWithTheTypeOfTheirReader) {
    auto& store = *temp.store;
    store.setInt("level", 7);
    store.setFloat("cash", 1500.0f);
    store.setFloat("gained", 100.0f);
    store.setFloat("score", 12.5f);
    store.setString("hero", "army2");
    // A non-ASCII name checks that the text passes through the store and the event unchanged.
    store.setString("weapon", "步枪");
    addEvents(world.object("Analytics"));
    world.frame();
    // 7 a whole number; 1500 a real number; the gained amount under "Total Currency", like event 2.
    expectEvents({7, 1500.0f, 100.0f, 12.5f, std::string("army2"), std::string("步枪")});
}

// With all six switches off the count is still 6, so the switches have no effect on sending.
TEST_F(AnalyticsEventsTest, TheSwitchesAreNotConsulted) {
    auto& events = addEvents(world.object("Analytics"));
    events.is_Level_Number = events.is_Total_Currency = events.is_Currency_Gain_By_Play = false;
    events.is_Score_Point = events.is_Selected_Character_Name = events.is_Selected_Weapon_Name = false;
    world.frame();
    EXPECT_EQ(analytics.events().size(), 6u);
}

// Switching the object off and on again must not repeat the sending: the total stays 6 instead of
// reaching 12.
TEST_F(AnalyticsEventsTest, TheEventsGoOutOncePerObjectLife) {
    auto& object = world.object("Analytics");
    addEvents(object);
    world.frame();
    object.setActive(false);
    world.frame();
    object.setActive(true);
    world.frames(3);
    EXPECT_EQ(analytics.events().size(), 6u);
}

TEST_F(AnalyticsEventsTest, EveryEventReadsThePlatformAsItIsThen) {
    engine::Application desktop;
    // Replaces the fixture's Android application before the component's first frame. A
    // default-constructed one gives "LinuxPlayer" here.
    world.engine.setService<engine::Application>(&desktop);
    addEvents(world.object("Analytics"));
    world.frame();
    ASSERT_EQ(analytics.events().size(), 6u);
    for (const auto& e : analytics.events()) EXPECT_EQ(e.parameters.front().second, AnalyticsValue(std::string("LinuxPlayer")));
}

// Does not use the fixture, which would register an analytics service. The count of 1 shows that
// the error comes once for the component, not once for each of the six events.
TEST(AnalyticsEvents, WithoutAnAnalyticsServiceOneErrorLineAndNothingElse) {
    engine::testing::QuietLog quiet;
    engine::LogCapture log;
    engine::testing::TempStore temp;
    engine::testing::TestWorld world;
    world.engine.setService<engine::SavedState>(temp.store.get());
    world.object("Analytics").addComponent<Game_Custome_Events>();
    world.frame();
    EXPECT_EQ(log.count("the analytics events are not sent"), 1);
}

} // namespace
