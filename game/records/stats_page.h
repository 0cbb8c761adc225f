#pragma once
// StatsPage: the statistics page opened from Home: the time played and the cash earned and spent, and a
// column per mode with its missions completed, its stars and its ten best times. Written afresh each time it
// is shown.

#include <vector>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {
class Text;
}

namespace game {

class StatsPage : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "StatsPage";
    // Its fields as scene files name them.
    static void describe(engine::io::TypeBuilder<StatsPage>& type);

    // The time played and the cash.
    engine::Ref<engine::Text> text;
    // One column per mode, training, driving and shooting: its missions, stars and best times.
    std::vector<engine::Ref<engine::Text>> columns;

    void onEnable() override;
};

} // namespace game
