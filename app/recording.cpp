/*
 * Writes a recorded run to JSON, reads it back, and boils the state of a game down to one number.
 * Saving and loading mirror each other key by key, so a field added to one needs its counterpart
 * in the other. Input events and saved values pass through small converters, and the loader lets
 * their exceptions rise to a single catch that turns them into an error text. The hash stands
 * apart from the file format: it walks the saved values and then the scene objects, so two runs
 * can be compared by their end state.
 */
#include "app/recording.h"

#include <cmath>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/ui/text.h"

namespace app {

namespace {

using Json = nlohmann::json;

// The enums are stored as their numbers, so renumbering an enumerator changes what existing
// recordings mean.
Json eventJson(const engine::InputEvent& e) {
    return {{"type", static_cast<int>(e.type)}, {"key", static_cast<int>(e.key)},      {"pointer", e.pointerId},
            {"x", e.position.x},               {"y", e.position.y},                   {"axis", static_cast<int>(e.axis)},
            {"value", e.value}};
}

// Reads back what eventJson wrote. A missing key or a wrong JSON type throws, and loadRecording
// catches it.
engine::InputEvent eventFrom(const Json& j) {
    engine::InputEvent e;
    e.type = static_cast<engine::InputEventType>(j.at("type").get<int>());
    e.key = static_cast<engine::Key>(j.at("key").get<int>());
    e.pointerId = j.at("pointer").get<int>();
    e.position = {j.at("x").get<float>(), j.at("y").get<float>()};
    e.axis = static_cast<engine::Axis>(j.at("axis").get<int>());
    e.value = j.at("value").get<float>();
    return e;
}

Json valueJson(const engine::SavedValue& v) {
    return std::visit([](const auto& x) { return Json(x); }, v);
}

// FNV-1a, 64 bits.
struct Hash {
    std::uint64_t value = 1469598103934665603ull;
    void add(std::string_view text) {
        // Each byte is mixed in by an xor and then a multiplication that wraps modulo 2^64, so the
        // order of the bytes counts.
        for (unsigned char c : text) value = (value ^ c) * 1099511628211ull;
        // Closes each text with a byte that UTF-8 never uses. Without it, adding "ab" then "c"
        // would give the same hash as "a" then "bc".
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
    // Each pref becomes a three-element array such as ["Level_Driving", "int", 3]. The type name
    // is kept so that the loader knows which alternative of the variant to rebuild.
    for (const auto& p : r.prefs) prefs.push_back({p.key, engine::savedTypeName(p.value), valueJson(p.value)});
    Json doc = {{"recording", 1},          {"frameSeconds", r.frameSeconds}, {"scene", r.scene}, {"host", r.recordingHost},
                {"desktopHost", r.desktopHost}, {"prefs", std::move(prefs)}, {"steps", std::move(steps)},      {"frames", r.frames}};
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Tests the stream twice: once for a file that did not open, once for a write that failed.
    if (!out || !(out << doc.dump(1) << "\n")) {
        error = file.string() + ": cannot write the recording";
        return false;
    }
    return true;
}

std::optional<Recording> loadRecording(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the recording";
        return std::nullopt;
    }
    try {
        Json doc = Json::parse(in);
        if (doc.at("recording").get<int>() != 1) {
            error = file.string() + ": not a recording this version of bootcamp reads";
            return std::nullopt;
        }
        Recording r;
        r.frameSeconds = doc.at("frameSeconds").get<double>();
        r.scene = doc.at("scene").get<std::string>();
        r.recordingHost = doc.at("host").get<bool>();
        // Optional, unlike the keys around it: a recording without it loads as false.
        r.desktopHost = doc.value("desktopHost", false);
        r.frames = doc.at("frames").get<long long>();
        // Zero frames are accepted, but a frame must last longer than zero seconds.
        if (!(r.frameSeconds > 0.0) || r.frames < 0) {
            error = file.string() + ": the frame time or the frame count is out of range";
            return std::nullopt;
        }
        for (const Json& p : doc.at("prefs")) {
            const std::string type = p.at(1).get<std::string>();
            // The int 0 only fills the value until the type name is known; one of the branches
            // below replaces it or throws.
            engine::SavedState::Entry e{p.at(0).get<std::string>(), 0};
            if (type == "int") e.value = p.at(2).get<int>();
            else if (type == "float") e.value = p.at(2).get<float>();
            else if (type == "string") e.value = p.at(2).get<std::string>();
            else throw std::runtime_error("unknown pref type \"" + type + "\"");
            r.prefs.push_back(std::move(e));
        }
        for (const Json& s : doc.at("steps")) {
            Recording::Step step;
            step.frame = s.at("frame").get<long long>();
            // A step with an "input" key is read as an event; otherwise "script" must be there, or
            // at() throws.
            if (s.contains("input"))
                step.what = eventFrom(s.at("input"));
            else
                step.what = s.at("script").get<std::string>();
            r.steps.push_back(std::move(step));
        }
        return r;
    } catch (const std::exception& e) {
        // The JSON library reports by exception; nothing of it goes past this reader.
        error = file.string() + ": not a recording (" + e.what() + ")";
        return std::nullopt;
    }
}

// Everything is added in the order the store and the scenes hand it out, so a different order
// gives a different hash. Values go in as text without their type: the int 1 and the string "1"
// count as the same.
std::uint64_t stateHash(engine::Engine& engine, const engine::SavedState& store) {
    Hash h;
    h.add(engine.scenes().activeSceneName());
    for (const auto& e : store.entries()) {
        h.add(e.key);
        h.add(std::visit([](const auto& v) { return fmt::format("{}", v); }, e.value));
    }
    auto visit = [&](engine::GameObject& o) {
        h.add(o.path());
        h.add(o.activeInHierarchy() ? "shown" : "hidden");
        const glm::vec3 p = o.transform().position();
        // Rounded, so that the hash speaks of where things are, not of the last bits of a float.
        h.add(fmt::format("{:.3f} {:.3f} {:.3f}", p.x, p.y, p.z));
        // Only objects that carry a Text add a fourth item, after path, visibility and position.
        if (auto* text = o.getComponent<engine::Text>()) h.add(text->text);
    };
    // Both scenes are walked with the same visitor, the active one first; swapping the calls would
    // change the hash.
    engine.activeScene().forEachObject(visit);
    engine.persistentScene().forEachObject(visit);
    return h.value;
}

} // namespace app
