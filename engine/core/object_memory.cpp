#include "engine/core/object_memory.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BOOTCAMP_OBJECTS_ON_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BOOTCAMP_OBJECTS_ON_HEAP 1
#endif

namespace engine {

std::pmr::memory_resource& objectMemory() {
#ifdef BOOTCAMP_OBJECTS_ON_HEAP
    // Under the address sanitizer each object has a heap block of its own, so that a use after a
    // destroy is caught.
    return *std::pmr::new_delete_resource();
#else
    static auto* pool = new std::pmr::unsynchronized_pool_resource();
    return *pool;
#endif
}

} // namespace engine
