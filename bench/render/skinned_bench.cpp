// Skinned soldiers: reading the soldier's model, and a crowd of 50 of them, each with an animator whose
// legs cross-fade between walking and running while an upper-body layer carries the rifle, animated
// and posed into the draw list's joint palettes each frame. Goals: the load under 10 ms; the crowd's
// frame under 1 ms of CPU; after the first frames, no allocation in sampling or skinning.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/support/figure_reporter.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/io/catalogue.h"
#include "engine/render/camera.h"
#include "engine/render/gl/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_file.h"

namespace {

std::atomic<long> allocations{0};

constexpr double kLoadGoalMicroseconds = 10000.0;
constexpr double kCrowdGoalMicroseconds = 1000.0;
constexpr int kSoldiers = 50;

const std::string kAssets = BOOTCAMP_ASSETS;

void BM_SoldierLoad(benchmark::State& state) {
    for (auto _ : state) {
        auto model = engine::loadModel(kAssets + "/models/soldier.glb", "Soldier");
        benchmark::DoNotOptimize(model.get());
    }
}
BENCHMARK(BM_SoldierLoad)->Unit(benchmark::kMicrosecond);

// The legs fade between Walk and Run whenever "Fast" flips; the arms carry the rifle on a layer.
std::shared_ptr<engine::AnimatorController> crowdController(const engine::io::Catalogue& catalogue) {
    using engine::ConditionMode;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Crowd";
    c->parameters = {{"Fast", engine::ParameterKind::Bool, 0.0f}};
    c->states = {{"Walk", catalogue.find<engine::TransformClip>("Walk"), 1.0f, std::nullopt},
                 {"Run", catalogue.find<engine::TransformClip>("Run"), 1.0f, std::nullopt}};
    c->transitions = {{0, 1, {{"Fast", ConditionMode::IsTrue, 0}}, std::nullopt, 0.4f, false},
                      {1, 0, {{"Fast", ConditionMode::IsFalse, 0}}, std::nullopt, 0.4f, false}};
    engine::AnimatorLayer carry;
    carry.name = "Carry";
    carry.mask = {"Spine"};
    carry.states = {{"Carry", catalogue.find<engine::TransformClip>("CarryRifle"), 1.0f, std::nullopt}};
    c->layers = {carry};
    return c;
}

// One soldier: his joints as the model places them, the skinned body below, an animator on top.
engine::Animator& addSoldier(engine::Scene& scene, const engine::Model& model, const engine::Asset<engine::Model>& asset,
                             const std::shared_ptr<engine::AnimatorController>& controller, glm::vec3 at) {
    engine::GameObject& root = scene.createObject("Soldier");
    root.transform().setLocalPosition(at);
    std::vector<engine::GameObject*> objects(model.nodes.size(), nullptr);
    for (size_t n = 0; n < model.nodes.size(); ++n) {
        const engine::ModelNode& node = model.nodes[n];
        if (node.parent < 0) continue;
        engine::GameObject* parent = objects[node.parent] ? objects[node.parent] : &root;
        objects[n] = &scene.createObject(node.name, parent);
        objects[n]->transform().setLocalPosition(node.position);
    }
    engine::GameObject& body = scene.createObject("Body", &root);
    auto& renderer = body.addComponent<engine::SkinnedMeshRenderer>();
    renderer.setModel(asset);
    renderer.rootBone = &root;
    auto& animator = root.addComponent<engine::Animator>();
    animator.controller = controller;
    return animator;
}

void BM_FiftySoldiersAnimatedAndPosed(benchmark::State& state) {
    std::vector<std::string> errors;
    auto catalogue = engine::io::Catalogue::load(kAssets + "/catalogue.json", errors);
    if (!catalogue) {
        state.SkipWithError("the catalogue did not load");
        return;
    }
    const auto model = catalogue->find<engine::Model>("Soldier");
    engine::Engine e;
    engine::Scene& scene = e.activeScene();
    const auto controller = crowdController(*catalogue);
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < kSoldiers; ++i)
        animators.push_back(&addSoldier(scene, *model, model, controller, {static_cast<float>(i % 10) * 1.5f, 0.0f, 4.0f + static_cast<float>(i / 10) * 2.0f}));
    engine::GameObject& eye = scene.createObject("Eye");
    eye.addComponent<engine::Camera>();
    eye.setTag("MainCamera");
    eye.transform().setLocalPosition({7, 2, -6});
    engine::gl::SceneView view;
    int frame = 0;
    auto step = [&] {
        // Every 0.2 s a soldier flips between walking and running, so fades are always under way.
        if (frame % 12 == 0)
            for (size_t i = 0; i < animators.size(); ++i) animators[i]->setBool("Fast", ((frame / 12 + static_cast<int>(i)) % 2) == 0);
        ++frame;
        e.runFrame(1.0 / 60.0);
        view = engine::gl::sceneView(e, 16.0f / 9.0f, std::move(view));
    };
    for (int i = 0; i < 120; ++i) step();
    long allocated = 0;
    int frames = 0;
    for (auto _ : state) {
        const long before = allocations.load();
        step();
        allocated += allocations.load() - before;
        ++frames;
        benchmark::DoNotOptimize(view.joints.data());
    }
    state.counters["drawn"] = static_cast<double>(view.models.size());
    state.counters["joints"] = static_cast<double>(view.joints.size());
    state.counters["allocations/frame"] = frames ? static_cast<double>(allocated) / frames : 0.0;
}
BENCHMARK(BM_FiftySoldiersAnimatedAndPosed)->Unit(benchmark::kMicrosecond);

} // namespace

// Counts every allocation; out of line, so that the compiler pairs each new with its delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double load = reporter.microseconds("BM_SoldierLoad");
    const double crowd = reporter.microseconds("BM_FiftySoldiersAnimatedAndPosed");
    std::printf("skinned, the soldier's model read: %.0f us (goal under %.0f us): %s\n", load, kLoadGoalMicroseconds,
                load >= 0.0 && load < kLoadGoalMicroseconds ? "met" : "missed");
    std::printf("skinned, 50 soldiers animated (a fade and a layer) and posed: %.0f us a frame (goal under %.0f us): %s\n", crowd,
                kCrowdGoalMicroseconds, crowd >= 0.0 && crowd < kCrowdGoalMicroseconds ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
