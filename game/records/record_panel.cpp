/*
 * Shows the last completed run on the result screen, or hides its own object when there is none;
 * start fills in the times, then a routine reveals the stars and the record caption.
 */
#include "game/records/record_panel.h"

#include <fmt/format.h>

#include "engine/io/type_registry.h"
#include "engine/ui/text.h"
#include "game/common/game_services.h"
#include "game/records/record_book.h"

namespace game {

void RecordPanel::start() {
    auto& store = prefs(engine());
    for (auto& star : stars)
        if (auto* s = star.get()) s->setActive(false);
    SET_SHOWN(newRecord, false);
    // Taken before the outcome is tested, so a game over also uses up the stored run.
    const RunResult last = takeLastRun(store);
    if (store.getString("LevelEnd") == "GameOver" || last.seconds <= 0.0f) {
        gameObject().setActive(false);
        return;
    }
    if (auto* label = times.get())
        label->text = fmt::format("Time {}    Best {}", raceTimeText(last.seconds), raceTimeText(last.bestSeconds));
    else
        MISSING_REFERENCE(times);
    startRoutine(showStars(last.stars, last.newRecord));
}

// With two stars, a new record and a delay of 0.35 s, the stars appear at about 0.35 and 0.7 s and
// the caption at 1.05 s.
engine::Routine RecordPanel::showStars(int won, bool record) {
    for (int i = 0; i < won && i < static_cast<int>(stars.size()); ++i) {
        co_await engine::wait(starDelay);
        setShown(*this, stars[static_cast<size_t>(i)], "stars", true);
    }
    if (record) {
        co_await engine::wait(starDelay);
        SET_SHOWN(newRecord, true);
    }
}

void RecordPanel::describe(engine::io::TypeBuilder<RecordPanel>& type) {
    SCENE_REQUIRED(type, times, stars);
    SCENE_FIELDS(type, newRecord, starDelay);
}

} // namespace game
