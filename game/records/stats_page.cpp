/*
 * Fills the page's labels from the saved preferences whenever the page is enabled: first the
 * totals, then one column per mode, paired by position with allModes(). Nothing is kept between
 * showings, so each opening reads the store again. A missing totals label ends the fill before the
 * columns.
 */
#include "game/records/stats_page.h"

#include <fmt/format.h>

#include "engine/io/type_registry.h"
#include "engine/ui/text.h"
#include "game/common/game_modes.h"
#include "game/common/game_services.h"
#include "game/records/record_book.h"

namespace game {

namespace {

// Modes are told apart by address, so `mode` must be the shared object itself, not a copy;
// whatever is neither training nor driving gets the last title.
const char* title(const GameMode& mode) {
    if (&mode == &trainingMode()) return "Training";
    if (&mode == &drivingMode()) return "Driving";
    return "Shooting";
}

} // namespace

void StatsPage::onEnable() {
    auto* label = text.get();
    if (!label) {
        MISSING_REFERENCE(text);
        return;
    }
    const auto& store = prefs(engine());
    label->text = fmt::format("Time played: {}\nCash earned: {}    Cash spent: {}", playTimeText(timePlayed(store)),
                              decimalText(cashEarned(store)), decimalText(cashSpent(store)));
    // The shorter list sets the end: surplus labels keep their text. A missing column is reported
    // with its index and the rest are still filled.
    for (size_t i = 0; i < columns.size() && i < allModes().size(); ++i) {
        auto* column = columns[i].get();
        if (!column) {
            missingReference(*this, fmt::format("columns[{}]", i));
            continue;
        }
        const GameMode& mode = *allModes()[i];
        std::string times = fmt::format("{}\n{} of 10 missions, {} stars", title(mode), missionsCompleted(store, mode), starsOfMode(store, mode));
        for (int mission = 1; mission <= 10; ++mission)
            times += fmt::format("\n{}    {}", mission, raceTimeText(readMissionRecord(store, mode, mission).bestSeconds()));
        column->text = times;
    }
}

void StatsPage::describe(engine::io::TypeBuilder<StatsPage>& type) { SCENE_REQUIRED(type, text, columns); }

} // namespace game
