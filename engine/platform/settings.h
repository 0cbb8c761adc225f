#pragma once
// Settings: the player's choices of sound, graphics, frame rate and the ghost, kept in a settings file of their
// own beside the saved state (settings.json next to save.db), never among the game's saved keys. The
// graphics start from a quality profile, a phone's or a desktop's, which a phone starts with. A
// service (engine().service<SettingsService>()): whoever changes them calls change(), which writes the
// file at once; the window, the renderer and the sound read them each frame, so a change applies at
// once. A damaged file falls back to the defaults with one warning line.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"

namespace engine {

enum class Quality { Off, Low, High };
// A phone shares a small GPU with the rest of the device and runs on a battery: its profile draws
// fewer pixels, smaller shadows and fewer particles than a desktop's.
enum class Profile { Desktop, Phone };

struct Settings {
    Profile profile = Profile::Desktop; // the graphics below start from its presets
    float masterVolume = 1.0f; // 0..1, over every sound
    float soundVolume = 1.0f;  // 0..1, effects and voices
    float musicVolume = 0.7f;  // 0..1, clips marked as music
    Quality shadows = Quality::High;
    Quality particles = Quality::High;
    float resolutionScale = 1.0f; // 0.5..1 of the window's pixels for the 3D world
    int frameCap = 60;            // frames per second at most, 15..240; 0 leaves it to the display
    bool showGhost = true;        // the best run's ghost runs beside the player
    // What Escape (a phone's back key) does in a level: quit the game (the first press shows the pointer),
    // or pause and resume the level.
    bool escapePauses = false;
    bool operator==(const Settings&) const = default;
};

// The settings a profile starts from: the desktop's are the defaults of Settings; the phone's keep
// those of sound and play and change the graphics.
Settings settingsOfProfile(Profile profile);
// Where nothing was chosen yet: the phone profile on a phone, the desktop's elsewhere.
Settings defaultSettings(Platform platform);
// Changes the profile and takes its graphics (shadows, particles, resolution scale), keeping the rest.
Settings withProfile(Settings settings, Profile profile);
// The shadow map's side in texels for the shadows setting (0: no shadows); a phone's are smaller.
int shadowMapTexels(const Settings& settings);

// The settings file that belongs beside a saved-state file.
std::filesystem::path settingsFileBeside(const std::filesystem::path& storeFile);
// Reads a settings file; a missing file gives the defaults quietly, a damaged one (or one that is not
// a regular file) the defaults with one warning naming the file. A value out of range is brought into
// range, and a value of the wrong kind keeps its default, each with one warning naming the key. A key
// left out takes its value from the file's profile (or the defaults' when that is left out too).
Settings loadSettings(const std::filesystem::path& file, const Settings& defaults = {});
// Writes the file (and its folder); false after one error line when it cannot.
bool saveSettings(const std::filesystem::path& file, const Settings& settings);

class SettingsService {
public:
    explicit SettingsService(std::filesystem::path file, const Settings& defaults = {})
        : file_(std::move(file)), settings_(loadSettings(file_, defaults)) {}

    const Settings& settings() const { return settings_; }
    // Takes new settings and writes them to the file.
    void change(const Settings& settings);
    // Rises with each change, so readers can tell when to apply them again.
    int version() const { return version_; }

private:
    std::filesystem::path file_;
    Settings settings_;
    int version_ = 0;
};

} // namespace engine
