/*
 * Decides whether a run may start and answers in one line of text, where an empty string means no
 * objection. The flag checks look at the options alone. The path checks ask the file system which
 * names lead to one file, so that an output file cannot land on the saved state unnoticed. The
 * start scene check builds the scene on a throwaway engine and looks inside it for the mission and
 * its route. Choosing a mission is the step that writes: it puts mode and number in the store, so
 * it has to come before the level scene reads them.
 */
#include "app/cli/play_checks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/bot/bot_route.h"
#include "app/cli/screen_options.h"
#include "app/script/script.h"
#include "engine/platform/settings.h"
#include "engine/store/saved_state.h"
#include "engine/ui/ui.h"
#include "game/level/level_objectives_manager.h"

namespace app {

namespace {

// The files a run writes, with the option that names each.
std::array<std::pair<const char*, const std::optional<std::filesystem::path>*>, 5> outputFiles(const PlayOptions& o) {
    // The pairs point into `o`, so the array must not outlive the options. The 5 in the return
    // type has to change with this list: a slot left over would hold null pointers, which the
    // callers dereference.
    return {{{"--host-log", &o.hostLog}, {"--analytics", &o.analytics}, {"--log", &o.log}, {"--record", &o.record}, {"--screenshot", &o.screenshot}}};
}

} // namespace

std::string checkPlayOptions(const PlayOptions& o) {
    // The command line's range checks let NaN through (it compares false with both ends).
    if (!std::isfinite(o.fps) || o.fps < kSlowestFps || o.fps > kFastestFps)
        return fmt::format("--fps {} is not a number of frames per second from {} to {}", o.fps, kSlowestFps, kFastestFps);
    if (o.seconds && (!std::isfinite(*o.seconds) || *o.seconds <= 0.0 || *o.seconds > kLongestRunSeconds))
        return fmt::format("--seconds {} is not a time from 0 to {} seconds (a day)", *o.seconds, kLongestRunSeconds);
    if (o.saveDir && o.saveDir->empty()) return "--save-dir needs a folder; an empty one would write save.db where the game was started";
    // Two levels are tested: an option not given is an empty optional and passes, while one given
    // as an empty word holds an empty path and is refused.
    for (const auto& [name, file] : outputFiles(o))
        if (*file && (*file)->empty()) return fmt::format("{} needs a file name", name);
    // Without --size the insets are measured against the headless window size, for a window run
    // too.
    if (!safeAreaFits(o.safeArea, o.size.value_or(glm::ivec2(engine::Ui::kHeadlessWindowSize))))
        return "--safe-area leaves less than half of the screen's width or height";
    if (o.touch && !o.bot) return "--touch is how the bot plays: it needs --bot";
    if (o.screenshot && o.record)
        return "--screenshot needs a window, and a recorded run is headless (so that its replay gives the same run); leave out one of them";
    if (o.overview && o.headless) return "--overview shows the course in a window, and --headless asks for none; leave out --headless";
    if (o.overview && o.record)
        return "--overview shows the course in a window, and a recorded run is headless (so that its replay gives the same run)";
    if (o.overview && !o.scene) return "--overview needs --scene: the level scene whose course it shows";
    if (o.frameStats && (o.headless || o.record)) return "--frame-stats times a window's frames, and the run is headless; leave out --headless and --record";
    if (o.screenshot && o.headless)
        return "--screenshot needs a window, and --headless asks for none; leave out --headless (without a display, use "
               "xvfb-run -a bootcamp play --screenshot FILE ...)";
    return "";
}

namespace {

// A path with every link it passes through followed; a file not there yet keeps its own name under
// its folder's real place.
std::filesystem::path resolved(const std::filesystem::path& path) {
    // The path is made absolute first because weakly_canonical can leave a relative one relative
    // when its first part does not exist, and "new.log" would then differ from its own full name.
    // On an error the path is compared as it was given.
    std::error_code ec;
    std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    return ec ? path : real;
}

// The file system can compare only files that exist. Before a first save the store may not be
// there yet, so the resolved names are compared as well, which still catches a path that reaches
// it through a linked folder.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    // Hard links are one file under two names: only the file system can tell.
    if (std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec) && std::filesystem::equivalent(a, b, ec)) return true;
    return resolved(a) == resolved(b);
}

// The ghosts of best runs ("ghost-training-3.ghost") and their files being written live beside the store.
bool isGhostBeside(const std::filesystem::path& file, const std::filesystem::path& storeFile) {
    // Name and folder are taken after links are followed, so a link elsewhere that leads to a
    // ghost counts as one. With "ghost-a.ghost.tmp-1" the second test matches; "ghost-a.txt"
    // beside the store matches neither and is allowed.
    const std::filesystem::path real = resolved(file);
    const std::string name = real.filename().string();
    return real.parent_path() == resolved(storeFile).parent_path() && name.starts_with("ghost-") &&
           (name.ends_with(".ghost") || name.find(".ghost.tmp-") != std::string::npos);
}

} // namespace

