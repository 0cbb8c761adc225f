/*
 * Turns the words of a script line into a typed Command, driven by one table of verbs. findVerb()
 * picks a row by the first word, or by the first two for `expect`, and the row's parse function
 * checks the words and fills the Command. A parser returns an error text or an empty string, and
 * assigns `out` only once its checks have passed, so a refused line leaves it as it was. The lists
 * of known verbs and expectations in the error messages are built from the same table and follow
 * its order.
 */
#include "app/script/script_verbs.h"

#include "app/cli/numbers.h"
#include "engine/core/json_depth.h"

namespace app {

namespace {

// "expected: FORM" unless the command has exactly `count` words.
std::string wordCount(const ScriptVerb& verb, const std::vector<std::string>& w, size_t count) {
    // The count includes the verb's own words: `scene NAME` is 2 and `expect text DESIGNATOR TEXT`
    // is 4. Parsers call this before they index into the words, which keeps those reads in range.
    return w.size() == count ? "" : "expected: " + std::string(verb.usage);
}

std::string badNumber(const std::string& text) { return "bad number \"" + text + "\" (a finite number within the range of float)"; }

// The key names a script may use, for the message that refuses another.
std::string keyList() {
    std::string list;
    for (std::string_view name : engine::keyNames()) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

// A field value as a scene file writes it: JSON where the word reads as JSON (true, 3, [1, 2, 3],
// "quoted"), else the word as a text, so that an object path or a clip name needs no extra quotes.
nlohmann::ordered_json sceneValue(const std::string& word) {
    // With exceptions off, a word that is not JSON comes back as a discarded value instead of
    // throwing. A text that happens to read as JSON, such as true or 3, must keep its quotes
    // inside the word to stay a text.
    auto value = nlohmann::ordered_json::parse(word, nullptr, false);
    return value.is_discarded() ? nlohmann::ordered_json(word) : value;
}

std::string parseScene(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (auto e = wordCount(verb, w, 2); !e.empty()) return e;
    out = SceneCmd{w[1]};
    return "";
}

std::string parseClick(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (auto e = wordCount(verb, w, 2); !e.empty()) return e;
    // The word is stored unread, whether it is an object's designator or the handler:NAME(ARG)
    // form; telling the two apart is left to the run.
    out = ClickCmd{w[1]};
    return "";
}

std::string parsePointer(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    // The number of words separates the forms: `pointer down 100 200` becomes a PointerAtCmd at
    // (100, 200), while `pointer down Play` becomes a PointerCmd on that object.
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
    // Also catches what the branch above let through, such as four words with an unknown action,
    // and `pointer move` with a single word, since a move has no designator form.
    if (w.size() != 3 || (w[1] != "down" && w[1] != "up")) return "expected: " + std::string(verb.usage);
    out = PointerCmd{w[1] == "down", w[2]};
    return "";
}

std::string parseKey(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (w.size() != 3 || (w[1] != "down" && w[1] != "up")) return "expected: " + std::string(verb.usage);
    // The name is resolved while parsing, so a misspelt key is refused with the list of known ones
    // before the command ever runs.
    auto key = engine::keyFromName(w[2]);
    if (!key) return "unknown key \"" + w[2] + "\" (the keys: " + keyList() + ")";
    out = KeyCmd{w[1] == "down", *key};
    return "";
}

std::string parseAxis(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (auto e = wordCount(verb, w, 3); !e.empty()) return e;
    auto axis = engine::axisFromName(w[1]);
    if (!axis) return "unknown axis \"" + w[1] + "\" (Horizontal or Vertical)";
    float v = 0;
    // Both ends of the range are allowed: -1, 0 and 1 pass, 1.5 is refused.
    if (!parseFloat(w[2], v) || v < -1.0f || v > 1.0f) return "bad axis value \"" + w[2] + "\" (a number from -1 to 1)";
    out = AxisCmd{*axis, v};
    return "";
}

std::string parseCall(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (w.size() != 3 && w.size() != 4) return "expected: " + std::string(verb.usage);
    CallCmd c{w[1], w[2], std::nullopt};
    // The argument stays unset when the word is absent, which keeps a call without an argument
    // distinct from one whose argument is an empty text.
    if (w.size() == 4) c.argument = w[3];
    out = c;
    return "";
}

std::string parseSetPref(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (w.size() != 5 || w[1] != "pref") return "expected: " + std::string(verb.usage);
    if (w[2].empty()) return "a pref key cannot be empty";
    // The variant has to hold something, so it starts as the int 0; parseSavedValue() then sets it
    // from the type word and the value word. In `set pref lives int 3` those are w[3] and w[4].
    SetPrefCmd c{w[2], 0};
    if (std::string e; !parseSavedValue(w[3], w[4], c.value, e)) return e;
    out = std::move(c);
    return "";
}

std::string parseHost(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    // The accepted names are spelled out here and again in the usage text of the table, so a new
    // one has to be added in both places. The text after the name is passed on unchanged.
    if (w.size() != 3 || (w[1] != "GetAndroidMsg" && w[1] != "CustomReward")) return "expected: " + std::string(verb.usage);
    out = HostCmd{w[1], w[2]};
    return "";
}

std::string parseApp(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (auto e = wordCount(verb, w, 2); !e.empty()) return e;
    // The word count is already right at this point, so the last branch adds the word it found to
    // the usage text.
    if (w[1] == "background") out = AppCmd{AppEvent::Background};
    else if (w[1] == "foreground") out = AppCmd{AppEvent::Foreground};
    else if (w[1] == "lowmemory") out = AppCmd{AppEvent::LowMemory};
    else return "expected: " + std::string(verb.usage) + ", found \"" + w[1] + "\"";
    return "";
}

std::string parseQuit(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (auto e = wordCount(verb, w, 1); !e.empty()) return e;
    out = QuitCmd{};
    return "";
}

// ---- expect: the words after "expect" name what is checked ----

std::string parseExpectScene(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (auto e = wordCount(verb, w, 3); !e.empty()) return e;
    out = ExpectSceneCmd{w[2]};
    return "";
}

std::string parseExpectPref(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (auto e = wordCount(verb, w, 5); !e.empty()) return e;
    if (w[2].empty()) return "a pref key cannot be empty";
    // Key, type and value stand at the same positions as in `set pref`, so both commands read them
    // through parseSavedValue() and accept the same spellings.
    ExpectPrefCmd c{w[2], 0};
    if (std::string e; !parseSavedValue(w[3], w[4], c.value, e)) return e;
    out = std::move(c);
    return "";
}

std::string parseExpectShown(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (auto e = wordCount(verb, w, 3); !e.empty()) return e;
    // Two rows of the table, `expect shown` and `expect hidden`, share this parser; the second
    // word decides which state is wanted.
    out = ExpectShownCmd{w[1] == "shown", w[2]};
    return "";
}

std::string parseExpectText(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (auto e = wordCount(verb, w, 4); !e.empty()) return e;
    out = ExpectTextCmd{w[2], w[3]};
    return "";
}

std::string parseExpectLog(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (auto e = wordCount(verb, w, 3); !e.empty()) return e;
    out = ExpectLogCmd{w[2]};
    return "";
}

std::string parseExpectField(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (auto e = wordCount(verb, w, 5); !e.empty()) return e;
    const size_t dot = w[3].find('.');
    // Splits at the first dot and needs text on both sides: ".x" and "Door." are refused, while
    // "Door.a.b" gives the type Door and the field "a.b".
    if (dot == std::string::npos || dot == 0 || dot + 1 == w[3].size()) return "expected TYPE.FIELD, found \"" + w[3] + "\"";
    // Deeper values would overflow the stack of the code that copies and prints them.
    if (engine::firstTooDeep(w[4])) return "the value is nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels";
    // sceneValue() runs only after the depth check, so a value nested too deeply is refused before
    // it is built as JSON.
    out = ExpectFieldCmd{w[2], w[3].substr(0, dot), w[3].substr(dot + 1), sceneValue(w[4])};
    return "";
}

std::string parseExpectParam(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (auto e = wordCount(verb, w, 5); !e.empty()) return e;
    ExpectParamCmd c{w[2], w[3], false};
    float number = 0;
    // The two words are tried before the number, and the type stored here decides how the run
    // reads the parameter: `true` checks a bool or trigger, `1` a float or integer.
    if (w[4] == "true" || w[4] == "false")
        c.value = w[4] == "true";
    else if (parseFloat(w[4], number))
        c.value = number;
    else
        return "bad parameter value \"" + w[4] + "\" (true, false or a number)";
    out = std::move(c);
    return "";
}

std::string parseExpectPlayed(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (w.size() != 3 && w.size() != 4) return "expected: " + std::string(verb.usage);
    // An unset count means "at least once". A written 0 is accepted below and means "never", so
    // the two must not be merged into one default.
    ExpectPlayedCmd c{w[2], std::nullopt};
    if (w.size() == 4) {
        int times = 0;
        if (!parseInt(w[3], times) || times < 0) return "bad count \"" + w[3] + "\" (a whole number, 0 or more)";
        c.times = times;
    }
    out = std::move(c);
    return "";
}

std::string parseExpectDistance(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (auto e = wordCount(verb, w, 6); !e.empty()) return e;
    // The sign is the fifth word, as in `expect distance A B < 5`. It is checked here because the
    // command keeps only a flag, and any other sign would be taken for `>`.
    if (w[4] != "<" && w[4] != ">") return "expected < or >, found \"" + w[4] + "\"";
    float limit = 0;
    if (!parseFloat(w[5], limit) || limit < 0) return "bad distance \"" + w[5] + "\" (a finite number, 0 or more)";
    out = ExpectDistanceCmd{w[2], w[3], w[4] == "<", limit};
    return "";
}

std::string parseExpectLayout(const ScriptVerb& verb, const std::vector<std::string>& w, Command& out) {
    if (w.size() != 2 && w.size() != 3) return "expected: " + std::string(verb.usage);
    float smallest = 0;
    // The size is parsed only when it is there; leaving it out gives the same command as writing
    // 0.
    if (w.size() == 3 && (!parseFloat(w[2], smallest) || smallest < 0)) return "bad size \"" + w[2] + "\" (pixels, 0 or more)";
    out = ExpectLayoutCmd{smallest};
    return "";
}

constexpr std::string_view kExpect = "expect";

// The words of a name: "expect played" is {"expect", "played"}.
std::string_view firstWord(std::string_view name) { return name.substr(0, name.find(' ')); }
std::string_view secondWord(std::string_view name) {
    const size_t space = name.find(' ');
    // The test for a missing space is needed because npos + 1 wraps to 0, and substr(0) would
    // return the whole name as its own second word.
    return space == std::string_view::npos ? std::string_view{} : name.substr(space + 1);
}

// "scene, click, ..., quit": each verb's first word once, in the table's order.
std::string verbList() {
    std::string list;
    std::string_view last;
    for (const ScriptVerb& v : scriptVerbs()) {
        // Compares with the previous row only, so the `expect` rows collapse into one entry
        // because they stand together in the table. A row placed away from that block would list
        // `expect` twice.
        if (firstWord(v.name) == last) continue;
        last = firstWord(v.name);
        list += (list.empty() ? "" : ", ") + std::string(last);
    }
    return list;
}

// "scene, pref, ..., distance or layout": what an expect line may check.
std::string expectationList() {
    std::vector<std::string_view> kinds;
    for (const ScriptVerb& v : scriptVerbs())
        if (firstWord(v.name) == kExpect) kinds.push_back(secondWord(v.name));
    std::string list;
    // Commas between the kinds and "or" before the last: three kinds a, b and c read "a, b or c",
    // and a single kind stands alone.
    for (size_t i = 0; i < kinds.size(); ++i) list += (i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ") + std::string(kinds[i]);
    return list;
}

} // namespace

const std::vector<ScriptVerb>& scriptVerbs() {
    // Built on the first call and constant from then on, which keeps the row pointers that
    // findVerb() hands out valid. The two flags at the end of a row default to false, so `expect
    // played` has to write the first one out to reach readsSounds.
    static const std::vector<ScriptVerb> verbs = {
        {"scene", "scene NAME", parseScene, true},
        {"click", "click DESIGNATOR | click handler:NAME(ARG)", parseClick},
        {"pointer", "pointer down|up DESIGNATOR | pointer down|up X Y | pointer move X Y", parsePointer},
        {"key", "key down|up KEY", parseKey},
        {"axis", "axis Horizontal|Vertical VALUE", parseAxis},
        {"call", "call DESIGNATOR HANDLER [ARG]", parseCall, true},
        {"set", "set pref KEY int|float|string VALUE", parseSetPref, true},
        {"host", "host GetAndroidMsg|CustomReward TEXT", parseHost, true},
        {"app", "app background|foreground|lowmemory", parseApp, true},
        {"expect scene", "expect scene NAME", parseExpectScene},
        {"expect pref", "expect pref KEY int|float|string VALUE", parseExpectPref},
        {"expect shown", "expect shown DESIGNATOR", parseExpectShown},
        {"expect hidden", "expect hidden DESIGNATOR", parseExpectShown},
        {"expect text", "expect text DESIGNATOR TEXT", parseExpectText},
        {"expect log", "expect log TEXT", parseExpectLog},
        {"expect field", "expect field DESIGNATOR TYPE.FIELD VALUE", parseExpectField},
        {"expect param", "expect param DESIGNATOR NAME true|false|NUMBER", parseExpectParam},
        {"expect played", "expect played CLIP [TIMES]", parseExpectPlayed, false, true},
        {"expect distance", "expect distance DESIGNATOR DESIGNATOR <|> METRES", parseExpectDistance},
        {"expect layout", "expect layout [SMALLEST_CONTROL_PIXELS]", parseExpectLayout},
        {"quit", "quit", parseQuit},
    };
    return verbs;
}

const ScriptVerb* findVerb(const std::vector<std::string>& words, std::string& error) {
    // at() throws on an empty list, so the caller must pass at least one word and drop blank lines
    // beforehand.
    const std::string& verb = words.at(0);
    // Expectations are matched on two words, since their rows carry names such as "expect scene".
    // A bare `expect` gets the list of kinds instead of being called an unknown verb.
    if (verb == kExpect) {
        if (words.size() < 2) {
            error = "expected: expect " + expectationList() + " ...";
            return nullptr;
        }
        for (const ScriptVerb& v : scriptVerbs())
            if (firstWord(v.name) == kExpect && secondWord(v.name) == words[1]) return &v;
        error = "unknown expectation \"" + words[1] + "\" (" + expectationList() + ")";
        return nullptr;
    }
    // The whole name must match, with case: `set` finds its row, `Set` does not. Here `pref` is
    // not part of the name, so parseSetPref() checks that word itself.
    for (const ScriptVerb& v : scriptVerbs())
        if (v.name == verb) return &v;
    error = "unknown verb \"" + verb + "\" (" + verbList() + ")";
    return nullptr;
}

} // namespace app
