/*
 * Builds one run of the game: it makes the services, hands the engine plain pointers to them, adds
 * the modules and loads the asset catalogue and scene files. The constructor reports trouble by
 * returning early with error_ set; ready_ turns true only on its last line, so callers must check
 * ready() before they use the runtime. The members own what the engine borrows, which is why
 * teardown drops the engine while they still stand.
 */
#include "app/cli/game_runtime.h"

#include "app/bot/bot_route.h"
#include "engine/anim/register_anim.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register_audio.h"
#include "engine/host/desktop_jvm.h"
#include "engine/io/scene_files.h"
#include "engine/logic/register_logic.h"
#include "engine/physics/register_physics.h"
#include "engine/render/register_render.h"
#include "engine/ui/register_ui.h"
#include "engine/world/register_world.h"
#include "game/common/register_game.h"
#include "game/host/desktop_host.h"
#include "game/vehicles/vehicle_inputs.h"
#include "packages/combat/register_combat.h"
#include "packages/character/register_character.h"
#include "packages/vehicle/register_vehicle.h"

namespace app {

void registerAllTypes(engine::io::TypeRegistry& registry) {
    engine::registerUiTypes(registry);
    engine::registerPhysicsTypes(registry);
    engine::registerAudioTypes(registry);
    engine::registerAnimTypes(registry);
    engine::registerRenderTypes(registry);
    engine::registerWorldTypes(registry);
    engine::registerLogicTypes(registry);
    packages::registerCharacterTypes(registry);
    packages::registerCombatTypes(registry);
    packages::registerVehicleTypes(registry);
    game::registerGameTypes(registry);
    registry.describeAll<BotRoute>();
}

int particleBudgetFor(engine::Quality quality) {
    switch (quality) {
    case engine::Quality::Off: return 0;
    case engine::Quality::Low: return engine::ParticleSystem::kLowBudget;
    // High leaves the switch for the return below, which also serves a value outside the enum and
    // gives the function a result on every path.
    case engine::Quality::High: break;
    }
    return engine::ParticleSystem::kHighBudget;
}

GameRuntime::GameRuntime(const RuntimeOptions& options)
    : application_(options.platform), random_(options.seed), vehicleInputs_(game::vehicleInputsFactory()) {
    registerAllTypes(registry_);

    // Made before the first early return, because the destructor flushes the store even when the
    // runtime never became ready.
    store_ = std::make_unique<engine::SavedState>(options.storeFile);
    audio_ = std::make_unique<engine::AudioSystem>(options.audioBackend);
    settings_ = std::make_unique<engine::SettingsService>(engine::settingsFileBeside(options.storeFile), engine::defaultSettings(options.platform));
    const engine::Settings& chosen = settings_->settings();
    audio_->setMix(chosen.masterVolume, chosen.soundVolume, chosen.musicVolume);
    particles_.setBudget(particleBudgetFor(chosen.particles));
    audio_->keepHistory(options.keepSoundHistory);

    // Has to exist before makeHost, which hands the engine to the desktop host.
    engine_ = std::make_unique<engine::Engine>();
    engine::Engine& e = *engine_;
    if (!makeHost(options)) return;
    bool analyticsWritten = true;
    if (options.analytics) {
        auto file = std::make_unique<engine::AnalyticsFile>(*options.analytics, e.time(), application_.platform());
        // Only noted here; the wiring goes on and the failure is reported further down, after that
        // of the host log.
        analyticsWritten = file->fileOpen();
        analytics_ = std::move(file);
    } else {
        analytics_ = std::make_unique<engine::AnalyticsLog>();
    }
    e.setService<engine::SavedState>(store_.get());
    e.setService<engine::HostRuntime>(host_.get());
    e.setService<engine::Analytics>(analytics_.get());
    e.setService<engine::Application>(&application_);
    e.setService<engine::Random>(&random_);
    e.setService<packages::VehicleInputsFactory>(&vehicleInputs_);
    e.setService<engine::RenderSettings>(&renderSettings_);
    instructorGhosts_.folder = options.assets / "ghosts";
    e.setService<game::InstructorGhosts>(&instructorGhosts_);
    e.setService<engine::ParticleSystem>(&particles_);
    e.setService<engine::SettingsService>(settings_.get());
    e.setService<engine::AudioSystem>(audio_.get());
    e.setService<engine::Input>(&input_);
    e.setService<engine::Ui>(&ui_);
    e.setService<engine::PhysicsWorld>(&physics_);
    e.setService<engine::AnimationEventSink>(&animationEvents_);
    // Calls from the host come in before the frame reads its input.
    e.addModule(hostInbox_);
    e.addModule(input_);
    e.addModule(ui_);
    e.addModule(physics_);
    e.addModule(*audio_);
    e.addModule(renderSettings_);
    e.addModule(particles_);

    // A host log always means a recording host, as makeHost tests for it first, so recordingHost_
    // is set here.
    if (options.hostLog && !recordingHost_->fileOpen()) {
        error_ = "cannot write the host log " + options.hostLog->string();
        return;
    }
    if (!analyticsWritten) {
        error_ = "cannot write the analytics file " + options.analytics->string() + "; the run does not start without it";
        return;
    }

    std::vector<std::string> errors;
    const auto catalogueFile = options.assets / "catalogue.json";
    if (auto catalogue = engine::io::Catalogue::load(catalogueFile, errors)) {
        catalogue_ = std::move(*catalogue);
    } else {
        // error_ takes the first message, or a general one when the loader gave none; the log gets
        // them all.
        error_ = errors.empty() ? catalogueFile.string() + ": cannot read the asset catalogue" : errors.front();
        for (const auto& line : errors) engine::Log::error(line);
        return;
    }
    if (!engine::io::useSceneFiles(e.scenes(), options.assets, registry_, catalogue_)) {
        error_ = (options.assets / "build.json").string() + ": cannot read the build list";
        return;
    }
    ready_ = true;
}

bool GameRuntime::makeHost(const RuntimeOptions& options) {
    // Tested before options.host, so a recording host wins over the desktop and the JVM. With a
    // log file and the flag both set, the file is used.
    if (options.hostLog || options.recordingHost) {
        auto recording = options.hostLog ? std::make_unique<engine::RecordingHost>(*options.hostLog) : std::make_unique<engine::RecordingHost>();
        // The plain pointer is taken before the move; host_ becomes the owner.
        recordingHost_ = recording.get();
        host_ = std::move(recording);
        return true;
    }
    switch (options.host) {
    case HostChoice::None: host_ = std::make_unique<engine::NoHost>(); return true;
    case HostChoice::Desktop: host_ = std::make_unique<game::DesktopHost>(*engine_, hostInbox_); return true;
    case HostChoice::Jvm: {
        std::string why;
        host_ = engine::startJvmHost(options.javaClassPath, hostInbox_, why);
        // A JVM that does not start leaves host_ null, and the false returned ends the constructor
        // with the reason in error_.
        if (!host_) error_ = "--host jvm: " + why;
        return host_ != nullptr;
    }
    }
    return false;
}

GameRuntime::~GameRuntime() {
    // The scenes go first, while every service their behaviours use still stands; then the store keeps
    // what is pending.
    engine_.reset();
    // The engine is declared last and would go first anyway, but only after this body. The
    // explicit reset lets whatever the scenes store while they are torn down still be flushed.
    store_->flush();
    if (!store_->saved())
        engine::Log::error("saved state: the progress of this run was not saved to " + store_->file().string() + " (see the error above)");
}

} // namespace app
