#include "engine/platform/settings.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr std::pair<const char*, Quality> kQualities[] = {{"off", Quality::Off}, {"low", Quality::Low}, {"high", Quality::High}};

const char* qualityName(Quality quality) {
    for (const auto& [name, value] : kQualities)
        if (value == quality) return name;
    return "high";
}

Quality qualityNamed(const std::string& name, Quality fallback) {
    for (const auto& [text, value] : kQualities)
        if (name == text) return value;
    return fallback;
}

Settings inRange(Settings s) {
    s.masterVolume = std::clamp(s.masterVolume, 0.0f, 1.0f);
    s.soundVolume = std::clamp(s.soundVolume, 0.0f, 1.0f);
    s.musicVolume = std::clamp(s.musicVolume, 0.0f, 1.0f);
    s.resolutionScale = std::clamp(s.resolutionScale, 0.5f, 1.0f);
    s.frameCap = s.frameCap <= 0 ? 0 : std::clamp(s.frameCap, 15, 240);
    return s;
}

} // namespace

std::filesystem::path settingsFileBeside(const std::filesystem::path& storeFile) { return storeFile.parent_path() / "settings.json"; }

Settings loadSettings(const std::filesystem::path& file) {
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return {};
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const Json json = Json::parse(text.str(), nullptr, false);
    if (!in || json.is_discarded() || !json.is_object()) {
        Log::warning(file.string() + ": the settings file is damaged; the default settings are used");
        return {};
    }
    Settings s;
    auto number = [&](const char* key, auto& out) {
        if (auto it = json.find(key); it != json.end() && it->is_number()) out = it->get<std::decay_t<decltype(out)>>();
    };
    auto quality = [&](const char* key, Quality& out) {
        if (auto it = json.find(key); it != json.end() && it->is_string()) out = qualityNamed(it->get<std::string>(), out);
    };
    number("masterVolume", s.masterVolume);
    number("soundVolume", s.soundVolume);
    number("musicVolume", s.musicVolume);
    number("resolutionScale", s.resolutionScale);
    number("frameCap", s.frameCap);
    quality("shadows", s.shadows);
    quality("particles", s.particles);
    if (auto it = json.find("showGhost"); it != json.end() && it->is_boolean()) s.showGhost = it->get<bool>();
    if (auto it = json.find("escape"); it != json.end() && it->is_string()) s.escapePauses = it->get<std::string>() == "pause";
    return inRange(s);
}

bool saveSettings(const std::filesystem::path& file, const Settings& settings) {
    // Hundredths are all a setting needs, and they read as the player chose them.
    auto share = [](float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; };
    const Json json = {{"masterVolume", share(settings.masterVolume)},   {"soundVolume", share(settings.soundVolume)},
                       {"musicVolume", share(settings.musicVolume)},     {"shadows", qualityName(settings.shadows)},
                       {"particles", qualityName(settings.particles)},   {"resolutionScale", share(settings.resolutionScale)},
                       {"frameCap", settings.frameCap},                  {"showGhost", settings.showGhost},
                       {"escape", settings.escapePauses ? "pause" : "quit"}};
    std::error_code ignored;
    if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::trunc);
    out << json.dump(2) << "\n";
    out.close();
    if (!out) {
        Log::error(file.string() + ": cannot write the settings file; check that its folder is writable");
        return false;
    }
    return true;
}

void SettingsService::change(const Settings& settings) {
    settings_ = inRange(settings);
    ++version_;
    saveSettings(file_, settings_);
}

} // namespace engine
