#include "app/script/script.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "app/cli/numbers.h"
#include "app/script/script_expect.h"

namespace app {

bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\') {
                    if (i >= line.size()) break;
                    char e = line[i++];
                    if (e == '"') word += '"';
                    else if (e == 'n') word += '\n';
                    else if (e == '\\') word += '\\';
                    else {
                        error = std::string("unknown escape \\") + e + " (use \\\", \\n or \\\\)";
                        return false;
                    }
                } else {
                    word += q;
                }
            }
            if (!closed) {
                error = "missing closing quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

namespace {

// The key names a script may use, for the message that refuses another.
std::string keyList() {
    std::string list;
    for (std::string_view name : engine::keyNames()) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

// Parses the words after "at TIME" into a command; returns an error text or "".
std::string parseCommand(const std::vector<std::string>& w, Command& out) {
    auto need = [&](size_t n, const char* usage) -> std::string {
        return w.size() == n ? "" : std::string("expected: ") + usage;
    };
    auto badNumber = [](const std::string& text) { return "bad number \"" + text + "\" (a finite number within the range of float)"; };
    const std::string& verb = w[0];
    if (verb == "scene") {
        if (auto e = need(2, "scene NAME"); !e.empty()) return e;
        out = SceneCmd{w[1]};
    } else if (verb == "click") {
        if (auto e = need(2, "click DESIGNATOR | click handler:NAME(ARG)"); !e.empty()) return e;
        out = ClickCmd{w[1]};
    } else if (verb == "pointer") {
        if (w.size() == 4 && (w[1] == "move" || w[1] == "down" || w[1] == "up")) {
            glm::vec2 p{0.0f};
            if (!parseFloat(w[2], p.x)) return badNumber(w[2]);
            if (!parseFloat(w[3], p.y)) return badNumber(w[3]);
            if (w[1] == "move")
                out = PointerMoveCmd{p};
            else
                out = PointerAtCmd{w[1] == "down", p};
            return "";
        }
        if (w.size() != 3 || (w[1] != "down" && w[1] != "up"))
            return "expected: pointer down|up DESIGNATOR | pointer down|up X Y | pointer move X Y";
        out = PointerCmd{w[1] == "down", w[2]};
    } else if (verb == "key") {
        if (w.size() != 3 || (w[1] != "down" && w[1] != "up")) return "expected: key down|up KEY";
        auto key = engine::keyFromName(w[2]);
        if (!key) return "unknown key \"" + w[2] + "\" (the keys: " + keyList() + ")";
        out = KeyCmd{w[1] == "down", *key};
    } else if (verb == "axis") {
        if (auto e = need(3, "axis Horizontal|Vertical VALUE"); !e.empty()) return e;
        auto axis = engine::axisFromName(w[1]);
        if (!axis) return "unknown axis \"" + w[1] + "\" (Horizontal or Vertical)";
        float v = 0;
        if (!parseFloat(w[2], v) || v < -1.0f || v > 1.0f) return "bad axis value \"" + w[2] + "\" (a number from -1 to 1)";
        out = AxisCmd{*axis, v};
    } else if (verb == "call") {
        if (w.size() != 3 && w.size() != 4) return "expected: call DESIGNATOR HANDLER [ARG]";
        CallCmd c{w[1], w[2], std::nullopt};
        if (w.size() == 4) c.argument = w[3];
        out = c;
    } else if (verb == "set") {
        if (w.size() != 5 || w[1] != "pref") return "expected: set pref KEY int|float|string VALUE";
        if (w[2].empty()) return "a pref key cannot be empty";
        SetPrefCmd c{w[2], 0};
        if (std::string e; !parseSavedValue(w[3], w[4], c.value, e)) return e;
        out = std::move(c);
    } else if (verb == "host") {
        if (w.size() != 3 || (w[1] != "GetAndroidMsg" && w[1] != "CustomReward"))
            return "expected: host GetAndroidMsg|CustomReward TEXT";
        out = HostCmd{w[1], w[2]};
    } else if (verb == "app") {
        if (auto e = need(2, "app background|foreground|lowmemory"); !e.empty()) return e;
        if (w[1] == "background") out = AppCmd{AppEvent::Background};
        else if (w[1] == "foreground") out = AppCmd{AppEvent::Foreground};
        else if (w[1] == "lowmemory") out = AppCmd{AppEvent::LowMemory};
        else return "expected: app background|foreground|lowmemory, found \"" + w[1] + "\"";
    } else if (verb == "expect") {
        return parseExpect(w, out);
    } else if (verb == "quit") {
        if (auto e = need(1, "quit"); !e.empty()) return e;
        out = QuitCmd{};
    } else {
        return "unknown verb \"" + verb + "\" (scene, click, pointer, key, axis, call, set, host, app, expect, quit)";
    }
    return "";
}

} // namespace

bool Script::readsSounds() const {
    for (const ScriptLine& line : lines)
        if (std::holds_alternative<ExpectPlayedCmd>(line.command)) return true;
    return false;
}

bool parseSavedValue(const std::string& type, const std::string& text, engine::SavedValue& out, std::string& error) {
    if (type == "string") {
        out = text;
        return true;
    }
    if (type == "int") {
        int v = 0;
        if (!parseInt(text, v)) {
            error = "bad int value \"" + text + "\" (a whole number from -2147483648 to 2147483647)";
            return false;
        }
        out = v;
        return true;
    }
    if (type == "float") {
        float v = 0;
        if (!parseFloat(text, v)) {
            error = "bad float value \"" + text + "\" (a finite number within the range of float)";
            return false;
        }
        out = v;
        return true;
    }
    error = "unknown type \"" + type + "\" (int, float or string)";
    return false;
}

std::optional<Script> parseScript(std::string_view source, const std::string& fileName, std::string& error) {
    Script script;
    std::istringstream in{std::string(source)};
    std::string line;
    int number = 0;
    double last = 0.0;
    std::vector<std::string> words;
    while (std::getline(in, line)) {
        ++number;
        auto fail = [&](const std::string& what) {
            error = fileName + ":" + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        std::string why;
        if (!splitWords(line, words, why)) return fail(why);
        if (words.empty()) continue;
        if (words[0] != "at" || words.size() < 3) return fail("expected: at SECONDS VERB ...");
        double at = 0;
        if (!parseDouble(words[1], at) || at < 0) return fail("bad time \"" + words[1] + "\"");
        if (at > kLongestRunSeconds)
            return fail(fmt::format("time {} is past the longest run a script may ask for ({} seconds, a day)", words[1], kLongestRunSeconds));
        if (at < last) return fail("time " + words[1] + " is earlier than the line before");
        last = at;
        ScriptLine sl;
        sl.at = at;
        sl.number = number;
        sl.text = line;
        std::vector<std::string> rest(words.begin() + 2, words.end());
        if (std::string e = parseCommand(rest, sl.command); !e.empty()) return fail(e);
        script.lines.push_back(std::move(sl));
    }
    return script;
}

std::optional<Script> loadScript(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the script";
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parseScript(buffer.str(), file.string(), error);
}

} // namespace app
