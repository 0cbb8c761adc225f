// One physics step of 1,000 dynamic boxes resting on the ground, through the engine's PhysicsWorld and
// through a bare Bullet world holding the same shapes (each box a compound of one box, as the engine
// builds it), side by side. Goal: the engine's step at most 1.3 times Bullet's own stepSimulation, with
// no allocation per step once the boxes rest.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "tests/physics/support/physics_scene.h"

namespace {
std::atomic<long> gAllocations{0};
} // namespace

// Counts every allocation; out of line, so that the compiler pairs each new with its delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kBoxes = 1000;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 150;

// Boxes of 1 m on a grid 2 m apart, each just above the ground's top face.
glm::vec3 boxPosition(int i) {
    return {static_cast<float>(i % 32) * 2.0f - 32.0f, 0.5f, static_cast<float>(i / 32) * 2.0f - 32.0f};
}

struct EngineBoxes {
    engine::testing::PhysicsScene scene;
    EngineBoxes() {
        scene.staticBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
        for (int i = 0; i < kBoxes; ++i) scene.boxBody("Box", boxPosition(i), {1, 1, 1});
        for (int i = 0; i < kSettleSteps; ++i) step();
    }
    void step() { scene.physics.physicsStep(scene.world.engine, kStep); }
};

struct BulletBoxes {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(100, 0.5f, 100)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BulletBoxes() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        add(&groundShape, 0.0f, btVector3(0, -0.5f, 0));
        for (int i = 0; i < kBoxes; ++i) {
            auto compound = std::make_unique<btCompoundShape>(false);
            compound->addChildShape(btTransform::getIdentity(), &boxShape);
            const glm::vec3 p = boxPosition(i);
            add(compound.get(), 1.0f, btVector3(p.x, p.y, p.z));
            compounds.push_back(std::move(compound));
        }
        for (int i = 0; i < kSettleSteps; ++i) step();
    }
    ~BulletBoxes() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    void add(btCollisionShape* shape, float mass, btVector3 at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, motions.back().get(), shape, inertia));
        body->forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }
    void step() { world.stepSimulation(kStep, 1, kStep); }
};

double gAllocationsPerStep = -1.0;

void BM_EngineStepRestingBoxes(benchmark::State& state) {
    EngineBoxes boxes;
    const long before = gAllocations.load();
    for (auto _ : state) boxes.step();
    gAllocationsPerStep = static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["allocations_per_step"] = gAllocationsPerStep;
}

void BM_BulletStepRestingBoxes(benchmark::State& state) {
    BulletBoxes boxes;
    for (auto _ : state) boxes.step();
}

BENCHMARK(BM_EngineStepRestingBoxes)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_BulletStepRestingBoxes)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

std::map<std::string, double> gMicroseconds;

class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) gMicroseconds[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = gMicroseconds.find("BM_EngineStepRestingBoxes/min_time:1.000");
    const auto bullet = gMicroseconds.find("BM_BulletStepRestingBoxes/min_time:1.000");
    if (ours != gMicroseconds.end() && bullet != gMicroseconds.end()) {
        std::printf("step of 1k resting boxes: engine %.1f us, Bullet alone %.1f us\n", ours->second, bullet->second);
        std::printf("engine / Bullet = %.2f (goal <= 1.3)\n", ours->second / bullet->second);
        std::printf("allocations per engine step: %.1f (goal 0)\n", gAllocationsPerStep);
    }
    benchmark::Shutdown();
    return 0;
}
