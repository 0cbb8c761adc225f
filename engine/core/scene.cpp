#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    if (parent) {
        object->parent_ = parent;
        object->scene_ = parent->scene_;
        object->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

namespace {

void visitDepthFirst(GameObject& o, const std::function<void(GameObject&)>& visit) {
    visit(o);
    for (size_t i = 0; i < o.childCount(); ++i) visitDepthFirst(*o.child(i), visit);
}

GameObject* findByName(GameObject& o, std::string_view name) {
    if (o.activeInHierarchy() && o.name() == name) return &o;
    if (!o.activeInHierarchy()) return nullptr;
    for (const auto& c : o.children())
        if (auto* found = findByName(*c, name)) return found;
    return nullptr;
}

} // namespace

void Scene::forEachObject(const std::function<void(GameObject&)>& visit) const {
    // A copy of the roots, so that a visit may add objects.
    auto roots = roots_;
    for (const auto& r : roots) visitDepthFirst(*r, visit);
}

GameObject* Scene::findByPath(std::string_view path) const {
    GameObject* current = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        GameObject* next = nullptr;
        if (!current) {
            for (const auto& r : roots_)
                if (r->name() == part) {
                    next = r.get();
                    break;
                }
        } else {
            next = current->findChild(part);
        }
        if (!next) return nullptr;
        current = next;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return current;
}

GameObject* Scene::findActiveObject(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* o = findByPath(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (const auto& r : roots_)
        if (auto* found = findByName(*r, nameOrPath)) return found;
    return nullptr;
}

void Scene::registerBehaviour(Behaviour& b, unsigned callbacks) {
    if (callbacks & CallsFixedUpdate) lists_.fixedUpdate.push_back(&b);
    if (callbacks & CallsUpdate) lists_.update.push_back(&b);
    if (callbacks & CallsLateUpdate) lists_.lateUpdate.push_back(&b);
}

void Scene::unregisterBehaviour(Behaviour& b) {
    // Entries are cleared, not erased, so that a pass over a list may go on; compactLists() tidies.
    for (auto* list : {&lists_.fixedUpdate, &lists_.update, &lists_.lateUpdate})
        for (auto& entry : *list)
            if (entry == &b) {
                entry = nullptr;
                listsDirty_ = true;
            }
}

void Scene::compactLists() {
    if (!listsDirty_) return;
    for (auto* list : {&lists_.fixedUpdate, &lists_.update, &lists_.lateUpdate}) std::erase(*list, nullptr);
    listsDirty_ = false;
}

bool SceneManager::load(std::string_view name) {
    if (indexOf(name) < 0) {
        Log::error("no scene named \"" + std::string(name) + "\" in the build list; the scene stays \"" + activeName_ + "\"");
        return false;
    }
    pending_ = std::string(name);
    return true;
}

bool SceneManager::loadByIndex(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::error("no scene at build index " + std::to_string(buildIndex) + " (the build list holds " +
                   std::to_string(buildList_.size()) + "); the scene stays \"" + activeName_ + "\"");
        return false;
    }
    pending_ = buildList_[static_cast<size_t>(buildIndex)];
    return true;
}

int SceneManager::indexOf(std::string_view name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

} // namespace engine
