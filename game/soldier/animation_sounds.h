#pragma once
// AnimationSounds: the swimming sound, played at once on the main camera's audio source when the
// swimming clip's animation event calls SwimSound.

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class AnimationSounds : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "AnimationSounds";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<AnimationSounds>& type);

    engine::Asset<engine::AudioClip> audio_;

    void SwimSound();
};

} // namespace game
