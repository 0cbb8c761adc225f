// The window build's sound: clips synthesised from their recipe, and the SDL2_mixer backend on SDL's
// dummy audio driver (which plays into nothing, so it runs on machines without sound).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/log.h"
#include "tests/support/quiet_log.h"

using namespace engine;

namespace {

// Builds clips from short recipes, turns them into 16-bit samples and measures those, then plays
// clips through the mixer backend on SDL's dummy driver. Synthesis tests need no device: recipe()
// feeds synthesiseClip(), and signChanges() and rms() reduce the interleaved result to a pitch and
// a loudness. Device tests judge the backend from outside, by the number of playing mixer channels
// and by captured log lines. The driver is chosen through the process-wide SDL_AUDIODRIVER
// variable, so it has to be set before a backend is constructed.
AudioClip recipe(std::string wave, float frequency, double length, float volume) {
    AudioClip clip;
    clip.name = "Test";
    clip.wave = std::move(wave);
    clip.frequency = frequency;
    clip.length = length;
    clip.volume = volume;
    return clip;
}

// Sign changes of the first channel, over the middle of the clip away from the fades.
int signChanges(const std::vector<std::int16_t>& samples, int channels) {
    // Zero counts as not negative, so a wave that touches zero from above and rises again adds no
    // change.
    int changes = 0;
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    // Starting one past the tenth keeps the previous frame inside the window too. For 22050 frames
    // the loop runs from 2206 to 19844.
    for (size_t i = frames / 10 + 1; i < frames * 9 / 10; ++i)
        if ((samples[(i - 1) * static_cast<size_t>(channels)] < 0) != (samples[i * static_cast<size_t>(channels)] < 0)) ++changes;
    return changes;
}

struct WaveCase {
    const char* wave;
    float frequency;
};

// Pitch is checked by count: 440 Hz over the middle 0.4 s gives 2 * 440 * 0.4 = 352 sign changes,
// with 3 allowed for where the window cuts the wave.
TEST(SynthesiseClip, EachWaveHasItsLengthPitchAndPeak) {
    const WaveCase cases[] = {{"sine", 440.0f}, {"square", 880.0f}, {"sine", 1760.0f}};
    for (const WaveCase& c : cases) {
        const auto samples = synthesiseClip(recipe(c.wave, c.frequency, 0.5, 0.4f), 44100, 2);
        // Half a second at 44100 is 22050 frames of two samples each. This has to stop the test on
        // failure, since the pair loop and front() below rely on the size.
        ASSERT_EQ(samples.size(), 22050u * 2) << c.wave;
        for (size_t i = 0; i < samples.size(); i += 2) ASSERT_EQ(samples[i], samples[i + 1]) << c.wave << ": both channels alike";
        // Two sign changes a cycle, over 80% of half a second.
        EXPECT_NEAR(signChanges(samples, 2), 2.0 * c.frequency * 0.4, 3.0) << c.wave << " at " << c.frequency;
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        EXPECT_NEAR(*high, 0.4 * 32767, 0.01 * 32767) << c.wave;
        EXPECT_NEAR(*low, -0.4 * 32767, 0.01 * 32767) << c.wave;
        EXPECT_EQ(samples.front(), 0) << c.wave << ": fades in from silence";
        EXPECT_EQ(samples.back(), 0) << c.wave << ": fades out to silence";
    }
}

TEST(SynthesiseClip, NoiseIsLoudEnoughAndTheSameEachTime) {
    const AudioClip thud = recipe("noise", 120.0f, 0.15, 0.6f);
    const auto samples = synthesiseClip(thud, 48000, 1);
    ASSERT_EQ(samples.size(), 7200u);
    // Noise has to come out sample for sample the same on a second call, so synthesis may not
    // depend on state left by the first.
    EXPECT_EQ(samples, synthesiseClip(thud, 48000, 1));
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_LE(*high, 0.6 * 32767 + 1);
    EXPECT_GE(*low, -0.6 * 32767 - 1);
    // The full swing at volume 0.6 would be about 39320, and the test asks for at least about 9830
    // of it.
    EXPECT_GT(*high - *low, 0.3 * 32767) << "not near silence";
}

// Loudness of the first channel over [from, to) of the clip, as fractions of its length.
double rms(const std::vector<std::int16_t>& samples, int channels, double from, double to) {
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    // Both ends are cut down to whole frames and the last is excluded, so windows that share a
    // boundary never count a frame twice.
    const auto first = static_cast<size_t>(from * static_cast<double>(frames)), last = static_cast<size_t>(to * static_cast<double>(frames));
    double sum = 0.0;
    for (size_t i = first; i < last; ++i) sum += std::pow(samples[i * static_cast<size_t>(channels)], 2.0);
    // An empty window divides by 1 instead of 0 and yields 0.
    return std::sqrt(sum / static_cast<double>(std::max<size_t>(1, last - first)));
}

TEST(SynthesiseClip, NotesDecayHitsAndNoiseShapeTheSound) {
    AudioClip octave = recipe("square", 220.0f, 1.0, 0.5f);
    // Notes are semitone steps that share the clip's length equally: here 220 Hz for the first
    // half second, then 440 Hz. Each half is measured alone, giving about 176 and 352 sign
    // changes.
    octave.notes = {0, 12};
    const auto rising = synthesiseClip(octave, 44100, 1);
    const std::vector<std::int16_t> firstHalf(rising.begin(), rising.begin() + 22050), secondHalf(rising.begin() + 22050, rising.end());
    EXPECT_NEAR(signChanges(secondHalf, 1), 2.0 * signChanges(firstHalf, 1), 6.0) << "the second note is an octave up";

    AudioClip thump = recipe("sine", 110.0f, 1.0, 0.8f);
    thump.decay = 8.0f;
    const auto decaying = synthesiseClip(thump, 44100, 1);
    EXPECT_LT(rms(decaying, 1, 0.8, 0.9), rms(decaying, 1, 0.0, 0.1) * 0.05) << "the sound dies away";

    AudioClip steps = recipe("noise", 900.0f, 1.0, 0.6f);
    // Four hits in a one-second clip start 0.25 s apart, and fractions of the clip equal seconds.
    // Hit 2 compares 0.50 to 0.53 with its own tail, 0.70 to 0.75, so a decay that did not restart
    // with each hit would fail.
    steps.repeat = 4.0f;
    steps.decay = 30.0f;
    const auto footsteps = synthesiseClip(steps, 44100, 1);
    for (int hit = 0; hit < 4; ++hit) {
        const double start = hit * 0.25;
        EXPECT_GT(rms(footsteps, 1, start, start + 0.03), 10.0 * rms(footsteps, 1, start + 0.2, start + 0.25)) << "hit " << hit;
    }

    AudioClip breath = recipe("sine", 300.0f, 0.5, 0.4f);
    breath.noise = 0.7f;
    breath.tremolo = 3.0f;
    const auto breathing = synthesiseClip(breath, 44100, 2);
    const auto [low, high] = std::minmax_element(breathing.begin(), breathing.end());
    // The peak of a mix may fall on either side of zero, so the larger side is taken. Negating a
    // 16-bit sample gives an int, hence the explicit type for max.
    EXPECT_NEAR(std::max<int>(*high, -*low), 0.4 * 32767, 0.02 * 32767) << "mixed sounds keep the recipe's peak";
    EXPECT_EQ(breathing, synthesiseClip(breath, 44100, 2));
}

TEST(SynthesiseClip, AnUnknownWaveIsAnErrorAndAnEmptyClipIsSilence) {
    engine::testing::QuietLog quiet;
    LogCapture log;
    EXPECT_TRUE(synthesiseClip(recipe("organ", 440.0f, 1.0, 0.5f), 44100, 2).empty());
    EXPECT_TRUE(log.contains("the clip \"Test\" has the wave \"organ\""));
    EXPECT_TRUE(synthesiseClip(recipe("sine", 440.0f, 0.0, 0.5f), 44100, 2).empty());
    // The single line is the unknown wave's; a clip of zero length is valid and logs nothing.
    EXPECT_EQ(log.lines().size(), 1u);
}

// Sets the driver once before the suite's first test, overriding any value from the environment.
// The device-less test below uses a plain TEST with another suite name, so this setup does not run
// for it.
class DummyDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    Voice voice(std::uint64_t id, const Asset<AudioClip>& clip, bool loop = false) { return {.id = id, .clip = clip, .volume = 1.0f, .loop = loop}; }
    Asset<AudioClip> clip(AudioClip c) { return std::make_shared<const AudioClip>(std::move(c)); }
};

