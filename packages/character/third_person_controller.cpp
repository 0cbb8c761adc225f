/*
 * Turns button presses and the movement input into a soldier who walks, sprints, crouches, jumps,
 * rolls, performs trigger actions and falls as a ragdoll. The work is split in two: lateUpdate
 * reads the input once per frame and only changes state such as input_, stamina_ and the jump,
 * roll and sprint flags, while fixedUpdate uses that state in each physics step to move him,
 * recover his strength and feed the animator. Death and ragdoll cut both passes short, and a
 * running action takes the place of normal movement. Attached CharacterHooks are called at fixed
 * points of both passes and can take over crouching or hold his facing.
 */
#include "packages/character/third_person_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/io/type_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "packages/character/character_motor.h"
#include "packages/character/held_weapon.h"
#include "packages/character/third_person_camera.h"
#include "packages/character/trigger_action.h"

namespace packages {

namespace {
// Compared with a squared length, so a sprint needs an input longer than about 0.32, while
// anything above 0.01 counts as moving.
constexpr float kSprintInputSquared = 0.1f;
constexpr float kMovingInputSquared = 1e-4f;
// Airborne for less than this is a bump, not a fall: he stays "landed" for rolls and jumps.
constexpr float kLandingGrace = 0.1f;
// An aim point nearer than this on the ground plane does not turn him.
constexpr float kAimFacingReach = 0.5f;

// Gravity as a positive number, taken from the world's y axis alone.
float gravityOf(engine::PhysicsWorld* world) { return world ? -world->gravity().y : 9.81f; }
// Eases from 0 to 1 with no speed at either end: 0.25 gives about 0.16 and 0.5 gives 0.5. The
// input must already lie between 0 and 1.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }
} // namespace

float ThirdPersonController::capsuleHeight() const { return crouching_ ? crouchHeight : height; }

// ---- Hooks ----

void ThirdPersonController::attachHooks(engine::Behaviour& owner, CharacterHooks& hooks) {
    // One set of hooks at a time: attaching replaces the earlier one without telling it.
    hooksOwner_ = &owner;
    hooks_ = &hooks;
}

void ThirdPersonController::detachHooks(const CharacterHooks& hooks) {
    // A late detach from a set that has already been replaced must not remove its successor.
    if (hooks_ != &hooks) return;
    hooksOwner_ = nullptr;
    hooks_ = nullptr;
}

// The plain hooks_ pointer is handed out only while hooksOwner_ is set, so callers go through here
// and check for null instead of using hooks_ directly.
CharacterHooks* ThirdPersonController::hooks() const { return hooksOwner_ ? hooks_ : nullptr; }

bool ThirdPersonController::facingHeld() const {
    const CharacterHooks* h = hooks();
    return h && h->holdsFacing();
}

void ThirdPersonController::awake() {
    health_ = maxHealth;
    stamina_ = maxStamina;
    fitCapsule();
}

// ---- The input pass, once per frame, late ----

ThirdPersonController::Presses ThirdPersonController::takePresses() {
    // Taking and clearing in one go makes a stored press count for one pass only. The keys are
    // added on top; crouch has no key here and comes from the stored presses alone.
    Presses p = std::exchange(pressed_, Presses{});
    if (auto* in = engine().service<engine::Input>()) {
        p.jump |= in->keyWentDown(engine::Key::Space);
        p.roll |= in->keyWentDown(engine::Key::C);
        p.sprint |= in->keyWentDown(engine::Key::LeftShift);
        p.action |= in->keyWentDown(engine::Key::E);
    }
    return p;
}

void ThirdPersonController::lateUpdate() {
    CharacterHooks* h = hooks();
    if (h) h->beginInputPass();
    // Taken before the lock check, so presses made while he is locked, ragdolled or dead are
    // thrown away and do not fire once he is free again.
    const Presses presses = takePresses();
    if (lockMovement || ragdolled_ || dead_) {
        lockStep();
        return;
    }
    readMovementInput();
    // The order settles what wins when several buttons are pressed in one frame: an action that
    // starts blocks the jump and the roll, and an accepted jump blocks the roll. Sprint comes
    // last, so that it sees this frame's crouch.
    interactionStep(presses.action);
    jumpStep(presses.jump);
    rollStep(presses.roll);
    // The hooks are fetched anew before each use, because the steps in between call out to them
    // and may leave others, or none, attached.
    if (h = hooks(); h) h->afterRollStep();
    // A crouchStep that returns true replaces his own crouch toggle for this frame.
    if (h = hooks(); !h || !h->crouchStep()) ownCrouchStep(presses.crouch);
    sprintStep(presses.sprint);
    if (h = hooks(); h) h->endInputPass();
}

void ThirdPersonController::lockStep() {
    // moveStep still runs while movement is locked, so a leftover input would keep him walking.
    input_ = glm::vec2(0.0f);
    sprinting_ = false;
}

void ThirdPersonController::readMovementInput() {
    auto* in = engine().service<engine::Input>();
    input_ = in ? in->movement() : glm::vec2(0.0f);
    // Only longer inputs are cut: (1, 1) becomes about (0.71, 0.71), so a diagonal is no faster,
    // while a half-pushed stick keeps its length.
    if (glm::length(input_) > 1.0f) input_ = glm::normalize(input_);
}

void ThirdPersonController::interactionStep(bool actionPressed) {
    TriggerAction* offered = offered_.get();
    if (!offered || action_) return;
    if (actionPressed || offered->autoAction) performAction(*offered);
}

void ThirdPersonController::jumpStep(bool pressed) {
    if (!pressed) return;
    if (!grounded_ || !landed_ || crouching_ || rolling_ || jumping_ || action_ || stamina_ < jumpStamina) return;
    // The take-off itself waits for the next physics step. jumping_ is set now, so that a second
    // press in a frame before that step is refused and the stamina is paid once.
    jumpRequested_ = true;
    jumping_ = true;
    stamina_ -= jumpStamina;
    staminaWait_ = staminaRecoveryDelay;
    if (animator) animator->setTrigger("Jump");
    if (CharacterHooks* h = hooks()) h->jumpAccepted();
}

void ThirdPersonController::rollStep(bool pressed) {
    if (!pressed || rolling_ || action_) return;
    // While strafing he may roll without any input; the direction below is then zero, and he rolls
    // the way he already faces.
    const bool moving = glm::dot(input_, input_) > kMovingInputSquared || strafing_;
    if (!moving || !grounded_ || !landed_ || jumping_ || stamina_ < rollStamina) return;
    rolling_ = true;
    rollTime_ = 0.0f;
    sprinting_ = false;
    stamina_ -= rollStamina;
    staminaWait_ = staminaRecoveryDelay;
    // He rolls where the stick points, at once.
    if (const glm::vec3 dir = cameraRelative(input_); glm::length(dir) > 1e-4f) {
        // moveStep rolls him along his own forward axis, so the turn has to be complete here and
        // not eased.
        moveDirection_ = glm::normalize(dir);
        transform().setRotation(glm::angleAxis(std::atan2(moveDirection_.x, moveDirection_.z), glm::vec3(0, 1, 0)));
    }
    if (animator) animator->setTrigger("Roll");
    if (CharacterHooks* h = hooks()) h->rollStarted();
}

void ThirdPersonController::ownCrouchStep(bool pressed) {
    if (pressed && grounded_) crouching_ = !crouching_;
}

void ThirdPersonController::sprintStep(bool pressed) {
    if (pressed && stamina_ > 0.0f && glm::dot(input_, input_) > kSprintInputSquared) {
        // A sprint press ends strafing even when he is in the air or crouching, where the sprint
        // itself does not toggle.
        strafing_ = false;
        if (grounded_ && !crouching_) {
            sprinting_ = !sprinting_;
            if (CharacterHooks* h = hooks()) h->sprintToggled();
        }
    }
    // A sprint ends by itself when he stops, crouches or runs out of breath.
    if (sprinting_ && (glm::dot(input_, input_) <= kMovingInputSquared || crouching_ || stamina_ <= 0.0f)) sprinting_ = false;
}

// ---- The motor and animator update, once per physics step ----

void ThirdPersonController::fixedUpdate() {
    const float dt = engine().time().fixedDeltaTime();
    // Comes first, so that lethal damage taken since the last step turns him into a ragdoll before
    // he could take another step.
    healthCheck();
    if (!ragdolled_) {
        fitCapsule();
        if (action_)
            actionMoveStep(dt);
        else
            moveStep(dt);
    }
    recoverStep(dt);
    animatorStep();
}

void ThirdPersonController::healthCheck() {
    // dead_ lets the steps below run once per death; respawn clears it.
    if (health_ > 0.0f || dead_) return;
    dropWeapons();
    if (ThirdPersonCamera* follow = followCamera()) follow->clearLockTarget();
    dead_ = true;
    sprinting_ = rolling_ = jumping_ = false;
    if (CharacterHooks* h = hooks()) h->died();
    if (animator) animator->setBool("isDead", true);
    enterRagdoll();
}

// An assigned cameraRig wins over the main camera. The result may be null, and so may
// followCamera's when the object carries no ThirdPersonCamera.
engine::GameObject* ThirdPersonController::cameraObject() const {
    if (engine::GameObject* rig = cameraRig.get()) return rig;
    if (engine::Camera* cam = engine::Camera::main(engine())) return &cam->gameObject();
    return nullptr;
}

ThirdPersonCamera* ThirdPersonController::followCamera() const {
    engine::GameObject* rig = cameraObject();
    return rig ? rig->getComponent<ThirdPersonCamera>() : nullptr;
}

void ThirdPersonController::dropWeapons() {
    // A little of his own speed goes with them, so they fall where he was going. A hidden weapon is one
    // he does not carry here (a course without combat).
    for (HeldWeapon* weapon : {rightWeapon.get(), leftWeapon.get()})
        if (weapon && weapon->gameObject().activeInHierarchy()) weapon->drop(velocity_ * 0.5f);
}

glm::vec3 ThirdPersonController::cameraRelative(glm::vec2 in) const {
    // Stays in use when there is no camera, or when its forward is so close to vertical that
    // flattening leaves no direction.
    glm::vec3 forward(0, 0, 1);
    if (const engine::GameObject* rig = cameraObject()) {
        // The follow camera knows where the input points while it eases round behind him.
        const ThirdPersonCamera* follow = rig->getComponent<ThirdPersonCamera>();
        const glm::vec3 f = follow ? follow->inputForward() : rig->transform().forward();
        if (glm::length(glm::vec2(f.x, f.z)) > 1e-3f) forward = glm::normalize(glm::vec3(f.x, 0.0f, f.z));
    }
    // Forward and right are level and of unit length, so the result is as long as the input. With
    // forward along +z, right is +x.
    const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
    return forward * in.y + right * in.x;
}

std::optional<glm::vec3> ThirdPersonController::aimFacing() const {
    // Locked (a dialog, a cut-scene) he keeps still, as he does for the stick.
    if (!aimPoint_ || lockMovement) return std::nullopt;
    // Hooks that hold his facing overrule the aim.
    if (facingHeld()) return std::nullopt;
    const glm::vec3 to = *aimPoint_ - transform().position();
    // An aim point at his feet gives no way to face: he keeps the one he has.
    if (glm::length(glm::vec2(to.x, to.z)) < kAimFacingReach) return std::nullopt;
    return glm::normalize(glm::vec3(to.x, 0.0f, to.z));
}

// Turns by at most `degrees` in this call: 90 degrees away with 10 allowed, the slerp goes 10/90
// of the way. Within the limit it takes the wanted rotation outright, which also keeps a zero
// angle out of the division.
void ThirdPersonController::turnToward(glm::vec3 direction, float degrees) {
    const glm::quat want = glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0, 1, 0));
    const glm::quat now = transform().rotation();
    const float angle = glm::angle(glm::normalize(glm::inverse(now) * want));
    const float maxTurn = glm::radians(degrees);
    transform().setRotation(angle <= maxTurn ? want : glm::slerp(now, want, maxTurn / angle));
}

