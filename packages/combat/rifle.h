#pragma once
// Rifle: the soldier's gun. A shot is a hitscan along the camera's aim (or at the locked-on target) using
// the physics ray cast, thrown off by a spread that narrows while he stands still or crouches (a braced
// aim); it fires at most once per `fireInterval`, from a magazine that reloads on R, on the reload
// button, or by itself when empty. Fire comes from F held, a left click on no control (a press that
// drags turns the camera instead), or the on-screen fire button. Each shot shows a muzzle flash, a
// tracer from the muzzle to where it struck and an impact mark. A dead soldier does not shoot. While it is
// drawn, the soldier turns to face where it aims (the point under the crosshair, or the locked-on target).
// A shot sets the "Fire" trigger of his animator and a reload the "Reload" trigger: his upper body
// plays the recoil and the magazine change over his legs' walk. A shot also kicks the follow camera on
// the aim up by `cameraKick`.

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace packages {

class HeldWeapon;
class LockOn;
class ThirdPersonController;

class Rifle : public engine::Behaviour {
public:
    float damage = 50.0f;
    float range = 120.0f;       // metres
    float fireInterval = 0.2f;  // seconds between shots
    int magazineSize = 10;
    float reloadTime = 1.5f;    // seconds
    float spread = 2.0f;        // degrees off the aim at most, on the move
    float steadySpread = 0.3f;  // standing still or crouched
    float cameraKick = 1.5f;    // degrees a shot lifts the follow camera's view, easing back
    engine::Ref<LockOn> lockOn;
    // Where the shot is aimed from; the main camera when unset.
    engine::Ref<engine::GameObject> aim;
    // The rifle as he carries it: he faces the aim while it is drawn (always, when unset).
    engine::Ref<HeldWeapon> weapon;
    // Shown for a moment at each shot (the muzzle flash) and at each impact, when set.
    engine::Ref<engine::GameObject> muzzleFlash;
    engine::Ref<engine::GameObject> impactMark;
    // A thin box stretched from the muzzle to the impact for a moment (a unit cube scaled by it).
    engine::Ref<engine::GameObject> tracer;
    float tracerWidth = 0.04f;
    // Played at each shot through the AudioSource beside the rifle, when both are set.
    engine::Asset<engine::AudioClip> fireSound;

    int ammo() const { return ammo_; }
    bool isReloading() const { return reloadLeft_ > 0.0f; }
    int shotsFired() const { return shotsFired_; }
    // Seconds since the last shot that hurt something; large before any.
    float sinceHit() const { return sinceHit_; }
    const std::optional<glm::vec3>& lastImpact() const { return lastImpact_; }
    // Where a shot would go now, before the spread: the locked-on target, else what the aim's ray meets
    // (its full range when nothing); empty with nothing to aim from.
    std::optional<glm::vec3> aimPoint() const;
    // The most a shot leaves the aim by now, in degrees: narrow while braced.
    float currentSpread() const;

    // A shot now when the rifle is ready; whether one left the barrel.
    bool fire();
    void reload();

    void FireButton() { firePressed_ = true; }
    void ReloadButton() { reloadPressed_ = true; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    static constexpr std::string_view kSceneName = "Rifle";
    static void describe(engine::io::TypeBuilder<Rifle>& type);

private:
    bool fireRequested();
    // Whether this frame's mouse events end a click on no control (a press that did not drag).
    bool mouseClicked();
    void tick(float dt);
    glm::vec3 muzzle(glm::vec3 fallback) const;
    void showTracer(glm::vec3 from, glm::vec3 to);
    void setCameraAiming(bool aiming);
    // Sets a trigger of the soldier's animator, when he has one.
    void setSoldierTrigger(std::string_view trigger);
    // The object the shot is aimed from: `aim`, else the lock-on's aim (the main camera), or nullptr.
    engine::GameObject* eye() const;
    // Tells the soldier to face the aim while the rifle is drawn, and to stop when it is not.
    void faceAim();
    void stopFacingAim();

    int ammo_ = 0;
    float cooldown_ = 0.0f;
    float reloadLeft_ = 0.0f;
    float flashLeft_ = 0.0f;
    float tracerLeft_ = 0.0f;
    std::optional<glm::vec2> clickFrom_; // where the mouse went down on no control, until it drags
    bool shownThisFrame_ = false;        // this frame's mouse events came before it was shown
    float sinceHit_ = 1e9f;
    int shotsFired_ = 0;
    bool firePressed_ = false;
    bool reloadPressed_ = false;
    std::optional<glm::vec3> lastImpact_;
    engine::Ref<ThirdPersonController> facing_; // the soldier told to face the aim
};

// `aim` turned away from itself by at most `degrees`, the draw (u, v in [0, 1]) choosing how far and to
// which side; spread evenly over the cone's disc.
glm::vec3 spreadDirection(glm::vec3 aim, float degrees, float u, float v);

} // namespace packages
