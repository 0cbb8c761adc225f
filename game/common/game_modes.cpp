#include "game/common/game_modes.h"

namespace game {

namespace {

// Training mission 2 is the climbing tower, which has a scene of its own.
std::string trainingScene(int mission) { return mission == 2 ? "TowerScene" : "GamePlay"; }
std::string drivingScene(int) { return "DrivingScene"; }
// Shooting missions are played on the training ground.
std::string shootingScene(int) { return "GamePlay"; }

// Star times, from the bot's runs (which take a good line at a steady pace): three stars within 8 %
// of the bot's time, two within 35 % (and always short of the limit), so three take a good run.
const GameMode kTraining{"TrainingMode", "unlocking_no_pref_training", "Level_training", "Training_LevelSelection",
                         trainingScene, {3, 6, 4, 4, 4, 4, 4, 4, 4, 4}, "training",
                         {{{82, 102}, {161, 201}, {127, 159}, {125, 156}, {126, 157},
                           {128, 160}, {155, 193}, {146, 182}, {142, 178}, {141, 177}}}};
const GameMode kDriving{"DrivingMode", "unlocking_no_pref_Driving", "Level_Driving", "Driving_LevelSelection",
                        drivingScene, {3, 3, 3, 3, 3, 3, 3, 3, 4, 4}, "driving",
                        {{{78, 97}, {65, 81}, {75, 93}, {51, 64}, {64, 80},
                          {61, 76}, {81, 101}, {53, 66}, {154, 192}, {121, 152}}}};
// Shooting missions run on the level scene's own clock (2 minutes).
const GameMode kShooting{"ShootingMode", "unlocking_no_pref_shooting", "Level_shooting", "Shooting_LevelSelection",
                         shootingScene, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "shooting",
                         {{{37, 47}, {47, 58}, {48, 60}, {55, 69}, {59, 73},
                           {67, 84}, {68, 85}, {76, 95}, {79, 98}, {92, 102}}}};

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
