#pragma once
// `bootcamp prefs`: reads and writes the saved state from the command line.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// `words`: list | get KEY | set KEY int|float|string VALUE. Returns the exit code (0 done, 1 a set
// that could not be saved, 2 bad arguments); results go to `out`, complaints to `err`.
int runPrefs(const std::filesystem::path& storeFile, const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

} // namespace app
