#include "packages/vehicle/vehicle_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/io/type_registry.h"

namespace packages {

namespace {

// How far past a band's edge the revs must go before the next band's clip takes over.
constexpr float kBandMargin = 0.04f;
// The loop's pitch from the bottom of its band to the top: the next band's clip starts a little below
// where this one ends, as a gear change drops the revs.
constexpr float kBandLowPitch = 0.88f, kBandHighPitch = 1.22f;

} // namespace

void VehicleSound::update() {
    const auto* car = vehicle.get();
    if (!car) return;
    followRevs(car->revs());
    followSlide(car->sliding());
}

void VehicleSound::followRevs(float revs) {
    auto* source = engineSource.get();
    if (!source || engineClips.empty()) return;
    const int count = static_cast<int>(engineClips.size());
    const float scaled = std::clamp(revs, 0.0f, 1.0f) * static_cast<float>(count);
    int band = std::min(static_cast<int>(scaled), count - 1);
    if (band_ >= 0 && band != band_) {
        const float edge = static_cast<float>(band > band_ ? band : band_);
        if (std::abs(scaled - edge) < kBandMargin * static_cast<float>(count)) band = band_;
    }
    if (band != band_ || !source->isPlaying()) {
        band_ = band;
        source->clip = engineClips[static_cast<size_t>(band)];
        source->loop = true;
        source->play();
    }
    source->setPitch(kBandLowPitch + (kBandHighPitch - kBandLowPitch) * std::clamp(scaled - static_cast<float>(band), 0.0f, 1.0f));
}

void VehicleSound::followSlide(bool sliding) {
    auto* source = tyreSource.get();
    if (!source) return;
    if (sliding && !source->isPlaying()) {
        source->clip = screechClip;
        source->loop = true;
        source->play();
    } else if (!sliding && source->isPlaying()) {
        source->stop();
    }
}

void VehicleSound::describe(engine::io::TypeBuilder<VehicleSound>& type) {
    SCENE_REQUIRED(type, vehicle);
    SCENE_FIELDS(type, engineSource, engineClips, tyreSource, screechClip);
}

} // namespace packages