// A caller has to ask this before it opens an output file, because opening one with truncation
// already empties it.
std::string checkOutputPaths(const PlayOptions& o, const std::filesystem::path& storeFile) {
    std::vector<std::filesystem::path> saved = {storeFile, engine::settingsFileBeside(storeFile)};
    // += on a path adds to the name without a separator: save.db becomes save.db-wal, where /
    // would give save.db/-wal. It works on a copy, so `storeFile` stays as it is.
    for (const char* companion : {"-wal", "-shm", "-journal"}) saved.push_back(std::filesystem::path(storeFile) += companion);
    for (const auto& [name, file] : outputFiles(o)) {
        if (!*file) continue;
        for (const auto& own : saved)
            if (sameFile(**file, own))
                return fmt::format("{} {} is the saved state's own file {}; writing there would destroy the saved game, so the run "
                                   "does not start (choose another file)",
                                   name, (*file)->string(), own.string());
        if (isGhostBeside(**file, storeFile))
            return fmt::format("{} {} is a ghost of a best run beside the saved state; writing there would destroy it, so the run "
                               "does not start (choose another file)",
                               name, (*file)->string());
    }
    return "";
}

std::string checkSceneName(engine::Engine& engine, const std::optional<std::string>& scene) {
    const auto& scenes = engine.scenes().buildList();
    if (!scene || std::find(scenes.begin(), scenes.end(), *scene) != scenes.end()) return "";
    return fmt::format("no scene \"{}\" in the build list (the scenes: {})", *scene, fmt::join(scenes, ", "));
}

std::string checkStartScene(engine::Engine& engine, const PlayOptions& o) {
    const std::vector<std::string>& scenes = engine.scenes().buildList();
    // With a script and no --scene, the script may choose the scene, so there is none to check
    // yet. An empty build list has to leave here too, as front() needs an element.
    if (!o.scene && (o.script || scenes.empty())) return "";
    const std::string name = o.scene ? *o.scene : scenes.front();
    // Built without starting it, on an engine of its own, and thrown away: no behaviour runs.
    engine::Engine scratch;
    // Declared after `scratch`, so it is destroyed before the engine it was built on.
    engine::Scene scene(scratch, name);
    // The loader comes from the run's own engine but fills the scratch scene.
    if (!engine.scenes().loader() || !engine.scenes().loader()(name, scene))
        return fmt::format("the scene \"{}\" cannot load (its errors are above), so the run does not start", name);
    auto* manager = scene.findFirst<game::LevelObjectivesManager>(true);
    const size_t sets = manager ? manager->Level_Objectives.size() : 0;
    // Missions count from 1, and the command line's range keeps them there. With 3 sets, mission 3
    // passes and mission 4 is refused; a scene without a manager is not held to a number here.
    if (o.mission && manager && static_cast<size_t>(*o.mission) > sets)
        return fmt::format("--mission {}: the scene \"{}\" holds {} objective set{} (missions 1 to {})", *o.mission, name, sets,
                           sets == 1 ? "" : "s", sets);
    if (o.overview) {
        // Mission 3 is entry 2. The check above has already kept the index inside the list.
        // Without a mission or a manager, a route anywhere in the scene will do.
        engine::GameObject* set = manager && o.mission ? manager->Level_Objectives[static_cast<size_t>(*o.mission - 1)].get() : nullptr;
        const bool routed = set ? set->getComponentInChildren<BotRoute>(true) != nullptr : scene.findFirst<BotRoute>(true) != nullptr;
        if (!routed)
            return fmt::format("--overview shows a mission's route, and {} has none", o.mission ? fmt::format("mission {} of \"{}\"", *o.mission, name)
                                                                                                 : fmt::format("the scene \"{}\"", name));
    }
    return "";
}

std::string chooseMission(engine::SavedState& store, const std::optional<std::string>& scene, std::optional<int> mission) {
    if (!mission) return "";
    if (!scene) return "--mission needs --scene: the level scene whose mission it is";
    if (*scene == "DrivingScene") {
        store.setString("ModeValue", "DrivingMode");
        store.setInt("Level_Driving", *mission);
    } else if (*scene == "GamePlay" || *scene == "TowerScene") {
        // Both training scenes write the same two keys, so the store does not tell GamePlay from
        // TowerScene; the scene name given to the run does.
        store.setString("ModeValue", "TrainingMode");
        store.setInt("Level_training", *mission);
    } else {
        // Refused before a write, so the stored mode and mission stay as they were.
        return fmt::format("--mission goes with a level scene (GamePlay, TowerScene, DrivingScene), not \"{}\"", *scene);
    }
    store.flush();
    return "";
}

} // namespace app
