#pragma once
// Routines: C++20 coroutines that wait in scaled game time. A behaviour member function returning
// Routine may `co_await wait(seconds)` or `co_await nextFrame()`; Behaviour::startRoutine hands it to
// the engine's RoutineScheduler, which resumes it in the frame's routine stage once its wait is over.
// A time scale of 0 holds every wait; a wait of 0 resumes on the next frame at the earliest.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
class RoutineScheduler;

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        double resumeAt = 0.0;       // game time
        std::uint64_t waitFrame = 0; // frame in which it last suspended

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, nullptr); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time.
inline WaitSeconds wait(double seconds) { return {seconds}; }
// Waits until the next frame's routine stage, whatever the time scale.
inline WaitSeconds nextFrame() { return {0.0}; }

// Runs routines for the engine; one per Engine.
class RoutineScheduler {
public:
    RoutineScheduler(const double& gameTime, const std::uint64_t& frame) : gameTime_(gameTime), frame_(frame) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void start(Behaviour& owner, Routine routine);
    // The frame's routine stage: resumes each routine whose wait is over, in the order they started.
    void resumeDue();
    void dropOwnedBy(const Behaviour& owner);
    size_t size() const;

    double gameTime() const { return gameTime_; }
    std::uint64_t frame() const { return frame_; }

private:
    struct Entry {
        Routine::Handle handle;
        Behaviour* owner;
        bool dropped = false;
        bool running = false;
    };
    void run(size_t index);

    const double& gameTime_;
    const std::uint64_t& frame_;
    std::vector<Entry> entries_;
};

} // namespace engine
