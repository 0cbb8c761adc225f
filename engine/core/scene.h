#pragma once
// Scene: the objects of one loaded screen, in file order, and the per-callback lists of their
// behaviours. SceneManager: the build list of scene names and the request to load one at the start of
// the next frame. Loading itself (and the order of its callbacks) belongs to the Engine.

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
    // hidden ones are asked for. For a final type the scene knows at once when it holds none.
    template <class T> T* findFirst(bool includeHidden = false) const {
        if constexpr (std::is_final_v<T>)
            if (!holdsAny(componentTypeSlot<T>())) return nullptr;
        for (const auto& root : roots_)
            if (auto* t = root->getComponentInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> findAll(bool includeHidden = false) const {
        std::vector<T*> found;
        forEachObject([&](GameObject& o) {
            if (!includeHidden && !o.activeInHierarchy()) return;
            for (const auto& c : o.components())
                if (auto* t = c->template as<T>()) found.push_back(t);
        });
        return found;
    }
    // A shown object by name, or by a path of names from a root ("Canvas/PauseDialog").
    GameObject* findActiveObject(std::string_view nameOrPath) const;
    // An object by its path from a root, shown or hidden.
    GameObject* findByPath(std::string_view path) const;
    // Every object, depth first in file order.
    void forEachObject(const std::function<void(GameObject&)>& visit) const;

    // Whether a component of the type with that slot is on one of the scene's objects.
    bool holdsAny(std::uint32_t typeSlot) const { return typeSlot < componentCounts_.size() && componentCounts_[typeSlot] > 0; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Behaviour;

    void countComponent(std::uint32_t typeSlot, int change) {
        if (typeSlot >= componentCounts_.size()) componentCounts_.resize(typeSlot + 1, 0);
        componentCounts_[typeSlot] += change;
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
    std::vector<std::int64_t> componentCounts_; // by componentTypeSlot, of objects not destroyed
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

private:
    friend class Engine;
    std::vector<std::string> buildList_;
    Loader loader_;
    std::string pending_;
    std::string activeName_;
};

} // namespace engine
