// Headless bot runs of training mission 1 and driving mission 1 on the real scenes, as `bootcamp play
// --headless --bot` plays them: the level from its start to the result screen at 60 frames a second.
// Goals: at least 200 game seconds per wall second, and a peak memory under 150 MB.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <sys/resource.h>

#include "app/bot/bot.h"
#include "app/cli/game_runtime.h"
#include "engine/core/log.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kLongest = 600.0; // game seconds: a bot that never finishes stops here

struct Mission {
    const char* mode;    // "ModeValue"
    const char* key;     // the mode's mission number key
    const char* scene;
};

void runMission(benchmark::State& state, const Mission& mission) {
    engine::Log::setStderrEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / "bootcamp-bot-bench";
    double gameSeconds = 0.0, wallSeconds = 0.0;
    bool completed = true;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        app::RuntimeOptions options;
        options.assets = BOOTCAMP_ASSETS_DIR;
        options.storeFile = dir / "save.db";
        options.recordingHost = true;
        app::GameRuntime runtime(options);
        runtime.store().setString("ModeValue", mission.mode);
        runtime.store().setInt(mission.key, 1);
        app::Bot bot(runtime.engine(), runtime.input(), runtime.store(), [](const std::string&) {});
        runtime.engine().scenes().load(mission.scene);
        const auto start = std::chrono::steady_clock::now();
        double t = 0.0;
        for (; !bot.finished() && t < kLongest; t += kFrame) {
            bot.beforeFrame();
            runtime.engine().runFrame(kFrame);
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += t;
        completed = completed && runtime.store().getString("LevelEnd") == "complete";
    }
    std::filesystem::remove_all(dir);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["peak_memory_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["completed"] = completed ? 1.0 : 0.0;
}

void BM_BotRunsTrainingMissionOne(benchmark::State& state) { runMission(state, {"TrainingMode", "Level_training", "GamePlay"}); }
void BM_BotDrivesMissionOne(benchmark::State& state) { runMission(state, {"DrivingMode", "Level_Driving", "DrivingScene"}); }

} // namespace

BENCHMARK(BM_BotRunsTrainingMissionOne)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BotDrivesMissionOne)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
