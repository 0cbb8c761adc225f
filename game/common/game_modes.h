#pragma once
// The three modes of play and what each class needs to know of them, in one table: the name saved
// under "ModeValue", the saved unlock counter and current mission keys, the mission list scene, the
// level scene of each mission and the time limits. Classes read the row of the current mode.

#include <array>
#include <string>
#include <string_view>

namespace game {

struct GameMode {
    const char* name;        // as saved under "ModeValue"
    const char* counterKey;  // how far the mission list is open
    const char* levelKey;    // the mission being played, from 1
    const char* missionList; // the scene of the mode's mission list
    // The level scene of a mission.
    std::string (*levelScene)(int mission);
    // Minutes allowed for missions 1 to 10; 0 for none.
    std::array<int, 10> timeLimits;

    // The time limit of a mission, 0 when it has none or the mission is out of range.
    int limitMinutes(int mission) const {
        return mission >= 1 && mission <= 10 ? timeLimits[static_cast<size_t>(mission - 1)] : 0;
    }
};

const GameMode& trainingMode();
const GameMode& drivingMode();
const GameMode& shootingMode();

// The mode of that saved name, or nullptr.
const GameMode* findMode(std::string_view name);

} // namespace game
