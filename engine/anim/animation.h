#pragma once
// Animation: plays simple property clips (engine::AnimationClip) over scaled game time, so that a time
// scale of 0 holds them, or over unscaled time when it says so (the pop of a pause dialog). "scale" sets the object's uniform local scale; "alpha" sets alpha(), which the
// UI multiplies into the image or text colour of the same object. Values blend linearly between keys;
// a clip that does not loop stops on its last key and keeps that value.

#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/io/describe.h"

namespace engine {

class Animation final : public Behaviour {
public:
    // Its fields and handlers as scene files and input scripts name them.
    static constexpr std::string_view kSceneName = "Animation";
    static void describe(engine::io::TypeBuilder<Animation>& type);

    // Scene fields: the default clip, the others it can play by name, and whether showing the object
    // starts the default clip.
    Asset<AnimationClip> clip;
    std::vector<Asset<AnimationClip>> clips;
    bool playAutomatically = false;
    // Plays in unscaled time, so a paused game's dialogs still pop and fade.
    bool unscaledTime = false;

    // Plays the default clip from its start, unless it is already playing: game code that asks for it on
    // every step keeps it going instead of holding it on its first key.
    void play();
    // The same for the clip of that name among `clip` and `clips`; an unknown name writes an error line.
    void play(std::string_view clipName);
    // Starts over from the first key, playing or not.
    void rewind();
    // Stops where it is; the property keeps its value.
    void stop();
    bool isPlaying() const { return playing_; }
    const AnimationClip* current() const { return current_.get(); }
    // Seconds into the current clip.
    double time() const { return time_; }

    // The opacity the last "alpha" clip left, 1 before any.
    float alpha() const { return alpha_; }

    void onEnable() override;
    void update() override;

private:
    void startClip(const Asset<AnimationClip>& which);
    void apply();

    Asset<AnimationClip> current_;
    double time_ = 0.0;
    bool playing_ = false;
    float alpha_ = 1.0f;
};

// The clip's value at `seconds` (clamped to its keys), by linear blending.
float sampleClip(const AnimationClip& clip, double seconds);

} // namespace engine
