#pragma once
// The type registry: every component type that a scene file may hold registers here its type name, its
// fields (settings and references set per object in the scene) and its bindable handlers (what on-screen
// controls and input scripts call). The scene reader and writer work through it; it reads no files.
// A class names and describes itself beside its definition (T::kSceneName and T::describe, see
// SCENE_FIELDS at the end of this file) and its module lists it: registry.describeAll<A, B, T>();
// underneath is the builder:
//
//   registry.add<GameController>("GameController")
//       .field("MainCanves", &GameController::MainCanves)      // Ref<GameObject>: "Canvas/MainCanves"
//       .field("ClickSound", &GameController::ClickSound)      // Asset<AudioClip>: "Click"
//       .field("Items_Value", &Items_::Items_Value, {{"simple", Item_to_Pick::simple}, {"coins", ...}})
//       .handler("PauseBtn", &GameController::PauseBtn)        // void()
//       .handler("AdsOpenHelp", &GameController::AdsOpenHelp); // void(bool)
//
// Field kinds follow the member type (scene forms in engine/io/detail/field_codec.h): bool, int, float,
// std::string, enums (by the names given), glm::vec2/vec3, Color, Ref<GameObject>, Ref<T> of a component,
// Asset<T>, Event, and std::vector of any of these. Handlers take no argument or one bool, int, float,
// std::string, GameObject* / Ref<GameObject>, or component (T* / Ref<T>). Members and handlers may be
// declared in a base class of the registered type; base<B>() takes over a registered base's fields and
// handlers. Every object also has the generic handler SetActive(bool).
//
// Lookups for tools and input scripts: find(name), typeOf(component), findHandler, invokeHandler,
// findFirst(scene, typeName), referencedObjects(component, field).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/io/detail/field_codec.h"

namespace engine::io {

// The argument a handler takes.
enum class ArgKind { None, Bool, Int, Float, String, Object, Component };

std::string_view argKindName(ArgKind kind);

// A handler argument once read from a scene or a script.
using HandlerArg = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>, Ref<Component>>;

namespace detail {

// How a handler's parameter type is passed from a HandlerArg.
template <class A>
struct HandlerArgTraits {
    static_assert(std::is_pointer_v<A> || sizeof(A) == 0,
                  "handler arguments are bool, int, float, std::string, GameObject*, Ref<GameObject>, T* or Ref<T> of a component");
    using U = std::remove_pointer_t<A>;
    static_assert(std::is_base_of_v<Component, U>, "a pointer argument must point to a GameObject or a component");
    static constexpr ArgKind kind = ArgKind::Component;
    static bool accepts(const Component& c) { return dynamic_cast<const U*>(&c) != nullptr; }
    static U* from(const HandlerArg& a) { return dynamic_cast<U*>(std::get<Ref<Component>>(a).get()); }
};
template <class U>
struct HandlerArgTraits<Ref<U>> {
    static constexpr ArgKind kind = ArgKind::Component;
    static bool accepts(const Component& c) { return dynamic_cast<const U*>(&c) != nullptr; }
    static Ref<U> from(const HandlerArg& a) { return Ref<U>(HandlerArgTraits<U*>::from(a)); }
};
template <>
struct HandlerArgTraits<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static GameObject* from(const HandlerArg& a) { return std::get<Ref<GameObject>>(a).get(); }
};
template <>
struct HandlerArgTraits<Ref<GameObject>> {
    static constexpr ArgKind kind = ArgKind::Object;
    static Ref<GameObject> from(const HandlerArg& a) { return std::get<Ref<GameObject>>(a); }
};
template <>
struct HandlerArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool from(const HandlerArg& a) { return std::get<bool>(a); }
};
template <>
struct HandlerArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int from(const HandlerArg& a) { return std::get<int>(a); }
};
template <>
struct HandlerArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float from(const HandlerArg& a) { return std::get<float>(a); }
};
template <>
struct HandlerArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& from(const HandlerArg& a) { return std::get<std::string>(a); }
};
template <>
struct HandlerArgTraits<std::string_view> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string_view from(const HandlerArg& a) { return std::get<std::string>(a); }
};

} // namespace detail

struct FieldInfo {
    std::string name;
    // Fields holding references or bindings are read once the objects they may name exist.
    bool resolvesReferences = false;
    // Reads the scene value into the component; false after reporting the error to the context.
    std::function<bool(Component&, const Json&, ReadContext&)> read;
    std::function<Json(const Component&, WriteContext&)> write;
    // The objects a reference field points to, in order (nullptr for an empty entry); empty otherwise.
    std::function<std::vector<GameObject*>(const Component&)> targets;
    // A reference the component cannot work without: `validate` reports it when a scene leaves it unset.
    bool required = false;
    // Every number of the value must lie in [min, max]; refused with the field's place otherwise.
    bool ranged = false;
    double min = 0.0, max = 0.0;
};

