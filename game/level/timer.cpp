#include "game/level/timer.h"

#include <array>

#include <fmt/format.h>

#include "engine/io/type_registry.h"
#include "engine/ui/text.h"
#include "game/common/game_services.h"
#include "game/level/game_controller.h"

namespace game {

int Timer::limitMinutes(const std::string& mode, int mission) {
    static constexpr std::array<int, 10> training = {3, 6, 4, 4, 4, 4, 4, 4, 4, 4};
    static constexpr std::array<int, 10> driving = {3, 3, 3, 3, 3, 3, 3, 3, 4, 4};
    if (mission < 1 || mission > 10) return 0;
    if (mode == "TrainingMode") return training[static_cast<size_t>(mission - 1)];
    if (mode == "DrivingMode") return driving[static_cast<size_t>(mission - 1)];
    return 0;
}

void Timer::start() {
    engine().time().setTimeScale(1.0f);
    auto& store = prefs(engine());
    store.setString("LevelEnd", "");
    store.flush();
    store.setInt("timeUp", 0);
    store.flush();
    const std::string mode = store.getString("ModeValue");
    int mission = 0;
    if (mode == "TrainingMode")
        mission = store.getInt("Level_training");
    else if (mode == "DrivingMode")
        mission = store.getInt("Level_Driving");
    else
        return;
    if (int limit = limitMinutes(mode, mission); limit > 0) minutes = static_cast<float>(limit);
}

void Timer::update() {
    if (miliseconds <= 0.0f) {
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
    if (minutes == 0.0f && seconds == 0.0f) {
        auto& store = prefs(engine());
        store.setString("LevelEnd", "GameOver");
        store.setInt("timeUp", 1);
        store.flush();
        if (auto* controller = game_contr.get())
            controller->LevelFailed();
        else
            missingReference(*this, "game_contr");
    }
}

void Timer::describe(engine::io::TypeBuilder<Timer>& type) {
    SCENE_FIELDS(type, minutes, seconds, miliseconds);
    SCENE_REQUIRED(type, game_contr);
}

} // namespace game
