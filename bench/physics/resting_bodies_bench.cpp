// One physics step of 1,000 dynamic boxes resting on the ground, through the engine's PhysicsWorld and
// through bare Bullet worlds holding the same shapes (each box a compound of one box, as the engine
// builds it), side by side: one letting its boxes sleep as the engine does, one keeping them awake.
// Goals: the engine's step, its boxes asleep, at most twice Bullet's with sleeping, with no allocation
// per step once the boxes rest.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "tests/engine/physics/support/physics_scene.h"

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

    explicit BulletBoxes(bool sleeping) : sleeping_(sleeping) {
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
        if (sleeping_) body->setSleepingThresholds(0.1f, 0.1f);
        else body->forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }
    void step() { world.stepSimulation(kStep, 1, kStep); }
    bool sleeping_;
};

struct Figures {
    double engineUs = -1.0, bulletUs = -1.0, awakeBulletUs = -1.0, allocationsPerStep = -1.0;
} gFigures;

// The worlds step in turns, each timed on its own, so that a busy machine slows them alike.
void BM_RestingBoxesSideBySide(benchmark::State& state) {
    EngineBoxes ours;
    BulletBoxes bullet(true), awakeBullet(false);
    using Clock = std::chrono::steady_clock;
    Clock::duration inEngine{}, inBullet{}, inAwakeBullet{};
    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load();
        const auto t0 = Clock::now();
        ours.step();
        const auto t1 = Clock::now();
        allocations += gAllocations.load() - before;
        bullet.step();
        const auto t2 = Clock::now();
        awakeBullet.step();
        const auto t3 = Clock::now();
        inEngine += t1 - t0;
        inBullet += t2 - t1;
        inAwakeBullet += t3 - t2;
    }
    const auto steps = static_cast<double>(state.iterations());
    auto perStep = [&](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / steps; };
    gFigures.engineUs = perStep(inEngine);
    gFigures.bulletUs = perStep(inBullet);
    gFigures.awakeBulletUs = perStep(inAwakeBullet);
    gFigures.allocationsPerStep = static_cast<double>(allocations) / steps;
    state.counters["engine_us"] = gFigures.engineUs;
    state.counters["bullet_us"] = gFigures.bulletUs;
    state.counters["awake_bullet_us"] = gFigures.awakeBulletUs;
    state.counters["allocations_per_step"] = gFigures.allocationsPerStep;
}

BENCHMARK(BM_RestingBoxesSideBySide)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (gFigures.engineUs >= 0) {
        std::printf("step of 1k resting boxes: engine %.1f us, Bullet with sleeping %.1f us, Bullet kept awake %.1f us\n",
                    gFigures.engineUs, gFigures.bulletUs, gFigures.awakeBulletUs);
        std::printf("engine / Bullet with sleeping = %.2f (goal <= 2)\n", gFigures.engineUs / gFigures.bulletUs);
        std::printf("allocations per engine step: %.1f (goal 0)\n", gFigures.allocationsPerStep);
    }
    benchmark::Shutdown();
    return 0;
}
