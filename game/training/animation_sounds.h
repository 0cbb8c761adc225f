#pragma once
// AnimationSounds: the swimming sound, played at once on the main camera's audio source when the
// swimming clip's animation event calls SwimSound.

#include "engine/core/assets.h"
#include "engine/core/engine.h"

namespace game {

class AnimationSounds : public engine::Behaviour {
public:
    engine::Asset<engine::AudioClip> audio_;

    void SwimSound();
};

} // namespace game
