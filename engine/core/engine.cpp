#include "engine/core/engine.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are floats summed in a double; a step that is due to the last bit must not slip.
constexpr double kStepSlack = 1e-7;
// Passes over many objects are bound by memory: what the pass will read a few objects ahead (the
// object, then its list of components, then the components) is fetched while this one's callbacks run.
void prefetchAhead(const std::vector<GameObject*>& objects, size_t i) {
    const size_t n = objects.size();
    if (i + 8 < n) __builtin_prefetch(objects[i + 8]);
    if (i + 4 < n) __builtin_prefetch(objects[i + 4]->components().data());
    if (i + 2 < n)
        for (const auto& c : objects[i + 2]->components()) __builtin_prefetch(c.get());
}

void collectShown(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    out.push_back(&o);
    for (const auto& c : o.children()) collectShown(*c, out);
}

void collectAll(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (const auto& c : o.children()) collectAll(*c, out);
}

template <class F>
void forEachBehaviour(GameObject& o, F&& f) {
    o.forEachBehaviour(f);
}
} // namespace

Engine::Engine()
    : routines_(time_.time_, frame_),
      scene_(std::make_unique<Scene>(*this, "")),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
    scene_->running_ = true;
    persistent_->running_ = true;
}

Engine::~Engine() {
    teardown(*scene_);
    teardown(*persistent_);
}

// The frame. Every stage happens here and in this order, nowhere else.
void Engine::runFrame(double realSeconds) {
    ++frame_;
    const double real = std::max(0.0, realSeconds);
    time_.unscaledDeltaTime_ = static_cast<float>(real);
    time_.deltaTime_ = static_cast<float>(std::min<double>(real, time_.maximumDeltaTime_)) * time_.timeScale_;
    time_.unscaledTime_ += real;
    time_.time_ += time_.deltaTime_;

    // 1. A scene load requested during the previous frame.
    applyPendingLoad();

    // 2. Input and pointer events.
    for (EngineModule* m : modules_) m->beginFrame(*this);

    // 3. Behaviours shown since the last frame start.
    runPendingStarts();

    // 4. Fixed steps: fixedUpdate, one physics step and its events, for each full step of game time.
    fixedSteps();

    // 5. Behaviours shown during the fixed steps start.
    runPendingStarts();

    // 6. Per-frame updates in scene order.
    forEachLive(&Scene::CallbackLists::update, [](Behaviour& b) { b.update(); });

    // 7. Routines whose wait is over.
    routines_.resumeDue();

    // 8. Late updates.
    runPendingStarts();
    forEachLive(&Scene::CallbackLists::lateUpdate, [](Behaviour& b) { b.lateUpdate(); });

    // 9. Drawing, then the destroys requested during the frame.
    for (EngineModule* m : modules_) m->render(*this);
    applyDestroys();
}

void Engine::fixedSteps() {
    const float step = time_.fixedDeltaTime_;
    fixedAccumulator_ += time_.deltaTime_;
    while (fixedAccumulator_ + kStepSlack >= step) {
        fixedAccumulator_ -= step;
        time_.inFixedStep_ = true;
        forEachLive(&Scene::CallbackLists::fixedUpdate, [](Behaviour& b) { b.fixedUpdate(); });
        for (EngineModule* m : modules_) m->physicsStep(*this, step);
        time_.inFixedStep_ = false;
    }
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
}

template <class F>
void Engine::forEachLive(Scene::CallbackList Scene::CallbackLists::*list, F&& call) {
    for (Scene* scene : {scene_.get(), persistent_.get()}) {
        // By index and re-reading the size: a callback may add behaviours (they start first, so they
        // are not live yet) or clear entries of destroyed ones.
        Scene::CallbackList& v = scene->lists_.*list;
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i].live) call(*v[i].behaviour);
    }
}

void Engine::runPendingStarts() {
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i];
        if (!b) continue;
        b->pendingStart_ = false;
        b->pendingSlot_ = Behaviour::kNoSlot;
        if (b->started_ || !b->onEnableCalled_) continue;
        b->started_ = true;
        b->start();
        b->refreshLive();
    }
    pendingStarts_.clear();
}

void Engine::applyPendingLoad() {
    if (scenes_.pending_.empty()) return;
    std::string name = std::exchange(scenes_.pending_, {});
    loadScene(name);
}

void Engine::loadScene(const std::string& name) {
    auto next = std::make_unique<Scene>(*this, name);
    if (!scenes_.loader_) {
        ++scenes_.failedLoads_;
        Log::error("no scene loader is set; the scene \"" + name + "\" cannot load");
        return;
    }
    if (!scenes_.loader_(name, *next)) {
        ++scenes_.failedLoads_;
        Log::error("the scene \"" + name + "\" did not load; the scene \"" + scenes_.activeName_ + "\" keeps running");
        return;
    }
    for (EngineModule* m : modules_) m->sceneUnloading(*this, *scene_);

    // Objects kept across loads move to the persistent scene before the old scene goes.
    auto roots = scene_->roots_;
    for (const auto& r : roots) {
        if (!r->persistent_ || r->destroyRequested_) continue;
        r->setSceneRecursive(*persistent_);
        r->rootPlace_ = persistent_->roots_.size();
        persistent_->roots_.push_back(r);
        std::erase(scene_->roots_, r);
    }
    teardown(*scene_);
    scene_ = std::move(next);
    scenes_.activeName_ = name;
    startScene(*scene_);
}

void Engine::startScene(Scene& scene) {
    scene.running_ = true;
    std::vector<GameObject*> shown;
    auto roots = scene.roots_;
    for (const auto& r : roots) collectShown(*r, shown);
    activate(shown);
}

