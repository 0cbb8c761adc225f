#pragma once
// WheelModel: puts its object where a WheelCollider's wheel is drawn (on the road, steered and rolled)
// every frame, so the model's wheels spin with the road and turn with the steering. The mesh below it
// is modelled with its axle along the object's x axis.

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "engine/physics/wheel_collider.h"

namespace packages {

class WheelModel : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "WheelModel";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<WheelModel>& type);

    engine::Ref<engine::WheelCollider> wheel;

    void lateUpdate() override;
};

} // namespace packages
