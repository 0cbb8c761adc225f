#pragma once
// SdlMixerBackend: the window build's sound, an AudioBackend on SDL2_mixer. Synthesised clips
// (synthesis.h) are made into sound once, on first play; clips with a file are
// loaded from the asset folder. Each voice plays on a mixer channel of its own, looping or once; a
// synthesised loop plays through a PitchResampler (an effect on its channel that writes the loop at
// the voice's pitch over the channel's own samples), so its pitch can move while it plays.
// Without an audio device, or for a clip whose file is missing, it writes one warning and stays
// silent. Which voices play, and when they end, is the AudioSystem's business, not this one's.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/pitch_resampler.h"
#include "engine/audio/synthesis.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend final : public AudioBackend {
public:
    // Opens the default audio device; the sound files of clips are read from under `assetsDir`.
    explicit SdlMixerBackend(std::filesystem::path assetsDir);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // Whether the audio device opened; when not, every voice is silent.
    bool deviceOpen() const { return open_; }

    void start(const Voice& voice) override;
    void stop(const Voice& voice) override;
    void setVolume(const Voice& voice) override;
    void setPitch(const Voice& voice) override;
    void hold(const Voice& voice) override;
    void resume(const Voice& voice) override;
    void suspendDevice(bool suspended) override;
    void releaseIdleSounds() override;

private:
    struct Sound {
        Asset<AudioClip> clip;              // kept so the key stays the same clip
        std::vector<std::int16_t> samples;  // a synthesised clip's data, which its chunk points into
        Mix_Chunk* chunk = nullptr;         // nullptr: silent (a missing file, a bad recipe)
    };
    Mix_Chunk* soundOf(const Asset<AudioClip>& clip);
    std::unique_ptr<Sound> makeSound(const Asset<AudioClip>& clip) const;
    int playOnFreeChannel(Mix_Chunk* chunk, bool loop);
    void dropPitch(size_t channel);

    std::filesystem::path assetsDir_;
    bool audioStarted_ = false;
    bool open_ = false;
    int sampleRate_ = 44100;
    int channels_ = 2;
    std::map<const AudioClip*, std::unique_ptr<Sound>> sounds_;
    std::vector<std::uint64_t> channelVoice_; // the voice each mixer channel last started
    std::vector<std::unique_ptr<PitchResampler>> channelPitch_; // a synthesised loop's, by channel
};

} // namespace engine
