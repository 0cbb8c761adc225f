#pragma once
// ObjectivePoint: the end of an objective set. The player (tagged "Player") entering its trigger
// volume completes the level; every entry completes it again.

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class GameController;

class ObjectivePoint : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "ObjectivePoint";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<ObjectivePoint>& type);

    engine::Ref<GameController> game_controller;

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
