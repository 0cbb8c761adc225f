#pragma once
// ReciveAndroidMsgUtil: the one object that lives for the whole run and receives the host's reward
// notifications (called by name, on the main thread, between frames). A copy made by loading its
// scene again removes itself.

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class ReciveAndroidMsgUtil : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "ReciveAndroidMsgUtil";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<ReciveAndroidMsgUtil>& type);

    // Handles custom rewards, given the count; while unset a custom reward is only logged.
    std::function<void(int)> rewardAct;

    // The name of the scene that was active when a receiver was last created; empty at start.
    static const std::string& mark(engine::Engine& engine);

    void awake() override;

    // Runs the reward callback the current scene's bridge registered under `rewardType`.
    void GetAndroidMsg(const std::string& rewardType);
    // `rewardType` ends in a decimal count, after its last "m" (or is the count itself).
    void CustomReward(const std::string& rewardType);
};

} // namespace game
