/*
 * Polls the BackQuote key and flips the panel's own active flag on a press; without an input
 * service it does nothing, and a press with no Panel set is logged.
 */
#include "game/host/debug_console_key.h"

#include "engine/input/input.h"
#include "engine/io/type_registry.h"

namespace game {

void DebugConsoleKey::update() {
    const auto* input = engine().service<engine::Input>();
    if (!input || !input->keyWentDown(engine::Key::BackQuote)) return;
    if (engine::GameObject* panel = Panel.get())
        panel->setActive(!panel->activeSelf());
    else
        engine::Log::error(gameObject().path() + ": DebugConsoleKey has no Panel to show");
}

void DebugConsoleKey::describe(engine::io::TypeBuilder<DebugConsoleKey>& type) { SCENE_REQUIRED(type, Panel); }

} // namespace game
