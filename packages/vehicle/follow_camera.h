#pragma once
// FollowCamera: keeps its object behind and above a target, looking a little over it. The camera's
// heading follows the target's with a lag, so in a turn the vehicle swings out to the side of the view
// before the camera comes round behind it again.

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace packages {

class FollowCamera : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "FollowCamera";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<FollowCamera>& type);

    engine::Ref<engine::GameObject> target;
    float distance = 7.5f;      // metres behind
    float height = 3.0f;        // metres above
    float lookHeight = 1.0f;    // the point looked at, above the target's origin
    float headingLag = 3.0f;    // per second: the fraction of the heading difference closed each second
    float positionLag = 10.0f;  // per second, for the position

    void onEnable() override { snap_ = true; }
    void lateUpdate() override;

private:
    float heading_ = 0.0f; // radians about y; 0 looks along +z
    glm::vec3 position_{0.0f};
    bool snap_ = true;
};

} // namespace packages
