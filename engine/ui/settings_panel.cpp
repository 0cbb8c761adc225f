/*
 * Carries each press of a settings button to the settings service and back to the labels. A value
 * handler passes a small edit to change(), which applies it to a copy of the service's settings,
 * hands the whole copy back and then has showValues() read the service again. The panel keeps no
 * settings of its own, so its labels follow what the service holds. Enabling it returns to the
 * settings page before refreshing the labels.
 */
#include "engine/ui/settings_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/io/type_registry.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr float kVolumeStep = 0.1f;
// NextResolution walks this in order and wraps: 1.0, 0.85, 0.75, 0.6, 0.5, then 1.0 again.
constexpr float kResolutions[] = {1.0f, 0.85f, 0.75f, 0.6f, 0.5f};
// Zero is the entry without a number of its own; frameCapText shows it as "Display".
constexpr int kFrameCaps[] = {30, 60, 120, 0};

// Rounding to tenths after each step keeps float error from building up and pulls odd values onto
// the grid: 0.72 stepped up gives 0.82, then 0.8. The clamp holds 1.0 at 1.0 and 0.0 at 0.0.
float stepped(float volume, float by) { return std::clamp(std::round((volume + by) * 10.0f) / 10.0f, 0.0f, 1.0f); }

// Cycles High, Off, Low and back to High.
Quality nextQuality(Quality q) { return q == Quality::High ? Quality::Off : q == Quality::Off ? Quality::Low : Quality::High; }

template <class T, size_t N>
T nextIn(const T (&values)[N], T current) {
    for (size_t i = 0; i < N; ++i)
        if (std::abs(static_cast<double>(values[i] - current)) < 1e-3) return values[(i + 1) % N];
    // A value that is not in the list, such as a resolution scale of 0.9, starts the cycle at the
    // first entry.
    return values[0];
}

// A label the scene leaves unset is skipped, so a panel may show only some of the values.
void setLabel(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

} // namespace

std::string volumeText(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%"; }

std::string qualityText(Quality quality) {
    switch (quality) {
    case Quality::Off: return "Off";
    case Quality::Low: return "Low";
    case Quality::High: return "High";
    }
    return "High";
}

std::string profileText(Profile profile) { return profile == Profile::Phone ? "Phone" : "Desktop"; }

std::string frameCapText(int cap) { return cap > 0 ? std::to_string(cap) + " fps" : "Display"; }

// Logs on each call without a service. showValues() looks the service up itself, so merely opening
// the panel adds no error line.
SettingsService* SettingsPanel::service() {
    auto* settings = engine().service<SettingsService>();
    if (!settings) Log::error(gameObject().path() + ": no settings service is installed; the settings cannot change");
    return settings;
}

// The edit is a plain function pointer, so the lambdas passed in cannot capture anything; what
// they need must come from the settings or from constants.
void SettingsPanel::change(void (*edit)(Settings&)) {
    SettingsService* settings = service();
    if (!settings) return;
    Settings s = settings->settings();
    edit(s);
    settings->change(s);
    showValues();
}

void SettingsPanel::showValues() {
    const auto* settings = engine().service<SettingsService>();
    if (!settings) return;
    const Settings& s = settings->settings();
    setLabel(masterLabel, volumeText(s.masterVolume));
    setLabel(soundLabel, volumeText(s.soundVolume));
    setLabel(musicLabel, volumeText(s.musicVolume));
    setLabel(profileLabel, profileText(s.profile));
    setLabel(shadowsLabel, qualityText(s.shadows));
    setLabel(particlesLabel, qualityText(s.particles));
    setLabel(resolutionLabel, volumeText(s.resolutionScale));
    setLabel(frameCapLabel, frameCapText(s.frameCap));
    setLabel(ghostLabel, s.showGhost ? "On" : "Off");
    setLabel(escapeLabel, s.escapePauses ? "Pause" : "Quit");
}

// Without the page switch, a panel closed on its controls page would open there again.
void SettingsPanel::onEnable() {
    ShowSettings();
    showValues();
}

void SettingsPanel::MasterUp() { change([](Settings& s) { s.masterVolume = stepped(s.masterVolume, kVolumeStep); }); }
void SettingsPanel::MasterDown() { change([](Settings& s) { s.masterVolume = stepped(s.masterVolume, -kVolumeStep); }); }
void SettingsPanel::SoundUp() { change([](Settings& s) { s.soundVolume = stepped(s.soundVolume, kVolumeStep); }); }
void SettingsPanel::SoundDown() { change([](Settings& s) { s.soundVolume = stepped(s.soundVolume, -kVolumeStep); }); }
void SettingsPanel::MusicUp() { change([](Settings& s) { s.musicVolume = stepped(s.musicVolume, kVolumeStep); }); }
void SettingsPanel::MusicDown() { change([](Settings& s) { s.musicVolume = stepped(s.musicVolume, -kVolumeStep); }); }
void SettingsPanel::NextProfile() {
    // Assigns the whole result of withProfile, not just the profile field, because a profile
    // brings its graphics settings along.
    change([](Settings& s) { s = withProfile(s, s.profile == Profile::Phone ? Profile::Desktop : Profile::Phone); });
}
void SettingsPanel::NextShadows() { change([](Settings& s) { s.shadows = nextQuality(s.shadows); }); }
void SettingsPanel::NextParticles() { change([](Settings& s) { s.particles = nextQuality(s.particles); }); }
void SettingsPanel::NextResolution() { change([](Settings& s) { s.resolutionScale = nextIn(kResolutions, s.resolutionScale); }); }
void SettingsPanel::NextFrameCap() { change([](Settings& s) { s.frameCap = nextIn(kFrameCaps, s.frameCap); }); }
void SettingsPanel::ToggleGhost() { change([](Settings& s) { s.showGhost = !s.showGhost; }); }
void SettingsPanel::NextEscape() { change([](Settings& s) { s.escapePauses = !s.escapePauses; }); }

// Hides one page before showing the other, so the two are not active together; either reference
// may be unset.
void SettingsPanel::ShowControls() {
    if (auto* page = settingsPage.get()) page->setActive(false);
    if (auto* page = controlsPage.get()) page->setActive(true);
}

void SettingsPanel::ShowSettings() {
    if (auto* page = controlsPage.get()) page->setActive(false);
    if (auto* page = settingsPage.get()) page->setActive(true);
}

void SettingsPanel::Close() { gameObject().setActive(false); }

void SettingsPanel::describe(io::TypeBuilder<SettingsPanel>& type) {
    SCENE_FIELDS(type, masterLabel, soundLabel, musicLabel, profileLabel, shadowsLabel, particlesLabel, resolutionLabel, frameCapLabel, ghostLabel,
                 escapeLabel, settingsPage, controlsPage);
    // A new handler has to be added to this list as well as to the class.
    SCENE_HANDLERS(type, MasterUp, MasterDown, SoundUp, SoundDown, MusicUp, MusicDown, NextProfile, NextShadows, NextParticles, NextResolution,
                   NextFrameCap, ToggleGhost, NextEscape, ShowControls, ShowSettings, Close);
}

} // namespace engine