// The first match decides: the animator's own pace, then crouch, sprint, and walk or run. The
// first two scale with the input, so half a stick crouches at half speed; the others move at their
// full speed however far the stick is pushed.
float ThirdPersonController::targetSpeed() const {
    const float amount = std::min(1.0f, glm::length(input_));
    if (amount < 1e-3f) return 0.0f;
    // A state that carries its own pace (the modes, the roll) moves him at it.
    if (animator)
        if (const auto pace = animator->rootMotionSpeed()) return *pace * amount;
    if (crouching_) return crouchSpeed * amount;
    if (sprinting_) return sprintSpeed;
    return amount < walkInputBelow ? walkSpeed : runSpeed;
}

void ThirdPersonController::moveStep(float dt) {
    auto* world = engine::physicsWorldOf(engine());
    // Metres covered in this step, not a speed; it is divided by dt further down to give
    // velocity_.
    glm::vec3 horizontal(0.0f);
    if (rolling_) {
        rollTime_ += dt;
        float pace = rollSpeed;
        if (animator)
            if (const auto rm = animator->rootMotionSpeed()) pace = *rm;
        horizontal = transform().forward() * pace * dt;
        // Checked after the pace is applied, so the step that reaches rollDuration still moves as
        // a roll.
        if (rollTime_ >= rollDuration) rolling_ = false;
    } else {
        const glm::vec3 dir = cameraRelative(input_);
        if (glm::length(dir) > 1e-4f) moveDirection_ = glm::normalize(dir);
        if (const auto aim = aimFacing())
            turnToward(*aim, aimTurnSpeed * dt);
        else if (glm::length(dir) > 1e-4f)
            turnToward(moveDirection_, turnSpeed * dt);
        // He moves along the input at once while his body turns at its own rate, which lets him
        // walk sideways or backwards while aiming. moveDirection_ keeps the last direction after
        // the stick is released, hence the factor of zero.
        horizontal = moveDirection_ * targetSpeed() * dt * (glm::length(dir) > 1e-4f ? 1.0f : 0.0f);
    }

    const float g = gravityOf(world);
    if (jumpRequested_) {
        // The speed that just reaches jumpHeight against gravity: 1 metre at 9.81 needs about 4.43
        // metres per second. grounded_ is cleared here, before wasGrounded is read, so the motor
        // does not treat the take-off as walking.
        velocity_.y = std::sqrt(2.0f * g * jumpHeight);
        jumpRequested_ = false;
        grounded_ = false;
    } else if (!grounded_) {
        velocity_.y -= g * dt;
    } else {
        velocity_.y = 0.0f;
    }
    // This is the speed he asked for, before walls stop him; dropped weapons and the ragdoll start
    // from it.
    velocity_.x = horizontal.x / dt;
    velocity_.z = horizontal.z / dt;

    // Without a physics world he slides over a level plane and counts as grounded.
    if (!world) {
        transform().setPosition(transform().position() + horizontal);
        grounded_ = true;
        return;
    }
    // Built anew each step, so a change of crouch reaches the motor's capsule at once.
    const CharacterMotor motor(*world, &gameObject(),
                               {radius, capsuleHeight(), stepHeight, slopeLimit, snapDistance});
    const bool wasGrounded = grounded_;
    const MotorResult r =
        motor.move(transform().position(), horizontal, velocity_.y * dt, wasGrounded && velocity_.y <= 0.0f, groundNormal_);
    groundNormal_ = r.groundNormal;
    transform().setPosition(r.feet);
    stopMove_ = r.blocked;
    if (r.verticalHit && velocity_.y > 0.0f) velocity_.y = 0.0f; // a ceiling
    // Ground found while he is still rising does not count, or the first step of a jump would end
    // it.
    grounded_ = r.grounded && velocity_.y <= 0.0f;
    if (grounded_) {
        velocity_.y = 0.0f;
        airTime_ = 0.0f;
        landed_ = true;
        if (jumping_) jumping_ = false;
    } else {
        airTime_ += dt;
        if (airTime_ > kLandingGrace) landed_ = false;
    }
}

