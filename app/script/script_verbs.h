#pragma once
// The verbs of input scripts, one row each: the words that start a command, its form, how its words
// read, and what a run does with it beyond its action: a recording keeps the lines that act on the
// game directly, and a run keeps the history of the sounds when some line reads it. The parser's
// messages, the recordings, the sound history and the fuzzer's dictionary all read this table, so a
// new verb is its command struct (script.h), its row here and its action (ScriptRunner::exec).

#include <string>
#include <string_view>
#include <vector>

#include "app/script/script.h"

namespace app {

struct ScriptVerb {
    std::string_view name;  // the words that start it: "scene", "expect played"
    std::string_view usage; // its forms, for the message that refuses a wrong one
    // Reads the command's words (the verb's own first) into `out`; returns an error text or "".
    std::string (*parse)(const ScriptVerb& verb, const std::vector<std::string>& words, Command& out);
    bool keptInRecordings = false; // acts on the game itself, so a replay must do it again
    bool readsSounds = false;      // reads the sounds played, so the run keeps their history
};

// Every verb, in the order the messages list them.
const std::vector<ScriptVerb>& scriptVerbs();

// The row the command's words name, or nullptr with `error` saying what is known instead.
const ScriptVerb* findVerb(const std::vector<std::string>& words, std::string& error);

} // namespace app
