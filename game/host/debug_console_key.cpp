#include "game/host/debug_console_key.h"

#include "engine/input/input.h"

namespace game {

void DebugConsoleKey::update() {
    const auto* input = engine().service<engine::Input>();
    if (!input || !input->keyWentDown(engine::Key::BackQuote)) return;
    if (engine::GameObject* panel = Panel.get())
        panel->setActive(!panel->activeSelf());
    else
        engine::Log::error(gameObject().path() + ": DebugConsoleKey has no Panel to show");
}

} // namespace game
