#include "game/common/game_modes.h"

namespace game {

namespace {

// Training mission 2 is the climbing tower, which has a scene of its own.
std::string trainingScene(int mission) { return mission == 2 ? "TowerScene" : "GamePlay"; }
std::string drivingScene(int) { return "DrivingScene"; }
// Shooting missions are played on the training ground.
std::string shootingScene(int) { return "GamePlay"; }

// Star times: three stars take a good run, about the bot's pace; two a steady one.
const GameMode kTraining{"TrainingMode", "unlocking_no_pref_training", "Level_training", "Training_LevelSelection",
                         trainingScene, {3, 6, 4, 4, 4, 4, 4, 4, 4, 4}, "training",
                         {{{81, 117}, {162, 234}, {108, 156}, {108, 156}, {108, 156},
                           {108, 156}, {108, 156}, {108, 156}, {108, 156}, {108, 156}}}};
const GameMode kDriving{"DrivingMode", "unlocking_no_pref_Driving", "Level_Driving", "Driving_LevelSelection",
                        drivingScene, {3, 3, 3, 3, 3, 3, 3, 3, 4, 4}, "driving",
                        {{{81, 117}, {81, 117}, {81, 117}, {81, 117}, {81, 117},
                          {81, 117}, {81, 117}, {81, 117}, {108, 156}, {108, 156}}}};
// Shooting missions run on the scene's clock (3 minutes).
const GameMode kShooting{"ShootingMode", "unlocking_no_pref_shooting", "Level_shooting", "Shooting_LevelSelection",
                         shootingScene, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "shooting",
                         {{{81, 117}, {81, 117}, {81, 117}, {81, 117}, {81, 117},
                           {81, 117}, {81, 117}, {81, 117}, {81, 117}, {81, 117}}}};

} // namespace

const GameMode& trainingMode() { return kTraining; }
const GameMode& drivingMode() { return kDriving; }
const GameMode& shootingMode() { return kShooting; }
const std::array<const GameMode*, 3>& allModes() {
    static const std::array<const GameMode*, 3> modes{&kTraining, &kDriving, &kShooting};
    return modes;
}

int GameMode::starsFor(int mission, float seconds) const {
    if (mission < 1 || mission > 10 || !(seconds > 0.0f)) return 0;
    const StarTimes& times = starTimes[static_cast<size_t>(mission - 1)];
    if (seconds <= times.three) return 3;
    if (seconds <= times.two) return 2;
    return 1;
}

const GameMode* findMode(std::string_view name) {
    for (const GameMode* mode : allModes())
        if (name == mode->name) return mode;
    return nullptr;
}

} // namespace game
