#pragma once
// HandsOnWheel: keeps the seated driver's hands on the steering wheel's rim as HandAnimatorControl turns
// it. After his clip has posed him, each frame turns his upper arm and forearm (the parents of each hand
// object) so that the hand reaches its grip on the rim, at a quarter to three, keeping the elbow on the
// side the clip bent it to. A grip out of reach straightens the arm toward it.

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class HandsOnWheel : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "HandsOnWheel";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<HandsOnWheel>& type);

    // The steering wheel (its rim about its own y axis), and the hands, each below a forearm below an
    // upper arm.
    engine::Ref<engine::GameObject> wheel;
    engine::Ref<engine::GameObject> handL;
    engine::Ref<engine::GameObject> handR;
    // The rim's radius: the hands hold it at its +x (left) and -x (right) points, turning with it.
    float rimRadius = 0.19f; // metres

    void start() override;
    void lateUpdate() override;

    // Turns the arm chain above `hand` so that the hand reaches `target` (world space).
    static void reach(engine::GameObject& hand, glm::vec3 target);
};

} // namespace game
