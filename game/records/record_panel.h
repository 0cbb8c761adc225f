#pragma once
// RecordPanel: the result screen's record of the run just completed: its time and the mission's best,
// the stars it won, shown one after the other, and "New record!" when it beat every earlier run. It
// reads the last completed run once (record_book.h), so a failure, or a Skip that completed nothing,
// shows no panel. The captions, reward and unlock stay LevelCompleteScript's.

#include <vector>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {
class Text;
}

namespace game {

class RecordPanel : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "RecordPanel";
    // Its fields as scene files name them.
    static void describe(engine::io::TypeBuilder<RecordPanel>& type);

    // "Time 1:14.98    Best 1:09.40".
    engine::Ref<engine::Text> times;
    // The won stars, first to third, each shown (and popping in) once the one before it is.
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Ref<engine::GameObject> newRecord;
    // Seconds before the first star and between the stars.
    float starDelay = 0.35f;

    void start() override;

private:
    engine::Routine showStars(int won, bool record);
};

} // namespace game
