// The pair cache that knows each proxy's partners, beside Bullet's own: a proxy that leaves must take
// exactly its pairs and leave the others in the order Bullet's scan would, since that order is the
// order contacts are solved in; and the body list must lose its body as Bullet's removal does.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/body_world.h"
#include "engine/physics/detail/indexed_pair_cache.h"

namespace {

using engine::physics::detail::BodyWorld;
using engine::physics::detail::IndexedPairCache;

struct Proxies {
    std::vector<std::unique_ptr<btBroadphaseProxy>> all;
    explicit Proxies(int count) {
        for (int i = 0; i < count; ++i) {
            all.push_back(std::make_unique<btBroadphaseProxy>(btVector3(0, 0, 0), btVector3(1, 1, 1), nullptr, 1, 1));
            all.back()->m_uniqueId = i + 1;
        }
    }
    btBroadphaseProxy* operator[](int i) const { return all[static_cast<size_t>(i)].get(); }
};

std::vector<std::pair<int, int>> pairsOf(btOverlappingPairCache& cache) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < cache.getNumOverlappingPairs(); ++i) {
        const btBroadphasePair& p = cache.getOverlappingPairArray()[i];
        out.emplace_back(p.m_pProxy0->m_uniqueId, p.m_pProxy1->m_uniqueId);
    }
    return out;
}

TEST(PairIndexTest, ALeavingProxyTakesItsPairsInBulletsOrder) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    Proxies proxies(12);
    IndexedPairCache ours;
    btHashedOverlappingPairCache bullets;
    // A "ground" (0) under everything, and a web of pairs among the others, some repeated.
    auto addEverywhere = [&](int a, int b) {
        ours.addOverlappingPair(proxies[a], proxies[b]);
        bullets.addOverlappingPair(proxies[a], proxies[b]);
    };
    for (int i = 1; i < 12; ++i) addEverywhere(0, i);
    for (int i = 1; i < 12; ++i)
        for (int j = i + 1; j < 12; j += 3) addEverywhere(i, j);
    addEverywhere(2, 1); // already there, the other way round
    EXPECT_EQ(ours.partnerCount(proxies[0]), 11u);

    for (int leaving : {5, 0, 11, 2}) {
        ours.cleanProxyFromPairs(proxies[leaving], &dispatcher);
        bullets.cleanProxyFromPairs(proxies[leaving], &dispatcher);
        ours.removeOverlappingPairsContainingProxy(proxies[leaving], &dispatcher);
        bullets.removeOverlappingPairsContainingProxy(proxies[leaving], &dispatcher);
        EXPECT_EQ(pairsOf(ours), pairsOf(bullets)) << "after proxy " << leaving << " left";
        EXPECT_EQ(ours.partnerCount(proxies[leaving]), 0u);
    }
    // A single pair removed directly leaves both partner lists.
    ours.removeOverlappingPair(proxies[4], proxies[3], &dispatcher);
    bullets.removeOverlappingPair(proxies[4], proxies[3], &dispatcher);
    EXPECT_EQ(pairsOf(ours), pairsOf(bullets));
    EXPECT_EQ(ours.partnerCount(proxies[4]), 1u); // 4 with 8
    EXPECT_EQ(ours.partnerCount(proxies[3]), 2u); // 3 with 7 and 10
}

TEST(PairIndexTest, ABodyLeavesTheMovingListAsBulletWouldTakeItOut) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    BodyWorld world(&dispatcher, &broadphase, &solver, &configuration);
    btSphereShape shape(0.5f);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < 6; ++i) {
        const float mass = i == 2 ? 0.0f : 1.0f; // one static body: never in the moving list
        bodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, &shape));
        world.addRigidBody(bodies.back().get());
    }
    std::vector<btRigidBody*> expected;
    for (auto& b : bodies)
        if (!b->isStaticObject()) expected.push_back(b.get());
    for (int leaving : {1, 2, 5, 0}) {
        btRigidBody* body = bodies[static_cast<size_t>(leaving)].get();
        if (auto it = std::find(expected.begin(), expected.end(), body); it != expected.end()) {
            *it = expected.back(); // Bullet's removal: the last one takes the place
            expected.pop_back();
        }
        world.removeRigidBody(body);
        std::vector<btRigidBody*> moving;
        for (int i = 0; i < world.getNonStaticRigidBodies().size(); ++i) moving.push_back(world.getNonStaticRigidBodies()[i]);
        EXPECT_EQ(moving, expected) << "after body " << leaving << " left";
    }
    for (auto& b : bodies)
        if (b->getBroadphaseHandle()) world.removeRigidBody(b.get());
}

} // namespace
