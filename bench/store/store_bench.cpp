// SavedState's costs: a flush of one changed key against the cheapest durable write of a small file, and
// a read from memory. Prints the flush ratio (goal: at most 2) and the read time (goal: under 100 ns).
// Files go to $TMPDIR (else /tmp): point it at the disk to be measured.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/store/saved_state.h"

namespace {

using engine::SavedState;

// The static local makes the directory on the first call and hands the same path to later ones, so
// the benchmarks share it and main can delete it in one go at the end.
std::filesystem::path benchDir() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "bootcamp-store-bench-XXXXXX").string();
        // mkdtemp replaces the six X's inside the string's own buffer, so the path must be built
        // from pattern after this call.
        if (!mkdtemp(pattern.data())) std::perror("mkdtemp");
        return std::filesystem::path(pattern);
    }();
    return dir;
}

// A store holding what a player's store holds after a while: the fixed keys and some item keys.
void fillLikeAGame(SavedState& store) {
    store.setString("ModeValue", "TrainingMode");
    store.setString("army", "army2");
    store.setString("LevelEnd", "complete");
    store.setFloat("total_cash", 1200.0f);
    for (const char* key : {"Level_training", "Level_Driving", "Level_shooting", "unlocking_no_pref_training",
                            "unlocking_no_pref_Driving", "unlocking_no_pref_shooting", "tutorial", "timeUp",
                            "First__Time_Cash", "rate"})
        store.setInt(key, 1);
    for (int i = 0; i < 40; ++i) store.setInt("Item" + std::to_string(i) + "_Text_Cash", 1);
    // Writes the 54 keys out before timing starts; otherwise the first timed flush in
    // BM_FlushOneChangedKey would carry them all.
    store.flush();
}

void BM_FlushOneChangedKey(benchmark::State& state) {
    SavedState store(benchDir() / "flush.db");
    fillLikeAGame(store);
    int cash = 0;
    for (auto _ : state) {
        // Counting up gives each pass a value other than the previous pass's, so one key really
        // changes between flushes.
        store.setInt("Level_training", ++cash);
        store.flush();
    }
}
BENCHMARK(BM_FlushOneChangedKey);

// The yardstick for the flush: each pass truncates and rewrites the same file, and fsync inside
// the timed loop makes it wait for the disk as a durable write must.
void BM_WriteAndFsyncSmallFile(benchmark::State& state) {
    std::filesystem::path file = benchDir() / "small.bin";
    const std::vector<char> bytes(64, 'x');
    for (auto _ : state) {
        int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The tests run left to right, so a failed open never reaches write; a short write counts
        // as a failure too.
        if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || fsync(fd) != 0) {
            state.SkipWithError("cannot write the small file");
            if (fd >= 0) close(fd);
            // SkipWithError only marks the run as failed; leaving the loop is up to the benchmark.
            break;
        }
        close(fd);
    }
}
BENCHMARK(BM_WriteAndFsyncSmallFile);

// Opening and filling the store stay outside the timed loop. Read is a template parameter, so the
// lambda is called directly, and DoNotOptimize keeps the compiler from dropping a result nobody
// uses.
template <typename Read>
void readFromMemory(benchmark::State& state, Read read) {
    SavedState store(benchDir() / "read.db");
    fillLikeAGame(store);
    for (auto _ : state) benchmark::DoNotOptimize(read(store));
}

void BM_ReadIntFromMemory(benchmark::State& state) {
    readFromMemory(state, [](const SavedState& s) { return s.getInt("unlocking_no_pref_training"); });
}
BENCHMARK(BM_ReadIntFromMemory);

void BM_ReadFloatFromMemory(benchmark::State& state) {
    readFromMemory(state, [](const SavedState& s) { return s.getFloat("total_cash"); });
}
BENCHMARK(BM_ReadFloatFromMemory);

void BM_ReadStringFromMemory(benchmark::State& state) {
    readFromMemory(state, [](const SavedState& s) { return s.getString("ModeValue"); });
}
BENCHMARK(BM_ReadStringFromMemory);

void BM_ReadComposedItemKeyFromMemory(benchmark::State& state) {
    const std::string item = "Item17";
    // The key is joined inside the lambda, so building the string is part of the time. "Item17"
    // gives "Item17_Text_Cash", which fillLikeAGame wrote at i = 17, so the lookup finds it.
    readFromMemory(state, [&](const SavedState& s) { return s.getInt(item + "_Text_Cash"); });
}
BENCHMARK(BM_ReadComposedItemKeyFromMemory);

void BM_ReadMissingKeyFromMemory(benchmark::State& state) {
    // fillLikeAGame never sets this key, so this times a lookup that finds nothing.
    readFromMemory(state, [](const SavedState& s) { return s.getInt("never_written"); });
}
BENCHMARK(BM_ReadMissingKeyFromMemory);

// Shows every run as usual and keeps each one's real time per iteration, in nanoseconds.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as the mean, which are not
            // runs of their own; the zero check protects the division below.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            // The accumulated time is in seconds over the whole run: 0.5 s over 5,000,000
            // iterations gives 100 ns. A repeated benchmark keeps its last run's figure.
            nanoseconds_[run.benchmark_name()] = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printGoals() const {
        // Names must match benchmark_name() exactly. Registering with an argument or a minimum
        // time adds a suffix to that name, and the lookup would then give 0.0, which leaves the
        // goal's line out, as it does for a benchmark filtered away.
        auto time = [&](const std::string& name) {
            auto it = nanoseconds_.find(name);
            return it == nanoseconds_.end() ? 0.0 : it->second;
        };
        double flush = time("BM_FlushOneChangedKey");
        double fsync = time("BM_WriteAndFsyncSmallFile");
        if (flush > 0 && fsync > 0)
            std::printf("flush of one key / write+fsync of 64 bytes: %.0f ns / %.0f ns = %.3f (goal: at most 2)\n",
                        flush, fsync, flush / fsync);
        for (const char* read : {"BM_ReadIntFromMemory", "BM_ReadFloatFromMemory", "BM_ReadStringFromMemory",
                                 "BM_ReadComposedItemKeyFromMemory", "BM_ReadMissingKeyFromMemory"})
            if (time(read) > 0) std::printf("%s: %.1f ns (goal: under 100 ns)\n", read, time(read));
    }

private:
    std::map<std::string, double> nanoseconds_;
};

} // namespace

int main(int argc, char** argv) {
    engine::Log::setStderrEnabled(false);
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows, so whatever remains is a mistake; returning here
    // comes before the first benchDir call, so no directory is left behind.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("store files in %s\n", benchDir().c_str());
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printGoals();
    benchmark::Shutdown();
    std::error_code ignored;
    // Each store is local to its benchmark and closed by now. The error_code overload keeps a
    // failed clean-up from throwing after the figures are printed.
    std::filesystem::remove_all(benchDir(), ignored);
    return 0;
}
