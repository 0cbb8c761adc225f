/*
 * Turns the text of an input script into typed lines, stopping at the first error. loadScript
 * reads the bytes and hands them to parseScript, which splits each line into words, checks its
 * time, looks up the verb and lets that verb's own parse function fill the command. Lines come out
 * in file order with times that never go back, which lets a runner walk them with one index. Blank
 * and comment lines produce nothing but still count towards the line numbers in messages.
 */
#include "app/script/script.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "app/cli/numbers.h"
#include "app/script/script_verbs.h"

namespace app {

// A quote groups words only where a word begins: a"b c" gives the words a"b and c". A # likewise
// ends the line only there, so a#1 stays whole. A quoted pair with nothing inside still yields a
// word, so an empty argument can be written.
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
                    // A backslash as the last character leaves the quote open, so it is reported
                    // as a missing closing quote.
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

bool Script::readsSounds() const {
    for (const ScriptLine& line : lines)
        if (line.verb && line.verb->readsSounds) return true;
    return false;
}

// `out` is written only on success. The type comes from the script rather than from the look of
// the text, so 3 is stored as an int, a float or a string as asked.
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
        // Equal times pass, and such lines keep their file order; 2 after 1.5 is fine, 1 after 1.5
        // is refused.
        if (at < last) return fail("time " + words[1] + " is earlier than the line before");
        last = at;
        ScriptLine sl;
        sl.at = at;
        sl.number = number;
        sl.text = line;
        // The verb stays as the first word, so `at 2 expect scene Menu` passes on expect, scene,
        // Menu.
        std::vector<std::string> rest(words.begin() + 2, words.end());
        std::string e;
        sl.verb = findVerb(rest, e);
        if (!sl.verb) return fail(e);
        if (e = sl.verb->parse(*sl.verb, rest, sl.command); !e.empty()) return fail(e);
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
