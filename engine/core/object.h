#pragma once
// Game objects and their components: the scene tree. A GameObject has a name, a tag, a layer, an
// active flag, a parent, children in order and components in order (its Transform first). Objects are
// owned by their parent or their scene; Ref<T> is a weak handle that tests as missing once its target
// is destroyed. Lifecycle callbacks are driven by the Engine (engine/core/engine.h), never from here.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object_memory.h"

namespace engine {

class Engine;
class Scene;
class GameObject;
class Transform;
class Behaviour;

// A small number per component type, given on first use, so that a scene can count what it holds of
// each type without a map.
std::uint32_t nextComponentTypeSlot();
template <class T> std::uint32_t componentTypeSlot() {
    static const std::uint32_t slot = nextComponentTypeSlot();
    return slot;
}

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    template <class T> T* getComponent() const;
    // This component as a Behaviour, or nullptr: known without a cast.
    Behaviour* asBehaviour() const { return behaviour_; }
    // This component as a T, or nullptr. A final type is told by its type slot, without the string
    // compares of a failed dynamic_cast.
    template <class T> T* as() {
        if constexpr (std::is_final_v<T>)
            return typeSlot_ == componentTypeSlot<std::remove_cv_t<T>>() ? static_cast<T*>(this) : nullptr;
        else
            return dynamic_cast<T*>(this);
    }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    GameObject* object_ = nullptr;
    Behaviour* behaviour_ = nullptr; // this, when it is one
    std::uint32_t typeSlot_ = 0;     // componentTypeSlot of its own type
    std::uint32_t listPlace_ = 0;    // in its scene's list of its type
    std::uint64_t attachOrder_ = 0;  // on its object, among all attached: a later one comes after
};

// A weak reference to an object or a component: empty, or missing once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) ptr_ = std::static_pointer_cast<T>(target->shared_from_this());
    }

    T* get() const { return ptr_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !ptr_.expired(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }

private:
    std::weak_ptr<T> ptr_;
};

// Told once of the next change of a transform it watches, its own or a parent's, so that what keeps
// world positions (the draw list's grid of unmoving renderers) need not look at them every frame.
class MoveWatcher {
public:
    virtual void transformMoved() = 0;

protected:
    ~MoveWatcher() = default;
};

// Position, rotation and scale relative to the parent. Euler angles are in degrees, applied about the
// parent's axes in the order z, then x, then y. +z is forward, +y is up.
class Transform final : public Component {
public:
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p) {
        localPosition_ = p;
        invalidateWorld();
    }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q) {
        localRotation_ = glm::normalize(q);
        invalidateWorld();
    }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s) {
        localScale_ = s;
        invalidateWorld();
    }

    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(glm::vec3 degrees) {
        localRotation_ = quatFromEuler(degrees);
        invalidateWorld();
    }

    glm::vec3 position() const { return glm::vec3(localToWorld()[3]); }
    void setPosition(glm::vec3 world);
    glm::quat rotation() const {
        refreshWorld();
        return worldRotation_;
    }
    void setRotation(glm::quat world);
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    // The world matrix, parents included. Kept between changes: a change here or in a parent marks it
    // and every child's for recomputing on the next read.
    const glm::mat4& localToWorld() const {
        refreshWorld();
        return world_;
    }

    // `watcher` hears of the next change of this transform or of a parent's, once; nullptr cancels. The
    // watcher keeps the watch no longer than it lives.
    void watchMoves(MoveWatcher* watcher) {
        refreshWorld();
        watcher_ = watcher;
    }

    static glm::quat quatFromEuler(glm::vec3 degrees);
    // Angles in [0, 360), the inverse of quatFromEuler.
    static glm::vec3 eulerFromQuat(glm::quat q);

private:
    glm::mat4 localMatrix() const;
    void refreshWorld() const {
        if (worldDirty_) recomputeWorld();
    }
    void recomputeWorld() const;
    // A stale parent means stale children, so the walk down stops at the first one already stale.
    void invalidateWorld();

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldDirty_ = true;
    MoveWatcher* watcher_ = nullptr;
};

// Which per-frame and physics callbacks a behaviour type overrides, so that the frame and the physics
// events call only those.
enum Callback : unsigned {
    CallsFixedUpdate = 1,
    CallsUpdate = 2,
    CallsLateUpdate = 4,
    CallsTriggerEvents = 8,   // any of onTriggerEnter, onTriggerStay, onTriggerExit
    CallsCollisionEvents = 16 // any of onCollisionEnter, onCollisionStay, onCollisionExit
};

template <class T>
constexpr unsigned callbacksOf();

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Showing calls awake (the first time) and onEnable on the behaviours that become active; hiding
    // calls onDisable and drops the routines they started. Children follow their parent.
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    const ObjectList<GameObject>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    // The child at `index`, or nullptr when there is none.
    GameObject* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    GameObject* findChild(std::string_view name) const;
    // Path of names from the scene root, "Canvas/PauseDialog".
    std::string path() const;

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    // Adds a component; on an object of a running scene that is shown, a behaviour gets awake and
    // onEnable at once.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = makeObjectShared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        component->typeSlot_ = componentTypeSlot<T>();
        attach(component, callbacksOf<T>());
        return ref;
    }

    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = c->template as<T>()) return t;
        return nullptr;
    }
    // This object first, then its parents up to the root, shown or not.
    template <class T> T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // This object first, then its descendants depth first; hidden ones only when asked.
    template <class T> T* getComponentInChildren(bool includeHidden = false) const {
        if (!includeHidden && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (const auto& c : children_)
            if (auto* t = c->getComponentInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    const ObjectList<Component>& components() const { return components_; }
    // Calls f on each behaviour among the components, in order; by index, so that f may add components.
    template <class F> void forEachBehaviour(F&& f) const {
        for (size_t i = 0; i < components_.size(); ++i)
            if (Behaviour* b = components_[i]->asBehaviour()) f(*b);
    }

    // Destroyed at the end of the frame, with its children.
    void destroy();
    bool destroyRequested() const { return destroyRequested_; }
    // Keeps this root object alive across scene loads.
    void dontDestroyOnLoad();
    bool persistent() const { return persistent_; }

private:
    friend class Scene;
    friend class Engine;

    void attach(std::shared_ptr<Component> component, unsigned callbacks);
    void collectActivationChanges(bool parentActive, std::vector<GameObject*>& changed);
    void setSceneRecursive(Scene& scene);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool destroyed_ = false;        // onDestroy has run; it leaves its parent's list at the end of the frame
    bool sweepChildren_ = false;    // some child is destroyed and still in children_
    bool persistent_ = false;
    GameObject* parent_ = nullptr;
    // Its place in its scene's order while the scene's objects were made in that order (Scene::sceneOrder).
    std::uint64_t sceneOrder_ = 0;
    // Where a root was put among its scene's roots: it only moves toward the front as roots before it
    // leave, so a destroyed one is found from here backwards in a few steps.
    std::size_t rootPlace_ = 0;
    ObjectList<GameObject> children_{&objectMemory()};
    ObjectList<Component> components_{&objectMemory()};
    Transform* transform_ = nullptr;
};

template <class T> T* Component::getComponent() const { return object_->getComponent<T>(); }

} // namespace engine
