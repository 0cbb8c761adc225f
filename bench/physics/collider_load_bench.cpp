// Loading a level's static colliders: 3,000 and 30,000 boxes laid out as walls, kerbs and props on a
// field, each made, taken into the world by its first physics step and unloaded again, in one run.
// Goal: linear, 30k within 12 times 3k.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/support/figure_reporter.h"
#include "tests/engine/physics/support/physics_scene.h"

namespace {

// Rows of boxes along a field, a row a course: neighbours touch, as kerb stones and wall blocks do.
void layOut(engine::testing::PhysicsScene& scene, int boxes) {
    const int perRow = 100;
    for (int i = 0; i < boxes; ++i) {
        const float x = static_cast<float>(i % perRow) * 1.0f;
        const float z = static_cast<float>(i / perRow) * 3.0f;
        scene.staticBox("Block", {x, 0.5f, z}, {1.0f, 1.0f, 1.0f});
    }
}

void BM_LoadStaticColliders(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::testing::PhysicsScene scene;
        layOut(scene, boxes);
        scene.step();
        benchmark::DoNotOptimize(scene.physics.stepCount());
    }
}

BENCHMARK(BM_LoadStaticColliders)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double small = reporter.microseconds("BM_LoadStaticColliders/3000/min_time:1.000");
    const double large = reporter.microseconds("BM_LoadStaticColliders/30000/min_time:1.000");
    if (small > 0 && large > 0) {
        std::printf("loading 3k / 30k static colliders: %.1f / %.1f ms\n", small / 1000.0, large / 1000.0);
        std::printf("30k / 3k = %.1f (goal <= 12, linear)\n", large / small);
    }
    benchmark::Shutdown();
    return 0;
}
