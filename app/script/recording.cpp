/*
 * Saves and loads recorded runs as JSON and hashes a game's state for comparing runs. Loading goes
 * from file to text to a JSON tree to a checked Recording, and the part after the file works on
 * any text. A reader object carries the first error through the whole load, so the fields are read
 * one after another and the result is judged once at the end. The order of reading matters: the
 * frame time limits the frame count, and the frame count limits the steps. Script steps are tried
 * with the script parser, so a bad command is found at load time.
 */
#include "app/script/recording.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/script/script.h"
#include "engine/core/json_depth.h"
#include "engine/ui/text.h"

namespace app {

namespace {

using Json = nlohmann::json;

// Key names and enum numbers here are the file format: RecordingReader::event looks up the same
// names and checks the numbers against the enums' present ranges.
Json eventJson(const engine::InputEvent& e) {
    return {{"type", static_cast<int>(e.type)}, {"key", static_cast<int>(e.key)},      {"pointer", e.pointerId},
            {"x", e.position.x},               {"y", e.position.y},                   {"axis", static_cast<int>(e.axis)},
            {"value", e.value}};
}

Json valueJson(const engine::SavedValue& v) {
    return std::visit([](const auto& x) { return Json(x); }, v);
}

// FNV-1a, 64 bits.
struct Hash {
    // The starting value and the multiplier are the standard 64-bit FNV ones; changing either
    // makes new hashes incomparable with stored ones.
    std::uint64_t value = 1469598103934665603ull;
    void add(std::string_view text) {
        for (unsigned char c : text) value = (value ^ c) * 1099511628211ull;
        // The closing 0xff byte marks where a text ends, so "ab", "c" and "a", "bc" hash
        // differently.
        value = (value ^ 0xff) * 1099511628211ull;
    }
};

} // namespace

bool saveRecording(const Recording& r, const std::filesystem::path& file, std::string& error) {
    Json steps = Json::array();
    for (const auto& s : r.steps) {
        if (const auto* e = std::get_if<engine::InputEvent>(&s.what))
            steps.push_back({{"frame", s.frame}, {"input", eventJson(*e)}});
        else
            steps.push_back({{"frame", s.frame}, {"script", std::get<std::string>(s.what)}});
    }
    Json prefs = Json::array();
    // Written as [KEY, TYPE, VALUE], the shape that RecordingReader::pref insists on.
    for (const auto& p : r.prefs) prefs.push_back({p.key, engine::savedTypeName(p.value), valueJson(p.value)});
    Json doc = {{"recording", 1},          {"frameSeconds", r.frameSeconds}, {"scene", r.scene}, {"host", r.recordingHost},
                {"desktopHost", r.desktopHost}, {"seed", r.seed}, {"prefs", std::move(prefs)}, {"steps", std::move(steps)},
                {"frames", r.frames}};
    // A saved value or a script word that is not UTF-8 is written with its bad bytes replaced: the
    // recording is kept, and its replay sees the replaced text.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out || !(out << doc.dump(1, ' ', false, Json::error_handler_t::replace) << "\n")) {
        error = file.string() + ": cannot write the recording";
        return false;
    }
    return true;
}

namespace {

// Reads a recording's fields, checking each number against its range. The first refusal is kept,
// naming the field by its JSON path; later reads return defaults and change nothing.
class RecordingReader {
public:
    // The file name is only used to start error messages; nothing is opened here.
    explicit RecordingReader(std::string file) : file_(std::move(file)) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Does nothing once an error is held, so code may go on reading after a failure without hiding
    // its cause.
    void refuse(const std::string& where, const std::string& what) {
        if (ok()) error_ = fmt::format("{}: {}: {}", file_, where, what);
    }

    // Gives null for a missing key or when the parent is not an object. The typed readers below
    // take null and return a default, so the two can be nested without a test between them. The
    // pointer leads into the document, which must outlive it.
    const Json* at(const Json& object, const char* key, const std::string& where) {
        if (!object.is_object() || !object.contains(key)) {
            refuse(where, fmt::format("\"{}\" is missing", key));
            return nullptr;
        }
        return &object.at(key);
    }

    // Takes whole numbers from min to max, both included; 3.0 is refused because JSON reads it as
    // a floating number. Every failure returns min, which callers can use without harm until the
    // error is looked at. max must not be negative, since it is compared as unsigned below.
    long long integer(const Json* value, const std::string& where, long long min, long long max) {
        if (!value) return min;
        if (!value->is_number_integer()) {
            refuse(where, "expected a whole number, found " + value->dump());
            return min;
        }
        // Unsigned JSON numbers above the signed range are out of every range here.
        if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
            refuse(where, fmt::format("{} is out of range ({} to {})", value->dump(), min, max));
            return min;
        }
        // Fits by now: unsigned values above max are gone, and the others are signed already.
        const long long v = value->get<long long>();
        if (v < min || v > max) {
            refuse(where, fmt::format("{} is out of range ({} to {})", v, min, max));
            return min;
        }
        return v;
    }

