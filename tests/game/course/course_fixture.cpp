/*
 * Sets up and tears down the scene the course tests run in, and fills it on request with a
 * soldier, other bodies, sounds, animations and prefabs read from disk. The constructor gives the
 * engine the fixture's own store, input and audio, so a test steers through held axes and can
 * count sounds from the audio history. soldier() builds on body() and sets the player and
 * soldierObject pointers, which are null until then.
 */
#include "tests/game/course/course_fixture.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "app/cli/game_runtime.h"
#include "engine/io/prefab.h"
#include "engine/io/scene_reader.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "packages/character/third_person_controller.h"

namespace game::testing {

CourseFixture::CourseFixture() {
    auto& e = engine();
    e.setService<engine::SavedState>(temp.store.get());
    e.setService<engine::Input>(&input);
    e.addModule(input);
    e.setService<engine::AudioSystem>(&audio);
    e.addModule(audio);
    audio.keepHistory(true); // the zones' sound tests count starts
    scene.staticBox("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
}

// Undoes the constructor in reverse order while the members are still alive. The engine lives
// inside scene and was handed plain pointers to input, audio and the store.
CourseFixture::~CourseFixture() {
    auto& e = engine();
    e.removeModule(audio);
    e.setService<engine::AudioSystem>(nullptr);
    e.removeModule(input);
    e.setService<engine::Input>(nullptr);
    e.setService<engine::SavedState>(nullptr);
}

engine::GameObject& CourseFixture::soldier(glm::vec3 at) {
    engine::GameObject& o = body("Player", "Player", at);
    auto& animator = o.addComponent<engine::Animator>();
    o.addComponent<packages::ThirdPersonController>().animator = &animator;
    player = &o.addComponent<PlayerController>();
    soldierObject = &o;
    return o;
}

engine::GameObject& CourseFixture::body(std::string name, std::string tag, glm::vec3 at) {
    engine::GameObject& o = scene.capsuleBody(std::move(name), at, true);
    o.setTag(std::move(tag));
    return o;
}

engine::AudioSource& CourseFixture::sound(engine::GameObject& on, double seconds, bool loop) {
    engine::AudioClip clip;
    clip.name = on.name() + "Sound";
    clip.length = seconds;
    auto& source = on.addComponent<engine::AudioSource>();
    source.clip = std::make_shared<engine::AudioClip>(clip);
    source.loop = loop;
    return source;
}

engine::Animation& CourseFixture::animation(engine::GameObject& on) {
    engine::AnimationClip clip;
    clip.name = "Pulse";
    clip.property = engine::ClipProperty::Scale;
    clip.loop = true;
    // The scale swells from 1.0 to 1.1 at 0.4 s and is back at 1.0 at 0.8 s, so the loop restarts
    // without a jump.
    clip.keys = {{0.0, 1.0f}, {0.4, 1.1f}, {0.8, 1.0f}};
    auto& a = on.addComponent<engine::Animation>();
    a.clip = std::make_shared<engine::AnimationClip>(clip);
    return a;
}

void CourseFixture::stick(float x, float y) {
    // Each axis is released on its own: stick(0, 1) holds Vertical at 1 and clears the hold on
    // Horizontal instead of pinning it to 0.
    input.setAxisHold("Horizontal", x == 0.0f ? std::nullopt : std::optional<float>(x));
    input.setAxisHold("Vertical", y == 0.0f ? std::nullopt : std::optional<float>(y));
}

engine::GameObject& CourseFixture::prefab(const std::string& name, glm::vec3 at) {
    const char* dir = std::getenv("BOOTCAMP_ASSETS");
    const std::filesystem::path assets = dir ? dir : "assets";
    std::vector<std::string> errors;
    if (!catalogue) {
        app::registerAllTypes(registry);
        catalogue = engine::io::Catalogue::load(assets / "catalogue.json", errors);
    }
    const size_t rootsBefore = world().roots().size();
    engine::io::ReadOptions options;
    options.prefabs = engine::io::prefabFolder(assets);
    if (catalogue) engine::io::readSceneFile(assets / "prefabs" / (name + ".json"), world(), registry, *catalogue, errors, options);
    // A course that names the level's "Player" leaves those references to wirePlayer; its bot route's
    // presses of the level's dialogs ("Canvas/...") have nothing to press here.
    for (const auto& e : errors)
        if (e.find("no object at path \"Player\"") == std::string::npos && e.find("no object at path \"Canvas/") == std::string::npos)
            ADD_FAILURE() << e;
    // With 2 roots before, there must be exactly 3 now. A catalogue that failed to load skips the
    // read and ends here too. ADD_FAILURE does not stop the test, so the caller still gets a valid
    // object back.
    if (world().roots().size() != rootsBefore + 1) {
        ADD_FAILURE() << name << " did not load one root";
        return thing(name + "Missing");
    }
    engine::GameObject& root = *world().roots().back();
    root.transform().setPosition(at);
    if (auto* physics = engine().service<engine::PhysicsWorld>()) physics->markMoved(root);
    return root;
}

// Matches events by object path, so sources on the same object are counted together. One-shots are
// left out: two ordinary starts and a one-shot give 2.
int CourseFixture::starts(const engine::AudioSource& source) {
    int count = 0;
    const std::string path = source.gameObject().path();
    for (const auto& event : audio.history())
        if (event.kind == engine::AudioEvent::Kind::Started && !event.oneShot && event.source == path) ++count;
    return count;
}

} // namespace game::testing
