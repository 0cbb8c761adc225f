// Audio sources: the clip and its length, one-shots mixed over it, real time against a paused game,
// hiding, the main camera's source, and the scene fields.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register_audio.h"
#include "engine/io/scene_reader.h"
#include "engine/render/camera.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Plays clips that have a name and a length but no sound data, and checks what the audio system
// says is playing, what its history holds and what it tells a backend. Tests on the fixture run
// frames to let time pass and read the history through heard(). The later ones build their own
// system around a recording backend, to see the volumes and pitches sent to it. A source finds the
// system through the engine's service, so that is set before anything plays and cleared before the
// system is destroyed.
Asset<AudioClip> clip(std::string name, double length) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = length;
    return c;
}

class Audio : public ::testing::Test {
protected:
    Audio() {
        // The system is registered twice for two reasons: as a module it is updated by the
        // engine's frames, and as a service it can be found by the sources.
        world.engine.addModule(audio);
        world.engine.setService<AudioSystem>(&audio);
        // The history is off unless asked for, and heard() would have nothing to read without it.
        audio.keepHistory(true);
        source = &world.object("Speaker").addComponent<AudioSource>();
    }
    ~Audio() override {
        // Members are destroyed in reverse order, so the audio system goes before the world. The
        // engine has to let go of it here, or the world would be torn down with a pointer to a
        // system that is gone.
        world.engine.setService<AudioSystem>(nullptr);
        world.engine.removeModule(audio);
    }
    // "Jump started" / "Jump ended"..., one-shots marked.
    std::vector<std::string> heard() {
        std::vector<std::string> lines;
        for (const auto& e : audio.history())
            lines.push_back(e.clip + (e.oneShot ? " (one-shot) " : " ") + std::string(audioEventKindName(e.kind)));
        return lines;
    }

    TestWorld world;
    AudioSystem audio;
    AudioSource* source = nullptr;
};

