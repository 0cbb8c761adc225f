#pragma once
// AudioSystem: the service that plays what AudioSources ask for and, when asked to (tests, recordings,
// scripts that check sounds), keeps a history of what started and stopped; otherwise a long session
// keeps none. A backend does the sound itself (SDL2_mixer in the window
// build); without one the system is headless and only keeps time.
//
// Sounds are heard in real time: a clip ends its length in unscaled seconds after it started. When the
// game pauses (time scale 0) the sounds playing then hold where they are and go on when it resumes;
// sounds started during the pause (the pause menu's clicks) play at once.
//
// Set-up: `AudioSystem audio; engine.addModule(audio); engine.setService<AudioSystem>(&audio);` (the
// module retires ended sounds once a frame; without it they are retired when next asked about). Remove
// the service before destroying the system, or destroy the engine first.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/assets.h"
#include "engine/core/engine.h"

namespace engine {

class AudioSource;

struct Voice {
    std::uint64_t id = 0;
    Asset<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    float pitch = 1.0f; // a loop's rate: 2 plays it an octave up (the backend resamples it)
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void start(const Voice& voice) = 0;
    // A looping voice's pitch changed while it plays.
    virtual void setPitch(const Voice&) {}
    // A voice ended early, by stop or by its source going away; voices that reach their end need no call.
    virtual void stop(const Voice& voice) = 0;
    // The voice's volume changed while it plays (the player moved a volume setting).
    virtual void setVolume(const Voice&) {}
    // The game paused or resumed: the voice holds where it is, or goes on from there.
    virtual void hold(const Voice&) {}
    virtual void resume(const Voice&) {}
    // The app went to the background (true) or came back: the whole device goes quiet or on again,
    // each voice where it was.
    virtual void suspendDevice(bool) {}
    // Memory is short: the sound made of clips that no voice plays now is let go, made again when played.
    virtual void releaseIdleSounds() {}
};

struct AudioEvent {
    enum class Kind { Started, Stopped, Ended };
    Kind kind = Kind::Started;
    std::string clip;   // the clip's name
    std::string source; // the source object's path
    bool oneShot = false;
    double gameTime = 0.0; // scaled time when it happened (for Ended: when the frame noticed)
    double realTime = 0.0; // unscaled time when it happened (for Ended: the clip's exact end)
};

std::string_view audioEventKindName(AudioEvent::Kind kind);

class AudioSystem final : public EngineModule {
public:
    explicit AudioSystem(AudioBackend* backend = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // For AudioSource: starts a voice and returns its id, 0 when the clip is empty.
    std::uint64_t start(AudioSource& source, const Asset<AudioClip>& clip, bool loop, bool oneShot, float volume);
    void stop(std::uint64_t voice);
    // For AudioSource: the rate a looping voice plays at (1 as made); one-shots keep theirs.
    void setPitch(std::uint64_t voice, float pitch);
    void stopAll(const AudioSource& source);
    bool playing(std::uint64_t voice) const;

    // Starts or stops keeping the history; it is off until asked for.
    void keepHistory(bool keep) { keepHistory_ = keep; }
    bool keepsHistory() const { return keepHistory_; }
    // What started, stopped and ended so far, in order, while the history was kept.
    const std::vector<AudioEvent>& history();
    void clearHistory() { history_.clear(); }
    // Names of the clips playing now, in the order they started.
    std::vector<std::string> playingClips() const;
    // Unscaled seconds: the clock sounds run on.
    double now() const;
    // The player's volumes, 0..1: master over everything, music for clips marked as music, sound for
    // the rest. They apply at once, to the voices playing too.
    void setMix(float master, float sound, float music);
    // What a source's volume becomes for `clip` under the mix.
    float mixed(const AudioClip& clip, float volume) const;

    // The app went to the background, or came back: the device goes quiet, or on again. The game's own
    // pause (time scale 0) is another thing and stays as it is.
    void suspend(bool suspended);
    bool suspended() const { return suspended_; }
    // Memory is short: drops the sound data that can be made again.
    void releaseIdleSounds();

    // Once a frame: voices that reached their end are retired, the voices playing when the game
    // paused are held until it resumes, and sounds placed in the world follow the listener's distance.
    void render(Engine& engine) override;

private:
    struct Active {
        Voice voice;
        const AudioSource* source;
        std::string sourcePath;
        bool oneShot;
        double endsAt; // unscaled time; infinite for a loop
        float sourceVolume = 1.0f; // before the player's mix
        float gain = 1.0f;         // by the listener's distance
        bool held = false;         // by a pause; `endsAt` is then how much was left
    };
    void followPause(bool paused);
    void followListener(Engine& engine);
    float gainFor(const AudioSource& source) const;
    void record(AudioEvent::Kind kind, const Active& active, double realTime);
    void retireEnded();

    // Learned from the first source that plays: the clock sounds are timed by.
    const Engine* engine_ = nullptr;
    AudioBackend* backend_;
    std::vector<Active> active_;
    std::vector<AudioEvent> history_;
    bool keepHistory_ = false;
    std::uint64_t nextVoice_ = 1;
    float master_ = 1.0f, sound_ = 1.0f, music_ = 1.0f;
    bool paused_ = false;
    bool hasListener_ = false;
    glm::vec3 listener_{0.0f};
    bool suspended_ = false;
};

// How loud a sound placed in the world is heard `distance` metres away: 1 at its source, falling off
// as the square of the share of `maxDistance` left, to 0 there; 1 everywhere when maxDistance is 0.
float distanceGain(float distance, float maxDistance);

// The engine's audio system, or nullptr (with one warning per engine) when none is installed.
AudioSystem* audioSystemOf(Engine& engine);

} // namespace engine
