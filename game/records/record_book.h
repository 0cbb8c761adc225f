#pragma once
// The records of completed missions, kept in the saved state under keys of their own that start with
// "record/" (no other key uses that prefix): per mission the five best times with their dates, the most
// stars won and the number of completions; the last completed run for the result screen; and the
// totals of the statistics page. Only completed runs are added; what a run is, is the level's business.

#include <string>
#include <string_view>
#include <vector>

#include "engine/store/saved_state.h"
#include "game/common/game_modes.h"

namespace game {

// "record/training/3/stars": a mission's key for a field.
std::string recordKey(const GameMode& mode, int mission, std::string_view field);

struct RecordedTime {
    float seconds = 0.0f;
    std::string date; // "2027-01-03"
};

struct MissionRecord {
    std::vector<RecordedTime> best; // fastest first, at most five
    int stars = 0;                  // the most won in one run
    int runs = 0;                   // completions
    bool completed() const { return !best.empty(); }
    float bestSeconds() const { return best.empty() ? 0.0f : best.front().seconds; }
};

// What a completed run left: the result screen shows it.
struct RunResult {
    float seconds = 0.0f;
    int stars = 0;
    bool newRecord = false; // faster than every earlier completion (the first one included)
    float bestSeconds = 0.0f;
};

constexpr int kBestTimesKept = 5;

MissionRecord readMissionRecord(const engine::SavedState& store, const GameMode& mode, int mission);

// Adds a completed run of that many seconds of play; a mission out of 1 to 10 or a time that is not a
// positive number writes an error line and adds nothing (the result is empty). Not flushed: the level's
// ending flushes it with the outcome.
RunResult addCompletedRun(engine::SavedState& store, const GameMode& mode, int mission, float seconds, std::string_view date);

// The last completed run, once: reading it clears it, so a later Skip or failure shows no time.
// Empty (seconds 0) when there is none.
RunResult takeLastRun(engine::SavedState& store);

// Totals over the ten missions of a mode.
int starsOfMode(const engine::SavedState& store, const GameMode& mode);
int missionsCompleted(const engine::SavedState& store, const GameMode& mode);

// The statistics page's running totals.
void addTimePlayed(engine::SavedState& store, float seconds);
void addCashEarned(engine::SavedState& store, float amount);
void addCashSpent(engine::SavedState& store, float amount);
float timePlayed(const engine::SavedState& store);
float cashEarned(const engine::SavedState& store);
float cashSpent(const engine::SavedState& store);

// "1:07.35" (minutes, seconds, hundredths); "-:--" for no time.
std::string raceTimeText(float seconds);
// "3 h 12 min", "12 min", "45 s".
std::string playTimeText(float seconds);
// Today's local date as "YYYY-MM-DD".
std::string todayText();

} // namespace game
