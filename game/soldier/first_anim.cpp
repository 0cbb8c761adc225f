/*
 * Waits out the intro once, then hands the scene over from this object to `game_contr`.
 */
#include "game/soldier/first_anim.h"

#include "engine/io/type_registry.h"

namespace game {

void FirstAnim::start() { startRoutine(handOver()); }

engine::Routine FirstAnim::handOver() {
    co_await engine::wait(12.0);
    if (game_contr) game_contr->setActive(true);
    // Comes last, since hiding this object also ends its routines, this one included.
    gameObject().setActive(false);
}

void FirstAnim::describe(engine::io::TypeBuilder<FirstAnim>& type) {
    SCENE_FIELDS(type, game_contr);
}

} // namespace game
