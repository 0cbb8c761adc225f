#pragma once
// ThirdPersonController: the soldier on foot. A kinematic capsule (CharacterMotor) moved by the 2-D
// movement input relative to the camera, walking or running by stick distance and turning toward
// where he goes; jump, roll, sprint and crouch with their stamina rules; health and stamina with
// recovery; while a drawn weapon aims he turns to face its aim point instead, standing or moving;
// trigger actions (jump over, climb up, step up); ragdoll and death (his weapons fall and the
// camera lets go of its lock-on). Input is read once per
// frame, late (lateUpdate); the motor and the animator parameters are updated once per physics step.
// A game extends it through CharacterHooks at fixed moments of both passes.

#include <optional>

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "packages/character/character_hooks.h"

namespace packages {

class HeldWeapon;
class ThirdPersonCamera;
class TriggerAction;

class ThirdPersonController : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "ThirdPersonController";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<ThirdPersonController>& type);

    // ---- Scene settings ----
    float walkSpeed = 1.8f;   // metres per second
    float runSpeed = 4.0f;
    float sprintSpeed = 6.0f;
    float crouchSpeed = 1.3f;
    float walkInputBelow = 0.6f; // a stick pushed less than this walks, further runs
    float turnSpeed = 720.0f;    // degrees per second
    float aimTurnSpeed = 360.0f; // degrees per second, toward the aim point
    float jumpHeight = 1.1f;     // metres
    float rollSpeed = 5.5f;      // metres per second, when the roll state carries no root motion
    float rollDuration = 0.7f;   // seconds
    float radius = 0.3f;
    float height = 1.8f;
    float crouchHeight = 1.1f;
    float stepHeight = 0.35f;
    float slopeLimit = 45.0f;   // degrees
    float snapDistance = 0.3f;  // how far below he is pulled down to stay on the ground
    float maxHealth = 100.0f;
    float healthRecovery = 0.0f; // per second
    float maxStamina = 100.0f;
    float staminaRecovery = 20.0f; // per second
    float staminaRecoveryDelay = 1.0f;
    float jumpStamina = 20.0f;
    float rollStamina = 25.0f;
    float sprintStamina = 15.0f; // per second of sprinting
    float ragdollSpeed = 12.0f;  // a hit changing his speed by more than this knocks him over
    engine::Ref<engine::Animator> animator;
    // What the movement input is relative to; the main camera when unset.
    engine::Ref<engine::GameObject> cameraRig;
    // Locked: input ignored (cut-scenes, dialogs), the modes and flags keep their values.
    bool lockMovement = false;
    // What he carries in each hand; both fall when he dies.
    engine::Ref<HeldWeapon> rightWeapon;
    engine::Ref<HeldWeapon> leftWeapon;

    // ---- State ----
    glm::vec2 input() const { return input_; }
    bool isGrounded() const { return grounded_; }
    bool stopMove() const { return stopMove_; }
    bool isLocked() const { return lockMovement; }
    bool isRagdolled() const { return ragdolled_; }
    bool isCrouching() const { return crouching_; }
    void setCrouching(bool crouching) { crouching_ = crouching; }
    bool isDead() const { return dead_; }
    bool isJumping() const { return jumping_; }
    bool isRolling() const { return rolling_; }
    bool isSprinting() const { return sprinting_; }
    bool inAction() const { return static_cast<bool>(action_); }
    // The trigger action he is performing, or nullptr.
    const TriggerAction* runningAction() const { return action_.get(); }
    // Whether the game holds his facing now (a beam, a pipe); see CharacterHooks.
    bool facingHeld() const;
    float currentHealth() const { return health_; }
    float currentStamina() const { return stamina_; }
    glm::vec3 velocity() const { return velocity_; }
    // The capsule height now: crouched or standing.
    float capsuleHeight() const;

    // ---- Operations ----
    void setHealth(float health) { health_ = health; }
    void setStamina(float stamina) { stamina_ = stamina; }
    // Takes `amount` of health; a hit that changes his speed by more than ragdollSpeed knocks him over.
    void takeDamage(float amount, glm::vec3 hitVelocity = glm::vec3(0.0f));
    void enterRagdoll();
    // Back on his feet where the ragdoll lies, upright; nothing when dead.
    void leaveRagdoll();
    // Lets go of the weapons in both hands: they fall as bodies of their own.
    void dropWeapons();
    // Alive again at `position` with full health and stamina.
    void respawn(glm::vec3 position);
    // A drawn weapon aims at `point`: from his next motor update on he turns to face it on the ground
    // plane, until stopFacingAim. A roll, a trigger action, a lock and a hold of the game (holdsFacing)
    // keep his facing meanwhile.
    void faceAim(glm::vec3 point) { aimPoint_ = point; }
    void stopFacingAim() { aimPoint_.reset(); }
    const std::optional<glm::vec3>& aimPoint() const { return aimPoint_; }
    // The action a volume offers him now, or nullptr.
    TriggerAction* offeredAction() const;
    // Aligns him with the action and plays it; false when another action runs or he cannot act.
    bool performAction(TriggerAction& action);

    // Presses from the HUD buttons, read by the next input pass.
    void JumpButton() { pressed_.jump = true; }
    void RollButton() { pressed_.roll = true; }
    void SprintButton() { pressed_.sprint = true; }
    void ActionButton() { pressed_.action = true; }
    void CrouchButton() { pressed_.crouch = true; }

    // The hooks of a behaviour on the same object; they are dropped with it.
    void attachHooks(engine::Behaviour& owner, CharacterHooks& hooks);
    void detachHooks(const CharacterHooks& hooks);

    void awake() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    struct Presses {
        bool jump = false, roll = false, sprint = false, action = false, crouch = false;
    };
    CharacterHooks* hooks() const;

    // The input pass, in order.
    void readMovementInput();
    void interactionStep(bool actionPressed);
    void jumpStep(bool pressed);
    void rollStep(bool pressed);
    void ownCrouchStep(bool pressed);
    void sprintStep(bool pressed);
    void lockStep();
    // How the controller reads the keys and the HUD presses of this frame.
    Presses takePresses();
    // The motor update, in order.
    void healthCheck();
    void moveStep(float dt);
    void actionMoveStep(float dt);
    void recoverStep(float dt);
    void animatorStep();

    glm::vec3 cameraRelative(glm::vec2 input) const;
    // The way he should face on the ground plane while aiming, if he turns toward the aim now.
    std::optional<glm::vec3> aimFacing() const;
    // Turns him about the vertical toward `direction` (on the ground plane) by at most `degrees`.
    void turnToward(glm::vec3 direction, float degrees);
    // The camera his movement is relative to (cameraRig, else the main camera), and its follow camera.
    engine::GameObject* cameraObject() const;
    ThirdPersonCamera* followCamera() const;
    float targetSpeed() const;
    void setBodyDynamic(bool dynamic, glm::vec3 velocity);
    void fitCapsule();

    Presses pressed_;
    engine::Ref<engine::Behaviour> hooksOwner_;
    CharacterHooks* hooks_ = nullptr;

    glm::vec2 input_{0.0f};
    glm::vec3 velocity_{0.0f};
    glm::vec3 moveDirection_{0.0f};
    glm::vec3 groundNormal_{0.0f, 1.0f, 0.0f};
    bool grounded_ = false;
    bool landed_ = true;
    bool stopMove_ = false;
    bool ragdolled_ = false;
    bool crouching_ = false;
    bool dead_ = false;
    bool jumping_ = false;
    bool jumpRequested_ = false;
    bool rolling_ = false;
    bool sprinting_ = false;
    bool strafing_ = false;
    float rollTime_ = 0.0f;
    float airTime_ = 0.0f;
    float health_ = 100.0f;
    float stamina_ = 100.0f;
    float staminaWait_ = 0.0f;
    engine::Ref<TriggerAction> offered_;
    engine::Ref<TriggerAction> action_; // the running action
    float actionTime_ = 0.0f;
    glm::vec3 actionFrom_{0.0f};
    std::optional<glm::vec3> aimPoint_;
};

} // namespace packages
