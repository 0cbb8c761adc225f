#pragma once
// AudioSource: a component that plays its clip (play, stop, isPlaying) and one-shot clips mixed over
// whatever it plays. The AudioSystem service does the playing; without one, sources stay silent and one
// warning is written. Hiding or destroying the object stops its sounds. isPlaying is about the source's
// own clip, one-shots aside; stop ends both.

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "AudioSource";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<AudioSource>& type);

    // Scene fields.
    Asset<AudioClip> clip;
    bool loop = false;
    // Starts the clip each time the object is shown.
    bool playOnAwake = false;
    float volume = 1.0f;
    // The rate the looping clip plays at: 1 as made, 2 an octave up (0.25 to 4). Game code moves it
    // while the loop plays (an engine's revs); one-shots play as made.
    float pitch = 1.0f;
    void setPitch(float rate);
    // 0: heard the same everywhere. Past 0 (metres), a sound placed in the world: it fades with the
    // distance from the scene's AudioListener, to nothing at maxDistance (audio_system.h).
    float maxDistance = 0.0f;

    // Plays the clip from its start, ending what the clip was playing; an empty clip plays nothing.
    void play();
    // Ends the clip and every one-shot of this source.
    void stop();
    bool isPlaying() const;
    // Plays `oneShot` once at once, over whatever plays: nothing is stopped, queued or merged.
    void playOneShot(const Asset<AudioClip>& oneShot, float volumeScale = 1.0f);

    void onEnable() override;
    void onDisable() override;

private:
    AudioSystem* system();

    std::uint64_t voice_ = 0; // the clip's voice, 0 when none
};

} // namespace engine
