#pragma once
// The moving parts of a shooting range. PopUpTarget raises its board for `upTime` seconds and lowers it
// below the ground for `downTime`, over and over; MovingTarget slides its object between two points
// along a rail, back and forth. Both move colliders, so they tell the physics world.

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace packages {

class PopUpTarget : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> board;
    float upTime = 3.0f;
    float downTime = 2.0f;
    float delay = 0.0f;      // seconds lowered before the first rise
    float lowered = 2.5f;    // metres the board sinks when down

    bool isUp() const { return up_; }

    void start() override;
    void update() override;
    static constexpr std::string_view kSceneName = "PopUpTarget";
    static void describe(engine::io::TypeBuilder<PopUpTarget>& type);

private:
    void setUp(bool up);

    bool up_ = true;
    float phase_ = 0.0f;
    glm::vec3 upPosition_{0.0f};
};

class MovingTarget : public engine::Behaviour {
public:
    glm::vec3 from{0.0f}; // local positions
    glm::vec3 to{0.0f};
    float speed = 2.0f;   // metres per second

    void start() override;
    void fixedUpdate() override;
    static constexpr std::string_view kSceneName = "MovingTarget";
    static void describe(engine::io::TypeBuilder<MovingTarget>& type);

private:
    float along_ = 0.0f; // metres from `from`
    float direction_ = 1.0f;
};

} // namespace packages
