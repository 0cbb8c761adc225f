// One frame of 50 soldiers on a training course: each one's input pass, capsule sweeps, stamina and
// animator parameters (the game's six mode setters included), then his animator with the soldier's
// real controller and clips posing his bones, and the physics step. Each soldier circles, turned by
// his own camera rig, over a field of steps and slopes. Goal: under 1 ms of CPU per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/catalogue.h"
#include "game/soldier/player_controller.h"
#include "tests/packages/character/support/soldier_scene.h"

namespace {

using engine::GameObject;

// The bones the clips animate, made from the clips' track paths under the soldier's model.
void buildBones(engine::testing::SoldierScene& scene, GameObject& model, const engine::StateMachine& machine) {
    for (const auto& state : machine.states) {
        if (!state.clip) continue;
        for (const auto& track : state.clip->tracks) {
            GameObject* at = &model;
            size_t begin = 0;
            while (begin < track.path.size()) {
                const size_t slash = std::min(track.path.find('/', begin), track.path.size());
                const std::string name = track.path.substr(begin, slash - begin);
                GameObject* next = at->findChild(name);
                at = next ? next : &scene.world.object(name, at);
                begin = slash + 1;
            }
        }
    }
}

struct Field {
    engine::testing::SoldierScene scene;
    std::vector<GameObject*> rigs;
    std::vector<packages::ThirdPersonController*> soldiers;
    float turn = 0.0f;

    Field() {
        const char* env = std::getenv("BOOTCAMP_ASSETS");
        const std::string assets = env ? env : BOOTCAMP_ASSETS_DIR;
        std::vector<std::string> errors;
        auto catalogue = engine::io::Catalogue::load(assets + "/catalogue.json", errors);
        const auto controller = catalogue ? catalogue->find<engine::AnimatorController>("Soldier") : nullptr;
        scene.floor(200.0f);
        for (int i = 0; i < 30; ++i) {
            const float x = static_cast<float>(i % 6) * 12.0f - 30.0f, z = static_cast<float>(i / 6) * 12.0f - 24.0f;
            scene.staticBox("Step", {x + 3.0f, 0.12f, z}, {2.0f, 0.25f, 2.0f});
            scene.staticBox("Wall", {x - 3.0f, 1.0f, z + 3.0f}, {0.4f, 2.0f, 3.0f});
        }
        for (int i = 0; i < 50; ++i) {
            const float x = static_cast<float>(i % 10) * 7.0f - 32.0f, z = static_cast<float>(i / 10) * 10.0f - 20.0f;
            auto& soldier = scene.addSoldier("Soldier", {x, 0.0f, z});
            GameObject& model = scene.world.object("Model", &soldier.gameObject());
            auto& animator = model.addComponent<engine::Animator>();
            animator.controller = controller;
            if (controller) buildBones(scene, model, *controller);
            if (controller)
                for (const auto& layer : controller->layers) buildBones(scene, model, layer);
            soldier.gameObject().getComponent<engine::Animator>()->setEnabled(false);
            soldier.animator = &animator;
            soldier.gameObject().addComponent<game::PlayerController>();
            GameObject& rig = scene.world.object("Rig");
            soldier.cameraRig = &rig;
            rigs.push_back(&rig);
            soldiers.push_back(&soldier);
        }
        scene.stick({0.0f, 1.0f});
        for (int i = 0; i < 50; ++i) frame();
    }

    void frame() {
        turn += 0.02f;
        for (size_t i = 0; i < rigs.size(); ++i)
            rigs[i]->transform().setRotation(glm::angleAxis(turn + static_cast<float>(i), glm::vec3(0, 1, 0)));
        scene.step();
    }
};

void BM_FiftySoldiersFrame(benchmark::State& state) {
    Field field;
    for (auto _ : state) field.frame();
    double grounded = 0.0, walking = 0.0;
    for (auto* s : field.soldiers) {
        grounded += s->isGrounded() ? 1.0 : 0.0;
        walking += s->animator->currentState() == "Run" ? 1.0 : 0.0;
    }
    state.counters["grounded"] = grounded;
    state.counters["running_state"] = walking;
}

} // namespace

BENCHMARK(BM_FiftySoldiersFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

BENCHMARK_MAIN();