TEST_F(DummyDeviceTest, OneShotsPileUpPastTheFirstChannelsAndStopEndsOnlyItsVoice) {
    SdlMixerBackend backend(std::filesystem::temp_directory_path());
    ASSERT_TRUE(backend.deviceOpen()) << SDL_GetError();
    // Thirty seconds is long enough that no voice ends by itself before the counts are taken.
    const auto music = clip(recipe("sine", 220.0f, 30.0, 0.2f));
    // SDL_mixer opens with 8 channels by default, so 40 voices at once force the backend to make
    // more.
    for (std::uint64_t id = 1; id <= 40; ++id) backend.start(voice(id, music));
    EXPECT_EQ(Mix_Playing(-1), 40) << "none was dropped for want of a channel";
    backend.stop(voice(7, music));
    EXPECT_EQ(Mix_Playing(-1), 39);
    backend.stop(voice(7, music));
    EXPECT_EQ(Mix_Playing(-1), 39) << "stopping a stopped voice ends nothing else";
}

// A synthesised loop plays through its channel's resampler while the device pulls samples; its pitch
// moves as it plays, and a channel taken over by another voice or stopped lets its resampler go.
TEST_F(DummyDeviceTest, APitchedLoopPlaysOnWhileItsPitchMovesAndItsChannelIsReused) {
    SdlMixerBackend backend(std::filesystem::temp_directory_path());
    ASSERT_TRUE(backend.deviceOpen()) << SDL_GetError();
    const auto hum = clip(recipe("saw", 55.0f, 1.0, 0.2f));
    for (std::uint64_t id = 1; id <= 20; ++id) backend.start(voice(id, hum, true));
    for (float pitch : {0.9f, 1.3f, 2.2f}) {
        // Only ids 1, 4, 7 and so on to 19 change pitch, so bent and untouched loops play side by
        // side.
        for (std::uint64_t id = 1; id <= 20; id += 3) {
            Voice v = voice(id, hum, true);
            v.pitch = pitch;
            backend.setPitch(v);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40)); // the device pulls samples meanwhile
    }
    EXPECT_EQ(Mix_Playing(-1), 20);
    for (std::uint64_t id = 1; id <= 10; ++id) backend.stop(voice(id, hum, true));
    // Ten loops were stopped and ten voices take their place, even ids looping and odd ids playing
    // once. The one-shots last a second, so all are still playing after the 40 ms wait and the
    // count is 20 again.
    for (std::uint64_t id = 21; id <= 30; ++id) backend.start(voice(id, hum, id % 2 == 0));
    std::this_thread::sleep_for(std::chrono::milliseconds(40)); // the device pulls samples meanwhile
    EXPECT_EQ(Mix_Playing(-1), 20) << "the loops on reused channels play, pitched or not";
}

