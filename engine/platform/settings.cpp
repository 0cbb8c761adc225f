/*
 * Loads, checks and saves the player's settings as a JSON object. Loading starts from defaults,
 * lets the file's profile replace the graphics presets, then lays each key found over them through
 * SettingsReader, so one bad value costs only its own setting. Saving writes every setting with
 * the same words the reader knows. SettingsService brings changed settings into range, raises its
 * version and saves them.
 */
#include "engine/platform/settings.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/json_depth.h"
#include "engine/core/log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// These words are the file's format: saveSettings writes them and loadSettings looks them up in
// the same tables. Changing one makes files that hold the old word fall back to the default with a
// warning.
constexpr std::pair<const char*, Quality> kQualities[] = {{"off", Quality::Off}, {"low", Quality::Low}, {"high", Quality::High}};
constexpr std::pair<const char*, Profile> kProfiles[] = {{"desktop", Profile::Desktop}, {"phone", Profile::Phone}};

template <class T, size_t N>
const char* nameIn(const std::pair<const char*, T> (&names)[N], T value) {
    for (const auto& [name, v] : names)
        if (v == value) return name;
    // A value missing from the table gets the first row's word, so the order of rows matters for
    // that case.
    return names[0].first;
}

// The documented ranges. A frame cap of 0 (or less) leaves the rate to the display.
constexpr float kLowestResolutionScale = 0.5f;
constexpr int kLowestFrameCap = 15;
constexpr int kHighestFrameCap = 240;

int frameCapWithin(double cap) {
    // The negated test sends NaN to 0 along with zero and negative caps.
    if (!(cap > 0.0)) return 0;
    // Clamping comes before rounding, so the result always fits an int: 10 gives 15, 59.6 gives 60
    // and 1e30 gives 240.
    return static_cast<int>(std::lround(std::clamp(cap, static_cast<double>(kLowestFrameCap), static_cast<double>(kHighestFrameCap))));
}

// Does for settings handed over by code what SettingsReader does for those from a file, but
// without warnings.
Settings inRange(Settings s) {
    s.masterVolume = std::clamp(s.masterVolume, 0.0f, 1.0f);
    s.soundVolume = std::clamp(s.soundVolume, 0.0f, 1.0f);
    s.musicVolume = std::clamp(s.musicVolume, 0.0f, 1.0f);
    s.resolutionScale = std::clamp(s.resolutionScale, kLowestResolutionScale, 1.0f);
    s.frameCap = frameCapWithin(s.frameCap);
    return s;
}

// Reads the keys of a settings file one by one: a value of the wrong kind or an unknown word keeps
// that setting's default, and a number out of range is brought into it, each with one line naming the
// key. Numbers are clamped as doubles, before any conversion, since 1e30 has no int or float.
class SettingsReader {
public:
    // Keeps a reference to the JSON, which must outlive the reader, but its own copy of the file
    // name.
    SettingsReader(const Json& json, const std::filesystem::path& file) : json_(json), file_(file.string()) {}

    void fraction(const char* key, float& out, float low, float high) {
        const Json* value = find(key);
        if (!value) return;
        if (!value->is_number()) return wrong(key, *value, fmt::format("a number from {} to {}", low, high));
        const double v = value->get<double>();
        const double within = std::clamp(v, static_cast<double>(low), static_cast<double>(high));
        // Warns only when clamping changed the number: with a range of 0.5 to 1, a value of 0.2 is
        // reported and becomes 0.5, while 0.5 itself passes quietly.
        if (within != v) outOfRange(key, *value, fmt::format("{} to {}", low, high), fmt::format("{}", within));
        out = static_cast<float>(within);
    }

