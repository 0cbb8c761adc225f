#pragma once
// IndexedPairCache: Bullet's hashed pair cache that also knows each proxy's partners, so that a collider
// or body leaving the world during play drops its own pairs instead of scanning every pair of the world.
// It leaves and cleans those pairs in the order Bullet's own scan would, so the pair and manifold lists
// (and with them the solver's order) come out as they did before.

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace engine::physics::detail {

class IndexedPairCache final : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    // How many pairs the proxy is in.
    std::size_t partnerCount(btBroadphaseProxy* proxy) const;
    // Calls f with each proxy the proxy is paired with.
    template <class F> void forEachPartner(btBroadphaseProxy* proxy, F&& f) const {
        if (auto it = partners_.find(proxy); it != partners_.end())
            for (btBroadphaseProxy* partner : it->second) f(partner);
    }

private:
    // The places in the pair array of the proxy's pairs, lowest first.
    std::vector<int>& placesOf(btBroadphaseProxy* proxy);
    void forget(btBroadphaseProxy* proxy, btBroadphaseProxy* partner);

    // A set each: a ground under many bodies has as many partners, and one leaves in O(1).
    std::unordered_map<btBroadphaseProxy*, std::unordered_set<btBroadphaseProxy*>> partners_;
    std::vector<int> places_; // reused between calls
};

} // namespace engine::physics::detail
