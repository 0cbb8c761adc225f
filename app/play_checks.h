#pragma once
// The checks `bootcamp play` makes before a run starts, so that a bad option is one line and exit 2,
// never a run that does nothing, runs for ever or writes somewhere unexpected.

#include <optional>
#include <string>

#include "app/options.h"
#include "engine/core/engine.h"

namespace app {

// "" when the options can run; otherwise what is wrong with them.
std::string checkPlayOptions(const PlayOptions& options);

// "" when the scene is in the build list (or none was asked for); otherwise a line listing the scenes.
std::string checkSceneName(engine::Engine& engine, const std::optional<std::string>& scene);

} // namespace app
