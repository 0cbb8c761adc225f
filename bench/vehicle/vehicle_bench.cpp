// One physics step with 20 driven vehicles on the driving scene's ground (200 m square): every
// vehicle's input step, transmission and steering-wheel animation, then Bullet's step with its 80
// wheel rays. Goal: under 0.5 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "tests/packages/vehicle/support/vehicle_rig.h"

namespace {

using engine::testing::VehicleRig;

void BM_StepTwentyVehicles(benchmark::State& state) {
    VehicleRig rig;
    rig.scene.staticBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
    std::vector<VehicleRig::Vehicle> cars;
    for (int i = 0; i < 20; ++i)
        cars.push_back(rig.vehicle("Car", {static_cast<float>(i % 5) * 30.0f - 60.0f, 1.0f, static_cast<float>(i / 5) * 30.0f - 45.0f}));
    rig.seconds(1.0f);
    // Circling at a moderate speed, so that they stay on the ground however long the run.
    for (auto& car : cars) {
        car.controller->inputs().yAxis = 0.4f;
        car.controller->inputs().xAxis = 1.0f;
    }
    rig.seconds(3.0f);
    for (auto _ : state) rig.step();
    // The figures count only if the vehicles were still driving on the ground at the end.
    double moving = 0.0, grounded = 0.0;
    for (auto& car : cars) {
        moving += car.controller->speed();
        for (auto* wheel : car.car.wheels) grounded += wheel->isGrounded() ? 1.0 : 0.0;
    }
    state.counters["mean_speed_mps"] = moving / static_cast<double>(cars.size());
    state.counters["grounded_wheels"] = grounded;
}

} // namespace

BENCHMARK(BM_StepTwentyVehicles)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK_MAIN();
