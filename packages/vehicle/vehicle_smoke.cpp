/*
 * Each physics step turns throttle into exhaust puffs and each grounded wheel's skid into tyre
 * smoke at its contact point. The rate objects live on between steps, one for the exhaust and one
 * per wheel, matched by place in the front list, then the rear.
 */
#include "packages/vehicle/vehicle_smoke.h"

#include <algorithm>
#include <cmath>

#include "engine/io/type_registry.h"

namespace packages {

namespace {
// Standing still, a spinning or locked wheel does not smoke: it has nothing to rub over.
constexpr float kSmokingSpeed = 1.5f;
} // namespace

void VehicleSmoke::fixedUpdate() {
    VehicleController* car = vehicle.get();
    if (!car) return;
    const float dt = engine().time().fixedDeltaTime();
    if (const engine::GameObject* pipe = exhaust.get()) {
        // Reverse counts like forward: a throttle of -0.5 adds half of throttleRate to idleRate.
        const float throttle = std::abs(std::clamp(car->inputs().yAxis, -1.0f, 1.0f));
        const int puffs = exhaustRate_.take(idleRate + throttleRate * throttle, dt);
        engine::emitParticles(engine(), engine::ParticleKind::Smoke, pipe->transform().position(), puffs);
    }
    size_t index = 0;
    for (const auto* list : {&car->frontWheels, &car->rearWheels})
        for (const auto& ref : *list) {
            if (wheelRates_.size() <= index) wheelRates_.resize(index + 1);
            // The index moves on for an empty reference too, so later wheels keep their own rates.
            engine::ParticleRate& rate = wheelRates_[index++];
            const engine::WheelCollider* wheel = ref.get();
            const auto hit = wheel ? wheel->groundHit() : std::nullopt;
            if (!hit || hit->skid <= smokingSkid || car->speed() < kSmokingSpeed) {
                rate.reset();
                continue;
            }
            // Grows from 0 at smokingSkid to 1 at a skid of 1: with a threshold of 0.4, a skid of
            // 0.7 gives 0.5. The floor avoids a division by zero.
            const float slide = (hit->skid - smokingSkid) / std::max(1.0f - smokingSkid, 0.01f);
            engine::emitParticles(engine(), engine::ParticleKind::TyreSmoke, hit->point, rate.take(tyreRate * slide, dt));
        }
}

void VehicleSmoke::describe(engine::io::TypeBuilder<VehicleSmoke>& type) {
    SCENE_REQUIRED(type, vehicle);
    SCENE_FIELDS(type, exhaust, idleRate, throttleRate, tyreRate, smokingSkid);
}

} // namespace packages
