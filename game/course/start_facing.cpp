#include "game/course/start_facing.h"

#include "engine/io/type_registry.h"
#include "game/common/game_services.h"
#include "packages/character/third_person_camera.h"

namespace game {

void StartFacing::awake() {
    auto* soldier = player.get();
    if (!soldier) {
        MISSING_REFERENCE(player);
        return;
    }
    soldier->transform().setRotation(transform().rotation());
    // The camera may already have placed itself behind the soldier's old facing.
    if (auto* follow = camera.get()) follow->Recentre();
}

void StartFacing::describe(engine::io::TypeBuilder<StartFacing>& type) {
    SCENE_FIELDS(type, player, camera);
}

} // namespace game
