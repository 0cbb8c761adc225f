#pragma once
// Input scripts: text files of timed lines that drive a headless run and check its results. This file
// parses them; script_runner.h runs them. A script with an error names its line and nothing runs.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// The verbs, one struct each, with their arguments as written.
struct SceneCmd { std::string name; };
struct ClickCmd { std::string designator; };              // or "handler:NAME(ARG)"
struct PointerCmd { bool down; std::string designator; };
struct KeyCmd { bool down; std::string key; };
struct AxisCmd { std::string axis; float value; };
struct CallCmd { std::string designator; std::string handler; std::optional<std::string> argument; };
struct SetPrefCmd { std::string key; std::string type; std::string value; };
struct HostCmd { std::string method; std::string text; };
struct ExpectSceneCmd { std::string name; };
struct ExpectPrefCmd { std::string key; std::string type; std::string value; };
struct ExpectShownCmd { bool shown; std::string designator; };
struct ExpectTextCmd { std::string designator; std::string text; };
struct ExpectLogCmd { std::string fragment; };
struct QuitCmd {};

using Command = std::variant<SceneCmd, ClickCmd, PointerCmd, KeyCmd, AxisCmd, CallCmd, SetPrefCmd, HostCmd, ExpectSceneCmd,
                             ExpectPrefCmd, ExpectShownCmd, ExpectTextCmd, ExpectLogCmd, QuitCmd>;

struct ScriptLine {
    double at = 0.0;  // seconds of real time since the start
    int number = 0;   // line in the file, from 1
    std::string text; // the line as written, for messages
    Command command;
};

struct Script {
    std::vector<ScriptLine> lines;
};

// Parses a whole script; on the first error returns nothing and sets `error` to "FILE:LINE: what".
std::optional<Script> parseScript(std::string_view source, const std::string& fileName, std::string& error);
std::optional<Script> loadScript(const std::filesystem::path& file, std::string& error);

// Splits a line into words; double quotes group words, \" and \n escape, # starts a comment.
// Returns false (with `error`) on a missing closing quote or an unknown escape.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& error);

} // namespace app
