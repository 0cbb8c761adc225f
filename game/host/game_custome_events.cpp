/*
 * Reads six saved values at start and sends each as an analytics event of its own. A table pairs
 * the event's name and parameter with the saved key and a reader for the value's type, and one
 * loop turns the rows into events, so a new event needs just a new row. With either service
 * missing, none is sent.
 */
#include "game/host/game_custome_events.h"

#include "engine/io/type_registry.h"
#include "engine/platform/analytics.h"
#include "engine/store/saved_state.h"

namespace game {

namespace {

// Read for every event: each event reports the platform it was sent from.
std::string runningPlatform(engine::Engine& engine) {
    // Without an application service the event reports the Linux player.
    const auto* application = engine.service<engine::Application>();
    return std::string(engine::platformName(application ? application->platform() : engine::Platform::LinuxPlayer));
}

} // namespace

void Game_Custome_Events::start() {
    auto* analytics = engine().service<engine::Analytics>();
    auto* store = engine().service<engine::SavedState>();
    if (!analytics || !store) {
        engine::Log::error(gameObject().path() + ": no analytics service or saved state; the analytics events are not sent");
        return;
    }
    using Read = engine::AnalyticsValue (*)(const engine::SavedState&, const std::string&);
    // The readers capture nothing, so they convert to the plain function pointer the table holds,
    // and the stated return type wraps the int, float or string in one common type. A row's reader
    // should fit how its key is saved: the wallet writes "total_cash" as a float, for instance.
    const Read asInt = [](const engine::SavedState& s, const std::string& key) -> engine::AnalyticsValue { return s.getInt(key); };
    const Read asFloat = [](const engine::SavedState& s, const std::string& key) -> engine::AnalyticsValue { return s.getFloat(key); };
    const Read asText = [](const engine::SavedState& s, const std::string& key) -> engine::AnalyticsValue { return s.getString(key); };
    struct EventOf {
        const char* name;
        const char* parameter;
        // Refers to this object's own field without copying it, which holds because the table is
        // used up before start returns.
        const std::string& key;
        Read read;
    };
    const EventOf events[] = {
        {"Level Number Of Gameplay", "Level Number", Pref_Name_Level_Number_, asInt},
        {"Total Currency In Hand", "Total Currency", Pref_Name_Total_Currency_, asFloat},
        {"Currency Gained By Playing Game", "Total Currency", Pref_Name_Currency_Gain_By_Play_, asFloat},
        {"Score-Points In Game", "Score-Points", Pref_Name_Score_Point_, asFloat},
        {"Character/Car Name", "Character-Car Name", Pref_Character_Name_, asText},
        {"Weapon Name/ID In Game", "Weapon Name-ID", Pref_Weapon_Name_, asText},
    };
    for (const EventOf& e : events) {
        // A fresh list for each event, so the first one carries "App PlatForm" and "Level Number"
        // and nothing leaks into the next.
        engine::AnalyticsParameters parameters;
        parameters.emplace_back("App PlatForm", runningPlatform(engine()));
        parameters.emplace_back(e.parameter, e.read(*store, e.key));
        analytics->customEvent(e.name, parameters);
    }
}

void Game_Custome_Events::describe(engine::io::TypeBuilder<Game_Custome_Events>& type) {
    SCENE_FIELDS(type, Pref_Name_Level_Number_, Pref_Name_Total_Currency_, Pref_Name_Currency_Gain_By_Play_, Pref_Name_Score_Point_,
                 Pref_Character_Name_, Pref_Weapon_Name_, is_Level_Number, is_Total_Currency, is_Currency_Gain_By_Play, is_Score_Point,
                 is_Selected_Character_Name, is_Selected_Weapon_Name);
}

} // namespace game
