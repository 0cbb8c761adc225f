#include "engine/physics/detail/indexed_pair_cache.h"

#include <algorithm>

namespace engine::physics::detail {

btBroadphasePair* IndexedPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    // Bullet asks again for pairs it holds whenever a box moves out of its margin: only a new one counts.
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (getNumOverlappingPairs() != before) {
        partners_[proxy0].insert(proxy1);
        partners_[proxy1].insert(proxy0);
    }
    return pair;
}

void* IndexedPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* userInfo = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (getNumOverlappingPairs() != before) {
        forget(proxy0, proxy1);
        forget(proxy1, proxy0);
    }
    return userInfo;
}

void IndexedPairCache::forget(btBroadphaseProxy* proxy, btBroadphaseProxy* partner) {
    if (auto it = partners_.find(proxy); it != partners_.end()) it->second.erase(partner);
}

std::vector<int>& IndexedPairCache::placesOf(btBroadphaseProxy* proxy) {
    places_.clear();
    auto it = partners_.find(proxy);
    if (it == partners_.end()) return places_;
    const btBroadphasePair* first = getOverlappingPairArrayPtr();
    for (btBroadphaseProxy* partner : it->second)
        if (const btBroadphasePair* pair = findPair(proxy, partner)) places_.push_back(static_cast<int>(pair - first));
    std::sort(places_.begin(), places_.end());
    return places_;
}

void IndexedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Bullet's scan walks the array upwards; a removal moves the last pair into the freed place, which
    // the scan then looks at again. The same here, over the proxy's own places only.
    std::vector<int> places = placesOf(proxy);
    while (!places.empty()) {
        const int at = places.front();
        const int last = getNumOverlappingPairs() - 1;
        const bool lastIsOurs = places.back() == last;
        btBroadphasePair& pair = getOverlappingPairArray()[at];
        removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        if (lastIsOurs && last != at)
            places.pop_back(); // that pair now sits at `at`, which stays first
        else
            places.erase(places.begin());
    }
    partners_.erase(proxy);
}

void IndexedPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    for (int at : placesOf(proxy)) cleanOverlappingPair(getOverlappingPairArray()[at], dispatcher);
}

std::size_t IndexedPairCache::partnerCount(btBroadphaseProxy* proxy) const {
    auto it = partners_.find(proxy);
    return it == partners_.end() ? 0 : it->second.size();
}

} // namespace engine::physics::detail
