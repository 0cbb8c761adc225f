// A process killed with SIGKILL at random moments while it writes and flushes: every flush it reported is
// on disk afterwards, whole, and the store opens without complaint.

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/saved_state.h"
#include "store_files.h"

namespace {

using engine::LogCapture;
using engine::SavedState;

constexpr int kBatchKeys = 8;

std::string batchKey(int i) { return "batch_" + std::to_string(i); }

// Runs in the child until it is killed: each flush commits one sequence number under every key, then
// reports it on `report`.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int report) {
    engine::Log::setStderrEnabled(false);
    SavedState store(file);
    for (int sequence = store.getInt("sequence") + 1;; ++sequence) {
        store.setInt("sequence", sequence);
        store.setFloat("sequence_float", static_cast<float>(sequence));
        store.setString("sequence_text", std::to_string(sequence));
        for (int i = 0; i < kBatchKeys; ++i) store.setInt(batchKey(i), sequence);
        store.flush();
        if (write(report, &sequence, sizeof sequence) != static_cast<ssize_t>(sizeof sequence)) _exit(1);
    }
}

void sleepMicroseconds(long microseconds) {
    timespec duration{microseconds / 1000000, (microseconds % 1000000) * 1000};
    nanosleep(&duration, nullptr);
}

// Kills a writer child after `delay` and returns the last sequence number it reported (0 for none).
int runAndKill(const std::filesystem::path& file, long delayMicroseconds) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return 0;
    }
    pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        writeUntilKilled(file, pipeFds[1]);
    }
    close(pipeFds[1]);
    // Keep the pipe drained so that the child never blocks on a full pipe instead of working.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    int last = 0;
    auto drain = [&] {
        int sequence = 0;
        while (read(pipeFds[0], &sequence, sizeof sequence) == static_cast<ssize_t>(sizeof sequence)) last = sequence;
    };
    for (long waited = 0; waited < delayMicroseconds; waited += 1000) {
        sleepMicroseconds(std::min(1000L, delayMicroseconds - waited));
        drain();
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own";
    drain();
    close(pipeFds[0]);
    return last;
}

TEST(CrashTest, EveryReportedFlushSurvivesSigkill) {
    store_test::TempDir dir;
    std::filesystem::path file = dir / "save.db";
    std::random_device seedSource;
    unsigned seed = seedSource();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, 20000);

    int stored = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int reported = runAndKill(file, delay(random));

        LogCapture log;
        SavedState store(file);
        EXPECT_TRUE(log.lines().empty());
        int sequence = store.getInt("sequence");
        // A flush may have committed just before the kill, with its report not yet written.
        EXPECT_GE(sequence, std::max(reported, stored));
        EXPECT_LE(sequence, std::max(reported, stored) + 1);
        EXPECT_EQ(store.getFloat("sequence_float"), static_cast<float>(sequence));
        EXPECT_EQ(store.getString("sequence_text"), sequence == 0 ? "" : std::to_string(sequence));
        for (int i = 0; i < kBatchKeys; ++i) EXPECT_EQ(store.getInt(batchKey(i)), sequence) << batchKey(i);
        stored = sequence;
    }
    EXPECT_GT(stored, 0) << "no writer got as far as a flush";
}

} // namespace
