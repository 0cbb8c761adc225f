// The renderer's CPU time per frame and its draw calls for "GamePlay" with one course shown, and with
// ten times as many objects in the same run (each shown mesh copied nine times beside itself). What is
// timed is the renderer's own work for a frame: the scene's batches from the shown-renderer list,
// culling, and the UI's draw list; the GL driver's time is not the renderer's. Goals: draw calls
// within 1.5 times, CPU time within 2 times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "app/cli/game_runtime.h"
#include "engine/render/gl/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/saved_state.h"

namespace {

struct Course {
    std::filesystem::path saveDir = std::filesystem::temp_directory_path() / "bootcamp_render_bench";
    std::unique_ptr<app::GameRuntime> runtime;

    Course() {
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        app::RuntimeOptions options;
        options.assets = BOOTCAMP_ASSETS;
        options.storeFile = saveDir / "save.db";
        runtime = std::make_unique<app::GameRuntime>(options);
        auto& store = runtime->store();
        store.setString("ModeValue", "TrainingMode");
        store.setInt("Level_training", 3);
        store.setInt("tutorial", 1);
        runtime->engine().scenes().load("GamePlay");
        for (int i = 0; i < 10; ++i) runtime->engine().runFrame(1.0 / 60.0);
    }
    ~Course() {
        runtime.reset();
        std::filesystem::remove_all(saveDir);
    }

    // Nine copies of every shown mesh, side by side, each with its original's mesh and materials.
    void multiplyByTen() {
        engine::Engine& e = runtime->engine();
        const std::vector<engine::Renderer*> originals = engine::Renderer::shown(e).items();
        for (engine::Renderer* original : originals)
            for (int copy = 1; copy < 10; ++copy) {
                engine::GameObject& o = e.activeScene().createObject(original->gameObject().name());
                o.transform().setLocalPosition(original->transform().position() + glm::vec3(1.5f * static_cast<float>(copy), 0.0f, 0.0f));
                o.transform().setLocalRotation(original->transform().rotation());
                o.transform().setLocalScale(original->transform().localScale());
                auto& r = o.addComponent<engine::MeshRenderer>();
                r.setMesh(original->mesh());
                r.setMaterials(original->materials());
            }
        e.runFrame(1.0 / 60.0);
    }

    // The draw calls of a frame: the sky, one per batch, and the UI's one.
    int drawCalls() {
        const auto view = engine::gl::sceneView(runtime->engine(), 16.0f / 9.0f);
        const bool ui = !engine::gl::uiDrawList(runtime->engine(), glm::vec2(1280, 720)).empty();
        return 1 + static_cast<int>(view.opaque.size() + view.transparent.size()) + (ui ? 1 : 0);
    }
};

Course& course() {
    static Course c;
    return c;
}

struct Figures {
    double us = 0; // CPU per frame
    int drawCalls = 0, instances = 0;
} gOne, gTen;

void frameWork(benchmark::State& state, Figures& figures) {
    Course& c = course();
    // As the renderer does, each frame's view is made in the last one's buffers.
    engine::gl::SceneView view;
    for (auto _ : state) {
        view = engine::gl::sceneView(c.runtime->engine(), 16.0f / 9.0f, std::move(view));
        auto ui = engine::gl::uiDrawList(c.runtime->engine(), glm::vec2(1280, 720));
        benchmark::DoNotOptimize(view);
        benchmark::DoNotOptimize(ui);
    }
    figures.drawCalls = c.drawCalls();
    figures.instances = engine::gl::sceneView(c.runtime->engine(), 16.0f / 9.0f).instances();
    state.counters["draw_calls"] = figures.drawCalls;
    state.counters["instances"] = figures.instances;
}

void BM_GamePlayOneCourse(benchmark::State& state) { frameWork(state, gOne); }
void BM_GamePlayTenTimesTheObjects(benchmark::State& state) {
    static bool multiplied = false;
    if (!multiplied) {
        course().multiplyByTen();
        multiplied = true;
    }
    frameWork(state, gTen);
}

class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_name.function_name == "BM_GamePlayOneCourse") gOne.us = run.GetAdjustedCPUTime();
            if (run.run_name.function_name == "BM_GamePlayTenTimesTheObjects") gTen.us = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(BM_GamePlayOneCourse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GamePlayTenTimesTheObjects)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    if (gOne.us > 0 && gTen.us > 0 && gOne.drawCalls > 0) {
        const double cpu = gTen.us / gOne.us;
        const double calls = static_cast<double>(gTen.drawCalls) / gOne.drawCalls;
        std::printf("instances %d -> %d; draw calls %d -> %d (%.2fx, goal 1.5x): %s; CPU %.1f -> %.1f us (%.2fx, goal 2x): %s\n",
                    gOne.instances, gTen.instances, gOne.drawCalls, gTen.drawCalls, calls, calls <= 1.5 ? "met" : "NOT MET",
                    gOne.us, gTen.us, cpu, cpu <= 2.0 ? "met" : "NOT MET");
    }
    benchmark::Shutdown();
    return 0;
}
