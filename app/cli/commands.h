#pragma once
// The executable's commands, each returning its exit code: 0 done, 1 an expect failed (or a scene has
// errors), 2 bad arguments or unreadable files.

#include <filesystem>
#include <vector>

#include "app/cli/options.h"

namespace app {

int runPlay(const PlayOptions& options);
int runReplay(const std::filesystem::path& assets, const std::filesystem::path& recording, bool hash);
int runValidate(const std::filesystem::path& assets, const std::vector<std::filesystem::path>& files);
int runFormat(const std::filesystem::path& assets, const std::vector<std::filesystem::path>& files, bool check);

} // namespace app
