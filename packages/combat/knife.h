#pragma once
// Knife: the soldier's blade. A press (V or the knife button) draws it into his hand and strikes the
// nearest living thing within reach in front of him (the melee damage); it goes back into its holster
// a moment later. Each strike sets the "Strike" trigger of his animator, whose upper-body layer swings
// the arm over whatever his legs are doing. A dead soldier does not strike.

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace packages {

class HeldWeapon;

class Knife : public engine::Behaviour {
public:
    float damage = 100.0f;
    float reach = 1.8f;          // metres from his chest
    float strikeInterval = 0.6f; // seconds between strikes
    float drawnFor = 0.4f;       // seconds in the hand after a strike
    // The blade he carries, drawn for each strike when set.
    engine::Ref<HeldWeapon> blade;
    // Played at each strike through the AudioSource beside the knife, when both are set.
    engine::Asset<engine::AudioClip> strikeSound;

    int strikes() const { return strikes_; }
    // A strike now when the knife is ready; whether it struck something.
    bool strike();

    void KnifeButton() { pressed_ = true; }

    void lateUpdate() override;
    static constexpr std::string_view kSceneName = "Knife";
    static void describe(engine::io::TypeBuilder<Knife>& type);

private:
    float cooldown_ = 0.0f;
    float drawnLeft_ = 0.0f;
    int strikes_ = 0;
    bool pressed_ = false;
};

} // namespace packages
