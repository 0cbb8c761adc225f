#pragma once
// The checks `bootcamp play` makes before a run starts, so that a bad option is one line and exit 2,
// never a run that does nothing, runs for ever or writes somewhere unexpected.

#include <filesystem>
#include <optional>
#include <string>

#include "app/cli/options.h"
#include "engine/core/engine.h"

namespace engine {
class SavedState;
}

namespace app {

// "" when the options can run; otherwise what is wrong with them.
std::string checkPlayOptions(const PlayOptions& options);

// "" when no output file (--log, --analytics, --host-log, --record, --screenshot) is, after following
// links, one of the saved state's files (the store, its journal files, settings.json).
std::string checkOutputPaths(const PlayOptions& options, const std::filesystem::path& storeFile);

// "" when the scene is in the build list (or none was asked for); otherwise a line listing the scenes.
std::string checkSceneName(engine::Engine& engine, const std::optional<std::string>& scene);

// Builds the scene the run starts with (--scene, else build index 0 when no script chooses one) without
// starting it: "" when it loads, holds the --mission asked for and, with --overview, that mission's
// route; otherwise what is wrong, so that the run never starts in an empty scene.
std::string checkStartScene(engine::Engine& engine, const PlayOptions& options);

// With --mission, writes the mode and mission number that the level scene reads, as a mission list
// would; "" when done (or nothing was asked), else why not.
std::string chooseMission(engine::SavedState& store, const std::optional<std::string>& scene, std::optional<int> mission);

} // namespace app