struct HandlerInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // For a component argument: whether this component can be passed.
    std::function<bool(const Component&)> acceptsComponent;
    // Calls the handler on `self`, a component of the registered type; `arg` holds the kind above.
    std::function<void(Component& self, const HandlerArg& arg)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const std::type_info* typeInfo = &typeid(void);
    bool isBehaviour = false;
    // Adds a component of this type to the object (through GameObject::addComponent<T>); empty for the
    // built-in Transform, which every object has.
    std::function<Component&(GameObject&)> create;
    // A component with default values, attached to nothing: what the writer compares fields against.
    std::function<std::shared_ptr<Component>()> makeDefault;
    std::vector<FieldInfo> fields;
    std::vector<HandlerInfo> handlers;

    const FieldInfo* field(std::string_view fieldName) const;
};

// A handler found on an object: the component to call it on and the handler.
struct HandlerTarget {
    Component* component = nullptr;
    const HandlerInfo* handler = nullptr;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    // Knows the built-in Transform (a component type that references may name) and SetActive.
    TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Registers T under `name`; a second registration of the name or the type writes an error line and
    // its builder changes nothing.
    template <class T>
    TypeBuilder<T> add(std::string name);

    // Registers T under `name` with the fields and handlers its own T::describe(TypeBuilder<T>&) gives
    // (written beside the class, see SCENE_FIELDS below).
    template <class T>
    void describe(std::string name) {
        TypeBuilder<T> builder = add<T>(std::move(name));
        if constexpr (requires { T::describe(builder); }) {
            T::describe(builder);
        }
    }

    // Registers each type in order under the scene name it gives itself (T::kSceneName), with what its
    // T::describe gives when it has one: a module's whole registration in one call.
    template <class... Ts>
    void describeAll() {
        (describe<Ts>(std::string(Ts::kSceneName)), ...);
    }

    const TypeInfo* find(std::string_view name) const;
    // The registered type of this component (its dynamic type), or nullptr.
    const TypeInfo* typeOf(const Component& component) const;
    const TypeInfo* typeOf(std::type_index type) const;
    template <class T> const TypeInfo* typeOf() const { return typeOf(std::type_index(typeid(T))); }
    // Every registered type, Transform first, then in registration order.
    const std::vector<const TypeInfo*>& types() const { return order_; }

    // The first handler `name` on the object's components in order (or on the component of registered
    // type `componentType` when given) whose argument is `kind` (any kind when nullopt). SetActive(bool)
    // on the object itself comes first.
    std::optional<HandlerTarget> findHandler(GameObject& object, std::string_view name, std::optional<ArgKind> kind,
                                             std::string_view componentType = {}) const;

    // Calls handler `name` on the object, as an input script's `call` does: the text argument is
    // converted to the handler's argument type (true/false, a number, a text, an object path from a
    // scene root, or the object path of a component). On failure `error` says why and nothing is called.
    bool invokeHandler(GameObject& object, std::string_view name, const std::optional<std::string>& argText,
                       std::string& error, std::string_view componentType = {}) const;

    // The scene's first component of the registered type, in scene order, hidden objects included
    // unless told otherwise.
    Component* findFirst(const Scene& scene, std::string_view typeName, bool includeHidden = true) const;

    // The objects that a reference field of the component points to, in order (nullptr for an empty
    // entry); nullopt when the component's type has no reference field of that name.
    std::optional<std::vector<GameObject*>> referencedObjects(const Component& component, std::string_view field) const;

private:
    template <class T> friend class TypeBuilder;

    TypeInfo* insert(std::unique_ptr<TypeInfo> info);

    // Looked up by string_view, without making a string of each name read from a file.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    // The same by the address of the type's type_info: a lookup without hashing the type's name. A
    // type whose type_info has another address (one from another shared library) falls back to byType_.
    std::unordered_map<const std::type_info*, TypeInfo*> byTypeInfo_;
    std::vector<const TypeInfo*> order_;
};

// Describes one registered type; every call returns the builder, so a registration reads as one
// statement. Registration mistakes (a name used twice, a base that is not registered) write an error
// line and are skipped.
template <class T>
class TypeBuilder {
public:
    using Described = T;

