#pragma once
// StatsPage: the statistics page opened from Home: the time played, each mode's missions completed and
// stars, the cash earned and spent, and each mode's best times. Written afresh each time it is shown.

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {
class Text;
}

namespace game {

class StatsPage : public engine::Behaviour {
public:
    // Its fields as scene files name them.
    static void describe(engine::io::TypeBuilder<StatsPage>& type);

    engine::Ref<engine::Text> text;

    void onEnable() override;
};

} // namespace game
