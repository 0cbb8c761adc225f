// Finding every component of a type, as lock-on and the bot's target scan do each time they look:
// 20 targets in a level of 1,000 and of 10,000 other objects, read from the scene's lists by type
// and, beside it in the same run, by the walk of every object that the lookups replaced. Goals: the
// lookup the same in both levels (within 1.5x), and far below the walk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/figure_reporter.h"
#include "engine/core/behaviour.h"
#include "tests/support/test_world.h"

namespace {

constexpr int kTargets = 20;

struct Target : engine::Behaviour {};
struct Prop final : engine::Behaviour {};

// Rows of props under a few parents, as a level's courses are laid out, with the targets among them.
struct Level {
    engine::testing::TestWorld world;
    explicit Level(int objects) {
        engine::GameObject* row = nullptr;
        for (int i = 0; i < objects; ++i) {
            if (i % 100 == 0) row = &world.object("Row");
            auto& o = world.object("Prop", row);
            if (i % (objects / kTargets) == 0) o.addComponent<Target>();
            else if (i % 3 == 0) o.addComponent<Prop>();
        }
        world.frame();
    }
};

Level& level(int objects) {
    static std::unique_ptr<Level> small, large;
    auto& l = objects <= 1000 ? small : large;
    if (!l) l = std::make_unique<Level>(objects);
    return *l;
}

void BM_FindAllFromTheTypeLists(benchmark::State& state) {
    Level& l = level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto found = l.world.scene().findAll<Target>();
        benchmark::DoNotOptimize(found.data());
    }
}

void BM_FindAllByAWalkOfTheScene(benchmark::State& state) {
    Level& l = level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<Target*> found;
        l.world.scene().forEachObject([&](engine::GameObject& o) {
            if (auto* t = o.getComponent<Target>(); t && o.activeInHierarchy()) found.push_back(t);
        });
        benchmark::DoNotOptimize(found.data());
    }
}

BENCHMARK(BM_FindAllFromTheTypeLists)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_FindAllByAWalkOfTheScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->MinTime(0.3);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto us = [&](const char* name, int n) { return reporter.microseconds(std::string(name) + "/" + std::to_string(n) + "/min_time:0.300"); };
    const double list1k = us("BM_FindAllFromTheTypeLists", 1000), list10k = us("BM_FindAllFromTheTypeLists", 10000);
    const double walk1k = us("BM_FindAllByAWalkOfTheScene", 1000), walk10k = us("BM_FindAllByAWalkOfTheScene", 10000);
    if (list1k > 0 && list10k > 0 && walk10k > 0) {
        std::printf("20 targets among 1k / 10k objects: lists %.2f / %.2f us, walk %.1f / %.1f us\n", list1k, list10k, walk1k, walk10k);
        std::printf("lists 10k / 1k = %.2f (goal <= 1.5); walk / lists at 10k = %.0fx\n", list10k / list1k, walk10k / list10k);
    }
    benchmark::Shutdown();
    return 0;
}
