/*
 * Counts a level down in whole seconds and hands the time-out to GameController::LevelFailed().
 * start() must set the minutes before the first update(), and takeSeconds() changes the same three
 * counters between frames.
 */
#include "game/common/game_modes.h"
#include "game/level/timer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/io/type_registry.h"
#include "engine/ui/text.h"
#include "game/common/game_services.h"
#include "game/level/game_controller.h"
#include "game/records/run_clock.h"

namespace game {

// An unknown mode gives 0 too, so a caller cannot tell it from a mission without a limit.
int Timer::limitMinutes(const std::string& mode, int mission) {
    const GameMode* m = findMode(mode);
    return m ? m->limitMinutes(mission) : 0;
}

void Timer::start() {
    engine().time().setTimeScale(1.0f);
    auto& store = prefs(engine());
    store.setString("LevelEnd", "");
    store.flush();
    store.setInt("timeUp", 0);
    store.flush();
    const GameMode* mode = findMode(store.getString("ModeValue"));
    // Without a known mode or a limit above 0, the minutes set in the scene stay; seconds and
    // miliseconds come from the scene in either case.
    if (!mode) return;
    if (int limit = mode->limitMinutes(store.getInt(mode->levelKey)); limit > 0) minutes = static_cast<float>(limit);
}

void Timer::update() {
    if (miliseconds <= 0.0f) {
        // Borrows a minute: 2 : 0 becomes 1 : 59. With miliseconds at 0 from the scene, this
        // happens in the very first frame.
        if (seconds <= 0.0f) {
            seconds = 59.0f;
            minutes -= 1.0f;
        } else {
            seconds -= 1.0f;
        }
        // What ran below 0 is dropped: each counted second lasts at least a second.
        miliseconds = 100.0f;
    }
    miliseconds -= 100.0f * engine().time().deltaTime();
    if (auto* display = getComponent<engine::Text>())
        display->text = fmt::format("{} : {}", decimalText(minutes), decimalText(seconds));
    // Exact comparison works while the counters hold whole numbers: update() moves them in steps
    // of 1, and takeSeconds() rounds its amount.
    if (minutes == 0.0f && seconds == 0.0f) {
        auto& store = prefs(engine());
        store.setString("LevelEnd", "GameOver");
        store.setInt("timeUp", 1);
        store.flush();
        if (auto* controller = game_contr.get())
            controller->LevelFailed();
        else
            MISSING_REFERENCE(game_contr);
    }
}

void Timer::takeSeconds(float lost) {
    // Written as a negation so that NaN is turned away along with zero and negative amounts.
    if (!(lost > 0.0f)) return;
    const float before = minutes * 60.0f + seconds;
    // At 1 : 05, a loss of 10 leaves 55, shown as 0 : 55. At 0 : 04 the same loss leaves 0, and
    // the run is charged only 4.
    const float left = std::max(0.0f, before - std::round(lost));
    minutes = std::floor(left / 60.0f);
    seconds = left - minutes * 60.0f;
    // At 0 : 0 the next countdown must see the zero before it counts another second down.
    if (left == 0.0f) miliseconds = 100.0f;
    // The run's time beside the clock counts what the clock lost.
    if (auto* run = gameObject().getComponent<RunClock>()) run->addPenalty(before - left);
}

void Timer::describe(engine::io::TypeBuilder<Timer>& type) {
    SCENE_FIELDS(type, minutes, seconds, miliseconds);
    SCENE_REQUIRED(type, game_contr);
}

} // namespace game
