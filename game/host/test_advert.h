#pragma once
// TestAdvert: the desktop's stand-in for a rewarded video. A full-screen overlay above every canvas says
// that it is a test advert and counts down 3 seconds of real (unscaled) time, so a paused game does not
// hold it; at the end it hides and hands the reward key to its grant, and closing it early grants
// nothing. The overlay is built in code: it belongs to the desktop host, not to any scene.

#include <functional>
#include <string>

#include "engine/core/engine.h"

namespace engine {
class Text;
}

namespace game {

class TestAdvert : public engine::Behaviour {
public:
    static constexpr float kSeconds = 3.0f;
    using Grant = std::function<void(const std::string& rewardKey)>;

    // The overlay, hidden, as a root object "TestAdvert" of `scene` (the objects kept across loads).
    static TestAdvert& build(engine::Scene& scene, Grant grant);

    // Shows the advert for `rewardKey`; while one plays, another request is turned down.
    void play(const std::string& rewardKey);
    // The overlay's close button: ends the advert without a reward.
    void Close();
    bool playing() const { return gameObject().activeSelf(); }

    void update() override;

private:
    void showCountdown();

    Grant grant_;
    std::string rewardKey_;
    float remainingUnscaled_ = 0.0f;
    engine::Ref<engine::Text> countdown_;
};

} // namespace game
