/*
 * Each press reads the faced part afresh from SkinChanger, checks its name, looks up the part's
 * TriggerAction and hands it to the soldier's character, keeping no state between presses.
 */
#include "game/course/tower_climb.h"

#include "engine/io/type_registry.h"
#include "game/common/game_services.h"
#include "game/soldier/player_controller.h"
#include "game/course/skin_changer.h"
#include "packages/character/trigger_action.h"

namespace game {

void TowerClimb::ClimbUp() {
    auto* looking = skin.get();
    auto* soldier = player.get();
    if (!looking || !soldier) {
        if (looking)
            MISSING_REFERENCE(player);
        else
            MISSING_REFERENCE(skin);
        return;
    }
    engine::GameObject* part = looking->facing();
    // Facing nothing, or something that cannot be climbed, is ordinary play and returns silently;
    // only past this test does a missing action or character count as a set-up error.
    if (!part || !SkinChanger::isClimbable(part->name())) return;
    auto* action = part->getComponentInChildren<packages::TriggerAction>();
    auto* character = soldier->character();
    if (!action || !character) {
        engine::Log::error(part->path() + " offers no climb-up action to the climb button");
        return;
    }
    character->performAction(*action);
}

void TowerClimb::describe(engine::io::TypeBuilder<TowerClimb>& type) {
    SCENE_FIELDS(type, skin, player);
    SCENE_HANDLERS(type, ClimbUp);
}

} // namespace game
