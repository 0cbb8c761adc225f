/*
 * Implements the object tree: cached world transforms, component attachment, activation, and moves
 * between scenes. A change to a transform only marks it and its children stale; the next read
 * recomputes, pulling stale parents up to date first. Structural changes update flags and the
 * scene's lists here, while the lifecycle callbacks they cause are handed to the engine.
 * Destruction is only queued here.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

std::uint32_t nextComponentTypeSlot() {
    static std::atomic<std::uint32_t> next{0};
    return next++;
}

namespace {
std::uint64_t nextAttachOrder() {
    static std::atomic<std::uint64_t> next{0};
    return next++;
}
} // namespace

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

// ---- Transform ----

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

// Reading the parent through its accessors refreshes it first, so the recursion climbs to the
// nearest clean ancestor. Rotation is composed apart from the matrix, which also carries scale.
void Transform::recomputeWorld() const {
    if (GameObject* parent = gameObject().parent()) {
        const Transform& p = parent->transform();
        world_ = p.localToWorld() * localMatrix();
        worldRotation_ = p.rotation() * localRotation_;
    } else {
        world_ = localMatrix();
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}

void Transform::invalidateWorld() {
    // A watched transform is clean (watchMoves saw to it), and a clean one has clean parents, so a
    // change here or above always reaches this line.
    if (watcher_) std::exchange(watcher_, nullptr)->transformMoved();
    // Setting worldDirty_ before the walk keeps repeated changes cheap: ten moves between two
    // reads walk the subtree once.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (const auto& child : gameObject().children()) child->transform().invalidateWorld();
}

// Only the local position is stored, so the world point is taken through the parent's inverse
// matrix. Under an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) becomes local (2, 0,
// 0).
void Transform::setPosition(glm::vec3 world) {
    GameObject* parent = gameObject().parent();
    setLocalPosition(parent ? glm::vec3(glm::inverse(parent->transform().localToWorld()) * glm::vec4(world, 1.0f)) : world);
}

void Transform::setRotation(glm::quat world) {
    GameObject* parent = gameObject().parent();
    setLocalRotation(parent ? glm::inverse(parent->transform().rotation()) * world : world);
}

glm::quat Transform::quatFromEuler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor applies first: z, then x, then y. eulerFromQuat depends on this
    // product, so the two must change together.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::eulerFromQuat(glm::quat q) {
    // The rotation is Ry * Rx * Rz; m(row, col) read from glm's column-major matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    // In this product the element at row 1, column 2 is -sin(x). Rounding can push it slightly
    // past 1, where asin would return NaN, hence the clamp.
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told
        // apart. All of the turn goes to y: (90, 30, 10) comes back as about (90, 20, 0), the same
        // rotation.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float d = std::fmod(glm::degrees(radians), 360.0f);
        if (d < 0.0f) d += 360.0f;
        // A tiny negative angle plus 360 rounds to exactly 360 in a float, which would fall
        // outside the half-open range; -90 simply becomes 270.
        return d >= 360.0f ? 0.0f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

// ---- GameObject ----

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    sceneOrder_ = scene.nextSceneOrder_++;
    auto t = makeObjectShared<Transform>();
    transform_ = t.get();
    // The transform does not go through attach(), so its owner, type slot and attach order are set
    // by hand before the scene lists it.
    t->object_ = this;
    t->typeSlot_ = componentTypeSlot<Transform>();
    t->attachOrder_ = nextAttachOrder();
    scene.enlist(*t);
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    // Reached only on a real change, so setting the same tag again does not force a new search.
    ++engine().tagChanges_;
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void GameObject::attach(std::shared_ptr<Component> component, unsigned callbacks) {
    component->object_ = this;
    component->attachOrder_ = nextAttachOrder();
    // One added by an onDestroy is never listed: its object has already left the lists.
    if (!destroyed_) scene_->enlist(*component);
    Component* raw = component.get();
    components_.push_back(std::move(component));
    auto* b = dynamic_cast<Behaviour*>(raw);
    if (!b) return;
    // Set before the behaviour is registered or woken, since asBehaviour() and forEachBehaviour()
    // rely on it.
    b->behaviour_ = b;
    b->callbacks_ = callbacks;
    scene_->registerBehaviour(*b, callbacks);
    if (scene_->running() && activeInHierarchy_) {
        Engine& e = engine();
        e.awakeIfNeeded(*b);
        // Both flags are read after awake, which may have disabled the behaviour or hidden the
        // object.
        if (b->enabled_ && activeInHierarchy_) e.enableBehaviour(*b);
    }
}

void GameObject::collectActivationChanges(bool parentActive, std::vector<GameObject*>& changed) {
    // A child hidden by its own flag stays hidden when its parent is shown, and the walk stops
    // there.
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return; // the subtree below keeps its state too
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (const auto& c : children_) c->collectActivationChanges(now, changed);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The whole subtree gets its new flags before the first callback runs, so no callback sees it
    // half changed. Under a hidden parent the list stays empty: activeSelf_ is remembered, but
    // nothing is called.
    std::vector<GameObject*> changed;
    collectActivationChanges(parent_ ? parent_->activeInHierarchy_ : true, changed);
    if (changed.empty() || !scene_->running()) return;
    if (active)
        engine().activate(changed);
    else
        engine().deactivate(changed);
}

void GameObject::destroy() {
    if (destroyRequested_) return;
    destroyRequested_ = true;
    // A weak reference, so the queue does not keep the object alive; the flag above keeps it from
    // being queued twice.
    engine().destroyQueue_.push_back(weak_from_this());
}

void GameObject::dontDestroyOnLoad() {
    if (parent_) {
        Log::warning("dontDestroyOnLoad keeps root objects only; \"" + path() + "\" has a parent");
        return;
    }
    persistent_ = true;
}

void GameObject::setSceneRecursive(Scene& scene) {
    // Numbered at the end of the new scene's order: it joins as its last root.
    for (const auto& c : components_) scene_->delist(*c);
    // Delisting comes before the new number and listing after it, so each scene's lists see the
    // object under that scene's own order.
    sceneOrder_ = scene.nextSceneOrder_++;
    for (const auto& c : components_) scene.enlist(*c);
    forEachBehaviour([&](Behaviour& b) {
        scene_->unregisterBehaviour(b);
        scene.registerBehaviour(b, b.callbacks_);
    });
    // Switched only now, because the steps above still need the old scene to leave it. Children
    // follow their parent, which numbers the subtree depth first.
    scene_ = &scene;
    for (const auto& c : children_) c->setSceneRecursive(scene);
}

} // namespace engine
