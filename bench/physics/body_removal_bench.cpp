// Destroying one dynamic box during play, among 1,000 and among 10,000 resting on the ground: the frame
// that applies the destroy, the body leaving Bullet's world included. The boxes stand in rows of 100
// under a parent each, as a level holds its props. A removal must cost what the box holds, not what
// the world holds: the goal is 10k / 1k at most 3.
//
// Two ways of measuring, as for unloading. Among 1k boxes everything a removal touches (the body, its
// broadphase leaf and pairs, the lists it leaves) stays in the cache between removals, while among
// 10k it does not, so that ratio mostly weighs the cache. With the caches emptied before each removal
// both read from memory alike, and the ratio weighs the work: that one is held to the goal. The same
// with every box a root of the scene, for information: the scene's ordered root list then shifts the
// roots after the destroyed one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/empty_caches.h"
#include "bench/support/figure_reporter.h"
#include "tests/engine/physics/support/physics_scene.h"

namespace {

constexpr int kSettleSteps = 20;
constexpr int kRemovals = 200; // a few percent of the smaller world, so that both stay near their size
constexpr int kRow = 100;

void BM_DestroyOneBody(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool inRows = state.range(1) != 0;
    const bool fromMemory = state.range(2) != 0;
    engine::testing::PhysicsScene scene;
    scene.staticBox("Ground", {0, -0.5f, 0}, {1000, 1, 1000});
    std::vector<engine::GameObject*> boxes;
    engine::GameObject* row = nullptr;
    for (int i = 0; i < count; ++i) {
        if (inRows && i % kRow == 0) row = &scene.world.object("Row");
        const glm::vec3 at{static_cast<float>(i % kRow) * 2.0f - 100.0f, 0.5f, static_cast<float>(i / kRow) * 2.0f - 100.0f};
        boxes.push_back(&scene.boxBody("Box", at, {1, 1, 1}, 1.0f, row));
    }
    scene.steps(kSettleSteps);
    size_t next = 0;
    for (auto _ : state) {
        if (fromMemory) {
            state.PauseTiming();
            bench::emptyCaches();
            state.ResumeTiming();
        }
        // Spread over the world, so that no removal finds its body at the end of Bullet's lists.
        boxes[(next * 7919) % boxes.size()]->destroy();
        ++next;
        scene.world.frame(0.0); // no fixed step: the destroy alone
    }
}

BENCHMARK(BM_DestroyOneBody)
    ->Args({1000, 1, 0})
    ->Args({10000, 1, 0})
    ->Args({1000, 1, 1})
    ->Args({10000, 1, 1})
    ->Args({1000, 0, 0})
    ->Args({10000, 0, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kRemovals);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto figure = [&](int count, int inRows, int fromMemory) {
        return reporter.microseconds("BM_DestroyOneBody/" + std::to_string(count) + "/" + std::to_string(inRows) + "/" +
                                     std::to_string(fromMemory) + "/iterations:" + std::to_string(kRemovals));
    };
    const double hotSmall = figure(1000, 1, 0), hotLarge = figure(10000, 1, 0);
    if (hotSmall > 0 && hotLarge > 0)
        std::printf("destroying 1 body of 1k / 10k in rows, one after another: %.1f / %.1f us; 10k / 1k = %.2f\n", hotSmall,
                    hotLarge, hotLarge / hotSmall);
    const double small = figure(1000, 1, 1), large = figure(10000, 1, 1);
    if (small > 0 && large > 0)
        std::printf("destroying 1 body of 1k / 10k in rows, from memory: %.1f / %.1f us; 10k / 1k = %.2f (goal <= 3)\n", small,
                    large, large / small);
    std::printf("with every box a root: %.1f / %.1f us (for information)\n", figure(1000, 0, 0), figure(10000, 0, 0));
    benchmark::Shutdown();
    return 0;
}
