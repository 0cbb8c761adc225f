#pragma once
// FrameStats: how long the window's frames take to make (input, the engine's frame, drawing and the
// swap, not the wait of the frame cap), for `--frame-stats`, which benchmarks read; the frames of a
// run's first seconds (loading, the first draws) can be left out by starting later.

#include <string>
#include <vector>

namespace app {

class FrameStats {
public:
    void add(double milliseconds) { frames_.push_back(milliseconds); }
    // "120 frames from 3 s on: median 12.4 ms, slowest 20.1 ms", or that none was drawn.
    std::string summary(double fromSeconds) const;

private:
    std::vector<double> frames_;
};

} // namespace app
