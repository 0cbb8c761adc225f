#pragma once
// Home: the home screen. Play tells the host the game starts and opens the soldier and mode
// selection; Exit's yes saves and ends the game; More and Feedback click (their panels are scene data).

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class Home : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "Home";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<Home>& type);

    engine::Asset<engine::AudioClip> clickSound;
    engine::Ref<engine::GameObject> Loading_;

    void awake() override;

    void PlayButton_OnClickListener();
    void MoreButton_OnClickListener();
    void FeedbackButton_OnClickListener();
    void Exit_YesButton_OnClickListener();
    void Exit_NoButton_OnClickListener();
    void SendFeedbackMail();
    void policy_();

private:
    void click();
};

} // namespace game
