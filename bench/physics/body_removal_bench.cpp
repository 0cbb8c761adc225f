// Destroying one dynamic box during play, among 1,000 and among 10,000 resting on the ground: the frame
// that applies the destroy, the body leaving Bullet's world included. A removal must cost what the box
// holds, not what the world holds: the goal is 10k / 1k at most 3.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/figure_reporter.h"
#include "tests/physics/support/physics_scene.h"

namespace {

constexpr int kSettleSteps = 20;
constexpr int kRemovals = 200; // a few percent of the smaller world, so that both stay near their size

void BM_DestroyOneBody(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::testing::PhysicsScene scene;
    scene.staticBox("Ground", {0, -0.5f, 0}, {1000, 1, 1000});
    std::vector<engine::GameObject*> boxes;
    const int columns = 100;
    for (int i = 0; i < count; ++i)
        boxes.push_back(&scene.boxBody("Box", {static_cast<float>(i % columns) * 2.0f - 100.0f, 0.5f,
                                               static_cast<float>(i / columns) * 2.0f - 100.0f},
                                       {1, 1, 1}));
    scene.steps(kSettleSteps);
    size_t next = 0;
    for (auto _ : state) {
        // Spread over the world, so that no removal finds its body at the end of Bullet's lists.
        boxes[(next * 7919) % boxes.size()]->destroy();
        ++next;
        scene.world.frame(0.0); // no fixed step: the destroy alone
    }
}

BENCHMARK(BM_DestroyOneBody)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(kRemovals);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string suffix = "/iterations:" + std::to_string(kRemovals);
    const double small = reporter.microseconds("BM_DestroyOneBody/1000" + suffix);
    const double large = reporter.microseconds("BM_DestroyOneBody/10000" + suffix);
    std::printf("destroying 1 body of 1k / 10k: %.1f / %.1f us\n", small, large);
    if (small > 0 && large > 0) std::printf("10k / 1k = %.2f (goal <= 3)\n", large / small);
    benchmark::Shutdown();
    return 0;
}
