/*
 * Refreshes the rifle's HUD once per frame from the state of the rifle and the lock-on, which it
 * only reads. The late update decides what shows; for a locked target it also has the marker
 * placed. That path gathers the target's box corners in world space, projects them to a window
 * rectangle, and converts this into the canvas units of the marker's parent. A failure at any step
 * hides the marker.
 */
#include "packages/combat/combat_hud.h"

#include <fmt/format.h>

#include <array>

#include "engine/io/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"
#include "packages/combat/health.h"
#include "packages/combat/lock_on.h"
#include "packages/combat/rifle.h"

namespace packages {
namespace {

// Tolerates an unset reference, and calls setActive only when the state really changes, so it can
// run every frame.
void show(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->setActive(shown);
}

void addBoxCorners(const engine::GameObject& object, std::vector<glm::vec3>& corners) {
    // An inactive object ends the walk here, so its whole subtree adds nothing.
    if (!object.activeInHierarchy()) return;
    if (const auto* box = object.getComponent<engine::BoxCollider>(); box && box->enabled()) {
        const glm::vec3 half = box->size() * 0.5f;
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick the sign on each axis: i = 5 (binary 101) gives +x, -y,
            // +z.
            const glm::vec3 local = box->center() + glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
            corners.push_back(glm::vec3(object.transform().localToWorld() * glm::vec4(local, 1.0f)));
        }
    }
    for (const auto& child : object.children()) addBoxCorners(*child, corners);
}

} // namespace

std::optional<engine::ScreenRect> windowRectOf(const engine::GameObject& target, const engine::Camera& camera, glm::vec2 windowSize) {
    std::vector<glm::vec3> corners;
    addBoxCorners(target, corners);
    if (corners.empty()) {
        const Health* health = target.getComponentInParent<Health>();
        const glm::vec3 middle = health ? health->aimPoint() : target.transform().position();
        for (int i = 0; i < 8; ++i) corners.push_back(middle + glm::vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
    }
    // Starts inside out, so the first corner sets both min and max.
    engine::ScreenRect rect{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec3& corner : corners) {
        const auto at = camera.worldToWindow(corner, windowSize);
        if (!at) return std::nullopt;
        rect.min = glm::min(rect.min, *at);
        rect.max = glm::max(rect.max, *at);
    }
    return rect;
}

bool CombatHud::frameLockTarget(const engine::GameObject& target) {
    engine::GameObject* marker = lockMarker.get();
    const engine::Camera* camera = engine::Camera::main(engine());
    auto* place = marker ? marker->getComponent<engine::RectTransform>() : nullptr;
    const engine::GameObject* parent = marker ? marker->parent() : nullptr;
    if (!camera || !place || !parent) return false;
    const glm::vec2 window = engine::windowSizeOf(engine());
    const auto around = windowRectOf(target, *camera, window);
    const auto frame = engine::layoutOf(*parent, window);
    // The scale is a divisor below, so zero or less is refused.
    if (!around || !frame || frame->pixelsPerUnit.x <= 0.0f || frame->pixelsPerUnit.y <= 0.0f) return false;
    const engine::ScreenRect& inside = frame->rect;
    // Rejects only a rectangle wholly outside the parent; a target partly in view keeps its
    // marker.
    if (around->max.x < inside.min.x || around->min.x > inside.max.x || around->max.y < inside.min.y || around->min.y > inside.max.y)
        return false;
    // Pinned to the parent's top-left corner, so the offset is the target's place in canvas units.
    place->anchorMin = place->anchorMax = glm::vec2(0.0f);
    place->pivot = glm::vec2(0.5f);
    // With 2 pixels per unit, a parent starting at (100, 50) and a target centred at (500, 250),
    // the offset is (200, 100).
    place->offset = (around->centre() - inside.min) / frame->pixelsPerUnit;
    // The margin counts twice, once per side: 200 pixels at 2 per unit with a margin of 10 gives
    // 100 + 20 = 120 units.
    place->size = around->size() / frame->pixelsPerUnit + glm::vec2(lockMarkerMargin * 2.0f);
    return true;
}

void CombatHud::lateUpdate() {
    const Rifle* r = rifle.get();
    if (!r) return;
    // Once the holder is inactive the panel is hidden and the pass stops, leaving the other
    // elements as they were.
    const bool playing = r->gameObject().activeInHierarchy();
    show(panel.get(), playing);
    if (!playing) return;
    show(crosshair.get(), true);
    if (engine::Text* text = ammoText.get())
        text->text = r->isReloading() ? std::string("Reloading") : fmt::format("{} / {}", r->ammo(), r->magazineSize);
    show(hitMarker.get(), r->sinceHit() < hitMarkerSeconds);
    const LockOn* lock = lockOn.get();
    const Health* locked = lock ? lock->target() : nullptr;
    // The marker is placed before it is shown, and frameLockTarget runs only when there is a
    // locked target.
    show(lockMarker.get(), locked && frameLockTarget(locked->gameObject()));
}

void CombatHud::describe(engine::io::TypeBuilder<CombatHud>& type) {
    SCENE_REQUIRED(type, rifle);
    SCENE_FIELDS(type, lockOn, panel, crosshair, ammoText, hitMarker, lockMarker, hitMarkerSeconds, lockMarkerMargin);
}

} // namespace packages
