#pragma once
// CourseFixture: a physics scene with a floor, the soldier (the character controller and the game's
// PlayerController on a "Player" capsule) and builders for the course's volumes, stepped one physics
// step per frame. Tests carry the soldier or another body through volumes by placing it step by step,
// and hold the movement axes to stand for the stick.

#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/io/catalogue.h"
#include "engine/io/type_registry.h"
#include "engine/store/saved_state.h"
#include "game/soldier/player_controller.h"
#include "tests/engine/physics/support/physics_scene.h"
#include "tests/support/quiet_log.h"
#include "tests/support/temp_store.h"

namespace game::testing {

struct CourseFixture {
    engine::testing::QuietLog quiet;
    engine::LogCapture log;
    engine::testing::TempStore temp;
    engine::Input input;
    engine::AudioSystem audio;
    engine::testing::PhysicsScene scene;

    engine::io::TypeRegistry registry;
    std::optional<engine::io::Catalogue> catalogue;
    engine::GameObject* soldierObject = nullptr;
    PlayerController* player = nullptr;

    CourseFixture();
    ~CourseFixture();

    engine::Engine& engine() { return scene.world.engine; }
    engine::Scene& world() { return scene.world.scene(); }

    // The soldier standing on the floor at `at`, facing +z: tag "Player", its capsule, its controllers.
    engine::GameObject& soldier(glm::vec3 at = {0.0f, 0.0f, 0.0f});
    // A kinematic capsule of another kind (a crate, a vehicle): a name and a tag of its choosing.
    engine::GameObject& body(std::string name, std::string tag, glm::vec3 at);
    // A trigger box volume.
    engine::GameObject& volume(std::string name, glm::vec3 at, glm::vec3 size) { return scene.triggerBox(std::move(name), at, size); }
    // An object of the scene, shown, for a zone to show and hide.
    engine::GameObject& thing(std::string name, engine::GameObject* parent = nullptr) { return scene.world.object(std::move(name), parent); }
    // An audio source with a clip of `seconds` on the object.
    engine::AudioSource& sound(engine::GameObject& on, double seconds = 1.0, bool loop = false);
    // A looping animation on the object.
    engine::Animation& animation(engine::GameObject& on);

    // Moves the body to `at` before the next step.
    void place(engine::GameObject& body, glm::vec3 at) { body.transform().setPosition(at); }
    // Holds the stick (x right, y forward); (0, 0) lets it go.
    void stick(float x, float y);
    void step(int count = 1) { scene.steps(count); }

    // Reads assets/prefabs/<name>.json into the running scene and puts its root at `at`; the test fails
    // on a load error, except a reference to the level's "Player" (Kit::wirePlayer sets those).
    engine::GameObject& prefab(const std::string& name, glm::vec3 at = {0.0f, 0.0f, 0.0f});

    // How many times a clip of this source started so far.
    int starts(const engine::AudioSource& source);
    bool shown(const engine::GameObject& o) const { return o.activeInHierarchy(); }
};

} // namespace game::testing