// Sets his position directly along the action's path, in place of moveStep: neither the motor nor
// gravity acts on him until it ends.
void ThirdPersonController::actionMoveStep(float dt) {
    TriggerAction* action = action_.get();
    if (!action) {
        action_ = nullptr;
        return;
    }
    actionTime_ += dt;
    // An action without a duration finishes in its first step.
    const float t = action->duration > 0.0f ? std::min(1.0f, actionTime_ / action->duration) : 1.0f;
    const glm::vec3 to = action->target ? action->target->transform().position() : actionFrom_;
    // He stays put while his hands reach; then up first, then over: he reaches the target's height by
    // 60% of the rest of the action.
    const float reach = std::clamp(action->reachShare, 0.0f, 0.95f);
    // The cap on reach keeps the divisor at 0.05 or more. With a reachShare of 0.2, t = 0.6 gives
    // a move of 0.5: he is halfway across, about 93% of the way up, and at the top of the arc.
    const float move = std::clamp((t - reach) / (1.0f - reach), 0.0f, 1.0f);
    glm::vec3 p = glm::mix(actionFrom_, to, move);
    p.y = glm::mix(actionFrom_.y, to.y, smooth(std::min(1.0f, move / 0.6f))) + action->arcHeight * std::sin(move * 3.14159265f);
    transform().setPosition(p);
    // Cleared so that no speed from before the action carries into the first normal step after it.
    velocity_ = glm::vec3(0.0f);
    if (t >= 1.0f) {
        action_ = nullptr;
        grounded_ = true;
        landed_ = true;
    }
}

