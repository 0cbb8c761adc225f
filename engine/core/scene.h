#pragma once
// Scene: the objects of one loaded screen, in file order, the per-callback lists of their
// behaviours and the lists of their components by type, which the lookups by type read.
// SceneManager: the build list of scene names and the request to load one at the start of the next
// frame. Loading itself (and the order of its callbacks) belongs to the Engine.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }
    // True once the engine has started the scene's objects; objects added before that wait for it.
    bool running() const { return running_; }

    // A new shown object, last among the roots or among `parent`'s children.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    const ObjectList<GameObject>& roots() const { return roots_; }

    // The first component of type T in scene order (depth first, file order), on a shown object unless
    // hidden ones are asked for. Read from the scene's lists of components by type, without a walk.
    template <class T> T* findFirst(bool includeHidden = false) const {
        Component* first = nullptr;
        forEachSlotOf<T>([&](std::uint32_t slot) {
            for (Component* c : listOf(slot))
                if (includeHidden || c->gameObject().activeInHierarchy()) {
                    if (!first || inSceneOrder(*c, *first)) first = c;
                    break;
                }
        });
        return first ? static_cast<T*>(first->template as<T>()) : nullptr;
    }
    // Every component of type T in scene order, on shown objects unless hidden ones are asked for.
    template <class T> std::vector<T*> findAll(bool includeHidden = false) const {
        std::vector<T*> found;
        int slots = 0;
        forEachSlotOf<T>([&](std::uint32_t slot) {
            ++slots;
            for (Component* c : listOf(slot))
                if (includeHidden || c->gameObject().activeInHierarchy()) found.push_back(c->template as<T>());
        });
        // Types derived from T come from lists of their own, each in order: merged here.
        if (slots > 1)
            std::sort(found.begin(), found.end(), [&](const T* a, const T* b) { return inSceneOrder(*a, *b); });
        return found;
    }
    // The objects that carry a component of any of the types, each once, in scene order.
    template <class... T> std::vector<GameObject*> findObjectsWith(bool includeHidden = false) const {
        std::vector<Component*> found;
        auto collect = [&](std::uint32_t slot) {
            for (Component* c : listOf(slot))
                if (includeHidden || c->gameObject().activeInHierarchy()) found.push_back(c);
        };
        (forEachSlotOf<T>(collect), ...);
        std::sort(found.begin(), found.end(), [&](const Component* a, const Component* b) { return inSceneOrder(*a, *b); });
        std::vector<GameObject*> objects;
        for (Component* c : found)
            if (objects.empty() || objects.back() != &c->gameObject()) objects.push_back(&c->gameObject());
        return objects;
    }
    // A shown object by name, or by a path of names from a root ("Canvas/PauseDialog").
    GameObject* findActiveObject(std::string_view nameOrPath) const;
    // An object by its path from a root, shown or hidden.
    GameObject* findByPath(std::string_view path) const;
    // Every object, depth first in file order.
    void forEachObject(const std::function<void(GameObject&)>& visit) const;

    // Whether a component of the type with that slot is on one of the scene's objects.
    bool holdsAny(std::uint32_t typeSlot) const { return typeSlot < typeLists_.size() && typeLists_[typeSlot].live > 0; }
    // Whether `a` comes before `b` in this scene's order (objects depth first, components in order).
    bool inSceneOrder(const Component& a, const Component& b) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Behaviour;

    // The components of one type on objects not destroyed. Kept in scene order: one that joins out of
    // order, or a renumbering of the objects, marks the list for sorting at its next lookup, and the
    // holes left by those that leave close once a frame or at that lookup.
    struct TypeList {
        std::vector<Component*> items; // nullptr where one left
        std::int64_t live = 0;
        std::pair<std::uint64_t, std::uint64_t> lastKey{0, 0};
        bool holes = false;
        bool unsorted = false;
    };
    void enlist(Component& c);
    void delist(Component& c);
    // The slot's components in scene order, without holes.
    const std::vector<Component*>& listOf(std::uint32_t slot) const;
    void closeHoles(TypeList& list) const;
    static void notePlaces(TypeList& list);
    // Numbers the objects again in scene order, after an object was made elsewhere than at its end.
    void renumber() const;
    bool onLastBranch(const GameObject& o) const;
    static std::pair<std::uint64_t, std::uint64_t> orderKey(const Component& c);

    // Calls f with each type slot whose components are T's. A final type has one; for a type others
    // derive from, each slot is told once by a cast of one of its components.
    template <class T, class F> void forEachSlotOf(F&& f) const {
        if constexpr (std::is_final_v<T>) {
            const std::uint32_t slot = componentTypeSlot<T>();
            if (holdsAny(slot)) f(slot);
        } else {
            static std::vector<std::int8_t> known; // by slot: 1 a T, -1 not, 0 not told yet
            if (known.size() < typeLists_.size()) known.resize(typeLists_.size(), 0);
            for (std::uint32_t slot = 0; slot < typeLists_.size(); ++slot) {
                const TypeList& list = typeLists_[slot];
                if (list.live == 0 || known[slot] < 0) continue;
                if (known[slot] == 0) {
                    const auto& items = listOf(slot);
                    known[slot] = dynamic_cast<const T*>(items.front()) ? 1 : -1;
                    if (known[slot] < 0) continue;
                }
                f(slot);
            }
        }
    }

    // An entry carries the behaviour's live flag, so that a frame's pass reads a behaviour only to
    // call it.
    struct ListEntry {
        Behaviour* behaviour = nullptr;
        bool live = false;
    };
    using CallbackList = std::vector<ListEntry>;
    struct CallbackLists {
        CallbackList fixedUpdate, update, lateUpdate;
    };
    // In the order of the Callback bits.
    static constexpr size_t kCallbackLists = 3;
    static constexpr CallbackList CallbackLists::*kLists[kCallbackLists] = {
        &CallbackLists::fixedUpdate, &CallbackLists::update, &CallbackLists::lateUpdate};
    void registerBehaviour(Behaviour& b, unsigned callbacks);
    void unregisterBehaviour(Behaviour& b);
    void setLive(const Behaviour& b);
    void compactLists();
    // Destroyed roots leave the list together, once a frame.
    void noteDestroyedRoot(GameObject& root);
    void sweepDestroyedRoots();
    static constexpr size_t kFewDestroyedRoots = 16;

    Engine* engine_;
    std::string name_;
    bool running_ = false;
    bool listsDirty_ = false;
    bool rootsDirty_ = false;
    std::uint64_t objectsCreated_ = 0;
    mutable std::vector<TypeList> typeLists_; // by componentTypeSlot
    std::vector<std::uint32_t> holedLists_;   // slots whose lists have holes to close this frame
    // Objects are numbered as they are made; while each was made at the end of the scene order (a
    // root, or a child on the last branch), the numbers are that order.
    mutable std::uint64_t nextSceneOrder_ = 0;
    mutable bool numberedInOrder_ = true;
    ObjectList<GameObject> roots_{&objectMemory()};
    std::vector<GameObject*> destroyedRoots_; // this frame's, still in roots_
    CallbackLists lists_;
};

// Whether `a` comes before `b` in the scene order of their scene (roots in order, each depth first).
bool comesBefore(const GameObject& a, const GameObject& b);

class SceneManager {
public:
    // Builds the named scene's objects into `into`; returns false (after logging why) when it cannot.
    using Loader = std::function<bool(std::string_view name, Scene& into)>;

    void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    void setLoader(Loader loader) { loader_ = std::move(loader); }
    const Loader& loader() const { return loader_; }

    // Requests the scene for the start of the next frame; a later request in the same frame wins.
    // A name or index outside the build list writes an error line and changes nothing.
    bool load(std::string_view name);
    bool loadByIndex(int buildIndex);
    int indexOf(std::string_view name) const;

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return indexOf(activeName_); }
    bool loadPending() const { return !pending_.empty(); }
    // How many requested loads did not happen because the scene could not be built (the old scene
    // kept running): what a caller that asked for a scene reads to learn it never came.
    std::uint64_t failedLoads() const { return failedLoads_; }

private:
    friend class Engine;
    std::vector<std::string> buildList_;
    Loader loader_;
    std::string pending_;
    std::string activeName_;
    std::uint64_t failedLoads_ = 0;
};

} // namespace engine
