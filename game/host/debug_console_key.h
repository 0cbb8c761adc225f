#pragma once
// DebugConsoleKey: shows and hides the debugging panel of a level scene with the BackQuote key (the key
// left of 1), so that a player never meets it by accident. It sits on an object that stays shown; the
// panel starts hidden.

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class DebugConsoleKey : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "DebugConsoleKey";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<DebugConsoleKey>& type);

    engine::Ref<engine::GameObject> Panel;

    void update() override;
};

} // namespace game
