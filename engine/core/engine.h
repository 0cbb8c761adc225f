#pragma once
// Engine: owns the active scene, the objects kept across loads, the clocks, the routines and the
// services, and runs one frame at a time. The order of a frame is written once, in Engine::runFrame.
// Modules (input, UI, physics, drawing) plug into the stages of the frame through EngineModule;
// services (the store, the host, analytics, audio...) are reached through service<T>() so that tests
// can replace them.

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Stage 2: poll input and dispatch pointer events, in the order the modules were added.
    virtual void beginFrame(Engine&) {}
    // Stage 4, once per fixed step after every fixedUpdate: one physics step, then its events.
    virtual void physicsStep(Engine&, float /*seconds*/) {}
    // Stage 9: draw the frame (window mode).
    virtual void render(Engine&) {}
    // Just before the old scene's objects are destroyed by a load.
    virtual void sceneUnloading(Engine&, Scene&) {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs one frame that took `realSeconds` of real time.
    void runFrame(double realSeconds);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    SceneManager& scenes() { return scenes_; }
    Scene& activeScene() { return *scene_; }
    // Objects kept across scene loads (dontDestroyOnLoad).
    Scene& persistentScene() { return *persistent_; }
    RoutineScheduler& routines() { return routines_; }
    std::uint64_t frameCount() const { return frame_; }
    // Counts changes of any object's tag, so that what is found by tag knows when to look again.
    std::uint64_t tagChanges() const { return tagChanges_; }

    void addModule(EngineModule& module) { modules_.push_back(&module); }
    void removeModule(EngineModule& module) { std::erase(modules_, &module); }

    template <class T> void setService(T* service) { services_[std::type_index(typeid(T))] = service; }
    template <class T> T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // State shared by every object of a kind for the life of the engine (what would otherwise be a
    // static): made on first use, so each engine, and each test, starts with its own.
    template <class T> T& shared() {
        auto& slot = shared_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // The first component of type T on a shown object, in the active scene and then the kept objects.
    template <class T> T* findFirst(bool includeHidden = false) const {
        if (auto* t = scene_->findFirst<T>(includeHidden)) return t;
        return persistent_->findFirst<T>(includeHidden);
    }
    GameObject* findActiveObject(std::string_view nameOrPath) const;

    // Loads the requested scene now, outside a frame (the start of a run, tests).
    void applyPendingLoad();

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Scene;

    void loadScene(const std::string& name);
    void startScene(Scene& scene);
    void teardown(Scene& scene);
    void runPendingStarts();
    void fixedSteps();
    template <class F> void forEachLive(Scene::CallbackList Scene::CallbackLists::*list, F&& call);
    void applyDestroys();

    // Activation callbacks, in depth-first order of the objects whose state changed.
    void activate(const std::vector<GameObject*>& objects);
    void deactivate(const std::vector<GameObject*>& objects);
    void enableBehaviour(Behaviour& b);
    void disableBehaviour(Behaviour& b);
    void awakeIfNeeded(Behaviour& b);
    void destroyObject(GameObject& object);
    // Disables (when shown) and destroys the object and all under it; `shown` and `all` are scratch
    // lists, reused across calls.
    void destroyTree(GameObject& object, std::vector<GameObject*>& shown, std::vector<GameObject*>& all);
    void destroyLeftovers(GameObject& object);
    void destroyCollected(const std::vector<GameObject*>& objects);
    void sweepDestroyed();

    Time time_;
    SceneManager scenes_;
    std::uint64_t frame_ = 0;
    RoutineScheduler routines_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::vector<EngineModule*> modules_;
    std::unordered_map<std::type_index, void*> services_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
    std::vector<Behaviour*> pendingStarts_;
    std::vector<std::weak_ptr<GameObject>> destroyQueue_;
    // Parents with destroyed children still in their lists, kept alive until sweepDestroyed.
    std::vector<std::shared_ptr<GameObject>> sweepParents_;
    std::uint64_t tagChanges_ = 0;
    double fixedAccumulator_ = 0.0;
};

} // namespace engine
