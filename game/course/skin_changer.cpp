/*
 * Does two separate jobs. At the start, dress turns the saved string into an index into mats and
 * puts that material on both body meshes. From then on fixedUpdate casts one ray per step, keeps
 * the result in hit_ for facing to read, and drives the climb button by the name of the object
 * met.
 */
#include "game/course/skin_changer.h"

#include <array>

#include "engine/anim/animation.h"
#include "engine/io/type_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/game_services.h"

namespace game {

namespace {

// The look index of a saved soldier, or -1 for any other value (the scene's look stays).
int lookIndex(const std::string& army) {
    if (army == "army1") return 0;
    if (army == "army2") return 1;
    if (army == "army3") return 2;
    return -1;
}

constexpr size_t kLookSlot = 2; // the slot of body2 that takes the look

} // namespace

bool SkinChanger::isClimbable(std::string_view name) {
    // Names are compared whole and with case, so "Tower_Part_9" does not count. A new part needs
    // its name here and a larger array size.
    static constexpr std::array<std::string_view, 9> kNames = {
        "Tower_Part_1", "Tower_Part_2", "Tower_Part_3", "Tower_Part_4", "Tower_Part_5",
        "Tower_Part_6", "Tower_Part_7", "Tower_Part_8", "climbWall"};
    for (auto n : kNames)
        if (n == name) return true;
    return false;
}

void SkinChanger::start() {
    if (auto* button = ClimbBtn.get()) anim = button->getComponent<engine::Animation>();
    dress();
}

void SkinChanger::dress() {
    engine::Renderer* second = body2 ? body2->getComponent<engine::Renderer>() : nullptr;
    // Replaces whatever the scene stored in body2Mats with the mesh's current list, even when no
    // look is saved.
    if (second) body2Mats = second->materials();
    const int index = lookIndex(prefs(engine()).getString("army"));
    if (index < 0) return;
    const auto look = static_cast<size_t>(index);
    // With two entries in mats, "army3" gives index 2 and 2 <= 2 holds, so neither mesh is
    // changed.
    if (mats.size() <= look) {
        engine::Log::error(gameObject().path() + ": SkinChanger has no look " + std::to_string(index) + " in mats");
        return;
    }
    if (auto* first = body ? body->getComponent<engine::Renderer>() : nullptr)
        first->setMaterial(mats[look]);
    else
        MISSING_REFERENCE(body);
    if (!second) {
        MISSING_REFERENCE(body2);
        return;
    }
    if (body2Mats.size() <= kLookSlot) {
        engine::Log::error(body2->path() + ": the soldier's second body mesh has fewer than 3 material slots");
        return;
    }
    // One slot changes and the whole list goes back, so the other slots keep their materials.
    body2Mats[kLookSlot] = mats[look];
    second->setMaterials(body2Mats);
}

void SkinChanger::fixedUpdate() {
    if (!IsCastRay) return;
    auto* world = engine::physicsWorldOf(engine());
    if (!world) return;
    // The ray starts above the origin: a soldier standing at y = 3 looks from y = 4.
    const glm::vec3 origin = transform().position() + glm::vec3(0.0f, kRayHeight, 0.0f);
    const auto result = world->raycast(origin, transform().forward(), kRayLength);
    if (!result) {
        hit_.reset();
        if (auto* a = anim.get()) a->stop();
        return;
    }
    // Stored before the name test, so facing also returns objects that cannot be climbed. For
    // those the button and the animation stay as they were.
    hit_ = Hit{&result->gameObject(), result->point, result->distance};
    if (!isClimbable(result->gameObject().name())) return;
    if (auto* button = ClimbBtn.get()) button->setActive(true);
    if (auto* a = anim.get()) a->play();
}

void SkinChanger::describe(engine::io::TypeBuilder<SkinChanger>& type) {
    SCENE_FIELDS(type, body, body2, mats, body2Mats, IsCastRay, ClimbBtn);
}

} // namespace game
