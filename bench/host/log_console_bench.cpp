// The on-screen console's cost per log line once its text is full (5000 UTF-16 units, so every line
// also trims): ASCII lines and Chinese lines. The whole text is counted and rebuilt per line; this
// shows what that costs on a frame that logs.

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/host/update_log_in_text.h"
#include "tests/support/test_world.h"

namespace {

void logFull(benchmark::State& state, const std::string& line) {
    engine::Log::setStderrEnabled(false);
    engine::testing::TestWorld world;
    auto& object = world.object("Console");
    auto& box = world.object("Text", &object).addComponent<engine::Text>();
    object.addComponent<game::UpdateLogInText>().textBox = &box;
    world.frame();
    for (int i = 0; i < 200; ++i) engine::Log::info(line);
    for (auto _ : state) {
        engine::Log::info(line);
        benchmark::DoNotOptimize(box.text.data());
    }
    engine::Log::setStderrEnabled(true);
}

void BM_ConsoleLineAscii(benchmark::State& state) { logFull(state, "host message: ClickSelectLevel3 (a line of sixty characters)."); }
void BM_ConsoleLineChinese(benchmark::State& state) { logFull(state, "参数异常或未注册Action:RewardUnlockMode 任务完成!!! 有参奖励发放!"); }

BENCHMARK(BM_ConsoleLineAscii);
BENCHMARK(BM_ConsoleLineChinese);

} // namespace

BENCHMARK_MAIN();
