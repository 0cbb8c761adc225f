#include "game/common/game_modes.h"

namespace game {

namespace {

// Training mission 2 is the climbing tower, which has a scene of its own.
std::string trainingScene(int mission) { return mission == 2 ? "TowerScene" : "GamePlay"; }
std::string drivingScene(int) { return "DrivingScene"; }
// Shooting missions are played on the training ground.
std::string shootingScene(int) { return "GamePlay"; }

const GameMode kTraining{"TrainingMode", "unlocking_no_pref_training", "Level_training", "Training_LevelSelection",
                         trainingScene, {3, 6, 4, 4, 4, 4, 4, 4, 4, 4}};
const GameMode kDriving{"DrivingMode", "unlocking_no_pref_Driving", "Level_Driving", "Driving_LevelSelection",
                        drivingScene, {3, 3, 3, 3, 3, 3, 3, 3, 4, 4}};
const GameMode kShooting{"ShootingMode", "unlocking_no_pref_shooting", "Level_shooting", "Shooting_LevelSelection",
                         shootingScene, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

} // namespace

const GameMode& trainingMode() { return kTraining; }
const GameMode& drivingMode() { return kDriving; }
const GameMode& shootingMode() { return kShooting; }

const GameMode* findMode(std::string_view name) {
    for (const GameMode* mode : {&kTraining, &kDriving, &kShooting})
        if (name == mode->name) return mode;
    return nullptr;
}

} // namespace game
