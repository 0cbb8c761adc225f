// The vehicle's sound: the engine clip climbs through its bands with the revs, and the tyres screech
// only while the vehicle slides.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "packages/vehicle/vehicle_sound.h"
#include "tests/packages/vehicle/support/vehicle_rig.h"

using namespace engine;
using engine::testing::VehicleRig;

namespace {

// Only the name and length are set here; the name is what the tests compare to tell which clip is
// playing.
Asset<AudioClip> clip(const char* name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = 1.0;
    return c;
}

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        rig.scene.world.engine.addModule(audio);
        rig.scene.world.engine.setService<AudioSystem>(&audio);
        rig.floor();
        car = rig.vehicle("Car", {0, 1.0f, 0});
        GameObject& tyres = rig.scene.world.object("Tyres", car.car.root);
        engineSource = &car.car.root->addComponent<AudioSource>();
        tyreSource = &tyres.addComponent<AudioSource>();
        sound = &car.car.root->addComponent<packages::VehicleSound>();
        sound->vehicle = Ref<packages::VehicleController>(car.controller);
        sound->engineSource = Ref<AudioSource>(engineSource);
        sound->engineClips = {clip("Low"), clip("Mid"), clip("High")};
        sound->tyreSource = Ref<AudioSource>(tyreSource);
        sound->screechClip = clip("Screech");
        // The car is placed above the floor, so this second lets it drop and settle, and gives the
        // sound time to start, before a test reads its first values.
        rig.seconds(1.0f);
    }
    void TearDown() override {
        rig.scene.world.engine.setService<AudioSystem>(nullptr);
        rig.scene.world.engine.removeModule(audio);
    }
    // A name comes back only while the source is playing, so a stopped source that still holds its
    // last clip does not count as heard.
    std::string engineClip() const { return engineSource->isPlaying() && engineSource->clip ? engineSource->clip->name : ""; }

    // Declared before the rig, so it is destroyed after it: the audio system outlives the world
    // whose sources use it.
    AudioSystem audio;
    VehicleRig rig;
    VehicleRig::Vehicle car;
    AudioSource* engineSource;
    AudioSource* tyreSource;
    packages::VehicleSound* sound;
};

TEST_F(Sound, TheEngineIdlesOnTheLowestClipAndClimbsWithTheRevs) {
    EXPECT_EQ(engineClip(), "Low");
    EXPECT_FALSE(tyreSource->isPlaying());
    car.controller->inputs().yAxis = 1.0f;
    int highest = 0;
    for (int i = 0; i < 400; ++i) {
        rig.step();
        highest = std::max(highest, sound->band());
        ASSERT_FALSE(engineClip().empty()) << "the engine never falls silent";
    }
    // Bands count from 0, so 2 is the third clip, High. The peak is kept over the whole run, while
    // the next check reads the clip at its end.
    EXPECT_EQ(highest, 2);
    EXPECT_EQ(engineClip(), "High") << "at top speed the revs sit at the top";
}

// Inside a band the loop's pitch follows the revs up and down; a change up to the next band starts
// its clip lower than the last one ended.
TEST_F(Sound, TheHumFollowsTheRevsInsideEachBandAndDropsAtTheChange) {
    car.controller->inputs().yAxis = 1.0f;
    float lastPitch = engineSource->pitch, lastRevs = car.controller->revs();
    int lastBand = sound->band(), dropsAtAChangeUp = 0, rises = 0;
    for (int i = 0; i < 400; ++i) {
        rig.step();
        const float pitch = engineSource->pitch, revs = car.controller->revs();
        EXPECT_GE(pitch, 0.85f);
        EXPECT_LE(pitch, 1.25f);
        if (sound->band() == lastBand) {
            // The product is negative only when revs and pitch move opposite ways: +0.01 and
            // +0.004 give 0.00004 and pass, +0.01 and -0.004 give -0.00004 and fail. The small
            // tolerance absorbs rounding.
            EXPECT_GE((revs - lastRevs) * (pitch - lastPitch), -1e-6f) << "step " << i << ": the hum moves the way the revs do";
            // A pitch that never moved would pass the product check with 0, so rises are counted
            // to prove that it does move.
            rises += pitch > lastPitch;
        } else {
            dropsAtAChangeUp += sound->band() > lastBand && pitch < lastPitch;
        }
        // Updated after a band change too, so the next step is compared with values from the new
        // band.
        lastPitch = pitch;
        lastRevs = revs;
        lastBand = sound->band();
    }
    EXPECT_GT(rises, 0);
    EXPECT_GT(dropsAtAChangeUp, 0) << "the next band's clip starts lower";
}

TEST_F(Sound, TheTyresScreechWhileTheCarSlidesAndFallQuietWhenItGrips) {
    car.controller->inputs().yAxis = 1.0f;
    rig.seconds(8.0f);
    EXPECT_FALSE(tyreSource->isPlaying()) << "straight ahead the tyres grip";
    car.controller->inputs().xAxis = 1.0f;
    bool screeched = false;
    // Ends at the first screech, so sliding is checked in the very step the tyre source is first
    // seen playing.
    for (int i = 0; i < 100 && !screeched; ++i) {
        rig.step();
        screeched = tyreSource->isPlaying();
        if (screeched) {
            EXPECT_TRUE(car.controller->sliding());
        }
    }
    EXPECT_TRUE(screeched) << "full lock at speed slides";
    car.controller->inputs().xAxis = 0.0f;
    car.controller->inputs().yAxis = 0.0f;
    // Only the state after these ten seconds is checked; the tyres may still screech while the car
    // slows.
    rig.seconds(10.0f);
    EXPECT_FALSE(tyreSource->isPlaying());
}

} // namespace
