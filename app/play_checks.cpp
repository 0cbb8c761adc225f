/*
 * Checks the choices for a run and answers with a string: empty means go on, anything else is the
 * line to show. The first check that fails decides the message, and later ones are not reached.
 * The option and scene checks only compare values, while the mission choice also writes to the
 * saved state, so it has to come before whatever reads those keys.
 */
#include "app/play_checks.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/screen_options.h"
#include "app/script.h"
#include "engine/store/saved_state.h"
#include "engine/ui/ui.h"

namespace app {

std::string checkPlayOptions(const PlayOptions& o) {
    // The command line's range checks let NaN through (it compares false with both ends).
    if (!std::isfinite(o.fps) || o.fps < kSlowestFps || o.fps > kFastestFps)
        return fmt::format("--fps {} is not a number of frames per second from {} to {}", o.fps, kSlowestFps, kFastestFps);
    // An option left out passes, because the optional is tested before it is read. Zero is refused
    // and the upper limit itself is accepted: 0.5 passes, while 0, -1 and NaN do not.
    if (o.seconds && (!std::isfinite(*o.seconds) || *o.seconds <= 0.0 || *o.seconds > kLongestRunSeconds))
        return fmt::format("--seconds {} is not a time from 0 to {} seconds (a day)", *o.seconds, kLongestRunSeconds);
    if (o.saveDir && o.saveDir->empty()) return "--save-dir needs a folder; an empty one would write save.db where the game was started";
    // The table holds pointers to the optionals, so *file asks whether the option was given and
    // **file is its text.
    for (const auto& [name, file] : {std::pair{"--host-log", &o.hostLog}, std::pair{"--analytics", &o.analytics}, std::pair{"--log", &o.log},
                                     std::pair{"--record", &o.record}, std::pair{"--screenshot", &o.screenshot}})
        if (*file && (*file)->empty()) return fmt::format("{} needs a file name", name);
    if (!safeAreaFits(o.safeArea, o.size.value_or(glm::ivec2(engine::Ui::kHeadlessWindowSize))))
        return "--safe-area leaves less than half of the screen's width or height";
    if (o.touch && !o.bot) return "--touch is how the bot plays: it needs --bot";
    if (o.screenshot && o.headless)
        return "--screenshot needs a window, and --headless asks for none; leave out --headless (without a display, use "
               "xvfb-run -a bootcamp play --screenshot FILE ...)";
    return "";
}

// The match is exact, letter case included.
std::string checkSceneName(engine::Engine& engine, const std::optional<std::string>& scene) {
    const auto& scenes = engine.scenes().buildList();
    if (!scene || std::find(scenes.begin(), scenes.end(), *scene) != scenes.end()) return "";
    return fmt::format("no scene \"{}\" in the build list (the scenes: {})", *scene, fmt::join(scenes, ", "));
}

// Stores the mode and the level number under the keys that belong to the scene. DrivingScene with
// mission 3 sets ModeValue to DrivingMode and Level_Driving to 3; GamePlay and TowerScene share
// the other pair of keys.
std::string chooseMission(engine::SavedState& store, const std::optional<std::string>& scene, std::optional<int> mission) {
    if (!mission) return "";
    if (!scene) return "--mission needs --scene: the level scene whose mission it is";
    if (*scene == "DrivingScene") {
        store.setString("ModeValue", "DrivingMode");
        store.setInt("Level_Driving", *mission);
    } else if (*scene == "GamePlay" || *scene == "TowerScene") {
        store.setString("ModeValue", "TrainingMode");
        store.setInt("Level_training", *mission);
    } else {
        return fmt::format("--mission goes with a level scene (GamePlay, TowerScene, DrivingScene), not \"{}\"", *scene);
    }
    // Reached only after both keys are set; the refusals above return with the store unchanged.
    store.flush();
    return "";
}

} // namespace app
