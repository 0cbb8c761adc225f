/*
 * Turns the text of an input script into a list of timed commands. Each line is split into words,
 * its time is checked, and the words after the time become one command. Errors come back as short
 * texts from the inner functions, and the line loop puts the file name and line number in front.
 * The first error ends the parse and drops the lines read so far, so a caller gets a whole script
 * or none. Names of scenes, keys, handlers and objects are passed on as written, without a check
 * that they exist.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace app {

// Scans once from left to right, with i on the next unread character. The words are cleared first,
// so one vector can serve for many lines; after a failure it may hold the words found before the
// error.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Only a # where a word would start opens a comment: in a#b it is part of the word.
        if (c == '#') break;
        std::string word;
        // Likewise, a quote groups only at the start of a word. The closing quote ends the word
        // even with no blank after it, so "a"b gives two words, a and b.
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
                    // A backslash as the last character leaves closed false, so the line is
                    // reported as missing its closing quote.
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
        // An empty pair of quotes arrives here as an empty word and is kept, which is how a script
        // writes an empty value.
        words.push_back(std::move(word));
    }
    return true;
}

namespace {

// The whole word must be a finite number: "1.5" and "1e3" pass, while "1.5s", "+1", "inf" and an
// empty word do not.
bool parseNumber(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool isPrefType(const std::string& t) { return t == "int" || t == "float" || t == "string"; }

// Checks that a pref value reads as its type, so that a typo fails before the run.
bool prefValueFits(const std::string& type, const std::string& value) {
    if (type == "string") return true;
    // Read as an int and not through parseNumber, so that "2.5" and values beyond the int range
    // are refused.
    if (type == "int") {
        int v = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        return ec == std::errc() && ptr == value.data() + value.size() && !value.empty();
    }
    // Whatever is neither string nor int is tried as a float, so callers check isPrefType first.
    float f = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), f);
    return ec == std::errc() && ptr == value.data() + value.size() && !value.empty() && std::isfinite(f);
}

// Parses the words after "at TIME" into a command; returns an error text or "".
std::string parseCommand(const std::vector<std::string>& w, Command& out) {
    // The count n includes the verb itself: "scene NAME" needs 2.
    auto need = [&](size_t n, const char* usage) -> std::string {
        return w.size() == n ? "" : std::string("expected: ") + usage;
    };
    // Needs at least one word, which parseScript ensures by refusing lines with fewer than three.
    // Each branch checks the word count before it reads further words, and out is set only when a
    // command is accepted.
    const std::string& verb = w[0];
    if (verb == "scene") {
        if (auto e = need(2, "scene NAME"); !e.empty()) return e;
        out = SceneCmd{w[1]};
    } else if (verb == "click") {
        if (auto e = need(2, "click DESIGNATOR | click handler:NAME(ARG)"); !e.empty()) return e;
        out = ClickCmd{w[1]};
    } else if (verb == "pointer") {
        // The direction is checked here because only w[1] == "down" is kept: a misspelt word would
        // otherwise count as up.
        if (w.size() != 3 || (w[1] != "down" && w[1] != "up")) return "expected: pointer down|up DESIGNATOR";
        out = PointerCmd{w[1] == "down", w[2]};
    } else if (verb == "key") {
        if (w.size() != 3 || (w[1] != "down" && w[1] != "up")) return "expected: key down|up KEY";
        out = KeyCmd{w[1] == "down", w[2]};
    } else if (verb == "axis") {
        if (auto e = need(3, "axis Horizontal|Vertical VALUE"); !e.empty()) return e;
        double v = 0;
        if (!parseNumber(w[2], v)) return "bad number \"" + w[2] + "\"";
        out = AxisCmd{w[1], static_cast<float>(v)};
    } else if (verb == "call") {
        if (w.size() != 3 && w.size() != 4) return "expected: call DESIGNATOR HANDLER [ARG]";
        CallCmd c{w[1], w[2], std::nullopt};
        // With three words the argument stays nullopt, which keeps "no argument" apart from an
        // empty one written as "".
        if (w.size() == 4) c.argument = w[3];
        out = c;
    } else if (verb == "set") {
        if (w.size() != 5 || w[1] != "pref") return "expected: set pref KEY int|float|string VALUE";
        if (!isPrefType(w[3])) return "unknown type \"" + w[3] + "\" (int, float or string)";
        // The value is only tried out; the command keeps its text and type name, so whoever runs
        // it converts it again.
        if (!prefValueFits(w[3], w[4])) return "bad " + w[3] + " value \"" + w[4] + "\"";
        out = SetPrefCmd{w[2], w[3], w[4]};
    } else if (verb == "host") {
        if (w.size() != 3 || (w[1] != "GetAndroidMsg" && w[1] != "CustomReward"))
            return "expected: host GetAndroidMsg|CustomReward TEXT";
        out = HostCmd{w[1], w[2]};
    } else if (verb == "expect") {
        // Makes sure w[1] exists before it is read; the forms below then check their own exact
        // counts.
        if (w.size() < 2) return "expected: expect scene|pref|shown|hidden|text|log ...";
        const std::string& what = w[1];
        if (what == "scene") {
            if (auto e = need(3, "expect scene NAME"); !e.empty()) return e;
            out = ExpectSceneCmd{w[2]};
        } else if (what == "pref") {
            if (auto e = need(5, "expect pref KEY int|float|string VALUE"); !e.empty()) return e;
            if (!isPrefType(w[3])) return "unknown type \"" + w[3] + "\" (int, float or string)";
            if (!prefValueFits(w[3], w[4])) return "bad " + w[3] + " value \"" + w[4] + "\"";
            out = ExpectPrefCmd{w[2], w[3], w[4]};
        } else if (what == "shown" || what == "hidden") {
            if (w.size() != 3) return "expected: expect " + what + " DESIGNATOR";
            out = ExpectShownCmd{what == "shown", w[2]};
        } else if (what == "text") {
            if (auto e = need(4, "expect text DESIGNATOR TEXT"); !e.empty()) return e;
            out = ExpectTextCmd{w[2], w[3]};
        } else if (what == "log") {
            if (auto e = need(3, "expect log TEXT"); !e.empty()) return e;
            out = ExpectLogCmd{w[2]};
        } else {
            return "unknown expectation \"" + what + "\" (scene, pref, shown, hidden, text or log)";
        }
    } else if (verb == "quit") {
        if (auto e = need(1, "quit"); !e.empty()) return e;
        out = QuitCmd{};
    } else {
        return "unknown verb \"" + verb + "\" (scene, click, pointer, key, axis, call, set, host, expect, quit)";
    }
    return "";
}

} // namespace

// Blank and comment lines yield no command but still count, so the numbers match the file. A
// quoted text cannot run over a line end, since the source is cut into lines first; \n inside
// quotes stands for a line break.
std::optional<Script> parseScript(std::string_view source, const std::string& fileName, std::string& error) {
    Script script;
    std::istringstream in{std::string(source)};
    std::string line;
    int number = 0;
    double last = 0.0;
    std::vector<std::string> words;
    while (std::getline(in, line)) {
        ++number;
        // Returns nullopt so that "return fail(...)" both sets the error and leaves the parse. It
        // is made anew for each line and reads the current number.
        auto fail = [&](const std::string& what) {
            error = fileName + ":" + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        std::string why;
        if (!splitWords(line, words, why)) return fail(why);
        if (words.empty()) continue;
        // Three words are the least a line can have, so words[1] exists and rest below is never
        // empty.
        if (words[0] != "at" || words.size() < 3) return fail("expected: at SECONDS VERB ...");
        double at = 0;
        if (!parseNumber(words[1], at) || at < 0) return fail("bad time \"" + words[1] + "\"");
        // Times may repeat but not go back: lines at 1, 1 and 2.5 are accepted, while 2.5 followed
        // by 2 is refused.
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
    // Copies the whole file at once. Binary mode may leave a \r before each line end, which
    // splitWords skips as a blank; an empty file gives a script without lines.
    buffer << in.rdbuf();
    return parseScript(buffer.str(), file.string(), error);
}

} // namespace app
