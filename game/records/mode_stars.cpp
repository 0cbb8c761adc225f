/*
 * Writes a mode's star total into the text on the same object once, at start, or logs an error if
 * the mode or text is not found.
 */
#include "game/records/mode_stars.h"

#include <fmt/format.h>

#include "engine/io/type_registry.h"
#include "engine/ui/text.h"
#include "game/common/game_modes.h"
#include "game/common/game_services.h"
#include "game/records/record_book.h"

namespace game {

void ModeStars::start() {
    const GameMode* m = findMode(mode);
    auto* label = getComponent<engine::Text>();
    if (!m || !label) {
        engine::Log::error(fmt::format("{}: ModeStars needs a text beside it and a mode name, not \"{}\"", gameObject().path(), mode));
        return;
    }
    // Thirty is ten missions of at most three stars each.
    label->text = fmt::format("{} / 30", starsOfMode(prefs(engine()), *m));
}

void ModeStars::describe(engine::io::TypeBuilder<ModeStars>& type) { SCENE_FIELDS(type, mode); }

} // namespace game