TEST_F(Audio, AClipPlaysForItsLengthThenStops) {
    source->clip = clip("Swim", 1.0);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    world.runFor(0.9);
    EXPECT_TRUE(source->isPlaying());
    world.runFor(0.2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_THAT(heard(), ElementsAre("Swim started", "Swim ended"));
    // The end is stamped with the moment the clip ran out, exactly its length after the start, not
    // with the later frame that noticed it.
    EXPECT_DOUBLE_EQ(audio.history().back().realTime, audio.history().front().realTime + 1.0);
}

TEST_F(Audio, NoHistoryIsKeptUnlessAskedFor) {
    audio.keepHistory(false);
    source->clip = clip("Swim", 1.0);
    // The source is restarted fifty times, each start cutting off the one before, and none of it
    // may leave an entry.
    for (int i = 0; i < 50; ++i) source->play();
    world.runFor(1.5);
    EXPECT_TRUE(audio.history().empty()) << "a long session must not grow a list of every sound";
    EXPECT_FALSE(source->isPlaying()) << "the sound itself still plays and ends";
}

TEST_F(Audio, ALoopPlaysUntilStopped) {
    source->clip = clip("Engine", 0.5);
    source->loop = true;
    source->play();
    // Six passes of the half-second clip. The wrap from one pass to the next makes no entry, and a
    // loop that is cut off counts as stopped, not ended.
    world.runFor(3.0);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_THAT(heard(), ElementsAre("Engine started", "Engine stopped"));
}

TEST_F(Audio, PlayStartsAgainFromTheStart) {
    source->clip = clip("Swim", 1.0);
    source->play();
    world.runFor(0.6);
    source->play();
    // 1.2 s after the first play, which would have ended by now, but only 0.6 s into the second.
    world.runFor(0.6);
    EXPECT_TRUE(source->isPlaying()) << "the second play counts its second from its own start";
    EXPECT_THAT(heard(), ElementsAre("Swim started", "Swim stopped", "Swim started"));
}

TEST_F(Audio, OneShotsStartAtOnceOverlapAndStopNothing) {
    source->clip = clip("Music", 10.0);
    source->play();
    const auto jump = clip("Jump", 0.5);
    source->playOneShot(jump);
    world.runFor(0.2);
    source->playOneShot(jump);
    EXPECT_THAT(audio.playingClips(), ElementsAre("Music", "Jump", "Jump")) << "two jumps overlap over the music";
    EXPECT_TRUE(source->isPlaying());
    // At 0.6 s the first jump, which ended at 0.5 s, is gone, while the second runs until 0.7 s.
    world.runFor(0.4);
    EXPECT_THAT(audio.playingClips(), ElementsAre("Music", "Jump"));
    EXPECT_THAT(heard(), ElementsAre("Music started", "Jump (one-shot) started", "Jump (one-shot) started", "Jump (one-shot) ended"));
}

TEST_F(Audio, AOneShotIsNotTheSourcesOwnClip) {
    source->playOneShot(clip("Click", 0.2));
    // isPlaying speaks only of the source's own clip, so code waiting for a one-shot cannot use
    // it.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_THAT(audio.playingClips(), ElementsAre("Click"));
}

TEST_F(Audio, SoundsPlayingWhenTheGamePausesHoldUntilItResumesAndPauseMenuSoundsPlay) {
    source->clip = clip("Swim", 1.0);
    source->play();
    world.runFor(0.5);
    world.engine.time().setTimeScale(0.0f);
    // One frame at time scale 0 puts the pause into effect for the swim before the menu's click
    // starts. A sound started during the pause runs on real time, one that was already playing
    // waits.
    world.frame();
    auto& menu = world.object("PauseMenu").addComponent<AudioSource>();
    menu.playOneShot(clip("Click", 0.1));
    world.runFor(2.0);
    EXPECT_TRUE(source->isPlaying()) << "the swim sound holds through the pause";
    EXPECT_THAT(audio.playingClips(), ElementsAre("Swim")) << "the click played out during the pause";
    world.engine.time().setTimeScale(1.0f);
    // The swim had played 0.5 s before the pause, so it is now at 0.9 of its 1 s, and the next 0.3
    // s take it past the end.
    world.runFor(0.4);
    EXPECT_TRUE(source->isPlaying()) << "and goes on from where it was";
    world.runFor(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, HidingTheSourceStopsItsSoundsOneShotsToo) {
    source->clip = clip("Swim", 5.0);
    source->play();
    source->playOneShot(clip("Jump", 5.0));
    // The sounds stop within this call; no frame runs before the checks.
    source->gameObject().setActive(false);
    EXPECT_THAT(audio.playingClips(), IsEmpty());
    EXPECT_THAT(heard(), ElementsAre("Swim started", "Jump (one-shot) started", "Swim stopped", "Jump (one-shot) stopped"));
}

TEST_F(Audio, AnEmptyClipPlaysNothing) {
    // The source has no clip yet. Playing nothing is allowed and leaves no trace in the history,
    // for its own clip and for a one-shot alike.
    source->play();
    source->playOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_THAT(heard(), IsEmpty());
}

TEST_F(Audio, PlayOnAwakeStartsWithTheObject) {
    GameObject& zone = world.object("Zone");
    // Hiding the object first holds back the source's awake, which leaves time to set the clip and
    // the flag. It then plays as soon as the object is shown, without waiting for a frame.
    zone.setActive(false);
    auto& zoneSource = zone.addComponent<AudioSource>();
    zoneSource.clip = clip("Water", 2.0);
    zoneSource.playOnAwake = true;
    EXPECT_FALSE(zoneSource.isPlaying());
    zone.setActive(true);
    EXPECT_TRUE(zoneSource.isPlaying());
}

TEST_F(Audio, TheHistoryNamesTheSourceObjectAndTheGameTime) {
    world.runFor(1.0);
    source->playOneShot(clip("Jump", 0.1));
    const AudioEvent& started = audio.history().front();
    EXPECT_EQ(started.source, "Speaker");
    EXPECT_TRUE(started.oneShot);
    EXPECT_NEAR(started.gameTime, 1.0, 1e-6);
}

TEST_F(Audio, TheMainCameraIsTheShownOneTaggedMainCamera) {
    // Two cameras that must not be chosen: one has the tag but is hidden, the other is shown but
    // has no tag. With only these the answer is null.
    GameObject& hidden = world.object("Hidden");
    hidden.setTag("MainCamera");
    hidden.addComponent<Camera>();
    hidden.setActive(false);
    world.object("Other").addComponent<Camera>();
    EXPECT_EQ(Camera::main(world.engine), nullptr);
    GameObject& player = world.object("PlayerCam");
    player.setTag("MainCamera");
    auto& camera = player.addComponent<Camera>();
    player.addComponent<AudioSource>();
    EXPECT_EQ(Camera::main(world.engine), &camera);
    camera.getComponent<AudioSource>()->playOneShot(clip("Roll", 0.3));
    EXPECT_EQ(audio.history().back().source, "PlayerCam");
}

TEST(AudioWithoutService, SourcesStaySilentWithOneWarning) {
    LogCapture log;
    TestWorld world;
    auto& source = world.object("Speaker").addComponent<AudioSource>();
    source.clip = clip("Jump", 1.0);
    source.play();
    source.playOneShot(source.clip);
    // No service was set, so neither call starts anything, and the second adds no further warning.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log.count("no AudioSystem service"), 1);
}

TEST(AudioSceneTypes, TheSourceFieldsComeFromTheSceneFile) {
    io::TypeRegistry registry;
    registerAudioTypes(registry);
    io::Catalogue catalogue;
    AudioClip water;
    water.name = "Water";
    water.length = 2.0;
    // The scene file names its clip as plain text, and the reader looks the name up here, so the
    // clip has to be in the catalogue before the scene is loaded.
    catalogue.add(water);
    std::vector<std::string> errors;
    TestWorld world;
    AudioSystem audio;
    // Set before the load, because the source plays on awake and needs the system at that moment.
    world.engine.setService<AudioSystem>(&audio);
    audio.keepHistory(true);
    // The scene is filled in by this callback, which holds the registry, catalogue and error list
    // by reference, so they must still exist when the scene is loaded.
    world.defineScene("Pool", [&](Scene& into) {
        io::readScene(R"({"objects": [{"name": "Pool", "components": [{"type": "AudioSource", "fields":
            {"clip": "Water", "loop": true, "playOnAwake": true, "volume": 0.5}}]}]})",
                      "pool.json", into, registry, catalogue, errors);
    });
    world.load("Pool");
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto* source = world.scene().findByPath("Pool")->getComponent<AudioSource>();
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->volume, 0.5f);
    EXPECT_TRUE(source->isPlaying()) << "played on awake";
    world.engine.setService<AudioSystem>(nullptr);
}

} // namespace

