#pragma once
// PauseWhileShown: stops game time while its object is shown (a panel the player reads, such as a
// level's help) and gives back the time scale it found when the object is hidden again. Routines,
// physics and every clock counted in game time hold meanwhile; what must move uses unscaled time.

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {

class PauseWhileShown : public Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    static constexpr std::string_view kSceneName = "PauseWhileShown";
    static void describe(io::TypeBuilder<PauseWhileShown>&) {}

private:
    float scaleBefore_ = 1.0f;
};

} // namespace engine
