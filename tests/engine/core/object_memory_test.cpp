// The object memory hands out blocks that any object may live in, and takes each back for the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <set>
#include <vector>

#include "engine/core/object_memory.h"

namespace {

bool alignedTo(const void* p, std::size_t alignment) { return reinterpret_cast<std::uintptr_t>(p) % alignment == 0; }

TEST(ObjectMemory, EveryBlockIsAlignedAsAskedAndHoldsItsBytesApartFromTheOthers) {
    std::pmr::memory_resource& memory = engine::objectMemory();
    struct Block {
        void* p;
        std::size_t bytes, alignment;
    };
    std::vector<Block> blocks;
    // Sizes on and beside each class's edge, the largest pooled one, and heap-sized ones past it.
    using Sizes = std::initializer_list<std::size_t>;
    for (std::size_t bytes : Sizes{1, 8, 15, 16, 17, 24, 100, 1023, 1024, 1025, 5000, std::size_t{3} << 20})
        for (std::size_t alignment : Sizes{1, 8, 16, 32, 64, 4096}) {
            void* p = memory.allocate(bytes, alignment);
            ASSERT_TRUE(alignedTo(p, alignment)) << bytes << " bytes at " << alignment;
            std::memset(p, static_cast<int>(blocks.size() & 0xff), bytes);
            blocks.push_back({p, bytes, alignment});
        }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i].p);
        for (std::size_t b = 0; b < blocks[i].bytes; b += 7) ASSERT_EQ(bytes[b], i & 0xff) << "block " << i << " was written over";
    }
    for (const Block& b : blocks) memory.deallocate(b.p, b.bytes, b.alignment);
}

TEST(ObjectMemory, BlocksGivenBackAreTakenAgainBeforeNewOnes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the address sanitizer every object has a heap block of its own";
#endif
    std::pmr::memory_resource& memory = engine::objectMemory();
    std::vector<void*> first;
    for (int i = 0; i < 1000; ++i) first.push_back(memory.allocate(208, 16));
    for (void* p : first) memory.deallocate(p, 208, 16);
    // The same class (200 to 208 bytes) is one, another size class is apart.
    std::set<void*> again;
    for (int i = 0; i < 1000; ++i) again.insert(memory.allocate(200, 16));
    EXPECT_EQ(again, std::set<void*>(first.begin(), first.end()));
    void* other = memory.allocate(240, 16);
    EXPECT_FALSE(again.contains(other));
    memory.deallocate(other, 240, 16);
    for (void* p : again) memory.deallocate(p, 200, 16);
}

} // namespace
