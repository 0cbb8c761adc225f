#pragma once
// FirstAnim: lets an intro run for 12 seconds of game time, then shows `game_contr` and hides its own
// object. It counts once, from the first time its object becomes active.

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class FirstAnim : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "FirstAnim";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<FirstAnim>& type);

    engine::Ref<engine::GameObject> game_contr;

    void start() override;

private:
    engine::Routine handOver();
};

} // namespace game
