// Transform clips: sampling between keys and the events a step passes, once per pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/transform_clip.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Checks clips as plain data, without a world or an animator. One half samples key lists at chosen
// times in the different interpolation modes. The other asks eventsPassed which events lie between
// two clip times and compares their handler names in order. The times are those of the clip's
// timeline, and for a looping clip they run on past its length instead of wrapping.
std::vector<std::string> names(const std::vector<const AnimationEvent*>& events) {
    std::vector<std::string> out;
    for (const auto* e : events) out.push_back(e->handler);
    return out;
}

// The events sit at the start, the middle and the very end. In a loop the end of one pass and the
// start of the next are the same moment, and End is then expected before Start.
TransformClip clipWithEvents(bool loop) {
    TransformClip clip;
    clip.length = 1.0;
    clip.loop = loop;
    clip.events = {{0.0, "Start", std::nullopt}, {0.5, "Half", std::string("arg")}, {1.0, "End", std::nullopt}};
    return clip;
}

TEST(TransformClip, KeysBlendLinearlyOrSmoothlyAndClampOutsideTheKeys) {
    const std::vector<Vec3Key> keys{{0.0, glm::vec3(0.0f)}, {1.0, glm::vec3(2.0f, 0.0f, 0.0f)}};
    // Smooth follows 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, times the 2
    // between the keys. Times before the first key or after the last take that key's value.
    struct Case {
        double time;
        Interpolation mode;
        float x;
    } cases[] = {
        {-1.0, Interpolation::Linear, 0.0f}, {0.25, Interpolation::Linear, 0.5f}, {0.5, Interpolation::Linear, 1.0f},
        {0.25, Interpolation::Smooth, 2.0f * 0.15625f}, {0.5, Interpolation::Smooth, 1.0f}, {3.0, Interpolation::Smooth, 2.0f},
    };
    // The fallback of 9 lies outside the keys' values, so a sample that wrongly used it would
    // stand out.
    for (const auto& c : cases)
        EXPECT_NEAR(sampleKeys(keys, c.time, c.mode, glm::vec3(9.0f)).x, c.x, 1e-5f) << c.time;
    EXPECT_EQ(sampleKeys(std::vector<Vec3Key>{}, 0.3, Interpolation::Linear, glm::vec3(9.0f)), glm::vec3(9.0f))
        << "no keys keep what the object has";
}

TEST(TransformClip, StepsHoldEachKeyAndSplinesFollowTheirTangents) {
    // A spline from 0 to 1 over two seconds, leaving with a slope of 1 per second and arriving flat.
    std::vector<Vec3Key> keys(2);
    // The keys start at 1 and lie two seconds apart, so the sampling has to measure from the first
    // key and scale the tangent by the span. What is not set here stays at its default, which the
    // table expects to be a value of 0 and a flat arrival.
    keys[0].time = 1.0;
    keys[0].outTangent = glm::vec3(1.0f);
    keys[1].time = 3.0;
    keys[1].value = glm::vec3(1.0f);
    struct Case {
        double time;
        Interpolation mode;
        float x;
    } cases[] = {
        {1.0, Interpolation::Step, 0.0f}, {2.9, Interpolation::Step, 0.0f}, {3.0, Interpolation::Step, 1.0f},
        {1.0, Interpolation::CubicSpline, 0.0f}, {3.0, Interpolation::CubicSpline, 1.0f},
        // Half way: 0.5 of the values' blend plus the out tangent's term, span 2 * (1/8 - 2/4 + 1/2) = 0.25.
        {2.0, Interpolation::CubicSpline, 0.75f},
    };
    for (const auto& c : cases) EXPECT_NEAR(sampleKeys(keys, c.time, c.mode, glm::vec3(9.0f)).x, c.x, 1e-5f) << c.time;

    std::vector<QuatKey> turns(2);
    turns[1].time = 1.0;
    turns[1].value = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Blending the parts of two unit quaternions 90 degrees apart gives a length of only about
    // 0.92 at the middle, so the result has to be normalised.
    const glm::quat half = sampleKeys(turns, 0.5, Interpolation::CubicSpline, glm::quat(1, 0, 0, 0));
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-5f) << "a spline's rotation comes out a unit quaternion";
    // Just before the second key a step still gives the first key's value exactly, with nothing
    // blended in.
    EXPECT_EQ(sampleKeys(turns, 0.99, Interpolation::Step, glm::quat(1, 0, 0, 0)), turns[0].value);
}

TEST(TransformClip, RotationsTurnTheShortWayBetweenKeys) {
    const std::vector<QuatKey> keys{{0.0, glm::angleAxis(0.0f, glm::vec3(0, 1, 0))},
                                    {1.0, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))}};
    const glm::quat half = sampleKeys(keys, 0.5, Interpolation::Linear, glm::quat());
    EXPECT_NEAR(glm::degrees(glm::angle(half)), 45.0f, 1e-3f);
}

TEST(TransformClip, EventsFireOncePerPassEvenWhenAStepJumpsPastThem) {
    // The span leaves out its start and takes in its end, so steps that follow one another neither
    // repeat nor lose an event. That is why the event at 0 needs a step from below 0. Looping from
    // 0.4 to 1.6 passes 0.5, then End and Start together at 1.0, then Half again at 1.5.
    struct Case {
        bool loop;
        double from, to;
        std::vector<std::string> events;
    } cases[] = {
        {false, -1.0, 0.0, {"Start"}},
        {false, 0.0, 0.4, {}},
        {false, 0.4, 0.6, {"Half"}},
        {false, 0.0, 5.0, {"Half", "End"}},          // one long step passes both, once
        {false, 1.0, 2.0, {}},                       // a clip that ended fires nothing more
        {true, 0.4, 1.6, {"Half", "End", "Start", "Half"}},
        {true, 0.6, 3.1, {"End", "Start", "Half", "End", "Start", "Half", "End", "Start"}},
        {true, 0.5, 0.5, {}},
    };
    for (const auto& c : cases) {
        // eventsPassed returns pointers to events, so the clip is kept in a variable that outlives
        // their use.
        const TransformClip clip = clipWithEvents(c.loop);
        EXPECT_EQ(names(eventsPassed(clip, c.from, c.to)), c.events) << c.loop << " " << c.from << ".." << c.to;
    }
}

TEST(TransformClip, AnEventKeepsItsArgument) {
    const TransformClip clip = clipWithEvents(false);
    const auto passed = eventsPassed(clip, 0.4, 0.6);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0]->argument, "arg");
}

} // namespace
