// Unloading a scene of 1k, 10k and 100k objects: each object carries a behaviour with an update and
// one without, as a level's do. Unloading must cost what the scene holds: 100k / 1k at most 120.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/support/figure_reporter.h"
#include "tests/support/test_world.h"

namespace {

struct Spinner : engine::Behaviour {
    float angle = 0.0f;
    void update() override { angle += 1.0f; }
};

struct Idle : engine::Behaviour {};

// Nine of ten objects are children, so that roots and child lists both empty.
void buildObjects(engine::Scene& scene, int count) {
    engine::GameObject* group = nullptr;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& o = scene.createObject("Object", i % 10 == 0 ? nullptr : group);
        if (i % 10 == 0) group = &o;
        o.addComponent<Spinner>();
        o.addComponent<Idle>();
    }
}

void BM_UnloadScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::testing::TestWorld world;
    world.defineScene("Big", [count](engine::Scene& s) { buildObjects(s, count); });
    world.defineScene("Empty", [](engine::Scene&) {});
    for (auto _ : state) {
        state.PauseTiming();
        world.load("Big");
        world.frame(); // started, as in play
        world.engine.scenes().load("Empty");
        state.ResumeTiming();
        world.engine.applyPendingLoad();
    }
}

BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto figure = [&](int count) {
        return reporter.microseconds("BM_UnloadScene/" + std::to_string(count) + "/min_time:0.500") / 1000.0;
    };
    const double small = figure(1000), medium = figure(10000), large = figure(100000);
    std::printf("unload of 1k / 10k / 100k objects: %.3f / %.3f / %.3f ms\n", small, medium, large);
    if (small > 0 && large > 0) std::printf("100k / 1k = %.1f (goal <= 120)\n", large / small);
    benchmark::Shutdown();
    return 0;
}
