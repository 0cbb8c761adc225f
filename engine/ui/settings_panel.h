#pragma once
// SettingsPanel: the settings screen's behaviour, reached from "Home" and the pause dialog. Its
// buttons step the master, sound and music volumes, the quality profile (phone or desktop, which sets
// the graphics below it) and the graphics quality (shadows, particles, resolution scale), the frame
// cap, the ghost and what Escape does in a level (quit or pause); each
// change goes to the SettingsService at once (the file is
// written, the window applies it on its next frame) and the labels show the new values. A second
// page lists the controls. Without the service, one error line and the panel changes nothing.

#include "engine/core/behaviour.h"
#include "engine/io/describe.h"
#include "engine/platform/settings.h"

namespace engine {

class Text;

class SettingsPanel final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "SettingsPanel";
    static void describe(io::TypeBuilder<SettingsPanel>& type);

    // Scene fields: the value labels, and the two pages.
    Ref<Text> masterLabel, soundLabel, musicLabel, profileLabel, shadowsLabel, particlesLabel, resolutionLabel, frameCapLabel,
        ghostLabel, escapeLabel;
    Ref<GameObject> settingsPage, controlsPage;

    void onEnable() override;

    // Handlers the panel's buttons bind.
    void MasterUp();
    void MasterDown();
    void SoundUp();
    void SoundDown();
    void MusicUp();
    void MusicDown();
    void NextProfile();
    void NextShadows();
    void NextParticles();
    void NextResolution();
    void NextFrameCap();
    void ToggleGhost();
    void NextEscape();
    void ShowControls();
    void ShowSettings();
    void Close();

private:
    SettingsService* service();
    void change(void (*edit)(Settings&));
    void showValues();
};

// The label texts, for the panel and its tests: "80%", "Phone", "High", "75%", "60 fps" / "Display".
std::string volumeText(float volume);
std::string profileText(Profile profile);
std::string qualityText(Quality quality);
std::string frameCapText(int cap);

} // namespace engine