void ThirdPersonController::recoverStep(float dt) {
    if (dead_) return;
    if (sprinting_) {
        stamina_ = std::max(0.0f, stamina_ - sprintStamina * dt);
        // Sprinting restarts the wait in each step, so recovery begins only after a full
        // staminaRecoveryDelay without sprinting, jumping or rolling.
        staminaWait_ = staminaRecoveryDelay;
    } else if (staminaWait_ > 0.0f) {
        staminaWait_ -= dt;
    } else {
        stamina_ = std::min(maxStamina, stamina_ + staminaRecovery * dt);
    }
    // Health at zero or below does not heal, so a lethal hit stays lethal until healthCheck sees
    // it.
    if (health_ > 0.0f) health_ = std::min(maxHealth, health_ + healthRecovery * dt);
}

void ThirdPersonController::animatorStep() {
    engine::Animator* a = animator.get();
    if (!a || !a->enabled()) return;
    const float amount = std::min(1.0f, glm::length(input_));
    float magnitude = 0.0f;
    // Gives 0 standing, 0.5 walking, 1 running and 1.5 sprinting. Crouched he never gets 0.5,
    // however slowly he goes.
    if (amount > 1e-3f) magnitude = sprinting_ ? 1.5f : (amount < walkInputBelow && !crouching_ ? 0.5f : 1.0f);
    a->setFloat("InputMagnitude", magnitude);
    a->setBool("IsGrounded", grounded_);
    a->setBool("IsCrouching", crouching_);
    a->setBool("IsSprinting", sprinting_);
    a->setBool("IsRolling", rolling_);
    a->setFloat("VerticalVelocity", velocity_.y);
    if (CharacterHooks* h = hooks()) h->endAnimatorUpdate(*a);
}