    template <class C, class M>
    TypeBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type or a base of it");
        return addField(std::move(name), member, detail::Codec<M>{});
    }

    // An enum field, or a list of enums, written by name.
    template <class C, class M>
    TypeBuilder& field(std::string name, M C::*member, detail::EnumNamesFor<M> names) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type or a base of it");
        using E = typename detail::EnumOf<M>::type;
        if constexpr (std::is_same_v<M, E>)
            return addField(std::move(name), member, detail::EnumCodec<E>(std::move(names)));
        else
            return addField(std::move(name), member, detail::ListCodec<E, detail::EnumCodec<E>>{detail::EnumCodec<E>(std::move(names))});
    }

    template <class C, class R, class... A>
    TypeBuilder& handler(std::string name, R (C::*method)(A...)) {
        static_assert(std::is_base_of_v<C, T>, "the handler must belong to the registered type or a base of it");
        static_assert(std::is_void_v<R>, "handlers return nothing");
        static_assert(sizeof...(A) <= 1, "handlers take no argument or one");
        if (!info_) return *this;
        HandlerInfo h;
        h.name = std::move(name);
        if constexpr (sizeof...(A) == 0) {
            h.arg = ArgKind::None;
            h.call = [method](Component& self, const HandlerArg&) { (static_cast<C&>(static_cast<T&>(self)).*method)(); };
        } else {
            using Arg = detail::HandlerArgTraits<std::remove_cvref_t<A>...>;
            h.arg = Arg::kind;
            if constexpr (Arg::kind == ArgKind::Component)
                h.acceptsComponent = [](const Component& c) { return Arg::accepts(c); };
            h.call = [method](Component& self, const HandlerArg& arg) {
                (static_cast<C&>(static_cast<T&>(self)).*method)(Arg::from(arg));
            };
        }
        info_->handlers.push_back(std::move(h));
        return *this;
    }

    // Marks the field added last as a reference the type cannot work without.
    TypeBuilder& required() {
        if (info_ && !info_->fields.empty()) {
            if (!info_->fields.back().targets)
                detail::registrationError("\"" + info_->name + "." + info_->fields.back().name + "\" is not a reference and cannot be required");
            else info_->fields.back().required = true;
        }
        return *this;
    }

    // Limits every number of the field added last to [min, max].
    TypeBuilder& range(double min, double max) {
        if (info_ && !info_->fields.empty()) {
            FieldInfo& f = info_->fields.back();
            f.ranged = true;
            f.min = min;
            f.max = max;
        }
        return *this;
    }

    // Takes over the fields and handlers registered for the base type B.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "base<B>() needs a base class of the type");
        if (!info_) return *this;
        const TypeInfo* b = registry_->typeOf<B>();
        if (!b) {
            detail::registrationError("\"" + info_->name + "\" names a base type that is not registered yet");
            return *this;
        }
        for (const FieldInfo& f : b->fields)
            if (!info_->field(f.name)) info_->fields.push_back(f);
        for (const HandlerInfo& h : b->handlers) info_->handlers.push_back(h);
        return *this;
    }

private:
    friend class TypeRegistry;
    TypeBuilder(TypeRegistry& registry, TypeInfo* info) : registry_(&registry), info_(info) {}

    template <class C, class M, class Codec>
    TypeBuilder& addField(std::string name, M C::*member, Codec codec) {
        if (!info_) return *this;
        if (info_->field(name)) {
            detail::registrationError("\"" + info_->name + "\" registers the field \"" + name + "\" twice");
            return *this;
        }
        FieldInfo f;
        f.name = std::move(name);
        f.resolvesReferences = Codec::kReferences;
        f.read = [member, codec](Component& c, const Json& value, ReadContext& ctx) {
            // Read into a fresh value first, so that a field with an error keeps its default.
            M read{};
            if (!codec.read(value, read, ctx)) return false;
            static_cast<C&>(static_cast<T&>(c)).*member = std::move(read);
            return true;
        };
        f.write = [member, codec](const Component& c, WriteContext& ctx) {
            return codec.write(static_cast<const C&>(static_cast<const T&>(c)).*member, ctx);
        };
        if constexpr (Codec::kReferences)
            f.targets = [member, codec](const Component& c) {
                std::vector<GameObject*> out;
                codec.targets(static_cast<const C&>(static_cast<const T&>(c)).*member, out);
                return out;
            };
        info_->fields.push_back(std::move(f));
        return *this;
    }

    TypeRegistry* registry_;
    TypeInfo* info_; // nullptr when the registration was refused
};

template <class T>
TypeBuilder<T> TypeRegistry::add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "registered types are components");
    static_assert(std::is_default_constructible_v<T>, "scenes create components without arguments");
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = std::type_index(typeid(T));
    info->typeInfo = &typeid(T);
    info->isBehaviour = std::is_base_of_v<Behaviour, T>;
    info->create = [](GameObject& object) -> Component& { return object.addComponent<T>(); };
    info->makeDefault = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    return TypeBuilder<T>(*this, insert(std::move(info)));
}

} // namespace engine::io

