// The renderer's CPU time per frame for a land of scenery: a terrain of 1 km^2 with 20,000 trees and
// bushes, then ten times the land with ten times the instances (200,000) at the same density, seen
// by a soldier standing in the middle. What is timed is the scene view the renderer builds each
// frame: the terrain's chunks in view and the scenery's cells, near in full and far in their far
// forms. Goal: the larger land within 2 times the smaller's CPU time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "bench/support/figure_reporter.h"
#include "engine/render/camera.h"
#include "engine/render/gl/draw_list.h"
#include "engine/render/render_settings.h"
#include "engine/world/scatter.h"
#include "engine/world/terrain.h"
#include "tests/support/test_world.h"

namespace {

constexpr double kGoalRatio = 2.0;

struct Land {
    engine::RenderSettings settings;
    engine::testing::TestWorld world;
    size_t instances = 0;

    explicit Land(float side) {
        world.engine.setService<engine::RenderSettings>(&settings);
        auto& terrain = world.object("Land").addComponent<engine::Terrain>();
        terrain.size = {side, side};
        terrain.spacing = 4.0f;
        terrain.hillHeight = 15.0f;
        terrain.build({});
        // 200 an hectare in all: trees and bushes.
        const std::pair<engine::ScatterKind, float> kinds[] = {{engine::ScatterKind::Tree, 120.0f}, {engine::ScatterKind::Bush, 80.0f}};
        for (const auto& [kind, density] : kinds) {
            auto& scatter = world.object("Woods").addComponent<engine::Scatter>();
            scatter.kind = kind;
            scatter.area = {side, side};
            scatter.density = density;
            scatter.maxSlope = 1.0f;
            scatter.place(&terrain, {});
            instances += scatter.positions().size();
        }
        auto& eye = world.object("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setLocalPosition({0, terrain.heightAt({0, 0}) + 1.7f, 0});
        eye.transform().setLocalEulerAngles({8, 30, 0});
        eye.addComponent<engine::Camera>().farClip = 400.0f;
        world.frame();
    }
};

void frameWork(benchmark::State& state, float side) {
    static std::unique_ptr<Land> land;
    static float built = 0.0f;
    if (built != side) {
        land.reset();
        land = std::make_unique<Land>(side);
        built = side;
    }
    engine::gl::SceneView view;
    for (auto _ : state) {
        view = engine::gl::sceneView(land->world.engine, 16.0f / 9.0f, std::move(view));
        benchmark::DoNotOptimize(view);
    }
    state.counters["instances"] = static_cast<double>(land->instances);
    state.counters["drawn_parts"] = view.instances();
}

void BM_OneSquareKilometre(benchmark::State& state) { frameWork(state, 1000.0f); }
void BM_TenSquareKilometres(benchmark::State& state) { frameWork(state, 1000.0f * std::sqrt(10.0f)); }

BENCHMARK(BM_OneSquareKilometre)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenSquareKilometres)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double one = reporter.microseconds("BM_OneSquareKilometre");
    const double ten = reporter.microseconds("BM_TenSquareKilometres");
    if (one > 0.0 && ten > 0.0)
        std::printf("scenery, 20,000 -> 200,000 instances: CPU %.1f -> %.1f us a frame (%.2fx, goal %.0fx): %s\n", one, ten, ten / one, kGoalRatio,
                    ten / one <= kGoalRatio ? "met" : "NOT MET");
    benchmark::Shutdown();
    return 0;
}
