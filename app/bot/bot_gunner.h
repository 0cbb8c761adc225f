#pragma once
// BotGunner: how the bot shoots, through the keys a player uses. Standing, it locks on (Tab) to the
// nearest target in view and holds fire (F) until that target is down; with nothing in view it turns
// the camera (a drag on the right half of the screen) toward the next standing target and tries again,
// so that targets behind cover or out of view get their turn (a sunk pop-up board is waited for, not
// turned to, and a lock that sinks with its board is let go). A step may count only the targets within
// a reach of where he stands (a firing point's own). The rifle reloads by itself.

namespace engine {
class Engine;
}

namespace packages {
class ThirdPersonController;
}

namespace app {

class BotInput;

class BotGunner {
public:
    BotGunner(engine::Engine& engine, BotInput& hands) : engine_(engine), hands_(hands) {}

    // This frame's shooting, `elapsed` seconds into a "shoot" step of at most `seconds`; false once no
    // target stands within `reach` metres on the ground (0: anywhere), or the time is up, when the step
    // is done.
    bool shoot(const packages::ThirdPersonController& soldier, double elapsed, float seconds, float reach);
    // A new step starts from the nearest target again.
    void reset() { turns_ = 0; nextTry_ = -1.0; }

private:
    void turnToward(const packages::ThirdPersonController& soldier, int turn, float reach);

    engine::Engine& engine_;
    BotInput& hands_;
    int turns_ = 0;        // failed locks so far in this step: which standing target to turn to next
    double nextTry_ = -1.0; // game time of the next lock attempt
};

} // namespace app
