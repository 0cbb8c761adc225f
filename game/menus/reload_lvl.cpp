/*
 * Polls six number keys each frame and loads the matching scene by build index; without an input
 * service it does nothing.
 */
#include "game/menus/reload_lvl.h"

#include <array>
#include <utility>

#include "engine/input/input.h"

namespace game {

void ReloadLvl::update() {
    const engine::Input* input = engine().service<engine::Input>();
    if (!input) return;
    static constexpr std::array<std::pair<engine::Key, int>, 6> keys = {{
        {engine::Key::Alpha0, 0},
        {engine::Key::Alpha9, 1},
        {engine::Key::Alpha8, 2},
        {engine::Key::Alpha7, 3},
        {engine::Key::Alpha6, 4},
        {engine::Key::Alpha5, 5},
    }};
    // Table order decides when several keys go down together, and the return limits a frame to one
    // load.
    for (const auto& [key, buildIndex] : keys)
        if (input->keyWentDown(key)) {
            engine().scenes().loadByIndex(buildIndex);
            return;
        }
}

} // namespace game
