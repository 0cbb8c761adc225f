#pragma once
// VehicleSound: the engine's hum and the tyres' screech. The engine loops one clip per band of revs,
// from the lowest to the highest, its pitch rising with the revs inside the band, so the hum climbs
// smoothly through each gear and drops at the change; the
// screech plays while a wheel slides. A band changes only once the revs are clearly inside another,
// so revs at a boundary do not flicker between two clips.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "packages/vehicle/vehicle_controller.h"

namespace packages {

class VehicleSound : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "VehicleSound";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<VehicleSound>& type);

    engine::Ref<VehicleController> vehicle;
    engine::Ref<engine::AudioSource> engineSource;
    std::vector<engine::Asset<engine::AudioClip>> engineClips; // low revs first
    engine::Ref<engine::AudioSource> tyreSource;
    engine::Asset<engine::AudioClip> screechClip;

    void onDisable() override { band_ = -1; }
    void update() override;

    // The band of engineClips playing, -1 before the first.
    int band() const { return band_; }

private:
    void followRevs(float revs);
    void followSlide(bool sliding);

    int band_ = -1;
};

} // namespace packages
