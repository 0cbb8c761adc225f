/*
 * Turns voices into SDL_mixer channels. Starting a voice finds or builds its clip's chunk, plays
 * it on a free channel and records the voice's id under that channel's index; the later calls scan
 * that table for the id. A synthesised loop also gets a resampler, kept in a second table of the
 * same length, which SDL's audio callback reads while the game changes its rate. Unless the
 * constructor gets as far as setting open_, both tables and the sound cache stay empty and calls
 * do nothing.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/log.h"

namespace engine {

namespace {

// Only a starting size: playOnFreeChannel doubles the channels whenever they run out.
constexpr int kFirstChannelCount = 32;

} // namespace

SdlMixerBackend::SdlMixerBackend(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("no audio (") + SDL_GetError() + "); the game plays silent");
        return;
    }
    // Kept apart from open_, since the subsystem can start and the device still fail; the
    // destructor must then quit the one without closing the other.
    audioStarted_ = true;
    // Opening the default device of a machine without sound makes ALSA print a page of errors; a
    // driver that lists no device at all is taken at its word (-1 means it cannot tell).
    if (SDL_GetNumAudioDevices(0) == 0) {
        Log::warning(std::string("no audio output device (driver ") + SDL_GetCurrentAudioDriver() + "); the game plays silent");
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("cannot open the audio device (") + Mix_GetError() + "); the game plays silent");
        return;
    }
    // The device may have taken another rate or channel count; sounds are made for what it took.
    Uint16 format = 0;
    Mix_QuerySpec(&sampleRate_, &format, &channels_);
    // Synthesised samples and the resampler are 16-bit in native byte order, and the raw chunks
    // made from them are not converted. The device is closed here because the destructor closes it
    // only when open_ is set.
    if (format != AUDIO_S16SYS) {
        Log::warning("the audio device does not take 16-bit samples; the game plays silent");
        Mix_CloseAudio();
        return;
    }
    Mix_AllocateChannels(kFirstChannelCount);
    channelVoice_.assign(kFirstChannelCount, 0);
    channelPitch_.resize(kFirstChannelCount);
    open_ = true;
}

// Channels halt first, so that nothing is reading the chunks when they are freed or the resamplers
// when the members go.
SdlMixerBackend::~SdlMixerBackend() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [clip, sound] : sounds_)
            if (sound->chunk) Mix_FreeChunk(sound->chunk);
        Mix_CloseAudio();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns a Sound even on failure, with a null chunk. soundOf caches that too, so a missing file
// is looked for and warned about once, not on every play.
std::unique_ptr<SdlMixerBackend::Sound> SdlMixerBackend::makeSound(const Asset<AudioClip>& clip) const {
    auto sound = std::make_unique<Sound>();
    sound->clip = clip;
    if (!clip->file.empty()) {
        const auto file = assetsDir_ / clip->file;
        // The error_code overload reports a failed lookup as false instead of throwing.
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(file, ignored)) {
            Log::warning(file.string() + ": the sound file of the clip \"" + clip->name + "\" is missing; it plays silent");
            return sound;
        }
        sound->chunk = Mix_LoadWAV(file.c_str());
        if (!sound->chunk)
            Log::warning(file.string() + ": cannot read the sound of the clip \"" + clip->name + "\" (" + Mix_GetError() + "); it plays silent");
        return sound;
    }
    // Made at the device's own rate and channel count, because a raw chunk is played as it stands,
    // whereas Mix_LoadWAV converts what it reads.
    sound->samples = synthesiseClip(*clip, sampleRate_, channels_);
    if (!sound->samples.empty())
        sound->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->samples.data()),
                                         static_cast<Uint32>(sound->samples.size() * sizeof(std::int16_t)));
    return sound;
}

Mix_Chunk* SdlMixerBackend::soundOf(const Asset<AudioClip>& clip) {
    auto it = sounds_.find(clip.get());
    if (it == sounds_.end()) it = sounds_.emplace(clip.get(), makeSound(clip)).first;
    return it->second->chunk;
}

// Returns the channel, or -1 if none could be had even after growing. A loop count of -1 repeats
// without end, 0 plays once.
int SdlMixerBackend::playOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    const int loops = loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) {
        // Every channel is busy: one-shots pile up (footsteps, clicks), so make room rather than drop one.
        const int more = static_cast<int>(channelVoice_.size()) * 2;
        // Both tables grow along with the mixer, for example from 32 to 64. Resizing moves the
        // unique_ptrs but not the resamplers, so pointers held by running effects stay valid.
        Mix_AllocateChannels(more);
        channelVoice_.resize(static_cast<size_t>(more), 0);
        channelPitch_.resize(static_cast<size_t>(more));
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    return channel;
}

void SdlMixerBackend::start(const Voice& voice) {
    if (!open_ || !voice.clip) return;
    Mix_Chunk* chunk = soundOf(voice.clip);
    if (!chunk) return;
    const int channel = playOnFreeChannel(chunk, voice.loop);
    if (channel < 0 || static_cast<size_t>(channel) >= channelVoice_.size()) return;
    // Set on every start, since a channel keeps the volume of its previous voice. The scale ends
    // at 128, so 0.3 gives 38.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const auto slot = static_cast<size_t>(channel);
    channelVoice_[slot] = voice.id;
    // An earlier loop's resampler may still sit in this slot; it must go before a new effect is
    // registered.
    dropPitch(slot);
    const auto sound = sounds_.find(voice.clip.get());
    // One-shots and clips from files play their chunk directly, so their pitch stays as made.
    if (!voice.loop || sound == sounds_.end() || sound->second->samples.empty()) return;
    const std::vector<std::int16_t>& samples = sound->second->samples;
    auto resampler = std::make_unique<PitchResampler>(samples.data(), samples.size() / static_cast<size_t>(std::max(channels_, 1)), channels_);
    resampler->setRate(voice.pitch);
    auto effect = [](int, void* stream, int bytes, void* state) {
        auto& loop = *static_cast<PitchResampler*>(state);
        // Bytes become frames: 4096 bytes are 2048 samples, or 1024 stereo frames.
        loop.fill(static_cast<std::int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(std::int16_t) / static_cast<size_t>(loop.channels()));
    };
    // Zero means the effect was not registered; the resampler is then freed on return and the loop
    // plays at its made pitch.
    if (Mix_RegisterEffect(channel, effect, nullptr, resampler.get()) != 0) channelPitch_[slot] = std::move(resampler);
}

// Unregisters before freeing, as the effect holds a bare pointer to the resampler.
void SdlMixerBackend::dropPitch(size_t channel) {
    if (channel >= channelPitch_.size() || !channelPitch_[channel]) return;
    Mix_UnregisterAllEffects(static_cast<int>(channel)); // under the device's lock: the effect is not running
    channelPitch_[channel].reset();
}

// Needs no lock against the audio thread, because the rate is atomic. Voices without a resampler
// are passed over.
void SdlMixerBackend::setPitch(const Voice& voice) {
    for (size_t channel = 0; channel < channelVoice_.size(); ++channel)
        if (channelVoice_[channel] == voice.id && channel < channelPitch_.size() && channelPitch_[channel])
            channelPitch_[channel]->setRate(voice.pitch);
}

void SdlMixerBackend::setVolume(const Voice& voice) {
    if (!open_) return;
    for (size_t channel = 0; channel < channelVoice_.size(); ++channel)
        if (channelVoice_[channel] == voice.id)
            Mix_Volume(static_cast<int>(channel), static_cast<int>(std::lround(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// Pauses just this voice's channel, which keeps its place and its id, so another sound cannot take
// it before resume.
void SdlMixerBackend::hold(const Voice& voice) {
    if (!open_) return;
    for (size_t channel = 0; channel < channelVoice_.size(); ++channel)
        if (channelVoice_[channel] == voice.id) Mix_Pause(static_cast<int>(channel));
}

void SdlMixerBackend::resume(const Voice& voice) {
    if (!open_) return;
    for (size_t channel = 0; channel < channelVoice_.size(); ++channel)
        if (channelVoice_[channel] == voice.id) Mix_Resume(static_cast<int>(channel));
}

// Leaves each channel's own pause flag alone, so voices held before a suspension are still held
// after it.
void SdlMixerBackend::suspendDevice(bool suspended) {
    // The device stops pulling samples, so every channel, playing or held, stays where it is.
    if (open_) SDL_PauseAudio(suspended ? 1 : 0);
}

// Frees chunks that no channel is using; a later play builds the sound again. Paused channels
// count as playing in SDL_mixer, so held voices keep theirs. Both tests are needed, as a finished
// channel can still report its last chunk.
void SdlMixerBackend::releaseIdleSounds() {
    std::erase_if(sounds_, [&](const auto& entry) {
        Mix_Chunk* chunk = entry.second->chunk;
        if (!chunk) return false; // a clip that could not load holds nothing, and is not looked for again
        for (size_t channel = 0; channel < channelVoice_.size(); ++channel)
            if (Mix_Playing(static_cast<int>(channel)) && Mix_GetChunk(static_cast<int>(channel)) == chunk) return false;
        Mix_FreeChunk(chunk);
        return true;
    });
}

void SdlMixerBackend::stop(const Voice& voice) {
    if (!open_) return;
    for (size_t channel = 0; channel < channelVoice_.size(); ++channel) {
        if (channelVoice_[channel] != voice.id) continue;
        Mix_HaltChannel(static_cast<int>(channel));
        dropPitch(channel);
        // Clears the id so that later calls for this voice no longer reach the channel, which
        // another voice may take.
        channelVoice_[channel] = 0;
    }
}

} // namespace engine
