#pragma once
// Input scripts: text files of timed lines that drive a headless run and check its results. This file
// parses them; script_runner.h runs them. A script with an error names its line and nothing runs.
// Every value is read and typed here, once: keys, axes, numbers, saved values and field values.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/input/axis.h"
#include "engine/input/key.h"
#include "engine/store/saved_state.h"

namespace app {

// The longest run a script or a replay may ask for: a day of game time.
inline constexpr double kLongestRunSeconds = 24.0 * 60.0 * 60.0;

// The verbs, one struct each, with their arguments typed.
struct SceneCmd { std::string name; };
struct ClickCmd { std::string designator; };              // or "handler:NAME(ARG)"
struct PointerCmd { bool down; std::string designator; };
struct PointerMoveCmd { glm::vec2 position; };            // the pointer held last, to window pixels
struct PointerAtCmd { bool down; glm::vec2 position; };   // a mouse pressed or let go at window pixels
struct KeyCmd { bool down; engine::Key key; };
struct AxisCmd { engine::Axis axis; float value; };
struct CallCmd { std::string designator; std::string handler; std::optional<std::string> argument; };
struct SetPrefCmd { std::string key; engine::SavedValue value; };
struct HostCmd { std::string method; std::string text; };
// What the platform tells the app: it went to the background, came back, or is short of memory.
enum class AppEvent { Background, Foreground, LowMemory };
struct AppCmd { AppEvent event; };
struct ExpectSceneCmd { std::string name; };
struct ExpectPrefCmd { std::string key; engine::SavedValue value; };
struct ExpectShownCmd { bool shown; std::string designator; };
struct ExpectTextCmd { std::string designator; std::string text; };
struct ExpectLogCmd { std::string fragment; };
// A registered field of the component of type `type` on the object, compared in its scene-file form.
struct ExpectFieldCmd { std::string designator; std::string type; std::string field; nlohmann::ordered_json value; };
// An Animator parameter: true/false for bools and triggers, a number for floats and ints.
struct ExpectParamCmd { std::string designator; std::string name; std::variant<bool, float> value; };
// A clip by catalogue name, or "T.field" naming a field that holds one; without a count, at least once.
struct ExpectPlayedCmd { std::string clip; std::optional<int> times; };
struct ExpectDistanceCmd { std::string from; std::string to; bool closer; float limit; };
// The shown UI fits the screen: inside the safe area, no overlaps, controls at least that many pixels.
struct ExpectLayoutCmd { float smallestControl; };
struct QuitCmd {};

using Command = std::variant<SceneCmd, ClickCmd, PointerCmd, PointerMoveCmd, PointerAtCmd, KeyCmd, AxisCmd, CallCmd, SetPrefCmd, HostCmd, AppCmd,
                             ExpectSceneCmd, ExpectPrefCmd, ExpectShownCmd, ExpectTextCmd, ExpectLogCmd, ExpectFieldCmd,
                             ExpectParamCmd, ExpectPlayedCmd, ExpectDistanceCmd, ExpectLayoutCmd, QuitCmd>;

struct ScriptVerb;

struct ScriptLine {
    double at = 0.0;  // seconds of real time since the start
    int number = 0;   // line in the file, from 1
    std::string text; // the line as written, for messages
    Command command;
    const ScriptVerb* verb = nullptr; // its row in the verbs table (script_verbs.h)
};

struct Script {
    std::vector<ScriptLine> lines;
    // Whether some line reads the sounds played, so the run must keep their history.
    bool readsSounds() const;
};

// Parses a whole script; on the first error returns nothing and sets `error` to "FILE:LINE: what".
std::optional<Script> parseScript(std::string_view source, const std::string& fileName, std::string& error);
std::optional<Script> loadScript(const std::filesystem::path& file, std::string& error);

// Splits a line into words; double quotes group words, \" and \n escape, # starts a comment.
// Returns false (with `error`) on a missing closing quote or an unknown escape.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& error);

// Reads a saved value of the named type ("int", "float", "string"); false with `error` when the type is
// unknown or the text does not read as that type.
bool parseSavedValue(const std::string& type, const std::string& text, engine::SavedValue& out, std::string& error);

} // namespace app
