#pragma once
// Object paths of a scene being read: the index the reader resolves references through.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/object.h"

namespace engine::io::detail {

// Object paths of the scene being read. Roots join the index as they are created; each other
// object's children are indexed by name the first time a path passes through it, which is only once
// its root is complete. Resolving thus stays linear in the scene's size however wide it is.
class PathIndex {
public:
    struct Found {
        GameObject* object = nullptr;
        std::string problem;       // when object is null
        bool missingRoot = false;  // no root of the path's first name (yet)
        std::string_view rootName; // the path's first name
    };

    // Adds a root; false when a root of that name was there already.
    bool addRoot(GameObject& root) {
        auto [entry, fresh] = roots_.try_emplace(root.name(), Entry{&root, false});
        if (!fresh) entry->second.ambiguous = true;
        return fresh;
    }

    // A path from a scene root.
    Found resolve(std::string_view path) { return walk(nullptr, path); }

    // A path below `root`, whose own name is left out; an empty path is `root` itself. Used for the
    // paths inside a prefab instance, whose root is `root`.
    Found resolveBelow(GameObject& root, std::string_view path) {
        if (path.empty()) {
            Found found;
            found.object = &root;
            return found;
        }
        return walk(&root, path);
    }

private:
    Found walk(const GameObject* parent, std::string_view path) {
        Found found;
        if (path.empty()) {
            found.problem = "an empty object path";
            return found;
        }
        size_t start = 0;
        while (true) {
            size_t end = path.find('/', start);
            std::string_view name = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (!parent) found.rootName = name;
            // An empty name could only be reached by such a path, which no writer would give back.
            if (name.empty()) {
                found.problem = "the object path \"" + std::string(path) + "\" has an empty name in it";
                return found;
            }
            const Children& children = parent ? childrenOf(*parent) : roots_;
            auto it = children.find(name);
            if (it == children.end()) {
                found.problem = "no object at path \"" + std::string(path) + "\"";
                found.missingRoot = !parent;
                return found;
            }
            if (it->second.ambiguous) {
                std::string where = parent ? "\"" + parent->path() + "\" has more than one child" : std::string("more than one root object is");
                found.problem = "the path \"" + std::string(path) + "\" is ambiguous: " + where + " named \"" + std::string(name) + "\"";
                return found;
            }
            if (end == std::string_view::npos) {
                found.object = it->second.object;
                return found;
            }
            parent = it->second.object;
            start = end + 1;
        }
    }

    struct Entry {
        GameObject* object = nullptr;
        bool ambiguous = false;
    };
    // Names are views of the objects' own names, which do not change while the scene is read.
    using Children = std::unordered_map<std::string_view, Entry>;

    const Children& childrenOf(const GameObject& parent) {
        auto [it, inserted] = index_.try_emplace(&parent);
        if (inserted) {
            it->second.reserve(parent.childCount());
            for (const auto& child : parent.children()) {
                auto [entry, fresh] = it->second.try_emplace(child->name(), Entry{child.get(), false});
                if (!fresh) entry->second.ambiguous = true;
            }
        }
        return it->second;
    }

    Children roots_;
    std::unordered_map<const GameObject*, Children> index_;
};

} // namespace engine::io::detail