void Engine::teardown(Scene& scene) {
    // Root by root, as destroying each would: its objects are disabled, then destroyed, while they are
    // still in the cache. Memory is freed only once every root has gone, so that a callback may still
    // read an object destroyed before it.
    const auto createdBefore = scene.objectsCreated_;
    std::vector<GameObject*> shown, all;
    auto roots = scene.roots_;
    for (const auto& r : roots) destroyTree(*r, shown, all);
    // Roots made by the callbacks above go too.
    if (scene.objectsCreated_ != createdBefore)
        for (const auto& r : std::vector(scene.roots_)) destroyLeftovers(*r);
    scene.roots_.clear();
    scene.destroyedRoots_.clear();
    scene.rootsDirty_ = false;
    scene.running_ = false;
}

void Engine::destroyLeftovers(GameObject& object) {
    if (!object.destroyed_) {
        destroyObject(object);
        return;
    }
    for (const auto& child : std::vector(object.children_)) destroyLeftovers(*child);
}

void Engine::activate(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects) {
        forEachBehaviour(*o, [&](Behaviour& b) {
            // An earlier callback may have hidden this object again.
            if (!o->activeInHierarchy()) return;
            awakeIfNeeded(b);
            if (b.enabled_ && o->activeInHierarchy() && !b.onEnableCalled_) enableBehaviour(b);
        });
    }
}

void Engine::deactivate(const std::vector<GameObject*>& objects) {
    for (size_t i = 0; i < objects.size(); ++i) {
        prefetchAhead(objects, i);
        GameObject* o = objects[i];
        forEachBehaviour(*o, [&](Behaviour& b) {
            disableBehaviour(b);
            if (b.routineCount_ > 0) routines_.dropOwnedBy(b);
        });
    }
}

void Engine::awakeIfNeeded(Behaviour& b) {
    if (b.awoken_) return;
    b.awoken_ = true;
    b.awake();
}

void Engine::enableBehaviour(Behaviour& b) {
    if (b.onEnableCalled_) return;
    b.onEnableCalled_ = true;
    b.joinShownLists();
    b.onEnable();
    if (!b.started_ && !b.pendingStart_) {
        b.pendingStart_ = true;
        b.pendingSlot_ = static_cast<Behaviour::Slot>(pendingStarts_.size());
        pendingStarts_.push_back(&b);
    }
    b.refreshLive();
}

void Engine::disableBehaviour(Behaviour& b) {
    if (!b.onEnableCalled_) return;
    b.onEnableCalled_ = false;
    b.refreshLive();
    b.leaveShownLists();
    b.onDisable();
}

// The object leaves its parent's (or its scene's) list in sweepDestroyed, once for all the frame's
// destroys, so that destroying many costs what they hold, not what the scene holds.
void Engine::destroyObject(GameObject& object) {
    if (object.destroyed_) return; // with an ancestor destroyed earlier in this pass
    std::shared_ptr<GameObject> keep = object.shared_from_this();
    std::vector<GameObject*> shown, all;
    destroyTree(object, shown, all);
}

void Engine::destroyTree(GameObject& object, std::vector<GameObject*>& shown, std::vector<GameObject*>& all) {
    if (object.destroyed_) return;
    Scene& scene = *object.scene_;
    const auto createdBefore = scene.objectsCreated_;
    all.clear();
    collectAll(object, all);
    if (scene.running_ && object.activeInHierarchy()) {
        shown.clear();
        collectShown(object, shown);
        deactivate(shown);
    }
    destroyCollected(all);
    // Children made under it by its onDisable or onDestroy go the same way.
    if (scene.objectsCreated_ != createdBefore) destroyLeftovers(object);
    if (GameObject* parent = object.parent_) {
        if (!parent->sweepChildren_) {
            parent->sweepChildren_ = true;
            sweepParents_.push_back(parent->shared_from_this());
        }
    } else {
        scene.noteDestroyedRoot(object);
    }
}

void Engine::destroyCollected(const std::vector<GameObject*>& objects) {
    for (size_t i = 0; i < objects.size(); ++i) {
        prefetchAhead(objects, i);
        GameObject* o = objects[i];
        if (o->destroyed_) continue;
        o->destroyed_ = true;
        for (const auto& c : o->components()) o->scene_->delist(*c);
        forEachBehaviour(*o, [&](Behaviour& b) {
            if (b.awoken_) b.onDestroy();
            if (b.routineCount_ > 0) routines_.dropOwnedBy(b);
            o->scene_->unregisterBehaviour(b);
            if (b.pendingStart_ && b.pendingSlot_ != Behaviour::kNoSlot) {
                pendingStarts_[b.pendingSlot_] = nullptr;
                b.pendingSlot_ = Behaviour::kNoSlot;
            }
        });
    }
}

void Engine::sweepDestroyed() {
    for (const auto& parent : sweepParents_) {
        parent->sweepChildren_ = false;
        std::erase_if(parent->children_, [](const std::shared_ptr<GameObject>& c) {
            if (!c->destroyed_) return false;
            c->parent_ = nullptr;
            return true;
        });
    }
    sweepParents_.clear();
    scene_->sweepDestroyedRoots();
    persistent_->sweepDestroyedRoots();
}

void Engine::applyDestroys() {
    auto queue = std::exchange(destroyQueue_, {});
    for (const auto& weak : queue)
        if (auto o = weak.lock()) destroyObject(*o);
    sweepDestroyed();
    scene_->compactLists();
    persistent_->compactLists();
}

GameObject* Engine::findActiveObject(std::string_view nameOrPath) const {
    if (auto* o = scene_->findActiveObject(nameOrPath)) return o;
    return persistent_->findActiveObject(nameOrPath);
}

} // namespace engine
