#include "engine/logic/pause_while_shown.h"

namespace engine {

void PauseWhileShown::onEnable() {
    scaleBefore_ = engine().time().timeScale();
    engine().time().setTimeScale(0.0f);
}

void PauseWhileShown::onDisable() {
    // Opened over a pause, closing it leaves the pause as it was.
    engine().time().setTimeScale(scaleBefore_);
}

} // namespace engine
