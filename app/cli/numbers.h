#pragma once
// Numbers read from text that comes from outside (scripts, the command line, the prefs tool): whole
// words only, no exceptions, and a float must be finite and fit a float. Floats below the smallest
// normal float are accepted (they read as the nearest subnormal or 0).

#include <string_view>

namespace app {

bool parseInt(std::string_view text, int& out);
bool parseIndex(std::string_view text, std::size_t& out);
// A finite double.
bool parseDouble(std::string_view text, double& out);
// A finite number within the range of float.
bool parseFloat(std::string_view text, float& out);

} // namespace app
