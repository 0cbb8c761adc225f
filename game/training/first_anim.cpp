/*
 * Shows `game_contr` after the intro's 12 seconds, then hides its own object.
 */
#include "game/training/first_anim.h"

namespace game {

void FirstAnim::start() { startRoutine(handOver()); }

engine::Routine FirstAnim::handOver() {
    co_await engine::wait(12.0);
    if (game_contr) game_contr->setActive(true);
    gameObject().setActive(false);
}

} // namespace game
