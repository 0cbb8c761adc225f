#pragma once
// GameRuntime: everything a run of the game needs, wired together once: the services (saved state,
// host, analytics, platform), the engine modules (input, UI, physics) and the engine, the registry of
// every engine and game component type, the asset catalogue and the scene files of the build list.
// The app's play command, the scenario tests and tools all start the game through it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/registry_event_sink.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/host/host.h"
#include "engine/host/host_inbox.h"
#include "engine/input/input.h"
#include "engine/io/catalogue.h"
#include "engine/io/type_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/analytics.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/render/particles.h"
#include "engine/render/render_settings.h"
#include "engine/store/saved_state.h"
#include "engine/ui/ui.h"
#include "game/records/ghost_file.h"
#include "packages/vehicle/vehicle_inputs.h"

namespace engine {
class AudioBackend;
class AudioSystem;
}

namespace app {

// Which host the game talks to; a recording host (hostLog, recordingHost) takes the place of any.
enum class HostChoice { None, Desktop, Jvm };

struct RuntimeOptions {
    std::filesystem::path assets;
    std::filesystem::path storeFile;
    std::optional<std::filesystem::path> hostLog;   // a recording host writing there
    bool recordingHost = false;                     // a recording host even without a file
    HostChoice host = HostChoice::None;
    std::string javaClassPath;                      // for HostChoice::Jvm
    std::optional<std::filesystem::path> analytics; // analytics events as JSON lines
    engine::AudioBackend* audioBackend = nullptr;    // the window's sound; none plays headless
    bool keepSoundHistory = false;                   // for recordings and scripts that check sounds
    std::uint32_t seed = engine::Random::kDefaultSeed;
    engine::Platform platform = engine::buildPlatform(); // names the platform and picks the default settings
};

// Registers every component type of the engine and of the game.
void registerAllTypes(engine::io::TypeRegistry& registry);

// How many particles the particles setting affords.
int particleBudgetFor(engine::Quality quality);

class GameRuntime {
public:
    explicit GameRuntime(const RuntimeOptions& options);
    // Flushes the saved state; when some progress could not be saved, says so in one line.
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // False when the catalogue or the build list could not be read, or a host log or analytics file
    // cannot be written; `error()` says why.
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    engine::Engine& engine() { return *engine_; }
    engine::Input& input() { return input_; }
    engine::Ui& ui() { return ui_; }
    engine::SavedState& store() { return *store_; }
    engine::Application& application() { return application_; }
    const engine::io::TypeRegistry& registry() const { return registry_; }
    engine::RecordingHost* recordingHost() { return recordingHost_; }
    engine::SettingsService& settings() { return *settings_; }
    engine::AudioSystem& audio() { return *audio_; }
    engine::ParticleSystem& particles() { return particles_; }

private:
    // The host of the options; false with error_ set when it cannot be had (no Java VM).
    bool makeHost(const RuntimeOptions& options);

    bool ready_ = false;
    std::string error_;
    std::filesystem::path scenesDir_;

    // Services first: the engine's teardown still calls behaviours that use them.
    engine::io::TypeRegistry registry_;
    engine::io::Catalogue catalogue_;
    std::unique_ptr<engine::SavedState> store_;
    engine::HostInbox hostInbox_{registry_};
    std::unique_ptr<engine::HostRuntime> host_;
    engine::RecordingHost* recordingHost_ = nullptr;
    std::unique_ptr<engine::Analytics> analytics_;
    engine::Application application_;
    engine::Random random_;
    packages::VehicleInputsFactory vehicleInputs_;
    engine::RenderSettings renderSettings_;
    game::InstructorGhosts instructorGhosts_;
    engine::ParticleSystem particles_;
    std::unique_ptr<engine::SettingsService> settings_;
    std::unique_ptr<engine::AudioSystem> audio_;
    engine::Input input_;
    engine::Ui ui_;
    engine::PhysicsWorld physics_;
    engine::RegistryEventSink animationEvents_{registry_};
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace app
