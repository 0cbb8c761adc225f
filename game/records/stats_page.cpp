#include "game/records/stats_page.h"

#include <fmt/format.h>

#include "engine/io/type_registry.h"
#include "engine/ui/text.h"
#include "game/common/game_modes.h"
#include "game/common/game_services.h"
#include "game/records/record_book.h"

namespace game {

namespace {

const char* title(const GameMode& mode) {
    if (&mode == &trainingMode()) return "Training";
    if (&mode == &drivingMode()) return "Driving";
    return "Shooting";
}

} // namespace

void StatsPage::onEnable() {
    auto* label = text.get();
    if (!label) {
        missingReference(*this, "text");
        return;
    }
    const auto& store = prefs(engine());
    std::string page = fmt::format("Time played: {}\n", playTimeText(timePlayed(store)));
    std::string best;
    for (const GameMode* mode : allModes()) {
        page += fmt::format("{}: {} of 10 missions, {} of 30 stars\n", title(*mode), missionsCompleted(store, *mode), starsOfMode(store, *mode));
        std::string times;
        for (int mission = 1; mission <= 10; ++mission)
            if (const MissionRecord record = readMissionRecord(store, *mode, mission); record.completed())
                times += fmt::format("{}{}: {}", times.empty() ? "" : "   ", mission, raceTimeText(record.bestSeconds()));
        if (!times.empty()) best += fmt::format("\n{}  {}", title(*mode), times);
    }
    page += fmt::format("Cash earned: {}    Cash spent: {}\n", decimalText(cashEarned(store)), decimalText(cashSpent(store)));
    page += best.empty() ? "\nNo mission completed yet: your best times will show here." : "\nBest times" + best;
    label->text = page;
}

void StatsPage::describe(engine::io::TypeBuilder<StatsPage>& type) { SCENE_REQUIRED(type, text); }

} // namespace game
