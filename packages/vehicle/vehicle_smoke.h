#pragma once
// VehicleSmoke: the exhaust's smoke and the tyres' smoke. The exhaust puffs at idle and pours while
// the throttle is down; each wheel that slides over the ground sends up tyre smoke where it touches,
// the more the harder it slides. Emitted by physics step, so a paused game sends up none.

#include <vector>

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "engine/render/particles.h"
#include "packages/vehicle/vehicle_controller.h"

namespace packages {

class VehicleSmoke : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "VehicleSmoke";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<VehicleSmoke>& type);

    engine::Ref<VehicleController> vehicle;
    engine::Ref<engine::GameObject> exhaust; // where the exhaust pipe ends
    float idleRate = 4.0f;      // particles per second at idle
    float throttleRate = 26.0f; // more at full throttle
    float tyreRate = 40.0f;     // per sliding wheel, at a full slide
    // A wheel's skid (0 gripping .. 1 sliding) above which it smokes.
    float smokingSkid = 0.3f;

    void fixedUpdate() override;

private:
    engine::ParticleRate exhaustRate_;
    std::vector<engine::ParticleRate> wheelRates_;
};

} // namespace packages
