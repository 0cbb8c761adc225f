// The pipe zones: "Push" holds the push request and shows the pipe while the soldier moves, "SideWays"
// holds the sideways request and keeps him on his line and heading, and the exit ends the shuffle once.
// A zone of any other name does nothing.
#include <gtest/gtest.h>

#include "game/course/pipe_anim.h"
#include "game/course/side_ways_exit.h"
#include "tests/game/course/course_fixture.h"

namespace game::testing {
namespace {

// Walks a soldier through pipeAnim volumes and a SideWaysExit and checks the request flags on his
// controller, the modes that follow them and which objects are shown. PipeZone builds a zone with
// its model, button and hurdle, and enter() brings him in from outside. The exit tests build their
// scene straight on CourseFixture and set the sideways request by hand, so they need no pipe zone.
// The player reference is wired after soldier() has run, and before the step in which he meets the
// zone.
constexpr glm::vec3 kOutside{0.0f, 0.0f, -8.0f};

struct PipeZone : CourseFixture {
    // The order of these members matters: pipe and pipeModel are built from zone, and members are
    // initialised in the order they are declared.
    engine::GameObject& zone;
    pipeAnim& pipe;
    engine::GameObject& pipeModel;
    engine::GameObject& button = thing("RollButton");
    engine::GameObject& hurdle = thing("Hurdle");