namespace {

// Records the volume each voice starts with and every change of it.
struct VolumeBackend : AudioBackend {
    std::vector<float> started, changed;
    void start(const Voice& voice) override { started.push_back(voice.volume); }
    void stop(const Voice&) override {}
    void setVolume(const Voice& voice) override { changed.push_back(voice.volume); }
};

TEST(AudioMix, TheMasterMusicAndSoundVolumesScaleNewVoicesAndPlayingOnes) {
    VolumeBackend backend;
    AudioSystem audio(&backend);
    TestWorld world;
    world.engine.setService<AudioSystem>(&audio);
    auto& speaker = world.object("Speaker").addComponent<AudioSource>();
    auto music = clip("MenuMusic", 30.0);
    // clip() hands out a pointer to a const clip, so the flag takes a cast. It decides which
    // volume of the mix applies and is set before the clip plays.
    std::const_pointer_cast<AudioClip>(music)->music = true;
    // The arguments are master, sound and music, in that order. The click at full volume starts at
    // 0.5 * 0.8 = 0.4, the music at 0.5 * 0.5 * 0.4 = 0.1.
    audio.setMix(0.5f, 0.8f, 0.4f);
    speaker.playOneShot(clip("Click", 0.1), 1.0f);
    speaker.volume = 0.5f;
    speaker.clip = music;
    speaker.play();
    ASSERT_EQ(backend.started.size(), 2u);
    EXPECT_FLOAT_EQ(backend.started[0], 0.5f * 0.8f) << "a sound: master times sound";
    EXPECT_FLOAT_EQ(backend.started[1], 0.5f * 0.5f * 0.4f) << "music: its source's volume, master and music";
    // Muting takes the playing voices to 0. Scaling their last volume could not bring them back
    // from there, so the new one has to be worked out from the source's own volume.
    audio.setMix(0.0f, 0.8f, 0.4f);
    audio.setMix(1.0f, 1.0f, 1.0f);
    ASSERT_FALSE(backend.changed.empty());
    // The last change is the music's, as it started last; the click would report 1.0.
    EXPECT_FLOAT_EQ(backend.changed.back(), 0.5f) << "muting and back again gives the source's own volume";
    world.engine.setService<AudioSystem>(nullptr);
}

// Records each pitch the backend is told of.
struct PitchBackend : AudioBackend {
    std::vector<float> started, changed;
    void start(const Voice& voice) override { started.push_back(voice.pitch); }
    void stop(const Voice&) override {}
    void setPitch(const Voice& voice) override { changed.push_back(voice.pitch); }
};

TEST(AudioPitch, ALoopsPitchReachesTheBackendAsItMovesAndOneShotsKeepTheirs) {
    PitchBackend backend;
    AudioSystem audio(&backend);
    TestWorld world;
    world.engine.setService<AudioSystem>(&audio);
    auto& engineHum = world.object("Jeep").addComponent<AudioSource>();
    engineHum.clip = clip("EngineLow", 1.0);
    engineHum.loop = true;
    engineHum.setPitch(1.2f); // before it plays: kept for when it does
    EXPECT_TRUE(backend.changed.empty());
    engineHum.play();
    // The same pitch as the loop already has, so the backend hears nothing. The two changes
    // counted below are the 1.2 sent as the loop started and the 0.9 that follows.
    engineHum.setPitch(1.2f);
    engineHum.setPitch(0.9f);
    ASSERT_EQ(backend.changed.size(), 2u) << "the loop starts at its pitch, an unchanged pitch is not sent again";
    EXPECT_FLOAT_EQ(backend.changed[0], 1.2f);
    EXPECT_FLOAT_EQ(backend.changed[1], 0.9f);

    auto& horn = world.object("Horn").addComponent<AudioSource>();
    horn.clip = clip("Beep", 0.3);
    horn.play();
    // The horn does not loop, so its pitch is not passed on and the count stays at 2.
    horn.setPitch(2.0f);
    EXPECT_EQ(backend.changed.size(), 2u) << "a clip played once plays as made";
    world.engine.setService<AudioSystem>(nullptr);
}

// A sound placed in the world: heard fully at its source, fading to nothing at its distance, and
// following the listener as it moves; a sound without a distance is heard the same everywhere.
TEST(AudioDistance, APlacedLoopFadesWithTheListenersDistance) {
    struct Case {
        float distance, gain;
    };
    // The gain is the square of what remains of the distance: 10 of 20 m leaves a half, so 0.25,
    // and 15 leaves a quarter, so 0.0625. Beyond the reach it stays at 0 and does not rise again.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{10.0f, 0.25f}, Case{15.0f, 0.0625f}, Case{20.0f, 0.0f}, Case{50.0f, 0.0f}})
        EXPECT_FLOAT_EQ(engine::distanceGain(c.distance, 20.0f), c.gain) << c.distance;
    EXPECT_FLOAT_EQ(engine::distanceGain(500.0f, 0.0f), 1.0f) << "no distance: heard everywhere";

    VolumeBackend backend;
    AudioSystem audio(&backend);
    TestWorld world;
    // Needed as a module here, because the volumes follow the listener only when the system is
    // updated in a frame.
    world.engine.addModule(audio);
    world.engine.setService<AudioSystem>(&audio);
    GameObject& ears = world.object("Main Camera");
    ears.addComponent<AudioListener>();
    auto& river = world.object("River").addComponent<AudioSource>();
    river.transform().setPosition({10.0f, 0.0f, 0.0f});
    river.clip = clip("WaterLapping", 2.0);
    river.loop = true;
    // The wind below gets no such distance, and that alone keeps it at full volume wherever the
    // listener goes.
    river.maxDistance = 20.0f;
    auto& wind = world.object("Wind").addComponent<AudioSource>();
    wind.clip = clip("Wind", 2.0);
    wind.loop = true;
    world.engine.runFrame(1.0 / 60.0);
    river.play();
    wind.play();
    ASSERT_EQ(backend.started.size(), 2u);
    // The distance is already in the volume the voice starts with, so the sound does not begin
    // loud and drop a frame later.
    EXPECT_FLOAT_EQ(backend.started[0], 0.25f) << "10 m from a 20 m sound";
    EXPECT_FLOAT_EQ(backend.started[1], 1.0f);
    ears.transform().setPosition({35.0f, 0.0f, 0.0f});
    world.engine.runFrame(1.0 / 60.0);
    ASSERT_EQ(backend.changed.size(), 1u) << "only the placed sound follows the listener";
    EXPECT_FLOAT_EQ(backend.changed[0], 0.0f) << "25 m from it, out of its reach";
    ears.transform().setPosition({10.0f, 0.0f, 5.0f});
    world.engine.runFrame(1.0 / 60.0);
    ASSERT_EQ(backend.changed.size(), 2u);
    // Three quarters of the reach remain, and 0.75 squared is 0.5625. The loop went on while it
    // was out of reach, so it is heard again without a new play.
    EXPECT_FLOAT_EQ(backend.changed[1], 0.5625f) << "5 m from it";
    world.engine.setService<AudioSystem>(nullptr);
    world.engine.removeModule(audio);
}

} // namespace
