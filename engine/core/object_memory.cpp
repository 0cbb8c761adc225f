#include "engine/core/object_memory.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BOOTCAMP_OBJECTS_ON_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BOOTCAMP_OBJECTS_ON_HEAP 1
#endif

#if !defined(BOOTCAMP_OBJECTS_ON_HEAP) && defined(__linux__)
#include <sys/mman.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#define BOOTCAMP_OBJECTS_ON_HUGE_PAGES 1
#endif

namespace engine {

namespace {

#ifdef BOOTCAMP_OBJECTS_ON_HUGE_PAGES
// Where the pool takes its chunks. A chunk of a megabyte or more is mapped on its own and asked for
// huge pages, so that walking a large scene's objects misses the address cache once per 2 MB instead
// of once per 4 KB; smaller chunks come from the heap.
class ChunkMemory final : public std::pmr::memory_resource {
    static constexpr size_t kMapped = size_t{1} << 20;
    static constexpr size_t kHugePage = size_t{2} << 20;

    void* do_allocate(size_t bytes, size_t alignment) override {
        if (getenv("OM_TRACE")) fprintf(stderr, "chunk %zu\n", bytes);
        if (bytes < kMapped || alignment > kHugePage) return std::pmr::new_delete_resource()->allocate(bytes, alignment);
        const size_t length = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        // Only whole, aligned 2 MB pages can be huge: map a page more and trim both ends to the boundary.
        void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        const auto start = reinterpret_cast<uintptr_t>(mapped);
        const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
        if (aligned > start) munmap(mapped, aligned - start);
        if (const uintptr_t tail = start + kHugePage - aligned; tail > 0) munmap(reinterpret_cast<void*>(aligned + length), tail);
        void* p = reinterpret_cast<void*>(aligned);
        madvise(p, length, MADV_HUGEPAGE);
        return p;
    }
    void do_deallocate(void* p, size_t bytes, size_t alignment) override {
        if (bytes < kMapped || alignment > kHugePage) return std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
        munmap(p, (bytes + kHugePage - 1) / kHugePage * kHugePage);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};
#endif

} // namespace

std::pmr::memory_resource& objectMemory() {
#ifdef BOOTCAMP_OBJECTS_ON_HEAP
    // Under the address sanitizer each object has a heap block of its own, so that a use after a
    // destroy is caught.
    return *std::pmr::new_delete_resource();
#elif defined(BOOTCAMP_OBJECTS_ON_HUGE_PAGES)
    static auto* chunks = new ChunkMemory();
    static auto* pool = new std::pmr::unsynchronized_pool_resource(chunks);
    return *pool;
#else
    static auto* pool = new std::pmr::unsynchronized_pool_resource();
    return *pool;
#endif
}

} // namespace engine
