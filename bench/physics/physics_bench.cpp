// One physics step of a training level: static trigger volumes, 200 static solid boxes and one capsule
// moved by code through them, with 500 volumes and with 5,000. Static objects must cost nothing per
// step: the goals are under 50 us for 500 volumes and at most twice that for ten times the volumes.
// The same level with ten pushers standing about: the share of its steps spent measuring pairs again
// after Bullet's step (goal under 5 %). Also one step of a four-wheel car driving on a plane.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "bench/support/figure_reporter.h"
#include "tests/engine/physics/support/physics_scene.h"

namespace {

using engine::GameObject;
using engine::testing::PhysicsScene;

// Volumes on a grid 4 m apart, solids between them, and a capsule circling through the middle of the
// field, so that it meets as many volumes per step whatever the field's size.
// Counts what the capsule meets, so that the figures are known to include real overlaps.
struct EnterCounter : engine::Behaviour {
    void onTriggerEnter(engine::Collider&) override { ++enters; }
    long enters = 0;
};

struct Course {
    PhysicsScene scene;
    EnterCounter* counter = nullptr;
    GameObject* runner = nullptr;
    float angle = 0.0f;

    explicit Course(int volumes, int pushers = 0) {
        for (int i = 0; i < pushers; ++i) scene.boxBody("Pusher", {static_cast<float>(i) * 3.0f - 15.0f, 0.5f, 30.0f}, {1, 1, 1});
        if (pushers > 0) scene.staticBox("Ground", {0, -0.5f, 0}, {300, 1, 300});
        const int columns = 50;
        for (int i = 0; i < volumes; ++i) {
            const float x = static_cast<float>(i % columns) * 4.0f - 100.0f;
            const float z = static_cast<float>(i / columns) * 4.0f - 20.0f;
            scene.triggerBox("Volume", {x, 1.0f, z}, {2.5f, 2.0f, 2.5f});
        }
        for (int i = 0; i < 200; ++i) {
            const float x = static_cast<float>(i % 20) * 4.0f - 38.0f;
            const float z = static_cast<float>(i / 20) * 4.0f - 18.0f;
            scene.staticBox("Block", {x, 0.5f, z}, {0.5f, 1.0f, 0.5f});
        }
        runner = &scene.capsuleBody("Soldier", {0, 0, 0}, true);
        counter = &runner->addComponent<EnterCounter>();
        for (int i = 0; i < 3; ++i) stepOnce(); // everything joined, the tree settled
    }

    void stepOnce() {
        angle += 0.01f;
        runner->transform().setPosition({10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle)});
        scene.physics.physicsStep(scene.world.engine, static_cast<float>(PhysicsScene::kStep));
    }
};

void BM_StepWithStaticVolumes(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    for (auto _ : state) course.stepOnce();
    state.counters["enters_per_step"] = static_cast<double>(course.counter->enters) / static_cast<double>(state.iterations());
}

double gPostPassShare = -1.0;

void BM_PostPassShareOfATrainingStep(benchmark::State& state) {
    Course course(500, 10);
    using Clock = std::chrono::steady_clock;
    Clock::duration stepping{};
    double postPass = 0.0;
    for (auto _ : state) {
        const auto began = Clock::now();
        course.stepOnce();
        stepping += Clock::now() - began;
        postPass += course.scene.physics.lastPostPassSeconds();
    }
    gPostPassShare = postPass / std::chrono::duration<double>(stepping).count();
    state.counters["post_pass_share"] = gPostPassShare;
}

void BM_StepFourWheelCar(benchmark::State& state) {
    PhysicsScene scene;
    scene.staticBox("Ground", {0, -0.5f, 0}, {4000, 1, 4000});
    auto car = scene.car("Car", {0, 1.0f, 0});
    for (auto* w : car.wheels) w->setMotorTorque(300.0f);
    car.wheels[0]->setSteerAngle(5.0f);
    car.wheels[1]->setSteerAngle(5.0f);
    for (int i = 0; i < 50; ++i) scene.physics.physicsStep(scene.world.engine, 0.02f);
    for (auto _ : state) scene.physics.physicsStep(scene.world.engine, 0.02f);
}

BENCHMARK(BM_StepWithStaticVolumes)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_PostPassShareOfATrainingStep)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_StepFourWheelCar)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double small = reporter.microseconds("BM_StepWithStaticVolumes/500/min_time:0.500");
    const double large = reporter.microseconds("BM_StepWithStaticVolumes/5000/min_time:0.500");
    if (small >= 0) std::printf("step with 500 volumes: %.1f us (goal < 50)\n", small);
    if (large >= 0) std::printf("step with 5000 volumes: %.1f us\n", large);
    if (small > 0 && large >= 0) std::printf("5000 / 500 volumes = %.2f (goal <= 2)\n", large / small);
    const double car = reporter.microseconds("BM_StepFourWheelCar/min_time:0.500");
    if (gPostPassShare >= 0) std::printf("measuring after Bullet's step: %.1f %% of a training step (goal < 5 %%)\n", 100.0 * gPostPassShare);
    if (car >= 0) std::printf("step of a four-wheel car: %.1f us\n", car);
    benchmark::Shutdown();
    return 0;
}
