#pragma once
// The `expect` lines of input scripts: what each checks and how its words read. Part of the script
// parser (script.h), kept apart because the expectations are most of the language.

#include <string>
#include <vector>

#include "app/script/script.h"

namespace app {

// Parses "expect WHAT ..." (all the words of the command, "expect" first); returns an error text or "".
std::string parseExpect(const std::vector<std::string>& words, Command& out);

} // namespace app
