/*
 * Builds a menu screen in code for the economy tests and reads back what it did. The constructor
 * registers the store, host, input and audio with the engine and defines empty scenes for the
 * menus to load. open() then redefines one of them with a camera and the test's own objects, loads
 * it and runs one frame. Sounds are read from the audio history, which open() clears after
 * loading.
 */
#include "tests/game/economy/screen_fixture.h"

#include <stdexcept>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"

namespace game::testing {

engine::Asset<engine::AudioClip> clip(const std::string& name) {
    engine::AudioClip c;
    c.name = name;
    c.length = 0.1;
    return std::make_shared<engine::AudioClip>(std::move(c));
}

engine::Asset<engine::Material> material(const std::string& name) {
    engine::Material m;
    m.name = name;
    return std::make_shared<engine::Material>(std::move(m));
}

ScreenFixture::ScreenFixture() {
    world.engine.setService<engine::SavedState>(temp.store.get());
    world.engine.setService<engine::HostRuntime>(&host);
    world.engine.setService<engine::Application>(&application);
    world.engine.setService<engine::Input>(&input);
    world.engine.addModule(input);
    world.engine.setService<engine::AudioSystem>(&audio);
    audio.keepHistory(true);
    world.engine.addModule(audio);
    for (const char* name : {"Splash", "Home", "Garage", "Training_LevelSelection", "Driving_LevelSelection", "Shooting_LevelSelection",
                             "GamePlay", "TowerScene", "DrivingScene", "LevelEnd"})
        world.defineScene(name, [](engine::Scene&) {});
}

void ScreenFixture::open(const std::string& scene, std::function<void(engine::Scene&)> build) {
    // A test may have reopened the temporary store since the constructor ran, which leaves a
    // different object behind temp.store, so the engine is given the current one each time.
    world.engine.setService<engine::SavedState>(temp.store.get());
    world.defineScene(scene, [build](engine::Scene& s) {
        auto& camera = s.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<engine::Camera>();
        camera.addComponent<engine::AudioSource>();
        build(s);
    });
    world.load(scene);
    // Drops sounds made while loading but keeps those of the first frame.
    clearSounds();
    world.frame();
}

engine::GameObject& ScreenFixture::object(const std::string& path) {
    engine::GameObject* o = world.engine.activeScene().findByPath(path);
    // A wrong path fails the test with its name instead of dereferencing null.
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

std::vector<std::string> ScreenFixture::clicks() {
    std::vector<std::string> out;
    for (const auto& e : audio.history())
        if (e.kind == engine::AudioEvent::Kind::Started && e.oneShot && e.source == "Main Camera") out.push_back(e.clip);
    return out;
}

std::vector<std::string> ScreenFixture::sourceEvents(const std::string& object) {
    std::vector<std::string> out;
    for (const auto& e : audio.history()) {
        // One-shots belong to clicks(); here only the source's own clip counts.
        if (e.oneShot || e.source != object) continue;
        if (e.kind == engine::AudioEvent::Kind::Started) out.push_back("play");
        if (e.kind == engine::AudioEvent::Kind::Stopped) out.push_back("stop");
    }
    return out;
}

void ScreenFixture::clearSounds() { audio.clearHistory(); }

} // namespace game::testing
