// A headless frame of a scene with 10,000 shown mesh renderers and a camera: the engine's frame, then
// what a front end reads to draw (the main camera, and each shown renderer with its world matrix),
// without GL. Goal: under 0.5 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/support/figure_reporter.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/test_world.h"

namespace {

constexpr int kRenderers = 10000;

struct Draw {
    engine::PrimitiveMesh mesh;
    glm::mat4 model;
};

struct Frame {
    engine::testing::TestWorld world;
    std::vector<Draw> draws;
    Frame() {
        auto& camera = world.object("Camera");
        camera.setTag("MainCamera");
        camera.addComponent<engine::Camera>();
        // Rows of props under a few parents, as a level's courses are laid out.
        engine::GameObject* row = nullptr;
        for (int i = 0; i < kRenderers; ++i) {
            if (i % 100 == 0) {
                row = &world.object("Row");
                row->transform().setLocalPosition({0.0f, 0.0f, static_cast<float>(i / 100) * 3.0f});
            }
            auto& prop = world.object("Prop", row);
            prop.transform().setLocalPosition({static_cast<float>(i % 100) * 2.0f, 0.0f, 0.0f});
            prop.addComponent<engine::MeshRenderer>();
        }
        world.frame(); // starts them
    }

    // What the front end does before it calls GL.
    void collect() {
        draws.clear();
        const engine::Camera* camera = engine::Camera::main(world.engine);
        if (!camera) return;
        for (const engine::Renderer* renderer : engine::Renderer::shown(world.engine).items())
            draws.push_back({renderer->mesh(), renderer->transform().localToWorld()});
    }
};

Frame& frame() {
    static Frame f;
    return f;
}

void BM_HeadlessFrameWithShownMeshes(benchmark::State& state) {
    Frame& f = frame();
    for (auto _ : state) {
        f.world.engine.runFrame(1.0 / 60.0);
        f.collect();
        benchmark::DoNotOptimize(f.draws.data());
    }
    state.counters["draws"] = static_cast<double>(f.draws.size());
}

BENCHMARK(BM_HeadlessFrameWithShownMeshes)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double frameUs = reporter.microseconds("BM_HeadlessFrameWithShownMeshes/min_time:0.500");
    if (frameUs >= 0) std::printf("headless frame, 10k shown meshes: %.3f ms (goal < 0.5)\n", frameUs / 1000.0);
    benchmark::Shutdown();
    return 0;
}
