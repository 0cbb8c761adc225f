// The window's frame timing for benchmarks: the median (of an even count, the mean of the middle two)
// and the slowest frame, whatever order they came in.
#include <gtest/gtest.h>

#include "app/window/frame_stats.h"

namespace {

TEST(FrameStats, TheMedianAndTheSlowestOfTheFramesTimed) {
    struct Case {
        std::vector<double> frames;
        const char* summary;
    } cases[] = {
        {{}, "no frame drawn from 3 s on"},
        {{12.0}, "1 frames from 3 s on: median 12.00 ms, slowest 12.00 ms"},
        {{30.0, 10.0, 20.0}, "3 frames from 3 s on: median 20.00 ms, slowest 30.00 ms"},
        {{40.0, 10.0, 20.0, 12.0}, "4 frames from 3 s on: median 16.00 ms, slowest 40.00 ms"},
    };
    for (const Case& c : cases) {
        app::FrameStats stats;
        for (double ms : c.frames) stats.add(ms);
        EXPECT_EQ(stats.summary(3.0), c.summary);
    }
}

} // namespace
