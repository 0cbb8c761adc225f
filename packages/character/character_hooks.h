#pragma once
// CharacterHooks: the places where a game extends the character controller without changing it. The
// controller calls the hooks of the behaviour that attached them, at fixed moments of its input pass
// (once per frame, late) and of its motor and animator update (once per physics step).

namespace engine {
class Animator;
}

namespace packages {

class CharacterHooks {
public:
    // First thing of the input pass, before the camera input.
    virtual void beginInputPass() {}
    // In place of the controller's crouch button; the controller's own step keeps the flag as set.
    // Returns false to leave the controller's crouch step in place.
    virtual bool crouchStep() { return false; }
    // The roll step has really started a roll.
    virtual void rollStarted() {}
    // Right after the roll step, whether or not it started a roll.
    virtual void afterRollStep() {}
    // Last thing of the input pass, when it was not cut short by a lock or a ragdoll.
    virtual void endInputPass() {}
    // Last thing of the animator update of a physics step, with an enabled animator.
    virtual void endAnimatorUpdate(engine::Animator&) {}
    // A jump was accepted and its stamina charged.
    virtual void jumpAccepted() {}
    // An accepted sprint press toggled sprinting (on or off).
    virtual void sprintToggled() {}
    // A trigger action started, after the aligning, the target and the reset trigger.
    virtual void actionPerformed() {}
    // Whether something of the game holds his facing now (a pipe, a beam, a crawl): a drawn weapon's aim
    // does not turn him then.
    virtual bool holdsFacing() const { return false; }
    // Health ran out: weapons dropped, lock-on cleared, dead flag set; before the controller's HUD text.
    virtual void died() {}

protected:
    ~CharacterHooks() = default;
};

} // namespace packages
