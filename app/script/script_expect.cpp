/*
 * Reads the words of one expectation into the matching command struct, and checks nothing about
 * the running game. parseExpect picks a branch by the second word, checks the word count, then
 * converts numbers and values, and sets `out` last, so an error text means `out` was left as it
 * was. Whether a designator, type or field exists is not asked here, since that takes a loaded
 * scene.
 */
#include "app/script/script_expect.h"

#include "app/cli/numbers.h"
#include "engine/core/json_depth.h"

namespace app {

namespace {

// A field value as a scene file writes it: JSON where the word reads as JSON (true, 3, [1, 2, 3],
// "quoted"), else the word as a text, so that an object path or a clip name needs no extra quotes.
nlohmann::ordered_json sceneValue(const std::string& word) {
    // The false turns exceptions off: bad JSON comes back as a discarded value, which selects the
    // plain text. So 3 is a number and Hud/Title a text; to get the text 3, the word itself must
    // hold the quotes, written "\"3\"" in the script.
    auto value = nlohmann::ordered_json::parse(word, nullptr, false);
    return value.is_discarded() ? nlohmann::ordered_json(word) : value;
}

} // namespace

std::string parseExpect(const std::vector<std::string>& w, Command& out) {
    const char* kinds = "scene, pref, shown, hidden, text, log, field, param, played, distance or layout";
    if (w.size() < 2) return std::string("expected: expect ") + kinds + " ...";
    const std::string& what = w[1];
    // n counts `expect` itself, so `scene NAME` needs 3.
    auto usage = [&](size_t n, const char* form) -> std::string {
        return w.size() == n ? "" : std::string("expected: expect ") + form;
    };
    if (what == "scene") {
        if (auto e = usage(3, "scene NAME"); !e.empty()) return e;
        out = ExpectSceneCmd{w[2]};
    } else if (what == "pref") {
        if (auto e = usage(5, "pref KEY int|float|string VALUE"); !e.empty()) return e;
        if (w[2].empty()) return "a pref key cannot be empty";
        ExpectPrefCmd c{w[2], 0};
        if (std::string e; !parseSavedValue(w[3], w[4], c.value, e)) return e;
        out = std::move(c);
    } else if (what == "shown" || what == "hidden") {
        if (w.size() != 3) return "expected: expect " + what + " DESIGNATOR";
        out = ExpectShownCmd{what == "shown", w[2]};
    } else if (what == "text") {
        if (auto e = usage(4, "text DESIGNATOR TEXT"); !e.empty()) return e;
        out = ExpectTextCmd{w[2], w[3]};
    } else if (what == "log") {
        if (auto e = usage(3, "log TEXT"); !e.empty()) return e;
        out = ExpectLogCmd{w[2]};
    } else if (what == "field") {
        if (auto e = usage(5, "field DESIGNATOR TYPE.FIELD VALUE"); !e.empty()) return e;
        // The first dot splits, so Gun.clip.name is type Gun, field clip.name. A dot at either end
        // would leave one half empty.
        const size_t dot = w[3].find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == w[3].size())
            return "expected TYPE.FIELD, found \"" + w[3] + "\"";
        // Deeper values would overflow the stack of the code that copies and prints them.
        if (engine::firstTooDeep(w[4])) return "the value is nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels";
        // The depth test above works on the raw word, so it has to stay ahead of sceneValue, which
        // builds the nested value.
        out = ExpectFieldCmd{w[2], w[3].substr(0, dot), w[3].substr(dot + 1), sceneValue(w[4])};
    } else if (what == "param") {
        if (auto e = usage(5, "param DESIGNATOR NAME true|false|NUMBER"); !e.empty()) return e;
        ExpectParamCmd c{w[2], w[3], false};
        float number = 0;
        // The bool words go first; 1 and 0 are numbers here and do not stand for true and false.
        if (w[4] == "true" || w[4] == "false")
            c.value = w[4] == "true";
        else if (parseFloat(w[4], number))
            c.value = number;
        else
            return "bad parameter value \"" + w[4] + "\" (true, false or a number)";
        out = std::move(c);
    } else if (what == "played") {
        if (w.size() != 3 && w.size() != 4) return "expected: expect played CLIP [TIMES]";
        // No count and a count of 0 stay distinct: `played Shot` leaves `times` unset, `played
        // Shot 0` sets it to 0.
        ExpectPlayedCmd c{w[2], std::nullopt};
        if (w.size() == 4) {
            int times = 0;
            if (!parseInt(w[3], times) || times < 0) return "bad count \"" + w[3] + "\" (a whole number, 0 or more)";
            c.times = times;
        }
        out = std::move(c);
    } else if (what == "distance") {
        if (auto e = usage(6, "distance DESIGNATOR DESIGNATOR <|> METRES"); !e.empty()) return e;
        if (w[4] != "<" && w[4] != ">") return "expected < or >, found \"" + w[4] + "\"";
        float limit = 0;
        if (!parseFloat(w[5], limit) || limit < 0) return "bad distance \"" + w[5] + "\" (a finite number, 0 or more)";
        out = ExpectDistanceCmd{w[2], w[3], w[4] == "<", limit};
    } else if (what == "layout") {
        if (w.size() != 2 && w.size() != 3) return "expected: expect layout [SMALLEST_CONTROL_PIXELS]";
        float smallest = 0;
        if (w.size() == 3 && (!parseFloat(w[2], smallest) || smallest < 0)) return "bad size \"" + w[2] + "\" (pixels, 0 or more)";
        out = ExpectLayoutCmd{smallest};
    } else {
        return "unknown expectation \"" + what + "\" (" + kinds + ")";
    }
    return "";
}

} // namespace app
