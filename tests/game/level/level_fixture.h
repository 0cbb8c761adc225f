#pragma once
// A level scene built in code: the controller with its panels, the HUD with the timer, the player,
// the objective sets with their points, the host bridge and a recording host, over a temporary store.

#include <filesystem>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/host/host.h"
#include "engine/physics/collider.h"
#include "engine/render/render_settings.h"
#include "engine/store/saved_state.h"
#include "engine/ui/text.h"
#include "game/host/send_msg_android_util.h"
#include "game/level/game_controller.h"
#include "game/level/level_objectives_manager.h"
#include "game/level/objective_point.h"
#include "game/level/timer.h"
#include "tests/support/quiet_log.h"
#include "tests/support/temp_store.h"
#include "tests/support/test_world.h"

namespace game::testing {

using engine::testing::QuietLog;
using engine::testing::TempStore;

struct LevelFixture {
    QuietLog quiet;
    engine::LogCapture log;
    TempStore temp;
    engine::SavedState& prefs = *temp.store;
    engine::RecordingHost host;
    engine::RenderSettings renderSettings;
    engine::testing::TestWorld world;

    // The parts of the level, found again after each load of "Level".
    GameController* controller = nullptr;
    Timer* timer = nullptr;
    LevelObjectivesManager* objectives = nullptr;

    LevelFixture();
    // Loads the level scene with the saved state as it is now, and runs its first frame.
    void openLevel();
    engine::GameObject& object(const std::string& path);
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    std::string text(const std::string& path);
    const std::vector<std::string>& messages() { return host.messages(); }
    std::string scene() { return world.engine.scenes().activeSceneName(); }
};

} // namespace game::testing