    // The name selects the zone's behaviour. The model is handed over only as the zone's child,
    // and it starts hidden so that a shown model is the zone's own doing.
    explicit PipeZone(const char* name, glm::vec3 at = {0.0f, 0.5f, 0.0f})
        : zone(volume(name, at, {6.0f, 1.0f, 6.0f})), pipe(zone.addComponent<pipeAnim>()), pipeModel(thing("Pipe", &zone)) {
        pipeModel.setActive(false);
        pipe.ExtraBtns = {&button};
        pipe.Hurdle_ = &hurdle;
    }
    // He first spends a step outside, so the move that follows is a real entry into the volume.
    void enter(glm::vec3 at) {
        auto& s = soldier(kOutside);
        pipe.player_ = player;
        step();
        place(s, at);
        step(2);
    }
};

TEST(PushPipe, StandingStillHidesThePipeMovingShowsItAndTheModeFollowsTheStick) {
    PipeZone c("Push");
    c.enter({0.0f, 0.0f, 0.0f});
    // The zone sets the request each step; standing still, the next input pass clears it again.
    EXPECT_FALSE(c.player->PipDownInput_bool);
    EXPECT_FALSE(c.player->pipDownMode());
    EXPECT_FALSE(c.shown(c.pipeModel));
    EXPECT_FALSE(c.shown(c.button));

    // Two steps, because the stick reaches the controller only after the first step's physics; the
    // zone sees him moving in the second.
    c.stick(0.0f, 0.2f);
    c.step(2);
    EXPECT_TRUE(c.player->PipDownInput_bool);
    EXPECT_TRUE(c.player->pipDownMode());
    EXPECT_TRUE(c.shown(c.pipeModel));

    c.stick(0.0f, 0.0f);
    c.step(2);
    EXPECT_FALSE(c.shown(c.pipeModel));
    EXPECT_FALSE(c.player->pipDownMode());
    EXPECT_TRUE(c.shown(c.hurdle)) << "the push pipe leaves the hurdle alone";

    // The stick stays pushed while he is moved out, so the cleared request comes from the leave
    // and not from the input pass of a soldier standing still.
    c.stick(0.0f, 0.2f);
    c.step();
    c.place(*c.soldierObject, kOutside);
    c.step();
    EXPECT_FALSE(c.player->PipDownInput_bool);
    EXPECT_FALSE(c.shown(c.pipeModel));
    EXPECT_TRUE(c.shown(c.button));
}

TEST(SideWaysPipe, HoldsHeadingAndLineEveryStepAndTheModeOutlivesTheZone) {
    // The volume is 6 deep around z = -90, so it spans -93 to -87: the entry at -91 and the later
    // push to -89 both lie inside it.
    PipeZone c("SideWays", {0.0f, 0.5f, -90.0f});
    c.enter({1.5f, 0.0f, -91.0f});
    auto& body = c.soldierObject->transform();
    EXPECT_FLOAT_EQ(body.position().z, pipeAnim::kSideWaysLineZ);
    // Only z is pulled to the line; x stays where he entered, so he can still shuffle along it.
    EXPECT_FLOAT_EQ(body.position().x, 1.5f);
    EXPECT_TRUE(c.player->PipHoriInput_bool);
    EXPECT_TRUE(c.player->pipHoriMode()) << "on while standing still";
    EXPECT_TRUE(c.shown(c.pipeModel));
    EXPECT_FALSE(c.shown(c.hurdle));
    EXPECT_FALSE(c.shown(c.button));

    // Turned away and pushed off the line by other code, he is put back on the next step.
    body.setRotation(engine::Transform::quatFromEuler({0.0f, 90.0f, 0.0f}));
    body.setPosition({1.5f, 0.0f, -89.0f});
    c.step();
    EXPECT_FLOAT_EQ(body.position().z, pipeAnim::kSideWaysLineZ);
    // The dot product with +z is the cosine of his turn: 0 after the 90 degree turn above, 1 once
    // the heading is restored.
    EXPECT_NEAR(glm::dot(body.forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);

    // Leaving undoes only part of the entry: the model hides and the button returns, but the
    // request, the mode and the hidden hurdle stay for the exit to settle.
    c.place(*c.soldierObject, kOutside);
    c.step(2);
    EXPECT_TRUE(c.player->PipHoriInput_bool);
    EXPECT_TRUE(c.player->pipHoriMode());
    EXPECT_FALSE(c.shown(c.pipeModel));
    EXPECT_TRUE(c.shown(c.button));
    EXPECT_FALSE(c.shown(c.hurdle)) << "the exit shows it again";
}

TEST(SideWaysPipe, TheExitEndsTheShuffleOnceAndOnlyUnderItsOwnName) {
    struct Case {
        const char* exitName;
        bool fires;
    };
    // The two names differ only in the case of one letter, so the match must be exact.
    for (const Case& k : {Case{"SideWaysExit", true}, Case{"SidewaysExit", false}}) {
        SCOPED_TRACE(k.exitName);
        CourseFixture c;
        auto& soldier = c.soldier(kOutside);
        auto& pipeObject = c.thing("SideWaysPipe");
        auto& hurdle = c.thing("Hurdle");
        // The hidden hurdle and the request set below reproduce the state in which a "SideWays"
        // zone leaves him.
        hurdle.setActive(false);
        auto& exitObject = c.volume(k.exitName, {0.0f, 0.5f, 0.0f}, {3.0f, 1.0f, 3.0f});
        auto& exit = exitObject.addComponent<SideWaysExit>();
        exit.SidewayObj = &pipeObject;
        exit.Hurdle_ = &hurdle;
        exit.player_ = c.player;
        c.player->PipHoriInput_bool = true;
        c.step();
        c.place(soldier, {0.0f, 0.0f, 0.0f});
        c.step(2);
        // Each check compares a change with k.fires, so the same lines prove that the right name
        // changes everything and the wrong one nothing.
        EXPECT_EQ(!c.player->PipHoriInput_bool, k.fires);
        EXPECT_EQ(!c.player->pipHoriMode(), k.fires);
        EXPECT_EQ(!c.shown(pipeObject), k.fires);
        EXPECT_EQ(c.shown(hurdle), k.fires);
        EXPECT_EQ(!c.shown(exitObject), k.fires);

        // A second crossing: a fired exit is hidden and hears nothing.
        c.player->PipHoriInput_bool = true;
        pipeObject.setActive(true);
        c.place(soldier, kOutside);
        c.step();
        c.place(soldier, {0.0f, 0.0f, 0.0f});
        c.step();
        EXPECT_TRUE(c.player->PipHoriInput_bool);
        EXPECT_TRUE(c.shown(pipeObject));
    }
}

TEST(SideWaysPipe, AnExitWithoutItsReferencesReportsEachAndStillSwitchesItselfOff) {
    CourseFixture c;
    auto& soldier = c.soldier(kOutside);
    auto& exitObject = c.volume("SideWaysExit", {0.0f, 0.5f, 0.0f}, {3.0f, 1.0f, 3.0f});
    exitObject.addComponent<SideWaysExit>();
    c.player->PipHoriInput_bool = true;
    c.step();
    c.place(soldier, {0.0f, 0.0f, 0.0f});
    c.step();
    // Each missing reference gets its own report, so one does not hide the next. Without player_
    // the request cannot be cleared, yet the exit still hides itself.
    for (const char* field : {"player_", "SidewayObj", "Hurdle_"}) EXPECT_EQ(c.log.count(std::string("field ") + field + " refers"), 1) << field;
    EXPECT_TRUE(c.player->PipHoriInput_bool);
    EXPECT_FALSE(c.shown(exitObject));
}

TEST(PipeZones, AZoneOfAnotherNameOrABodyWithoutTheTagDoesNothing) {
    {
        PipeZone c("Pipe");
        // With the stick pushed and player_ wired, a "Push" zone would show its pipe here, so only
        // the name explains the silence.
        c.stick(0.0f, 0.2f);
        c.enter({1.0f, 0.0f, 1.0f});
        EXPECT_FALSE(c.player->PipDownInput_bool);
        EXPECT_FALSE(c.player->PipHoriInput_bool);
        EXPECT_FALSE(c.shown(c.pipeModel));
        EXPECT_TRUE(c.shown(c.button));
        EXPECT_TRUE(c.shown(c.hurdle));
        EXPECT_TRUE(c.log.lines().empty());
    }
    for (const char* name : {"Push", "SideWays"}) {
        SCOPED_TRACE(name);
        PipeZone c(name);
        c.soldier(kOutside);
        c.pipe.player_ = c.player;
        // The crate starts inside the volume while the soldier stays outside, so the untagged body
        // is the only one that could trigger the zone.
        c.body("Crate", "Untagged", {1.0f, 0.0f, 1.0f});
        c.step(3);
        EXPECT_FALSE(c.player->PipDownInput_bool);
        EXPECT_FALSE(c.player->PipHoriInput_bool);
        EXPECT_TRUE(c.shown(c.hurdle));
    }
}

TEST(PipeZones, AZoneWithoutAChildIsReportedOnceAndStillWritesTheRequest) {
    CourseFixture c;
    auto& zone = c.volume("SideWays", {0.0f, 0.5f, 0.0f}, {6.0f, 1.0f, 6.0f});
    auto& pipe = zone.addComponent<pipeAnim>();
    auto& soldier = c.soldier({0.0f, 0.0f, 0.0f});
    pipe.player_ = c.player;
    // Five steps inside and then the leave all run before the count, so a report repeated per step
    // or on leaving would fail it.
    c.step(5);
    c.place(soldier, kOutside);
    c.step();
    EXPECT_EQ(c.log.count("has no child"), 1);
    EXPECT_TRUE(c.player->PipHoriInput_bool);
}

} // namespace
} // namespace game::testing
