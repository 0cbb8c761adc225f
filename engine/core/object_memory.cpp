#include "engine/core/object_memory.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BOOTCAMP_OBJECTS_ON_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BOOTCAMP_OBJECTS_ON_HEAP 1
#endif

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

namespace {

// Where the pool takes its slabs. On Linux a slab of a megabyte or more is mapped on its own and asked
// for huge pages, so that walking a large scene's objects misses the address cache once per 2 MB
// instead of once per 4 KB; smaller slabs, and every slab elsewhere, come from the heap.
class SlabMemory final : public std::pmr::memory_resource {
    static constexpr std::size_t kMapped = std::size_t{1} << 20;
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;

    static bool mapped(std::size_t bytes, std::size_t alignment) {
#if defined(__linux__)
        return bytes >= kMapped && alignment <= kHugePage;
#else
        (void)bytes, (void)alignment;
        return false;
#endif
    }
    static std::size_t pages(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        if (!mapped(bytes, alignment)) return std::pmr::new_delete_resource()->allocate(bytes, alignment);
#if defined(__linux__)
        // Only whole, aligned 2 MB pages can be huge: map a page more and trim both ends to the boundary.
        const std::size_t length = pages(bytes);
        void* p = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
        if (aligned > start) munmap(p, aligned - start);
        if (const std::uintptr_t tail = start + kHugePage - aligned; tail > 0) munmap(reinterpret_cast<void*>(aligned + length), tail);
        madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
        return reinterpret_cast<void*>(aligned);
#else
        return nullptr;
#endif
    }
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
        if (!mapped(bytes, alignment)) return std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
#if defined(__linux__)
        munmap(p, pages(bytes));
#endif
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

// Blocks in classes of 16 bytes. A block given back goes on top of its class's stack, one write into
// the block its destructor has just touched; a block is taken from the top, or else from the next bytes
// of the class's current slab. A scene unloaded whole leaves its blocks stacked in the order it was
// destroyed, so the next scene is made into them from the last destroyed back: in memory order still,
// only backwards, where reusing the lowest free address first costs a search on every give-back. Larger
// blocks (long lists of children or roots) go to the heap. Slabs are never returned: the next scene
// reuses them.
class SizeClassPool final : public std::pmr::memory_resource {
public:
    explicit SizeClassPool(std::pmr::memory_resource& slabs) : slabs_(slabs) {}

private:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kFirstSlab = 64 * 1024;
    static constexpr std::size_t kLargestSlab = 4 << 20;

    struct FreeBlock {
        FreeBlock* below;
    };
    struct SizeClass {
        FreeBlock* top = nullptr;
        std::byte* next = nullptr; // the unused rest of the current slab
        std::byte* end = nullptr;
        std::size_t slab = kFirstSlab; // the size of the next slab: each is twice the last, up to the largest
    };

    static bool pooled(std::size_t bytes, std::size_t alignment) { return bytes <= kLargest && alignment <= kGrain; }
    static std::size_t classOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGrain; }

    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        if (!pooled(bytes, alignment)) return std::pmr::new_delete_resource()->allocate(bytes, alignment);
        SizeClass& c = classes_[classOf(bytes)];
        if (FreeBlock* block = c.top) {
            c.top = block->below;
            return block;
        }
        const std::size_t size = (classOf(bytes) + 1) * kGrain;
        if (c.end - c.next < static_cast<std::ptrdiff_t>(size)) {
            c.next = static_cast<std::byte*>(slabs_.allocate(c.slab, kGrain));
            c.end = c.next + c.slab;
            c.slab = std::min(c.slab * 2, kLargestSlab);
        }
        void* block = c.next;
        c.next += size;
        return block;
    }

    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
        if (!pooled(bytes, alignment)) return std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
        SizeClass& c = classes_[classOf(bytes)];
        c.top = new (p) FreeBlock{c.top};
    }

    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    std::pmr::memory_resource& slabs_;
    std::array<SizeClass, kLargest / kGrain> classes_{};
};

} // namespace

std::pmr::memory_resource& objectMemory() {
#ifdef BOOTCAMP_OBJECTS_ON_HEAP
    // Under the address sanitizer each object has a heap block of its own, so that a use after a
    // destroy is caught.
    return *std::pmr::new_delete_resource();
#else
    static auto* slabs = new SlabMemory();
    static auto* pool = new SizeClassPool(*slabs);
    return *pool;
#endif
}

} // namespace engine
