#pragma once
// LockOn: the thumb-friendly aim. A press (Tab or the lock button) locks the aim and the follow camera on
// the nearest living target in view (within the view cone and range, in the line of sight of the view as
// it is and as it will be once turned toward the target, so that no wall takes the shots); another press
// moves it to the next target in view, further off (after the furthest, the nearest again), and keeps a
// lone one. The follow camera turns toward the locked target. The lock lets go when the target falls,
// the soldier dies or the player turns the view himself (a drag, the right stick). On a range of firing
// points, while his point (the one nearest him) still has targets standing, boards of the points further
// up the lane are not locked: a far board in the open would take the rounds meant for the near ones.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace packages {

class Health;
class ThirdPersonCamera;
class ThirdPersonController;

class LockOn : public engine::Behaviour {
public:
    float range = 60.0f;     // metres
    float viewAngle = 40.0f; // degrees either side of the camera's forward
    std::string targetTag = "Target";
    // Where the view is judged from; the main camera when unset.
    engine::Ref<engine::GameObject> aim;

    Health* target() const;
    // Where a shot at the target goes: the middle of its object.
    glm::vec3 targetPoint() const;
    // Locks on the nearest target in view; false (and unlocked) when there is none.
    bool lockNearest();
    // With a lock: the next target in view further off than the locked one, the nearest after the
    // furthest; the lock stays on a lone one, and one no longer in view gives way to the nearest.
    void lockNext();
    // Lets go, and lets the follow camera go too.
    void clear();

    void LockOnButton() { pressed_ = true; }

    void lateUpdate() override;
    static constexpr std::string_view kSceneName = "LockOn";
    static void describe(engine::io::TypeBuilder<LockOn>& type);

    // The soldier this belongs to (the nearest controller at or above it), or nullptr.
    ThirdPersonController* soldier() const;
    // The aim's object: `aim`, else the main camera's, else nullptr.
    engine::GameObject* aimObject() const;

private:
    bool inView(Health& candidate, glm::vec3 eye, glm::vec3 forward) const;
    // The living targets in view, nearest first, without those of firing points ahead of his own while it
    // still has targets standing.
    std::vector<Health*> targetsInView() const;
    // The targets of the firing points ahead of the soldier's, while his own still has some standing.
    std::vector<const engine::GameObject*> targetsAhead() const;
    void lockOn(Health* target);
    // Whether a ray from `from` (started just past the shooter) meets the candidate before anything else.
    bool clearLine(Health& candidate, glm::vec3 from, const engine::GameObject* shooter) const;
    // The follow camera on the aim's object, which turns toward the target, or nullptr.
    ThirdPersonCamera* followCamera() const;

    engine::Ref<Health> target_;
    bool pressed_ = false;
};

// Where a follow camera at `eye` looking along `forward` stands once it has swung round `about` (the
// soldier) to look toward `target`.
glm::vec3 turnedEye(glm::vec3 eye, glm::vec3 forward, glm::vec3 target, glm::vec3 about);

// The point a shot from `eye` along `direction` starts from: just past the soldier, so that a camera
// behind him never shoots him in the back.
glm::vec3 muzzleRayStart(glm::vec3 eye, glm::vec3 direction, const engine::GameObject* shooter);

} // namespace packages