void ThirdPersonController::fitCapsule() {
    if (auto* capsule = getComponent<engine::CapsuleCollider>()) {
        const float h = capsuleHeight();
        if (capsule->height() != h) {
            capsule->setHeight(h);
            capsule->setRadius(radius);
            // Half the height above his feet, so the bottom of the capsule stays on the ground
            // when he crouches: a height of 1.2 puts the centre at 0.6.
            capsule->setCenter(glm::vec3(0.0f, h * 0.5f, 0.0f));
        }
    }
}

// ---- Trigger actions ----

void ThirdPersonController::onTriggerStay(engine::Collider& other) {
    // Where triggers overlap, the one reported last is offered.
    if (auto* action = other.getComponent<TriggerAction>(); action && action->isActiveAndEnabled()) offered_ = action;
}

void ThirdPersonController::onTriggerExit(engine::Collider& other) {
    // Leaving one of two overlapping triggers must not withdraw the offer of the other.
    if (offered_ && offered_.get() == other.getComponent<TriggerAction>()) offered_ = nullptr;
}

TriggerAction* ThirdPersonController::offeredAction() const { return offered_.get(); }

bool ThirdPersonController::performAction(TriggerAction& action) {
    // Returns false and changes nothing when he is busy, down, dead or in the air.
    if (action_ || ragdolled_ || dead_ || !grounded_) return false;
    if (action.alignRotation) {
        const glm::vec3 f = action.transform().forward();
        if (glm::length(glm::vec2(f.x, f.z)) > 1e-3f)
            transform().setRotation(glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0, 1, 0)));
    }
    action_ = &action;
    actionTime_ = 0.0f;
    actionFrom_ = transform().position();
    sprinting_ = false;
    if (animator) {
        animator->setTrigger(action.actionName);
        // A roll or jump trigger still waiting would otherwise play after the action's clip.
        animator->resetTrigger("Roll");
        animator->resetTrigger("Jump");
    }
    if (CharacterHooks* h = hooks()) h->actionPerformed();
    return true;
}

