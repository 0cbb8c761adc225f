#pragma once
// Life_Reduce: an energy hazard. Each physics step the player stays inside drains the energy bar (the
// x scale of its object) by `value`, in single precision, down to 0; while the fill is under 0.1 each
// step reports the failure "You Lost Enegry. \nMission Failed!!!" to the level. Every entry plays the
// animation of the scene's "FadImage". The bar is never refilled here.

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "game/course/zone_support.h"

namespace game {

class GameController;

class Life_Reduce : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "Life_Reduce";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<Life_Reduce>& type);

    engine::Ref<engine::GameObject> Life_bar;
    float value = 0.0f; // taken off the fill on each step in the volume

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

private:
    engine::Ref<GameController> game_controller;
    ErrorOnce noBar_;
    ErrorOnce noFade_;
};

} // namespace game
