#pragma once
// Loading: the splash screen. It restarts the clock, keeps the screen from sleeping for the whole
// run, and two seconds of game time later opens the scene its SceneName names.

#include <string>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class Loading : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "Loading";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<Loading>& type);

    std::string SceneName;

    void awake() override;
    void start() override;

    void loadMenuLevel();

private:
    engine::Routine openAfterSplash();
};

} // namespace game