// ---- Damage, ragdoll, respawn ----

void ThirdPersonController::takeDamage(float amount, glm::vec3 hitVelocity) {
    if (dead_) return;
    // May go below zero; death itself follows in the next physics step, through healthCheck.
    health_ -= amount;
    if (glm::length(hitVelocity) > ragdollSpeed) {
        // enterRagdoll starts the body with his own velocity_, so the hit's velocity has to be set
        // after it.
        enterRagdoll();
        if (auto* body = getComponent<engine::RigidBody>()) body->setVelocity(hitVelocity);
    }
}

void ThirdPersonController::setBodyDynamic(bool dynamic, glm::vec3 velocity) {
    auto* body = getComponent<engine::RigidBody>();
    if (!body) return;
    // Kinematic with its rotation frozen while this class moves him; as a ragdoll, physics moves
    // and tumbles him.
    body->setKinematic(!dynamic);
    body->setFreezeRotation(!dynamic);
    if (dynamic) body->setVelocity(velocity);
}

void ThirdPersonController::enterRagdoll() {
    if (ragdolled_) return;
    ragdolled_ = true;
    // crouching_ must be cleared before fitCapsule, which then gives the collider its standing
    // height.
    sprinting_ = crouching_ = jumping_ = rolling_ = jumpRequested_ = false;
    action_ = nullptr;
    fitCapsule();
    setBodyDynamic(true, velocity_);
    if (animator) animator->setBool("IsRagdoll", true);
}

void ThirdPersonController::leaveRagdoll() {
    // The dead stay down; only respawn gets them up.
    if (!ragdolled_ || dead_) return;
    ragdolled_ = false;
    setBodyDynamic(false, glm::vec3(0.0f));
    // Upright again, facing where he lay.
    const glm::vec3 f = transform().forward();
    // Lying with his forward axis straight up or down leaves no heading, so he then faces +z.
    const float yaw = glm::length(glm::vec2(f.x, f.z)) > 1e-3f ? std::atan2(f.x, f.z) : 0.0f;
    transform().setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    velocity_ = glm::vec3(0.0f);
    if (animator) animator->setBool("IsRagdoll", false);
}

void ThirdPersonController::respawn(glm::vec3 position) {
    // Must come before leaveRagdoll, which refuses while he is dead. The position is set after it,
    // once the body is kinematic again.
    dead_ = false;
    leaveRagdoll();
    transform().setPosition(position);
    health_ = maxHealth;
    stamina_ = maxStamina;
    if (animator) animator->setBool("isDead", false);
}

void ThirdPersonController::describe(engine::io::TypeBuilder<ThirdPersonController>& type) {
    SCENE_FIELDS(type, walkSpeed, runSpeed, sprintSpeed, crouchSpeed, walkInputBelow, turnSpeed, aimTurnSpeed, jumpHeight,
                 rollSpeed, rollDuration, radius, height, crouchHeight, stepHeight, slopeLimit, snapDistance);
    SCENE_FIELDS(type, maxHealth, healthRecovery, maxStamina, staminaRecovery, staminaRecoveryDelay, jumpStamina, rollStamina,
                 sprintStamina, ragdollSpeed, animator, cameraRig, lockMovement, rightWeapon, leftWeapon);
    SCENE_HANDLERS(type, JumpButton, RollButton, SprintButton, ActionButton, CrouchButton, enterRagdoll, leaveRagdoll);
}

} // namespace packages
