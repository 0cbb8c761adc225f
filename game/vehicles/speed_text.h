#pragma once
// SpeedText: the driving HUD's speed readout ("52 km/h") on the Text beside it, from the vehicle's
// speed as of its last physics step.

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "packages/vehicle/vehicle_controller.h"

namespace game {

class SpeedText : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "SpeedText";
    static void describe(engine::io::TypeBuilder<SpeedText>& type);

    engine::Ref<packages::VehicleController> vehicle;

    void update() override;

private:
    int shown_ = -1;
};

} // namespace game
