/*
 * Stages a playable soldier scene for the tests and records which clips start and when. The
 * constructor lends the fixture's own audio system and application to the engine by address, then
 * builds the camera, the optional managers and the soldier in that order. Tests advance the frames
 * and read the audio history back through `played`.
 */
#include "tests/game/soldier/training_fixture.h"

namespace game::testing {

engine::Asset<engine::AudioClip> TrainingFixture::clip(const std::string& name) {
    engine::AudioClip c;
    c.name = name;
    c.length = 0.3;
    return std::make_shared<const engine::AudioClip>(c);
}

TrainingFixture::TrainingFixture(bool withManagers) {
    audio.keepHistory(true);
    world.engine.setService<engine::AudioSystem>(&audio);
    world.engine.addModule(audio);
    world.engine.setService<engine::Application>(&app);
    floor();
    engine::GameObject& cam = world.object("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0.0f, 2.0f, -4.0f});
    camera = &cam.addComponent<engine::Camera>();
    cam.addComponent<engine::AudioSource>();
    // Without managers `sounds`, `level` and `failPanel` stay null, so a test that passes false
    // must not follow them.
    if (withManagers) {
        engine::GameObject& manager = world.object("AudioManager");
        sounds = &manager.addComponent<AudioManager>();
        sounds->main_Cam = camera;
        sounds->JumpSound = clip("Jump");
        sounds->RollSound = clip("Roll");
        sounds->sprintSound = clip("Sprint");
        sounds->actionSound = clip("Action");
        sounds->DeathSound = clip("Death");
        sounds->DamageSound = clip("Damage");
        engine::GameObject& gc = world.object("GameController");
        failPanel = &world.object("FailDialouge", &gc);
        world.object("Message", failPanel).addComponent<engine::Text>();
        failPanel->setActive(false);
        level = &gc.addComponent<GameController>();
        level->FailDialouge = failPanel;
    }
    auto& soldierController = addSoldier("Player", {0.0f, 0.0f, 0.0f});
    player = &soldierController.gameObject().addComponent<PlayerController>();
    step();
}

// The world belongs to the base class and outlives the members declared here, so its pointers to
// `audio` and `app` are withdrawn while both still exist.
TrainingFixture::~TrainingFixture() {
    world.engine.removeModule(audio);
    world.engine.setService<engine::AudioSystem>(nullptr);
    world.engine.setService<engine::Application>(nullptr);
}

std::vector<double> TrainingFixture::played(const std::string& name) {
    std::vector<double> times;
    for (const auto& e : audio.history())
        if (e.kind == engine::AudioEvent::Kind::Started && e.clip == name) times.push_back(e.gameTime);
    return times;
}

} // namespace game::testing
