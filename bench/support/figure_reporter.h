#pragma once
// FigureReporter: the console reporter that also keeps each run's time per iteration, in microseconds,
// by benchmark name, so that a benchmark's main can print its figures, goals and ratios after the runs.

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const double scale = r.time_unit == benchmark::kMicrosecond ? 1.0
                                 : r.time_unit == benchmark::kNanosecond ? 1e-3
                                 : r.time_unit == benchmark::kMillisecond ? 1e3
                                                                          : 1e6;
            microseconds_[r.benchmark_name()] = r.GetAdjustedRealTime() * scale;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of the named run ("BM_Name/arg/min_time:0.500"), or -1 when it did not run.
    double microseconds(const std::string& name) const {
        auto it = microseconds_.find(name);
        return it == microseconds_.end() ? -1.0 : it->second;
    }

private:
    std::map<std::string, double> microseconds_;
};

} // namespace bench
