#include "engine/core/routine.h"

#include "engine/core/behaviour.h"

namespace engine {

namespace {
// Game time sums float frame times; a wait that is due to the last bit must not slip a frame.
constexpr double kTimeSlack = 1e-6;
} // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.resumeAt = p.scheduler->gameTime() + seconds;
    p.waitFrame = p.scheduler->frame();
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

void RoutineScheduler::start(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.promise().scheduler = this;
    h.promise().waitFrame = frame_;
    entries_.push_back({h, &owner});
    ++owner.routineCount_;
    run(entries_.size() - 1);
}

void RoutineScheduler::run(size_t index) {
    Routine::Handle h = entries_[index].handle;
    entries_[index].running = true;
    h.resume();
    // The routine may have started others meanwhile: look the entry up again.
    Entry& e = entries_[index];
    e.running = false;
    if (e.dropped || h.done()) {
        if (!e.dropped) --e.owner->routineCount_;
        h.destroy();
        e.handle = nullptr;
        e.dropped = true;
    }
}

void RoutineScheduler::resumeDue() {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        if (e.dropped || e.running) continue;
        const auto& p = e.handle.promise();
        if (frame_ > p.waitFrame && gameTime_ + kTimeSlack >= p.resumeAt) run(i);
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::dropOwnedBy(const Behaviour& owner) {
    for (Entry& e : entries_) {
        if (e.owner != &owner || e.dropped) continue;
        e.dropped = true;
        --e.owner->routineCount_;
        // A routine that hides its own object finishes its current step; run() destroys it after.
        if (!e.running) {
            e.handle.destroy();
            e.handle = nullptr;
        }
    }
}

size_t RoutineScheduler::size() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += e.dropped ? 0 : 1;
    return n;
}

} // namespace engine
