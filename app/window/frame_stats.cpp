/*
 * Sums up the recorded frame times in one line, sorting a copy so the record keeps its order.
 */
#include "app/window/frame_stats.h"

#include <algorithm>

#include <fmt/format.h>

namespace app {

std::string FrameStats::summary(double fromSeconds) const {
    if (frames_.empty()) return fmt::format("no frame drawn from {} s on", fromSeconds);
    std::vector<double> sorted = frames_;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    // For 10, 12, 14 and 40 ms this gives 13.
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    return fmt::format("{} frames from {} s on: median {:.2f} ms, slowest {:.2f} ms", n, fromSeconds, median, sorted.back());
}

} // namespace app
