#pragma once
// Object memory: where game objects and their components live. A pool of blocks by size, shared by every
// scene, so that a scene's objects lie together in the order they were made, and unloading a large scene
// gives its blocks back in constant time each, without the general heap's coalescing.

#include <memory>
#include <memory_resource>
#include <vector>

namespace engine {

// The pool of every scene. It is never destroyed: a weak reference may outlive every engine. Objects
// are made and destroyed on the game's thread only.
std::pmr::memory_resource& objectMemory();

// A shared object in the object memory, as make_shared would make it.
template <class T, class... Args>
std::shared_ptr<T> makeObjectShared(Args&&... args) {
    return std::allocate_shared<T>(std::pmr::polymorphic_allocator<T>(&objectMemory()), std::forward<Args>(args)...);
}

// An object's children or components, in the object memory beside the objects.
template <class T>
using ObjectList = std::pmr::vector<std::shared_ptr<T>>;

} // namespace engine
