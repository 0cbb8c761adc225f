#pragma once
// A menu screen built in code over a temporary store, a recording host, the input and the platform
// services, with a main camera whose audio source records the clicks. The wallet, mission list and
// result screen tests all build their screens on it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/store/saved_state.h"
#include "tests/support/quiet_log.h"
#include "tests/support/temp_store.h"
#include "tests/support/test_world.h"

namespace game::testing {

using engine::testing::QuietLog;
using engine::testing::TempStore;

engine::Asset<engine::AudioClip> clip(const std::string& name);
engine::Asset<engine::Material> material(const std::string& name);

struct ScreenFixture {
    QuietLog quiet;
    engine::LogCapture log;
    TempStore temp;
    engine::RecordingHost host;
    engine::Application application;
    engine::Input input;
    engine::AudioSystem audio;
    engine::testing::TestWorld world;

    // Every scene the menus load, as empty scenes, so that a load can be seen to happen.
    ScreenFixture();

    engine::SavedState& prefs() { return *temp.store; }
    // The screen under test: `build` fills it after the main camera; loaded and run for one frame.
    void open(const std::string& scene, std::function<void(engine::Scene&)> build);
    // A shown or hidden object of the current scene by its path.
    engine::GameObject& object(const std::string& path);
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    std::string scene() { return world.engine.scenes().activeSceneName(); }
    const std::vector<std::string>& messages() { return host.messages(); }
    // The clips played once on the main camera since the screen opened (or since clearSounds).
    std::vector<std::string> clicks();
    // The starts ("play") and stops ("stop") of the own clip of the source on the root object named.
    std::vector<std::string> sourceEvents(const std::string& object);
    void clearSounds();
};

} // namespace game::testing