    // Whole numbers are accepted here too, so a frame time written as 1 reads as 1.0.
    double number(const Json* value, const std::string& where, double min, double max) {
        if (!value) return min;
        if (!value->is_number()) {
            refuse(where, "expected a number, found " + value->dump());
            return min;
        }
        const double v = value->get<double>();
        if (!std::isfinite(v) || v < min || v > max) {
            refuse(where, fmt::format("{} is out of range ({} to {})", value->dump(), min, max));
            return min;
        }
        return v;
    }

    // The default limits are the float range itself, so the cast cannot overflow: 1e39 is refused
    // before it gets there.
    float floatNumber(const Json* value, const std::string& where, float min = -std::numeric_limits<float>::max(),
                      float max = std::numeric_limits<float>::max()) {
        return static_cast<float>(number(value, where, min, max));
    }

    std::string text(const Json* value, const std::string& where) {
        if (!value) return {};
        if (!value->is_string()) {
            refuse(where, "expected a text, found " + value->dump());
            return {};
        }
        return value->get<std::string>();
    }

    engine::InputEvent event(const Json& j, const std::string& where) {
        engine::InputEvent e;
        // The highest accepted number is AxisRelease, so an enumerator placed after it is refused
        // until this limit moves. The limit of Vertical for the axis works the same way.
        auto type = integer(at(j, "type", where), where + ".type", 0, static_cast<long long>(engine::InputEventType::AxisRelease));
        e.type = static_cast<engine::InputEventType>(type);
        const long long keyIndex = integer(at(j, "key", where), where + ".key", 0, std::numeric_limits<int>::max());
        // Keys go through a lookup and not a plain cast, so a number that the lookup does not know
        // is refused.
        if (auto key = engine::keyFromIndex(keyIndex)) e.key = *key;
        else refuse(where + ".key", fmt::format("{} is not a key", keyIndex));
        e.pointerId = static_cast<int>(integer(at(j, "pointer", where), where + ".pointer", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        e.position = {floatNumber(at(j, "x", where), where + ".x"), floatNumber(at(j, "y", where), where + ".y")};
        e.axis = static_cast<engine::Axis>(integer(at(j, "axis", where), where + ".axis", 0, static_cast<long long>(engine::Axis::Vertical)));
        e.value = floatNumber(at(j, "value", where), where + ".value", -1.0f, 1.0f);
        return e;
    }

    // The array's shape is checked first, because the elements are then read by position.
    engine::SavedState::Entry pref(const Json& p, const std::string& where) {
        if (!p.is_array() || p.size() != 3) {
            refuse(where, "expected [KEY, TYPE, VALUE]");
            return {};
        }
        engine::SavedState::Entry e{text(&p[0], where + "[0]"), 0};
        if (ok() && e.key.empty()) refuse(where + "[0]", "a pref key cannot be empty");
        const std::string type = text(&p[1], where + "[1]");
        // The type name picks both the check and the variant alternative: ["a", "int", 2.5] is
        // refused, while the same value as "float" is accepted. A type that was not a text arrives
        // here empty and ends in the last branch, where the earlier error stands.
        if (type == "int") e.value = static_cast<int>(integer(&p[2], where + "[2]", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        else if (type == "float") e.value = floatNumber(&p[2], where + "[2]");
        else if (type == "string") e.value = text(&p[2], where + "[2]");
        else refuse(where + "[1]", "unknown pref type \"" + type + "\" (int, float or string)");
        return e;
    }

private:
    std::string file_;
    std::string error_;
};

// The frame times a run may have: those of --fps 1 to 1000.
constexpr double kShortestFrame = 1.0 / 1000.0;
constexpr double kLongestFrame = 1.0;

} // namespace

std::optional<Recording> loadRecording(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the recording";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The file's path goes along only to name the file in messages.
    return parseRecording(text.str(), file.string(), error);
}

std::optional<Recording> parseRecording(std::string_view text, const std::string& fileName, std::string& error) {
    // Measured on the raw text, before the parser builds a tree from it.
    if (std::string deep = engine::nestingProblem(text); !deep.empty()) {
        error = fileName + ": " + deep;
        return std::nullopt;
    }
    // Without exceptions asked for, the JSON library reports a parse failure as a value.
    Json doc = Json::parse(text, nullptr, false);
    // A valid JSON list or number is turned away here as well, since the fields are looked up by
    // name.
    if (doc.is_discarded() || !doc.is_object()) {
        error = fileName + ": not a recording (not a JSON object)";
        return std::nullopt;
    }
    RecordingReader read(fileName);
    // Whatever is wrong with this field, be it missing, not a number or another version, gives the
    // one message below in place of the reader's own.
    if (read.integer(read.at(doc, "recording", "recording"), "recording", 0, 1000) != 1 || !read.ok()) {
        error = fileName + ": not a recording this version of bootcamp reads";
        return std::nullopt;
    }
    Recording r;
    r.frameSeconds = read.number(read.at(doc, "frameSeconds", "frameSeconds"), "frameSeconds", kShortestFrame, kLongestFrame);
    r.scene = read.text(read.at(doc, "scene", "scene"), "scene");
    const Json* host = read.at(doc, "host", "host");
    if (host && !host->is_boolean()) read.refuse("host", "expected true or false");
    // The type is tested again before get, which would throw on anything but a boolean; refuse
    // only notes the error and does not stop the code.
    r.recordingHost = host && host->is_boolean() && host->get<bool>();
    // Recordings made before the desktop host had no such key: they ran without it.
    if (auto desktop = doc.find("desktopHost"); desktop != doc.end()) {
        if (!desktop->is_boolean()) read.refuse("desktopHost", "expected true or false");
        r.desktopHost = desktop->is_boolean() && desktop->get<bool>();
    }
    // The most frames that fit in the longest run: with a limit of 86400 seconds and frames of 0.5
    // seconds it is 172800. A refused frame time comes back as kShortestFrame and not zero, so the
    // division is sound even then.
    const auto longest = static_cast<long long>(kLongestRunSeconds / r.frameSeconds);
    r.frames = read.integer(read.at(doc, "frames", "frames"), "frames", 0, longest);
    // Without a seed the run drew from the default one.
    if (doc.contains("seed")) r.seed = static_cast<std::uint32_t>(read.integer(&doc.at("seed"), "seed", 0, 0xFFFFFFFFll));
    // The loop stops at the first refusal, so a bad entry is not followed by useless work on the
    // rest.
    if (const Json* prefs = read.at(doc, "prefs", "prefs"); prefs && !prefs->is_array()) read.refuse("prefs", "expected a list");
    else if (prefs)
        for (size_t i = 0; i < prefs->size() && read.ok(); ++i) r.prefs.push_back(read.pref((*prefs)[i], fmt::format("prefs[{}]", i)));
    const Json* steps = read.at(doc, "steps", "steps");
    if (steps && !steps->is_array()) read.refuse("steps", "expected a list");
    // The frame of the step before, used as the lower limit for the next one.
    long long last = 0;
    for (size_t i = 0; steps && steps->is_array() && i < steps->size() && read.ok(); ++i) {
        const Json& s = (*steps)[i];
        const std::string where = fmt::format("steps[{}]", i);
        Recording::Step step;
        // Steps must be in order and inside the run, though several may share a frame. In a run of
        // 10 frames, steps at 3, 3 and 7 pass; a 5 after the 7 is refused as out of range (7 to
        // 10).
        step.frame = read.integer(read.at(s, "frame", where), where + ".frame", last, r.frames);
        last = step.frame;
        if (s.is_object() && s.contains("input")) {
            step.what = read.event(s.at("input"), where + ".input");
        } else {
            // A script step holds the words without a time, so "at 0 " is put in front for the
            // trial parse: "click Play" is checked as "at 0 click Play". The parsed result is
            // dropped and the text kept.
            std::string line = read.text(read.at(s, "script", where), where + ".script");
            // With an empty file name the parser's message begins ":1: ", so the first ": " is at
            // index 1 + 1 and the text proper starts two characters later, at index 4.
            std::string why;
            // The parser's message starts with the place it was given; the place here is the step's.
            if (read.ok() && !parseScript("at 0 " + line, "", why)) read.refuse(where + ".script", why.substr(why.find(": ") + 2));
            step.what = std::move(line);
        }
        r.steps.push_back(std::move(step));
    }
    // The one place where the collected error is acted on. Defaults from refused reads are in r by
    // then, so it must not be returned before this test.
    if (!read.ok()) {
        error = read.error();
        return std::nullopt;
    }
    return r;
}

// Equal states reached in the same order give equal numbers, so a difference points to a different
// scene, saved value or object. The saved values are hashed as text, without their types.
std::uint64_t stateHash(engine::Engine& engine, const engine::SavedState& store) {
    Hash h;
    h.add(engine.scenes().activeSceneName());
    for (const auto& e : store.entries()) {
        h.add(e.key);
        h.add(std::visit([](const auto& v) { return fmt::format("{}", v); }, e.value));
    }
    // The slash in the prefix limits the skip to Ghost and what lies under it: an object named
    // GhostTown is still hashed. Hidden objects are hashed too, marked as such.
    auto visit = [&](engine::GameObject& o) {
        // The ghost is the last best run played back: a replay may have another one on its disk, or none.
        if (o.path() == "Ghost" || o.path().starts_with("Ghost/")) return;
        h.add(o.path());
        h.add(o.activeInHierarchy() ? "shown" : "hidden");
        const glm::vec3 p = o.transform().position();
        // Rounded, so that the hash speaks of where things are, not of the last bits of a float.
        h.add(fmt::format("{:.3f} {:.3f} {:.3f}", p.x, p.y, p.z));
        // Shown text counts towards the state, so a score label that differs changes the hash even
        // when nothing has moved.
        if (auto* text = o.getComponent<engine::Text>()) h.add(text->text);
    };
    // The visitor adds to the same h for both scenes, so the order of these two calls is part of
    // the result.
    engine.activeScene().forEachObject(visit);
    engine.persistentScene().forEachObject(visit);
    return h.value;
}

} // namespace app
