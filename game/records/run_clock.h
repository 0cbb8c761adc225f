#pragma once
// RunClock: the time of one run of a mission, counted in physics steps of play, and the ghost of it
// (the pose and animator parameters of the run's model at each step). It sits beside the level's Timer,
// so it runs exactly while the timer does: from the objective's OK until the level ends, held by a
// pause. The level's ending calls stop() when the objective is reached and commit() when the completion
// stands (its wait is over, or Skip cut it short); only then does the run join the records, and its ghost replaces the old one when it is the
// best. Every run, completed or not, adds its time to the time played.

#include <cstddef>

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "game/records/ghost_track.h"

namespace engine {
class Animator;
}

namespace game {

class RunClock : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "RunClock";
    // Its fields as scene files name them.
    static void describe(engine::io::TypeBuilder<RunClock>& type);

    // The object whose pose and animator the ghost keeps: the soldier's body, or the vehicle.
    engine::Ref<engine::GameObject> model;

    void fixedUpdate() override;
    void onDisable() override;

    // Physics steps of play so far.
    std::size_t steps() const { return steps_; }
    // The run's time: the steps played and the seconds the clock was made to lose on the way.
    float seconds() const;
    // The level's clock lost `lost` seconds (a driving recovery): the run's time counts them too, so
    // the result and the record agree with the clock. Nothing counts once the run has stopped.
    void addPenalty(float lost);
    // The objective is reached: the run's time and ghost end here (the first call counts).
    void stop();
    bool stopped() const { return stopped_; }
    // The completion stands: the run joins the records, and its ghost is written when it is a new record.
    void commit();
    // The ghost recorded so far.
    const GhostTrack& recording() const { return track_; }

private:
    void sample();
    void sampleAnimator(engine::Animator& animator);

    std::size_t steps_ = 0;
    float penalty_ = 0.0f;
    bool stopped_ = false;
    bool committed_ = false;
    std::size_t counted_ = 0; // steps already added to the time played
    GhostTrack track_;
    std::size_t historySeen_ = 0;
    bool parametersTaken_ = false;
};

} // namespace game
