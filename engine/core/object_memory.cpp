#include "engine/core/object_memory.h"

#include <array>
#include <cstddef>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BOOTCAMP_OBJECTS_ON_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BOOTCAMP_OBJECTS_ON_HEAP 1
#endif

namespace engine {
namespace {

// Blocks of one size class wait in a queue of their own: giving a block back is a write into the block
// the destructor has just touched and into the one given back before it, and taking one is the queue's
// head, or the next block of the class's current slab. The queue keeps the order blocks were given
// back in, so a scene made after one was unloaded lies in memory in the order it is made, as the first
// did. Slabs are never returned: the next scene reuses them.
class SizeClassPool final : public std::pmr::memory_resource {
public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 1024; // larger blocks go to the heap
    static constexpr std::size_t kSlabBytes = 256 * 1024;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* head = nullptr;
        FreeBlock* tail = nullptr;
        std::byte* next = nullptr; // the unused rest of the current slab
        std::byte* end = nullptr;
    };

    static bool pooled(std::size_t bytes, std::size_t alignment) { return bytes <= kLargest && alignment <= kGrain; }
    static std::size_t classOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGrain; }

    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        if (!pooled(bytes, alignment)) return ::operator new(bytes, std::align_val_t(alignment));
        SizeClass& c = classes_[classOf(bytes)];
        if (FreeBlock* block = c.head) {
            c.head = block->next;
            if (!c.head) c.tail = nullptr;
            return block;
        }
        const std::size_t size = (classOf(bytes) + 1) * kGrain;
        if (c.next == nullptr || c.end - c.next < static_cast<std::ptrdiff_t>(size)) {
            c.next = static_cast<std::byte*>(::operator new(kSlabBytes, std::align_val_t(kGrain)));
            c.end = c.next + kSlabBytes;
        }
        void* block = c.next;
        c.next += size;
        return block;
    }

    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
        if (!pooled(bytes, alignment)) {
            ::operator delete(p, bytes, std::align_val_t(alignment));
            return;
        }
        SizeClass& c = classes_[classOf(bytes)];
        auto* block = new (p) FreeBlock{nullptr};
        if (c.tail)
            c.tail->next = block;
        else
            c.head = block;
        c.tail = block;
    }

    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    std::array<SizeClass, kLargest / kGrain> classes_{};
};

} // namespace

std::pmr::memory_resource& objectMemory() {
#ifdef BOOTCAMP_OBJECTS_ON_HEAP
    // Under the address sanitizer each object has a heap block of its own, so that a use after a
    // destroy is caught.
    return *std::pmr::new_delete_resource();
#else
    static auto* pool = new SizeClassPool();
    return *pool;
#endif
}

} // namespace engine
