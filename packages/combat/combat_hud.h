#pragma once
// CombatHud: the rifle's part of the screen. The crosshair, the ammo count ("7 / 10", "Reloading"), a hit
// marker shown for a moment after a shot that hurt something, and while locked on a marker framing the
// locked target, its corner brackets around the target's edge so that the target itself stays in sight.
// All of it shows only while the rifle's holder is in play (a level shows him when the objective is
// confirmed).

#include <optional>

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
class Camera;
}

namespace packages {

class Rifle;
class LockOn;

class CombatHud : public engine::Behaviour {
public:
    engine::Ref<Rifle> rifle;
    engine::Ref<LockOn> lockOn;
    // Holds the rest; shown only while the rifle is.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> crosshair;
    engine::Ref<engine::Text> ammoText;
    engine::Ref<engine::GameObject> hitMarker;
    engine::Ref<engine::GameObject> lockMarker;
    float hitMarkerSeconds = 0.25f;
    // Canvas units the lock marker stands off the target's edge on each side.
    float lockMarkerMargin = 10.0f;

    void lateUpdate() override;
    static constexpr std::string_view kSceneName = "CombatHud";
    static void describe(engine::io::TypeBuilder<CombatHud>& type);

private:
    // Puts the lock marker round the target; false when the target is off the screen.
    bool frameLockTarget(const engine::GameObject& target);
};

// The window rectangle that `target`'s shown box colliders cover seen from `camera`, or a box of a
// metre round its middle when it has none; nothing when any of it lies behind the camera.
std::optional<engine::ScreenRect> windowRectOf(const engine::GameObject& target, const engine::Camera& camera, glm::vec2 windowSize);

} // namespace packages
