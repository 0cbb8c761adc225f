// The particles' share of a frame when the pool is full: the busiest moment play makes (a sliding
// car's four tyres, its exhaust and a hazard's sparks all at once, about 30 new particles a frame,
// each pushing out the oldest), the pool aged by the frame and handed to the renderer as sprites.
// Run at the high and the low budget. Goal: under 0.25 ms a frame at the high budget (1.5% of a
// 60 Hz frame).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/support/figure_reporter.h"
#include "engine/core/engine.h"
#include "engine/render/particles.h"

namespace {

constexpr double kGoalMicroseconds = 250.0;

void BM_FullPoolFrame(benchmark::State& state) {
    engine::Engine e;
    engine::ParticleSystem particles;
    e.setService<engine::ParticleSystem>(&particles);
    e.addModule(particles);
    particles.setBudget(static_cast<int>(state.range(0)));
    const engine::ParticleKind kinds[] = {engine::ParticleKind::TyreSmoke, engine::ParticleKind::Smoke, engine::ParticleKind::Sparks};
    // Smoke lives longest: a pool kept full by its rate stays full.
    while (static_cast<int>(particles.particles().size()) < particles.budget()) particles.emit(engine::ParticleKind::TyreSmoke, {0, 0, 0}, 64);
    for (auto _ : state) {
        for (engine::ParticleKind kind : kinds) particles.emit(kind, {1.0f, 0.2f, 2.0f}, 10);
        e.runFrame(1.0 / 60.0);
        auto sprites = particles.sprites();
        benchmark::DoNotOptimize(sprites.data());
    }
    state.counters["particles"] = static_cast<double>(particles.particles().size());
    e.removeModule(particles);
    e.setService<engine::ParticleSystem>(nullptr);
}

BENCHMARK(BM_FullPoolFrame)->Arg(engine::ParticleSystem::kHighBudget)->Arg(engine::ParticleSystem::kLowBudget)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double high = reporter.microseconds("BM_FullPoolFrame/" + std::to_string(engine::ParticleSystem::kHighBudget));
    std::printf("particles, a full pool's frame at the high budget: %.1f us (goal under %.0f us): %s\n", high, kGoalMicroseconds,
                high >= 0.0 && high < kGoalMicroseconds ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
