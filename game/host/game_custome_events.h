#pragma once
// Game_Custome_Events: reports a snapshot of the saved state to the analytics service. When its object
// first becomes active it sends six events, each with the platform's name and one value read under a
// key that the scene names; it never sends them again in its life.

#include <string>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class Game_Custome_Events : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "Game_Custome_Events";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<Game_Custome_Events>& type);

    // The saved keys the six events read.
    std::string Pref_Name_Level_Number_;
    std::string Pref_Name_Total_Currency_;
    std::string Pref_Name_Currency_Gain_By_Play_;
    std::string Pref_Name_Score_Point_;
    std::string Pref_Character_Name_;
    std::string Pref_Weapon_Name_;

    // Scene settings paired with the keys; every event is sent whatever they say.
    bool is_Level_Number = true;
    bool is_Total_Currency = true;
    bool is_Currency_Gain_By_Play = true;
    bool is_Score_Point = true;
    bool is_Selected_Character_Name = true;
    bool is_Selected_Weapon_Name = true;

    void start() override;
};

} // namespace game
