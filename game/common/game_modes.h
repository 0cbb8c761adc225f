#pragma once
// The three modes of play and what each class needs to know of them, in one table: the name saved
// under "ModeValue", the saved unlock counter and current mission keys, the mission list scene, the
// level scene of each mission, the time limits and the times that win stars. Classes read the row of
// the current mode.

#include <array>
#include <string>
#include <string_view>

namespace game {

// The times, in seconds of play, under which a completed mission wins its second and third star.
struct StarTimes {
    float three;
    float two;
};

struct GameMode {
    const char* name;        // as saved under "ModeValue"
    const char* counterKey;  // how far the mission list is open
    const char* levelKey;    // the mission being played, from 1
    const char* missionList; // the scene of the mode's mission list
    // The level scene of a mission.
    std::string (*levelScene)(int mission);
    // Minutes allowed for missions 1 to 10; 0 for none.
    std::array<int, 10> timeLimits;
    // The mode's word in the records' saved keys ("record/training/3/...").
    const char* recordName;
    // Missions 1 to 10: a good run wins three stars, a steady one two, any completion one.
    std::array<StarTimes, 10> starTimes;

    // The time limit of a mission, 0 when it has none or the mission is out of range.
    int limitMinutes(int mission) const {
        return mission >= 1 && mission <= 10 ? timeLimits[static_cast<size_t>(mission - 1)] : 0;
    }
    // The stars a completion of a mission in that many seconds wins: 1 to 3, 0 out of range.
    int starsFor(int mission, float seconds) const;
};

const GameMode& trainingMode();
const GameMode& drivingMode();
const GameMode& shootingMode();
// The three, in the order the menus show them.
const std::array<const GameMode*, 3>& allModes();

// The mode of that saved name, or nullptr.
const GameMode* findMode(std::string_view name);

} // namespace game