TEST_F(DummyDeviceTest, AClipWhoseFileIsMissingWarnsOnceAndPlaysSilent) {
    engine::testing::QuietLog quiet;
    LogCapture log;
    SdlMixerBackend backend(std::filesystem::temp_directory_path() / "no-such-assets");
    ASSERT_TRUE(backend.deviceOpen());
    AudioClip footstep;
    footstep.name = "Footstep";
    footstep.file = "sounds/footstep.wav";
    footstep.length = 0.3;
    const auto missing = clip(footstep);
    backend.start(voice(1, missing));
    // A second voice of the same clip must not repeat the warning, and neither voice may occupy a
    // channel.
    backend.start(voice(2, missing));
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(log.count("sounds/footstep.wav: the sound file of the clip \"Footstep\" is missing"), 1);
}

TEST(SdlMixerBackend, WithoutAnAudioDeviceItWarnsOnceAndStaysSilent) {
    engine::testing::QuietLog quiet;
    LogCapture log;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The inner scope destroys the backend before the log is counted, so start, stop and
        // teardown without a device must all add no line to the one warning.
        SdlMixerBackend backend(std::filesystem::temp_directory_path());
        EXPECT_FALSE(backend.deviceOpen());
        const auto click = std::make_shared<const AudioClip>(recipe("square", 880.0f, 0.06, 0.4f));
        backend.start({.id = 1, .clip = click, .volume = 1.0f, .loop = false});
        backend.stop({.id = 1, .clip = click, .volume = 1.0f, .loop = false});
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("the game plays silent"));
}

} // namespace
