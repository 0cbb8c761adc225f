// One frame with 10,000 behaviours whose update does trivial work, against a bare loop of virtual
// calls over the same objects. The frame must stay within 1.5 times the bare loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "tests/support/test_world.h"

namespace {

constexpr int kBehaviours = 10000;

struct Spinner : engine::Behaviour {
    float angle = 0.0f;
    void update() override { angle += 1.0f; }
};

// Behaviours without a per-frame callback, as most of a scene's are: they must cost nothing.
struct Idle : engine::Behaviour {};

struct Frame {
    engine::testing::TestWorld world;
    std::vector<Spinner*> spinners;
    Frame() {
        for (int i = 0; i < kBehaviours; ++i) {
            auto& o = world.object("Spinner");
            spinners.push_back(&o.addComponent<Spinner>());
            o.addComponent<Idle>();
        }
        world.frame(); // starts them
    }
};

Frame& frame() {
    static Frame f;
    return f;
}

double gFrameNs = 0, gBareNs = 0;

void BM_EngineFrame(benchmark::State& state) {
    Frame& f = frame();
    for (auto _ : state) f.world.engine.runFrame(1.0 / 60.0);
}

void BM_BareVirtualLoop(benchmark::State& state) {
    Frame& f = frame();
    std::vector<engine::Behaviour*> all(f.spinners.begin(), f.spinners.end());
    for (auto _ : state) {
        for (engine::Behaviour* b : all) b->update();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_BareVirtualLoop)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Collects the per-iteration times of both runs to print their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            double ns = r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMicrosecond ? 1000.0 : 1.0);
            if (r.benchmark_name().find("EngineFrame") != std::string::npos) gFrameNs = ns;
            if (r.benchmark_name().find("BareVirtualLoop") != std::string::npos) gBareNs = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (gFrameNs > 0) std::printf("frame of %d behaviours: %.1f us\n", kBehaviours, gFrameNs / 1000.0);
    if (gFrameNs > 0 && gBareNs > 0)
        std::printf("bare virtual loop: %.1f us; frame / bare loop = %.2f (goal <= 1.5)\n", gBareNs / 1000.0, gFrameNs / gBareNs);
    benchmark::Shutdown();
    return 0;
}