    void frameCap(const char* key, int& out) {
        const Json* value = find(key);
        if (!value) return;
        if (!value->is_number()) return wrong(key, *value, fmt::format("0 (the display's rate) or {} to {} frames a second", kLowestFrameCap, kHighestFrameCap));
        const double v = value->get<double>();
        out = frameCapWithin(v);
        // Tests the number as written, not the result. A cap of 10 warns and becomes 15; 0 or less
        // is a valid choice and stays quiet, as does the rounding of 59.6.
        if (v > 0.0 && (v < kLowestFrameCap || v > kHighestFrameCap))
            outOfRange(key, *value, fmt::format("{} to {}", kLowestFrameCap, kHighestFrameCap), std::to_string(out));
    }

    // One of the words of a table, named in the warning as `expected`.
    template <class T, size_t N>
    void word(const char* key, T& out, const std::pair<const char*, T> (&names)[N], const char* expected) {
        const Json* value = find(key);
        if (!value) return;
        if (value->is_string())
            for (const auto& [name, v] : names)
                if (value->get_ref<const std::string&>() == name) {
                    out = v;
                    return;
                }
        // Reached by a value that is no string and by a word not in the table; out has not been
        // touched in either case.
        wrong(key, *value, expected);
    }

    void flag(const char* key, bool& out) {
        const Json* value = find(key);
        if (!value) return;
        // Only JSON's true and false count; 0, 1 or "true" in quotes keep the default.
        if (value->is_boolean()) out = value->get<bool>();
        else wrong(key, *value, "true or false");
    }

    // A setting of two words, read as whether it is the first.
    void choice(const char* key, bool& out, const char* yes, const char* no) {
        const Json* value = find(key);
        if (!value) return;
        if (value->is_string() && (*value == yes || *value == no)) out = *value == yes;
        else wrong(key, *value, fmt::format("\"{}\" or \"{}\"", yes, no));
    }

private:
    const Json* find(const char* key) const {
        auto it = json_.find(key);
        // Null means the key is absent, which the callers pass over in silence. A key whose value
        // is JSON null is found, and so is reported as the wrong kind. The pointer leads into
        // json_ and lasts only as long as it does.
        return it == json_.end() ? nullptr : &*it;
    }
    static std::string shown(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }
    void wrong(const char* key, const Json& value, const std::string& expected) {
        Log::warning(fmt::format("{}: \"{}\" is {}, not {}; it keeps its default", file_, key, shown(value), expected));
    }
    void outOfRange(const char* key, const Json& value, const std::string& range, const std::string& used) {
        Log::warning(fmt::format("{}: \"{}\" is {}, outside {}; it is {}", file_, key, shown(value), range, used));
    }

    const Json& json_;
    std::string file_;
};

} // namespace

std::filesystem::path settingsFileBeside(const std::filesystem::path& storeFile) { return storeFile.parent_path() / "settings.json"; }

Settings settingsOfProfile(Profile profile) { return withProfile(Settings{}, profile); }

Settings defaultSettings(Platform platform) { return settingsOfProfile(platform == Platform::Android ? Profile::Phone : Profile::Desktop); }

Settings withProfile(Settings settings, Profile profile) {
    // The desktop presets are read from a default Settings, so changing a graphics default in the
    // struct changes the desktop profile too.
    const Settings desktop;
    settings.profile = profile;
    settings.shadows = profile == Profile::Phone ? Quality::Low : desktop.shadows;
    settings.particles = profile == Profile::Phone ? Quality::Low : desktop.particles;
    settings.resolutionScale = profile == Profile::Phone ? 0.5f : desktop.resolutionScale;
    return settings;
}

// Low is half the profile's full size: 512 against 1024 on a phone, 1024 against 2048 on a
// desktop.
int shadowMapTexels(const Settings& settings) {
    const int high = settings.profile == Profile::Phone ? 1024 : 2048;
    switch (settings.shadows) {
    case Quality::Off: return 0;
    case Quality::Low: return high / 2;
    case Quality::High: break;
    }
    return high;
}

