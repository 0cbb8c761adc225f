#pragma once
// TrainingFixture: a soldier with the game's PlayerController on a floor, the scene's AudioManager
// playing through the main camera's source, and a GameController with its failure panel; frames of
// 0.02 s, one physics step each. `played(clip)` lists the game times at which a clip started.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/level/game_controller.h"
#include "game/soldier/audio_manager.h"
#include "game/soldier/player_controller.h"
#include "tests/packages/character/support/soldier_scene.h"
#include "tests/support/quiet_log.h"

namespace game::testing {

struct TrainingFixture : engine::testing::SoldierScene {
    explicit TrainingFixture(bool withManagers = true);
    ~TrainingFixture();

    std::vector<double> played(const std::string& clip);
    engine::Asset<engine::AudioClip> clip(const std::string& name);

    engine::testing::QuietLog quiet;
    engine::LogCapture log;
    engine::AudioSystem audio;
    engine::Application app;
    engine::Camera* camera = nullptr;
    AudioManager* sounds = nullptr;
    GameController* level = nullptr;
    engine::GameObject* failPanel = nullptr;
    PlayerController* player = nullptr;
};

} // namespace game::testing
