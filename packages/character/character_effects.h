#pragma once
// CharacterEffects: what a player hears and sees of the soldier's feet. Footsteps by the surface under
// him (the walk and run clips' "FootStep" events), a thud and a puff of dust when he lands from a
// fall, dust kicked up while he rolls, and his breath while he sprints. It sits on the animated object
// (where the clips' events arrive) and follows the ThirdPersonController on that object or a parent;
// a soldier without one (the selection screen's) stays quiet.

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "engine/render/particles.h"
#include "packages/character/third_person_controller.h"

namespace packages {

class CharacterEffects : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "CharacterEffects";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<CharacterEffects>& type);

    // Steps and landings play as one-shots here; the breath source loops its own clip.
    engine::Ref<engine::AudioSource> feetSource;
    engine::Ref<engine::AudioSource> breathSource;
    engine::Asset<engine::AudioClip> grassStep; // grass, dirt and whatever has no surface
    engine::Asset<engine::AudioClip> metalStep;
    engine::Asset<engine::AudioClip> hardStep; // concrete and wood; the grass step when unset
    engine::Asset<engine::AudioClip> landSound;
    // Falling at least this fast (m/s) when he touches down is a landing worth a thud and dust: a
    // jump lands at about 4.6, a step down at under 2.
    float landSpeed = 3.0f;
    int landDust = 18;         // particles at the hardest landings, fewer for softer ones
    int rollDust = 10;         // at the start of a roll
    float rollDustRate = 24.0f; // per second while he rolls

    void awake() override;
    void onDisable() override;
    void fixedUpdate() override;

    // The animation event of a foot coming down: a step sound for the ground under him.
    void FootStep();
    // The step clip for ground of this surface.
    const engine::Asset<engine::AudioClip>& stepClip(engine::Surface surface) const;

private:
    glm::vec3 feet() const;
    void land(float speed);

    engine::Ref<ThirdPersonController> controller_;
    bool wasGrounded_ = true;
    bool wasRolling_ = false;
    float fallSpeed_ = 0.0f; // the fastest fall since he left the ground
    engine::ParticleRate rollTrail_;
};

} // namespace packages