// Describing a type beside its class, each member named once; the scene uses the member's name:
//
//   void Timer::describe(engine::io::TypeBuilder<Timer>& type) {
//       SCENE_FIELDS(type, minutes, seconds, miliseconds);
//       SCENE_REQUIRED(type, game_contr);          // validate reports it when a scene leaves it unset
//       SCENE_HANDLERS(type, Pause, Resume);
//       type.field("alignment", &Timer::alignment, {{"Left", ...}});   // enums and ranges as before
//   }
//
// with `static constexpr std::string_view kSceneName = "Timer";` in the class, and the module's
// registration lists it: registry.describeAll<..., Timer>().
#define SCENE_DETAIL_FIELD(type, member) (type).field(#member, &std::remove_reference_t<decltype(type)>::Described::member);
#define SCENE_DETAIL_REQUIRED(type, member) \
    (type).field(#member, &std::remove_reference_t<decltype(type)>::Described::member).required();
#define SCENE_DETAIL_HANDLER(type, member) (type).handler(#member, &std::remove_reference_t<decltype(type)>::Described::member);

// Applies M(type, x) to each of up to 32 members.
#define SCENE_DETAIL_EXPAND(x) x
#define SCENE_DETAIL_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, \
                          _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, NAME, ...)                                         \
    NAME
#define SCENE_DETAIL_E1(M, t, x) M(t, x)
#define SCENE_DETAIL_E2(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E1(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E3(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E2(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E4(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E3(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E5(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E4(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E6(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E5(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E7(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E6(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E8(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E7(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E9(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E8(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E10(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E9(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E11(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E10(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E12(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E11(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E13(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E12(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E14(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E13(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E15(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E14(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E16(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E15(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E17(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E16(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E18(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E17(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E19(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E18(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E20(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E19(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E21(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E20(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E22(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E21(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E23(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E22(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E24(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E23(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E25(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E24(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E26(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E25(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E27(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E26(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E28(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E27(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E29(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E28(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E30(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E29(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E31(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E30(M, t, __VA_ARGS__))
#define SCENE_DETAIL_E32(M, t, x, ...) M(t, x) SCENE_DETAIL_EXPAND(SCENE_DETAIL_E31(M, t, __VA_ARGS__))
#define SCENE_DETAIL_EACH(M, t, ...)                                                                                            \
    SCENE_DETAIL_EXPAND(SCENE_DETAIL_PICK(__VA_ARGS__, SCENE_DETAIL_E32, SCENE_DETAIL_E31, SCENE_DETAIL_E30, SCENE_DETAIL_E29,   \
                                          SCENE_DETAIL_E28, SCENE_DETAIL_E27, SCENE_DETAIL_E26, SCENE_DETAIL_E25,               \
                                          SCENE_DETAIL_E24, SCENE_DETAIL_E23, SCENE_DETAIL_E22, SCENE_DETAIL_E21,               \
                                          SCENE_DETAIL_E20, SCENE_DETAIL_E19, SCENE_DETAIL_E18, SCENE_DETAIL_E17,               \
                                          SCENE_DETAIL_E16, SCENE_DETAIL_E15, SCENE_DETAIL_E14, SCENE_DETAIL_E13,               \
                                          SCENE_DETAIL_E12, SCENE_DETAIL_E11, SCENE_DETAIL_E10, SCENE_DETAIL_E9,                \
                                          SCENE_DETAIL_E8, SCENE_DETAIL_E7, SCENE_DETAIL_E6, SCENE_DETAIL_E5, SCENE_DETAIL_E4,  \
                                          SCENE_DETAIL_E3, SCENE_DETAIL_E2, SCENE_DETAIL_E1)(M, t, __VA_ARGS__))

// A field whose numbers must lie in [min, max].
#define SCENE_RANGED(type, member, min, max) \
    (type).field(#member, &std::remove_reference_t<decltype(type)>::Described::member).range(min, max)

// Fields, required references and handlers, each under its member's name.
#define SCENE_FIELDS(type, ...) SCENE_DETAIL_EACH(SCENE_DETAIL_FIELD, type, __VA_ARGS__)
#define SCENE_REQUIRED(type, ...) SCENE_DETAIL_EACH(SCENE_DETAIL_REQUIRED, type, __VA_ARGS__)
#define SCENE_HANDLERS(type, ...) SCENE_DETAIL_EACH(SCENE_DETAIL_HANDLER, type, __VA_ARGS__)
