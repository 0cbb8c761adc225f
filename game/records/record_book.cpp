/*
 * Keeps mission records in the saved state as separate keys and formats times for display.
 * addCompletedRun reads a mission's table, inserts the new time, writes the table back and leaves
 * a copy of the result under "record/last/", which takeLastRun hands out once. The totals per mode
 * are recomputed from the mission records at each call, while the statistics are running sums.
 * Nothing here flushes the store.
 */
#include "game/records/record_book.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace game {

namespace {

bool validMission(int mission) { return mission >= 1 && mission <= 10; }

// The second best time of training mission 3 is under "record/training/3/time/2".
std::string placeKey(const GameMode& mode, int mission, std::string_view field, int place) {
    return recordKey(mode, mission, fmt::format("{}/{}", field, place));
}

// Places count from 1 in the keys and from 0 in the vector.
void writeBest(engine::SavedState& store, const GameMode& mode, int mission, const std::vector<RecordedTime>& best) {
    for (int place = 1; place <= static_cast<int>(best.size()); ++place) {
        const RecordedTime& entry = best[static_cast<size_t>(place - 1)];
        store.setFloat(placeKey(mode, mission, "time", place), entry.seconds);
        store.setString(placeKey(mode, mission, "date", place), entry.date);
    }
}

// The comparison also turns away NaN, which would otherwise spoil the total for good.
void addTo(engine::SavedState& store, const char* key, float amount) {
    if (amount > 0.0f) store.setFloat(key, store.getFloat(key) + amount);
}

} // namespace

std::string recordKey(const GameMode& mode, int mission, std::string_view field) {
    return fmt::format("record/{}/{}/{}", mode.recordName, mission, field);
}

// A mission out of range gives an empty record. Stars and runs are forced into range, so callers
// can rely on 0 to 3 stars and no negative count.
MissionRecord readMissionRecord(const engine::SavedState& store, const GameMode& mode, int mission) {
    MissionRecord record;
    if (!validMission(mission)) return record;
    for (int place = 1; place <= kBestTimesKept; ++place) {
        const float seconds = store.getFloat(placeKey(mode, mission, "time", place));
        // The table fills from the top; a hole or a hand-edited nonsense value ends it.
        if (!(seconds > 0.0f) || !std::isfinite(seconds)) break;
        record.best.push_back({seconds, store.getString(placeKey(mode, mission, "date", place))});
    }
    record.stars = std::clamp(store.getInt(recordKey(mode, mission, "stars")), 0, 3);
    record.runs = std::max(0, store.getInt(recordKey(mode, mission, "runs")));
    return record;
}

RunResult addCompletedRun(engine::SavedState& store, const GameMode& mode, int mission, float seconds, std::string_view date) {
    if (!validMission(mission) || !(seconds > 0.0f) || !std::isfinite(seconds)) {
        engine::Log::error(fmt::format("records: a completed run of {} mission {} in {} s cannot be kept; missions count 1 to 10 "
                                       "and a run takes some time", mode.recordName, mission, seconds));
        return {};
    }
    MissionRecord record = readMissionRecord(store, mode, mission);
    RunResult result;
    result.seconds = seconds;
    result.stars = mode.starsFor(mission, seconds);
    // Decided before the insertion below, after which the table's best could be this very run. A
    // time equal to the best is no new record.
    result.newRecord = !record.completed() || seconds < record.bestSeconds();
    // An equal time goes below the older one: the first to set it keeps the place.
    auto at = std::upper_bound(record.best.begin(), record.best.end(), seconds,
                               [](float s, const RecordedTime& entry) { return s < entry.seconds; });
    // With 60 and 62 kept, another 62 goes third. The table has to be sorted for this search, and
    // inserting here keeps it so.
    record.best.insert(at, {seconds, std::string(date)});
    // A run slower than five kept times is inserted last and cut off again, yet it still counts in
    // runs and can raise the stars.
    if (record.best.size() > kBestTimesKept) record.best.resize(kBestTimesKept);
    writeBest(store, mode, mission, record.best);
    // Read after the insertion, so a first completion reports its own time as the best.
    result.bestSeconds = record.bestSeconds();
    if (result.stars > record.stars) store.setInt(recordKey(mode, mission, "stars"), result.stars);
    store.setInt(recordKey(mode, mission, "runs"), record.runs + 1);

    store.setFloat("record/last/time", result.seconds);
    store.setFloat("record/last/best", result.bestSeconds);
    store.setInt("record/last/stars", result.stars);
    store.setInt("record/last/new", result.newRecord ? 1 : 0);
    return result;
}

// Only the time is cleared. It decides whether a run is waiting, so the other values may stay
// until the next run overwrites them.
RunResult takeLastRun(engine::SavedState& store) {
    RunResult last;
    last.seconds = store.getFloat("record/last/time");
    if (!(last.seconds > 0.0f)) return {};
    last.bestSeconds = store.getFloat("record/last/best");
    last.stars = std::clamp(store.getInt("record/last/stars"), 0, 3);
    last.newRecord = store.getInt("record/last/new") == 1;
    store.setFloat("record/last/time", 0.0f);
    return last;
}

int starsOfMode(const engine::SavedState& store, const GameMode& mode) {
    int stars = 0;
    for (int mission = 1; mission <= 10; ++mission) stars += readMissionRecord(store, mode, mission).stars;
    return stars;
}

int missionsCompleted(const engine::SavedState& store, const GameMode& mode) {
    int completed = 0;
    for (int mission = 1; mission <= 10; ++mission) completed += readMissionRecord(store, mode, mission).completed() ? 1 : 0;
    return completed;
}

void addTimePlayed(engine::SavedState& store, float seconds) { addTo(store, "record/stats/played", seconds); }
void addCashEarned(engine::SavedState& store, float amount) { addTo(store, "record/stats/earned", amount); }
void addCashSpent(engine::SavedState& store, float amount) { addTo(store, "record/stats/spent", amount); }
float timePlayed(const engine::SavedState& store) { return store.getFloat("record/stats/played"); }
float cashEarned(const engine::SavedState& store) { return store.getFloat("record/stats/earned"); }
float cashSpent(const engine::SavedState& store) { return store.getFloat("record/stats/spent"); }

std::string raceTimeText(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return "-:--";
    // Rounded to hundredths before splitting, so the carry reaches the minutes: 59.996 s becomes
    // 6000 and shows "1:00.00", not "0:60.00".
    const long hundredths = std::lround(static_cast<double>(seconds) * 100.0);
    return fmt::format("{}:{:02}.{:02}", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
}

// Seconds are rounded but minutes are cut: 59.6 s shows "1 min", 3599 s "59 min" and 11520 s "3 h
// 12 min".
std::string playTimeText(float seconds) {
    const long whole = std::isfinite(seconds) && seconds > 0.0f ? std::lround(seconds) : 0;
    if (whole < 60) return fmt::format("{} s", whole);
    if (whole < 3600) return fmt::format("{} min", whole / 60);
    return fmt::format("{} h {} min", whole / 3600, whole / 60 % 60);
}

std::string todayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return fmt::format("{:04}-{:02}-{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

} // namespace game
