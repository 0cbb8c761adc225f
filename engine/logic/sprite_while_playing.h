#pragma once
// SpriteWhilePlaying: an image that reads lit only while the Animation on its object plays (a button
// that pulses while its action is on offer) and wears a dim sprite while the animation is still, so a
// button left shown after its moment does not go on calling for a press.

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {

class SpriteWhilePlaying : public Behaviour {
public:
    Asset<Sprite> playing;
    Asset<Sprite> still;

    void lateUpdate() override;
    static constexpr std::string_view kSceneName = "SpriteWhilePlaying";
    static void describe(io::TypeBuilder<SpriteWhilePlaying>& type);
};

} // namespace engine
