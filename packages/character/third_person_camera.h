#pragma once
// ThirdPersonCamera: the camera that follows the soldier on foot. It stays behind and above him, is
// turned by a finger or the mouse dragged on the right half of the screen or by a game controller's
// right stick, and left alone for a moment it eases round behind him as he moves. The world's walls
// pull it in toward him at once (it eases back out) and it never ends inside one, and backed into a
// wall or a fence's corner it rises to look down on him instead of sitting in his helmet; what stands on the
// see-through layer (a crouch tube he crawls into) does not pull it in but fades while it stands
// between the camera and him; under a low roof it
// looks level instead of from above; it looks from lower down while he crouches; a crawl changes nothing of it. While he
// aims it looks over his right shoulder, so that the crosshair in the middle of the screen sits clear
// of him; a lock-on target turns it toward that target until the lock is cleared (turning the view by
// hand, a drag or the right stick, clears it), and once he moves
// again it eases back to where it looked before; each shot kicks the view up a little. It moves in
// lateUpdate, after he has moved.

#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "engine/render/mesh_renderer.h"

namespace packages {

class ThirdPersonController;

class ThirdPersonCamera : public engine::Behaviour {
public:
    // Objects on this layer are seen through: the camera stays out where it was, and their renderers
    // fade while they block its view of him.
    static constexpr int kSeeThroughLayer = 8;
    // How much of a faded object still shows.
    static constexpr float kFadedAlpha = 0.3f;

    static constexpr std::string_view kSceneName = "ThirdPersonCamera";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<ThirdPersonCamera>& type);

    engine::Ref<ThirdPersonController> target;
    float distance = 4.0f;      // metres behind the pivot
    float height = 1.6f;        // the pivot above his feet
    float crouchHeight = 1.0f;  // the pivot while he crouches
    float pitch = 15.0f;        // degrees down
    float minPitch = -10.0f;
    float maxPitch = 60.0f;
    float dragSpeed = 0.25f;    // degrees per pixel dragged
    float lookSpeed = 150.0f;   // degrees per second at a full right stick
    float probeRadius = 0.2f;   // how close to a wall it may come
    float returnSpeed = 3.0f;   // metres per second it eases back out once a wall no longer pulls it in
    // Following him: once no look input has come for followDelay seconds, each metre he moves closes
    // this share of the angle between the camera and the way he goes (so it turns faster the faster he
    // goes). Beyond followMaxAngle he comes toward the camera, and it does not swing round.
    float followDelay = 1.0f;     // seconds
    float followRate = 0.3f;      // per metre
    float followMaxAngle = 110.0f; // degrees
    // Where the pivot moves while he aims: metres to his right, up, and forward.
    glm::vec3 aimOffset{0.7f, 0.15f, 0.0f};

    // Degrees about the vertical, 0 looking along +z.
    float yaw() const { return yaw_; }
    void setYaw(float degrees);
    // Where the movement input points forward, flattened: the camera's facing as it is now, so that a
    // held key (or stick) always means the same way on the screen while the camera comes round.
    glm::vec3 inputForward() const;
    // Behind him again, looking where he faces (the view button of a phone game).
    void Recentre();
    // Turns by a look input (a gamepad stick), in degrees.
    void look(glm::vec2 degrees);
    // A shot's kick: the view lifts by `degrees` at once and eases back down within a fifth of a second.
    void kick(float degrees) { kick_ += degrees; }
    // Over the shoulder while he aims (a weapon is drawn), behind him otherwise.
    void setAiming(bool aiming) { aiming_ = aiming; }
    bool isAiming() const { return aiming_; }
    // Turns toward `target` every frame until cleared; a destroyed target clears it. Once the lock ends,
    // the first steps he takes ease the camera back to where it looked before the lock (down the range),
    // unless the player turns it himself first.
    void setLockTarget(engine::GameObject* target);
    void clearLockTarget() { lockTarget_ = nullptr; }
    engine::GameObject* lockTarget() const { return lockTarget_.get(); }

    void start() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    // Both return whether a look input came this frame.
    bool readDrag();
    bool readLook(float dt);
    // Eases round behind him when nothing holds the camera still.
    void follow(const ThirdPersonController& soldier, float dt);
    bool followHeld(const ThirdPersonController& soldier) const;
    // How far the camera may stand back from `from` along `back` before the world is in the way.
    float clearReach(glm::vec3 from, glm::vec3 back) const;
    // Degrees the view must lift above `viewPitch` to stand back from his head a little at least.
    float raiseFor(glm::vec3 from, float viewPitch) const;
    // Whether a low roof cuts the view from above short where a level view reaches further.
    bool underLowRoof(glm::vec3 from, float yaw);
    // Fades the see-through objects between the camera at `at` and his body, and him too while the
    // camera stands `reach` metres from his head, too close to see him whole; brings back the others.
    void fadeWhatHidesHim(glm::vec3 at, float reach);
    void bringBackFaded();
    glm::vec3 pivot() const;
    // The pivot moved toward his shoulder as far as the aim has eased in.
    glm::vec3 shoulderPivot() const;
    void turnToLockTarget(glm::vec3 pivot);
    // After a lock: eases back to the yaw from before it while he moves.
    void handBackAfterLock(bool looked, float dt);

    float yaw_ = 0.0f;
    std::optional<int> dragPointer_;
    glm::vec2 dragLast_{0.0f};
    glm::vec2 dragFrom_{0.0f};
    bool dragTurns_ = false; // the press has moved past a click's jitter
    float pivotHeight_ = 1.6f;
    float sinceLook_ = 1e9f;      // seconds since the last look input
    std::optional<glm::vec3> lastFeet_;
    float levelBlend_ = 0.0f;     // 0 looking from above at its pitch, 1 looking level
    bool lowRoof_ = false;
    float raise_ = 0.0f;          // degrees the view is lifted off a wall right behind him
    std::optional<float> reach_;  // metres it stands back now
    float aimBlend_ = 0.0f; // 0 behind him, 1 over the shoulder
    float kick_ = 0.0f;     // degrees the view is lifted by the last shots
    bool aiming_ = false;
    engine::Ref<engine::GameObject> lockTarget_;
    bool wasLocked_ = false;
    std::optional<float> yawBeforeLock_; // held from the first lock until the camera is handed back
    struct Faded {
        engine::Ref<engine::Renderer> renderer;
        std::vector<engine::Asset<engine::Material>> materials; // its own, to put back
    };
    std::vector<Faded> faded_;
    std::unordered_map<const engine::Material*, engine::Asset<engine::Material>> fadedCopies_;
};

} // namespace packages
