// Unloading a scene of 1k, 10k and 100k objects: each object carries a behaviour with an update and
// one without, as a level's do. Unloading must cost what the scene holds: 100k / 1k at most 120.
//
// Two ways of measuring. Right after a frame (as a load in play is), a 1k scene sits in the cache
// while 100k objects (about 70 MB) never fit, so that ratio mostly weighs the cache. With the caches
// emptied before each unload every size is read from memory alike, and the ratio weighs the engine's
// own work: that one is held to the goal, and both are printed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/empty_caches.h"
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

void unload(benchmark::State& state, bool fromMemory) {
    const int count = static_cast<int>(state.range(0));
    engine::testing::TestWorld world;
    world.defineScene("Big", [count](engine::Scene& s) { buildObjects(s, count); });
    world.defineScene("Empty", [](engine::Scene&) {});
    for (auto _ : state) {
        state.PauseTiming();
        world.load("Big");
        world.frame(); // started, as in play
        world.engine.scenes().load("Empty");
        if (fromMemory) bench::emptyCaches();
        state.ResumeTiming();
        world.engine.applyPendingLoad();
    }
}

void BM_UnloadScene(benchmark::State& state) { unload(state, false); }
void BM_UnloadSceneFromMemory(benchmark::State& state) { unload(state, true); }

BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
// Each of these unloads waits for a sweep of the caches, so the small scenes, whose unload is short
// and whose figure varies most, are unloaded more often.
constexpr int fromMemoryIterations(int count) { return count == 1000 ? 400 : count == 10000 ? 100 : 40; }
BENCHMARK(BM_UnloadSceneFromMemory)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(fromMemoryIterations(1000));
BENCHMARK(BM_UnloadSceneFromMemory)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(fromMemoryIterations(10000));
BENCHMARK(BM_UnloadSceneFromMemory)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(fromMemoryIterations(100000));

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto figures = [&](const std::string& name, auto suffix, const char* how, const char* goal) {
        auto ms = [&](int count) {
            return reporter.microseconds(name + "/" + std::to_string(count) + suffix(count)) / 1000.0;
        };
        const double small = ms(1000), medium = ms(10000), large = ms(100000);
        if (small <= 0 || large <= 0) return;
        std::printf("unload of 1k / 10k / 100k objects, %s: %.3f / %.3f / %.3f ms; 100k / 1k = %.1f%s\n", how, small,
                    medium, large, large / small, goal);
    };
    figures("BM_UnloadScene", [](int) { return std::string("/min_time:0.500"); }, "right after a frame", "");
    figures("BM_UnloadSceneFromMemory", [](int count) { return "/iterations:" + std::to_string(fromMemoryIterations(count)); },
            "from memory", " (goal <= 120)");
    benchmark::Shutdown();
    return 0;
}
