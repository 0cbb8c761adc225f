/*
 * Passes the scene-logic component types to the type registry in a single describeAll call; a new
 * type in this folder needs its header included here and its name added to that list.
 */
#include "engine/logic/register_logic.h"

#include "engine/io/type_registry.h"
#include "engine/logic/hide_near_camera.h"
#include "engine/logic/pause_while_shown.h"
#include "engine/logic/saved_value_text.h"
#include "engine/logic/show_when_all_down.h"
#include "engine/logic/show_when_saved.h"
#include "engine/logic/sprite_while_playing.h"
#include "engine/logic/text_for_material.h"
#include "engine/logic/text_when_shown.h"

namespace engine {

void registerLogicTypes(io::TypeRegistry& registry) {
    registry.describeAll<ShowWhenSaved, ShowWhenAllDown, SavedValueText, TextWhenShown, PauseWhileShown,
                          TextForMaterial, SpriteWhilePlaying, HideNearCamera>();
}

} // namespace engine
