#pragma once
// The two clocks of a frame: scaled game time (what movement, physics and routines count) and
// unscaled real time. The Engine advances them; everything else reads them.

#include <algorithm>

namespace engine {

class Time {
public:
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

    // Scaled seconds of this frame; inside a fixed step, the fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }

    // Seconds since the engine started: scaled game time and unscaled real time.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }

private:
    friend class Engine;

    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    bool inFixedStep_ = false;
};

} // namespace engine
