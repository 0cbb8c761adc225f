#pragma once
// pipeAnim: the trigger volume of a pipe obstacle; the name of its own object picks the kind. "Push":
// while the player stays inside, his push request is on and the zone's child (the pipe he pushes) shows
// while he moves. "SideWays": his sideways request is on, and he is held at heading (0, 0, 0) on the
// world line z = -89.861 of the level while he shuffles; the sideways mode outlives the zone and ends at
// the pipe's SideWaysExit. Any other name does nothing.

#include <vector>

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "game/course/zone_support.h"

namespace game {

class PlayerController;

class pipeAnim : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "pipeAnim";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<pipeAnim>& type);

    engine::Ref<PlayerController> player_;
    std::vector<engine::Ref<engine::GameObject>> ExtraBtns;
    engine::Ref<engine::GameObject> Hurdle_; // hidden while the player is in a "SideWays" zone

    // The line the sideways pipe runs on, a world value of the level that holds it.
    static constexpr float kSideWaysLineZ = -89.861f;

    void start() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void pushStay(PlayerController& player);
    void sideWaysStay(PlayerController& player);

    engine::Ref<engine::GameObject> child; // the zone object's first child
    ErrorOnce noChild_;
};

} // namespace game
