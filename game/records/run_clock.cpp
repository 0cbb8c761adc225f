/*
 * Counts a run's physics steps and records the model's pose and animator changes at each, until
 * stop or commit ends the count. commit turns the steps into a completed run and, for a new
 * record, writes the recording as the player's ghost. onDisable separately adds the steps to the
 * time played, whether or not the run was completed.
 */
#include "game/records/run_clock.h"

#include "engine/anim/animator.h"
#include "engine/io/type_registry.h"
#include "game/common/game_modes.h"
#include "game/common/game_services.h"
#include "game/records/ghost_file.h"
#include "game/records/record_book.h"

namespace game {

// At 0.02 s a step, 3000 steps and a penalty of 5 s give 65 s.
float RunClock::seconds() const { return static_cast<float>(steps_) * engine().time().fixedDeltaTime() + penalty_; }

void RunClock::addPenalty(float lost) {
    if (stopped_ || !(lost > 0.0f)) return;
    penalty_ += lost;
}

void RunClock::fixedUpdate() {
    if (stopped_) return;
    // A ghost holds an hour at most; the clock counts on past it.
    if (track_.poses.size() < kGhostMaxSteps) sample();
    // Advanced after sampling, so the first sample belongs to step 0.
    ++steps_;
}

void RunClock::sample() {
    engine::GameObject* body = model.get();
    if (!body) return;
    track_.poses.push_back({body->transform().position(), body->transform().rotation()});
    if (auto* animator = body->getComponent<engine::Animator>()) sampleAnimator(*animator);
}

// The first call stores the parameters and their current values; later calls append only what the
// animator's history has gained, which keeps the changes in step order.
void RunClock::sampleAnimator(engine::Animator& animator) {
    const auto step = static_cast<std::uint32_t>(steps_);
    if (!parametersTaken_) {
        parametersTaken_ = true;
        if (const engine::AnimatorController* controller = animator.controller.get()) {
            for (const engine::ParameterDefinition& p : controller->parameters) {
                const auto index = static_cast<std::uint16_t>(track_.parameters.size());
                track_.parameters.push_back({p.name, p.kind});
                float value = 0.0f;
                switch (p.kind) {
                case engine::ParameterKind::Bool: value = animator.getBool(p.name) ? 1.0f : 0.0f; break;
                case engine::ParameterKind::Float: value = animator.getFloat(p.name); break;
                case engine::ParameterKind::Int: value = static_cast<float>(animator.getInteger(p.name)); break;
                // A trigger is listed, so later changes can refer to it, but gets no starting
                // value.
                case engine::ParameterKind::Trigger: continue;
                }
                track_.changes.push_back({step, index, value});
            }
        }
        // The values just read already reflect the history so far, so replaying it would record
        // those changes twice.
        historySeen_ = animator.history().size();
        return;
    }
    const auto& history = animator.history();
    // A history shorter than what was seen has been restarted, so it is read from its beginning.
    if (history.size() < historySeen_) historySeen_ = 0;
    for (; historySeen_ < history.size(); ++historySeen_) {
        const engine::ParameterChange& change = history[historySeen_];
        for (size_t i = 0; i < track_.parameters.size(); ++i)
            if (track_.parameters[i].name == change.name) {
                track_.changes.push_back({step, static_cast<std::uint16_t>(i), change.value});
                break;
            }
    }
}

void RunClock::onDisable() {
    // Whatever the ending (a completion, a failure, Home or a restart), the steps played count.
    if (steps_ > counted_) {
        // Only steps not yet counted are added: disabled at 500 and again at 800 steps, the second
        // call adds 300. Penalties are left out.
        addTimePlayed(prefs(engine()), static_cast<float>(steps_ - counted_) * engine().time().fixedDeltaTime());
        counted_ = steps_;
    }
}

void RunClock::stop() { stopped_ = true; }

void RunClock::commit() {
    if (committed_) return;
    // Set before the mode is looked up, so a commit that finds no mode is not tried again.
    committed_ = true;
    stopped_ = true;
    auto& store = prefs(engine());
    const GameMode* mode = findMode(store.getString("ModeValue"));
    if (!mode) return;
    const int mission = store.getInt(mode->levelKey);
    const RunResult result = addCompletedRun(store, *mode, mission, seconds(), todayText());
    // A slower run leaves the existing ghost file untouched.
    if (!result.newRecord || track_.poses.empty()) return;
    track_.mode = mode->recordName;
    track_.mission = mission;
    track_.stepSeconds = engine().time().fixedDeltaTime();
    track_.runSeconds = result.seconds;
    writeGhostFile(playerGhostFile(store.file().parent_path(), *mode, mission), track_);
}

void RunClock::describe(engine::io::TypeBuilder<RunClock>& type) { SCENE_FIELDS(type, model); }

} // namespace game
