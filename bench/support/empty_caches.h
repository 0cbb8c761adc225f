#pragma once
// emptyCaches: writes a buffer four times a large last-level cache, pushing everything else out of it,
// so that the next measurement reads what it touches from memory whatever the size of its world.

#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

inline void emptyCaches() {
    static std::vector<unsigned char> sweep(128u << 20);
    for (size_t i = 0; i < sweep.size(); i += 64) sweep[i] = static_cast<unsigned char>(sweep[i] + 1);
    benchmark::ClobberMemory();
}

} // namespace bench
