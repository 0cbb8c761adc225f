/*
 * Keeps the list of active voices, each with its end on the unscaled clock, and passes every
 * change to the backend if there is one. Ends are found by comparing times, not reported by the
 * backend, so the calls that change or report voices retire the finished ones first. A voice's
 * volume is the source's volume times the mix times the distance gain. Voices hold a plain pointer
 * to their source, which render reads, so stopAll must run before a source goes away; AudioSource
 * does this when disabled.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace engine {

namespace {

// Lives in the engine's shared state, so the warning is written once per engine however many
// sources try to play.
struct MissingAudioWarning {
    bool written = false;
};

} // namespace

std::string_view audioEventKindName(AudioEvent::Kind kind) {
    switch (kind) {
    case AudioEvent::Kind::Started: return "started";
    case AudioEvent::Kind::Stopped: return "stopped";
    case AudioEvent::Kind::Ended: return "ended";
    }
    return "?";
}

AudioSystem::AudioSystem(AudioBackend* backend) : backend_(backend) {}

AudioSystem::~AudioSystem() = default;

// Reads 0 until a start or a render has supplied the engine.
double AudioSystem::now() const { return engine_ ? engine_->time().unscaledTime() : 0.0; }

const std::vector<AudioEvent>& AudioSystem::history() {
    // Ends that have passed since the last frame are recorded before the list is handed out.
    retireEnded();
    return history_;
}

void AudioSystem::record(AudioEvent::Kind kind, const Active& active, double realTime) {
    if (!keepHistory_) return;
    history_.push_back({kind, active.voice.clip->name, active.sourcePath, active.oneShot, engine_ ? engine_->time().time() : 0.0, realTime});
}

std::uint64_t AudioSystem::start(AudioSource& source, const Asset<AudioClip>& clip, bool loop, bool oneShot, float volume) {
    if (!clip) return 0;
    // Set before the clock is read, since the first voice's end would otherwise be counted from 0.
    engine_ = &source.engine();
    retireEnded();
    const double now = this->now();
    Voice voice;
    voice.id = nextVoice_++;
    voice.clip = clip;
    // Uses the listener position of the last render; the gain is 1 while no listener is known.
    const float gain = gainFor(source);
    voice.volume = mixed(*clip, volume) * gain;
    voice.loop = loop;
    // A 2 second clip started at 10 ends at 12. A loop's infinite end means it is never retired,
    // only stopped.
    Active a{std::move(voice), &source, source.gameObject().path(), oneShot,
             loop ? std::numeric_limits<double>::infinity() : now + std::max(0.0, clip->length)};
    a.sourceVolume = volume;
    a.gain = gain;
    // Recording and the backend's start both read the voice, so they come before it is moved into
    // the list.
    record(AudioEvent::Kind::Started, a, now);
    if (backend_) backend_->start(a.voice);
    active_.push_back(std::move(a));
    return active_.back().voice.id;
}

void AudioSystem::setPitch(std::uint64_t voice, float pitch) {
    auto it = std::find_if(active_.begin(), active_.end(), [&](const Active& a) { return a.voice.id == voice; });
    // An unknown id, a one-shot, or an unchanged pitch costs no backend call.
    if (it == active_.end() || !it->voice.loop || it->voice.pitch == pitch) return;
    it->voice.pitch = pitch;
    if (backend_) backend_->setPitch(it->voice);
}

void AudioSystem::stop(std::uint64_t voice) {
    // A voice already past its end is recorded as ended here, so it is not reported as stopped and
    // the backend gets no stop for it.
    retireEnded();
    auto it = std::find_if(active_.begin(), active_.end(), [&](const Active& a) { return a.voice.id == voice; });
    if (it == active_.end()) return;
    record(AudioEvent::Kind::Stopped, *it, now());
    if (backend_) backend_->stop(it->voice);
    active_.erase(it);
}

void AudioSystem::stopAll(const AudioSource& source) {
    retireEnded();
    const double now = this->now();
    std::erase_if(active_, [&](const Active& a) {
        if (a.source != &source) return false;
        record(AudioEvent::Kind::Stopped, a, now);
        if (backend_) backend_->stop(a.voice);
        return true;
    });
}

bool AudioSystem::playing(std::uint64_t voice) const {
    const double now = this->now();
    // Being const, this cannot retire voices, so it checks the end itself. A held voice counts as
    // playing, and its endsAt is a remainder that must not be compared with the clock.
    return std::any_of(active_.begin(), active_.end(), [&](const Active& a) { return a.voice.id == voice && (a.held || now < a.endsAt); });
}

std::vector<std::string> AudioSystem::playingClips() const {
    const double now = this->now();
    std::vector<std::string> names;
    for (const Active& a : active_)
        if (a.held || now < a.endsAt) names.push_back(a.voice.clip->name);
    return names;
}

void AudioSystem::retireEnded() {
    const double now = this->now();
    std::erase_if(active_, [&](const Active& a) {
        if (a.held || now < a.endsAt) return false;
        // The real time recorded is the exact end, even when a later frame notices it.
        record(AudioEvent::Kind::Ended, a, a.endsAt);
        return true;
    });
}

float AudioSystem::mixed(const AudioClip& clip, float volume) const { return volume * master_ * (clip.music ? music_ : sound_); }

void AudioSystem::setMix(float master, float sound, float music) {
    master_ = std::clamp(master, 0.0f, 1.0f);
    sound_ = std::clamp(sound, 0.0f, 1.0f);
    music_ = std::clamp(music, 0.0f, 1.0f);
    for (Active& a : active_) {
        // Worked out from the source's own volume, not from the last mixed one, so a voice muted
        // by a mix of 0 can come back.
        a.voice.volume = mixed(*a.voice.clip, a.sourceVolume) * a.gain;
        if (backend_) backend_->setVolume(a.voice);
    }
}

void AudioSystem::followPause(bool paused) {
    // Only the change into or out of a pause acts, so sounds started while paused are not held by
    // later frames.
    if (paused == paused_) return;
    paused_ = paused;
    const double now = this->now();
    for (Active& a : active_) {
        if (paused && !a.held && now < a.endsAt) {
            a.held = true;
            // With an end at 12 and a pause at 10, 2 seconds are left; resuming at 30 puts the end
            // at 32.
            a.endsAt -= now; // what is left; infinite for a loop
            if (backend_) backend_->hold(a.voice);
        } else if (!paused && a.held) {
            a.held = false;
            a.endsAt += now;
            if (backend_) backend_->resume(a.voice);
        }
    }
}

void AudioSystem::suspend(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    if (backend_) backend_->suspendDevice(suspended);
}

void AudioSystem::releaseIdleSounds() {
    if (backend_) backend_->releaseIdleSounds();
}

void AudioSystem::render(Engine& engine) {
    engine_ = &engine;
    retireEnded();
    followPause(engine.time().timeScale() <= 0.0f);
    followListener(engine);
}

float distanceGain(float distance, float maxDistance) {
    if (maxDistance <= 0.0f) return 1.0f;
    const float left = std::clamp(1.0f - distance / maxDistance, 0.0f, 1.0f);
    // At 5 of 10 metres half the distance is left, which gives a gain of 0.25.
    return left * left;
}

float AudioSystem::gainFor(const AudioSource& source) const {
    if (!hasListener_ || source.maxDistance <= 0.0f) return 1.0f;
    return distanceGain(glm::distance(source.transform().position(), listener_), source.maxDistance);
}

// When the last listener goes, gainFor returns 1 and placed sounds go back to full volume. Small
// changes of gain are skipped, but a fall to exactly 0 is always passed on, so a sound out of
// range goes fully silent.
void AudioSystem::followListener(Engine& engine) {
    const auto& listeners = AudioListener::shown(engine).items();
    hasListener_ = !listeners.empty();
    if (hasListener_) listener_ = listeners.front()->transform().position();
    for (Active& a : active_) {
        if (!a.source || a.source->maxDistance <= 0.0f) continue;
        const float gain = gainFor(*a.source);
        // A step too small to hear is not worth a call into the mixer each frame.
        if (std::abs(gain - a.gain) < 0.01f && (gain > 0.0f || a.gain == 0.0f)) continue;
        a.gain = gain;
        a.voice.volume = mixed(*a.voice.clip, a.sourceVolume) * gain;
        if (backend_) backend_->setVolume(a.voice);
    }
}

AudioSystem* audioSystemOf(Engine& engine) {
    if (auto* system = engine.service<AudioSystem>()) return system;
    auto& warning = engine.shared<MissingAudioWarning>();
    if (!warning.written) {
        warning.written = true;
        Log::warning("no AudioSystem service is installed: audio sources are silent");
    }
    return nullptr;
}

} // namespace engine