Settings loadSettings(const std::filesystem::path& file, const Settings& defaults) {
    std::error_code ec;
    // The error_code form does not throw. A path whose status cannot be read is mostly treated
    // like a missing file.
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return defaults;
    // A pipe or a device would block the start or feed it without end: only a plain file is read.
    if (!std::filesystem::is_regular_file(status)) {
        Log::warning(file.string() + ": the settings file is not a regular file; it is ignored and the default settings are used");
        return defaults;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Checked on the raw text, before the parser has to build anything from deeply nested input.
    if (std::string deep = nestingProblem(text.str()); !deep.empty()) {
        Log::warning(file.string() + ": " + deep + "; the settings file is damaged; the default settings are used");
        return defaults;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value. An empty file ends up
    // there too, and a file that could not be opened is caught by the stream test. The root must
    // be an object, since the settings are looked up by key.
    const Json json = Json::parse(text.str(), nullptr, false);
    if (!in || json.is_discarded() || !json.is_object()) {
        Log::warning(file.string() + ": the settings file is damaged; the default settings are used");
        return defaults;
    }
    SettingsReader read(json, file);
    // The profile is read first because it decides what the missing graphics keys fall back to.
    // With desktop defaults, a file holding only "phone" gets low shadows, low particles and a
    // scale of 0.5. When the file's profile matches the defaults' own, their graphics are kept as
    // given, even where they differ from the presets.
    Profile profile = defaults.profile;
    read.word("profile", profile, kProfiles, "\"phone\" or \"desktop\"");
    Settings s = profile == defaults.profile ? defaults : withProfile(defaults, profile);
    read.fraction("masterVolume", s.masterVolume, 0.0f, 1.0f);
    read.fraction("soundVolume", s.soundVolume, 0.0f, 1.0f);
    read.fraction("musicVolume", s.musicVolume, 0.0f, 1.0f);
    read.fraction("resolutionScale", s.resolutionScale, kLowestResolutionScale, 1.0f);
    read.frameCap("frameCap", s.frameCap);
    read.word("shadows", s.shadows, kQualities, "\"off\", \"low\" or \"high\"");
    read.word("particles", s.particles, kQualities, "\"off\", \"low\" or \"high\"");
    read.flag("showGhost", s.showGhost);
    read.choice("escape", s.escapePauses, "pause", "quit");
    return s;
}

bool saveSettings(const std::filesystem::path& file, const Settings& settings) {
    // Hundredths are all a setting needs, and they read as the player chose them.
    auto share = [](float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; };
    // Rounding in double is what keeps the file readable: 0.7f widened directly is about
    // 0.69999999, while share gives 0.7.
    const Json json = {{"profile", nameIn(kProfiles, settings.profile)},
                       {"masterVolume", share(settings.masterVolume)},   {"soundVolume", share(settings.soundVolume)},
                       {"musicVolume", share(settings.musicVolume)},     {"shadows", nameIn(kQualities, settings.shadows)},
                       {"particles", nameIn(kQualities, settings.particles)},   {"resolutionScale", share(settings.resolutionScale)},
                       {"frameCap", settings.frameCap},                  {"showGhost", settings.showGhost},
                       {"escape", settings.escapePauses ? "pause" : "quit"}};
    std::error_code ignored;
    // Tested before opening, since opening a pipe for writing can block.
    if (std::filesystem::exists(file, ignored) && !std::filesystem::is_regular_file(file, ignored)) {
        Log::error(file.string() + ": the settings file is not a regular file; the settings are not saved");
        return false;
    }
    // A bare file name has no parent folder to create. A failure here is ignored because opening
    // the file below then fails and is reported.
    if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::trunc);
    out << json.dump(2) << "\n";
    // Closing before the test forces out what is still buffered, so a write that fails only at
    // that point, as on a full disk, is also reported.
    out.close();
    if (!out) {
        Log::error(file.string() + ": cannot write the settings file; check that its folder is writable");
        return false;
    }
    return true;
}

void SettingsService::change(const Settings& settings) {
    // The new settings take effect and the version rises before the file is written, so they hold
    // for this run even if saving fails. The version also rises when the settings are equal to the
    // old ones.
    settings_ = inRange(settings);
    ++version_;
    saveSettings(file_, settings_);
}

} // namespace engine
