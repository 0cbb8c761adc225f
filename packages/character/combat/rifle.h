#pragma once
// Rifle: the soldier's gun. A shot is a hitscan along the camera's aim (or at the locked-on target) using
// the physics ray cast; it fires at most once per `fireInterval`, from a magazine that reloads on R,
// on the reload button, or by itself when empty. Fire comes from F held, a left click on no control, or
// the on-screen fire button. A dead soldier does not shoot.

#include <optional>

#include <glm/glm.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace packages {

class LockOn;

class Rifle : public engine::Behaviour {
public:
    float damage = 50.0f;
    float range = 120.0f;       // metres
    float fireInterval = 0.2f;  // seconds between shots
    int magazineSize = 10;
    float reloadTime = 1.5f;    // seconds
    engine::Ref<LockOn> lockOn;
    // Where the shot is aimed from; the main camera when unset.
    engine::Ref<engine::GameObject> aim;
    // Shown for a moment at each shot (the muzzle flash) and at each impact, when set.
    engine::Ref<engine::GameObject> muzzleFlash;
    engine::Ref<engine::GameObject> impactMark;
    // Played at each shot through the AudioSource beside the rifle, when both are set.
    engine::Asset<engine::AudioClip> fireSound;

    int ammo() const { return ammo_; }
    bool isReloading() const { return reloadLeft_ > 0.0f; }
    int shotsFired() const { return shotsFired_; }
    // Seconds since the last shot that hurt something; large before any.
    float sinceHit() const { return sinceHit_; }
    const std::optional<glm::vec3>& lastImpact() const { return lastImpact_; }

    // A shot now when the rifle is ready; whether one left the barrel.
    bool fire();
    void reload();

    void FireButton() { firePressed_ = true; }
    void ReloadButton() { reloadPressed_ = true; }

    void awake() override;
    void lateUpdate() override;
    static void describe(engine::io::TypeBuilder<Rifle>& type);

private:
    bool fireRequested();
    void tick(float dt);

    int ammo_ = 0;
    float cooldown_ = 0.0f;
    float reloadLeft_ = 0.0f;
    float flashLeft_ = 0.0f;
    float sinceHit_ = 1e9f;
    int shotsFired_ = 0;
    bool firePressed_ = false;
    bool reloadPressed_ = false;
    std::optional<glm::vec3> lastImpact_;
};

} // namespace packages
