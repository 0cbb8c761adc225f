#pragma once
// How each kind of field is read from and written to a scene file; TypeBuilder::field picks the codec
// from the member type. The scene forms:
//   bool true/false; int an integer; float a number; std::string a text; enum one of its names;
//   glm::vec2 / glm::vec3 [x, y] / [x, y, z]; Color "#RRGGBB" or "#RRGGBBAA";
//   Ref<GameObject> an object path from a scene root, "Canvas/PauseDialog" (null: empty);
//   Ref<T> of a component: "Path" for the first component on that object that is a T, or
//     {"object": "Path", "type": "RegisteredType", "index": n} for the n-th (from 0, default 0)
//     component of that registered type on the object (null: empty); every object's transform is
//     there under the type name "Transform";
//   Asset<T> the asset's name in the catalogue (null: empty);
//   Event a list of calls [{"target": "Path", "component": "Type", "call": "Handler", "arg": value}]
//     ("component" and "arg" optional);
//   std::vector<T> a list of T's form.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/io/catalogue.h"

namespace engine::io {

// Scene files keep their keys in the order written.
using Json = nlohmann::ordered_json;

class TypeRegistry;

// What reading a field needs from the scene reader: where the value sits in the file (for error
// messages), object paths, the catalogue and the registry.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Records an error at the current place of the file.
    virtual void error(std::string_view message) = 0;
    // Moves the current place into a key or an index of the value being read, and back out.
    virtual void enter(std::string_view key) = 0;
    virtual void enter(size_t index) = 0;
    virtual void leave() = 0;
    // The object at a path from a scene root; nullptr after recording an error when there is none or
    // the path is ambiguous.
    virtual GameObject* object(std::string_view path) = 0;
    virtual const Catalogue& catalogue() const = 0;
    virtual const TypeRegistry& types() const = 0;
};

// What writing a field needs from the scene writer.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual void error(std::string_view message) = 0;
    // The path that names the object in the scene being written, or null after recording an error
    // (an object of another scene, or one whose path is ambiguous).
    virtual Json objectPath(const GameObject& object) = 0;
    virtual const TypeRegistry& types() const = 0;
};

namespace detail {

// Moves a ReadContext's place into a key or an index for the lifetime of the scope.
class Within {
public:
    Within(ReadContext& ctx, std::string_view key) : ctx_(ctx) { ctx_.enter(key); }
    Within(ReadContext& ctx, size_t index) : ctx_(ctx) { ctx_.enter(index); }
    ~Within() { ctx_.leave(); }
    Within(const Within&) = delete;
    Within& operator=(const Within&) = delete;

private:
    ReadContext& ctx_;
};

void registrationError(const std::string& message);

// A float as the shortest decimal that reads back as the same float (a whole number as an integer), so
// files stay short and stable; null for infinities and NaN, which JSON cannot hold.
Json floatJson(float value);
bool readFloat(const Json& value, float& out, ReadContext& ctx);
bool readInt(const Json& value, int& out, ReadContext& ctx);
bool parseColor(std::string_view text, Color& out);
std::string formatColor(Color color);
// A component reference in either scene form; `accepts` tells whether a component fits the field.
using AcceptsComponent = std::function<bool(const Component&)>;
Component* readComponentRef(const Json& value, ReadContext& ctx, const AcceptsComponent& accepts, std::string_view expected);
Json writeComponentRef(const Component& component, WriteContext& ctx, const AcceptsComponent& accepts);
bool readEvent(const Json& value, Event& out, ReadContext& ctx);
Json writeEvent(const Event& event, WriteContext& ctx);
std::string_view typeNameForMessages(const TypeRegistry& types, std::type_index type);

template <class M>
struct Codec {
    static_assert(sizeof(M) == 0,
                  "unsupported field type: use bool, int, float, std::string, an enum with names, glm::vec2, "
                  "glm::vec3, Color, Ref<GameObject>, Ref<T>, Asset<T>, Event or std::vector of these");
};

struct ValueCodec {
    static constexpr bool kReferences = false;
    template <class M> void targets(const M&, std::vector<GameObject*>&) const {}
};

template <>
struct Codec<bool> : ValueCodec {
    bool read(const Json& v, bool& out, ReadContext& ctx) const {
        if (!v.is_boolean()) {
            ctx.error("expected true or false");
            return false;
        }
        out = v.get<bool>();
        return true;
    }
    Json write(bool v, WriteContext&) const { return v; }
};

template <>
struct Codec<int> : ValueCodec {
    bool read(const Json& v, int& out, ReadContext& ctx) const { return readInt(v, out, ctx); }
    Json write(int v, WriteContext&) const { return v; }
};

template <>
struct Codec<float> : ValueCodec {
    bool read(const Json& v, float& out, ReadContext& ctx) const { return readFloat(v, out, ctx); }
    Json write(float v, WriteContext&) const { return floatJson(v); }
};

template <>
struct Codec<std::string> : ValueCodec {
    bool read(const Json& v, std::string& out, ReadContext& ctx) const {
        if (!v.is_string()) {
            ctx.error("expected a text");
            return false;
        }
        out = v.get<std::string>();
        return true;
    }
    Json write(const std::string& v, WriteContext&) const { return v; }
};

template <int N>
struct VecCodec : ValueCodec {
    using Vec = glm::vec<N, float, glm::defaultp>;
    bool read(const Json& v, Vec& out, ReadContext& ctx) const {
        if (!v.is_array() || v.size() != N) {
            ctx.error(N == 2 ? "expected [x, y]" : "expected [x, y, z]");
            return false;
        }
        bool ok = true;
        for (int i = 0; i < N; ++i) {
            Within at(ctx, static_cast<size_t>(i));
            ok = readFloat(v[static_cast<size_t>(i)], out[i], ctx) && ok;
        }
        return ok;
    }
    Json write(const Vec& v, WriteContext&) const {
        Json out = Json::array();
        for (int i = 0; i < N; ++i) out.push_back(floatJson(v[i]));
        return out;
    }
};
template <> struct Codec<glm::vec2> : VecCodec<2> {};
template <> struct Codec<glm::vec3> : VecCodec<3> {};

template <>
struct Codec<Color> : ValueCodec {
    bool read(const Json& v, Color& out, ReadContext& ctx) const {
        if (!v.is_string() || !parseColor(v.get_ref<const std::string&>(), out)) {
            ctx.error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return false;
        }
        return true;
    }
    Json write(Color v, WriteContext&) const { return formatColor(v); }
};

template <class E>
struct EnumCodec : ValueCodec {
    explicit EnumCodec(std::vector<std::pair<std::string, E>> valueNames) : names(std::move(valueNames)) {}
    std::vector<std::pair<std::string, E>> names;

    bool read(const Json& v, E& out, ReadContext& ctx) const {
        if (v.is_string())
            for (const auto& [name, value] : names)
                if (name == v.get_ref<const std::string&>()) {
                    out = value;
                    return true;
                }
        std::string expected;
        for (const auto& n : names) expected += (expected.empty() ? "" : ", ") + n.first;
        ctx.error((v.is_string() ? "unknown value \"" + v.get<std::string>() + "\"" : std::string("expected a name")) +
                  " (one of: " + expected + ")");
        return false;
    }
    Json write(E v, WriteContext& ctx) const {
        for (const auto& [name, value] : names)
            if (value == v) return name;
        ctx.error("the value " + std::to_string(static_cast<long long>(v)) + " has no registered name");
        return nullptr;
    }
};

template <class M> struct EnumOf { using type = M; };
template <class E> struct EnumOf<std::vector<E>> { using type = E; };
template <class M>
using EnumNamesFor = std::vector<std::pair<std::string, typename EnumOf<M>::type>>;

template <>
struct Codec<Ref<GameObject>> {
    static constexpr bool kReferences = true;
    bool read(const Json& v, Ref<GameObject>& out, ReadContext& ctx) const {
        if (v.is_null()) return true;
        if (!v.is_string()) {
            ctx.error("expected an object path such as \"Canvas/PauseDialog\", or null");
            return false;
        }
        GameObject* o = ctx.object(v.get_ref<const std::string&>());
        out = Ref<GameObject>(o);
        return o != nullptr;
    }
    Json write(const Ref<GameObject>& v, WriteContext& ctx) const {
        GameObject* o = v.get();
        return o ? ctx.objectPath(*o) : Json(nullptr);
    }
    void targets(const Ref<GameObject>& v, std::vector<GameObject*>& out) const { out.push_back(v.get()); }
};

template <class T>
struct Codec<Ref<T>> {
    static_assert(std::is_base_of_v<Component, T>, "Ref fields point to a GameObject or a component");
    static constexpr bool kReferences = true;
    static bool accepts(const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }

    bool read(const Json& v, Ref<T>& out, ReadContext& ctx) const {
        if (v.is_null()) return true;
        Component* c = readComponentRef(v, ctx, accepts, typeNameForMessages(ctx.types(), typeid(T)));
        out = Ref<T>(dynamic_cast<T*>(c));
        return c != nullptr;
    }
    Json write(const Ref<T>& v, WriteContext& ctx) const {
        T* c = v.get();
        return c ? writeComponentRef(*c, ctx, accepts) : Json(nullptr);
    }
    void targets(const Ref<T>& v, std::vector<GameObject*>& out) const {
        T* c = v.get();
        out.push_back(c ? &c->gameObject() : nullptr);
    }
};

template <class T>
struct Codec<Asset<T>> : ValueCodec {
    bool read(const Json& v, Asset<T>& out, ReadContext& ctx) const {
        if (v.is_null()) return true;
        if (!v.is_string()) {
            ctx.error("expected the name of a catalogue " + std::string(Catalogue::kindName<T>()) + ", or null");
            return false;
        }
        out = ctx.catalogue().find<T>(v.get_ref<const std::string&>());
        if (!out)
            ctx.error("no " + std::string(Catalogue::kindName<T>()) + " named \"" + v.get<std::string>() + "\" in the catalogue");
        return out != nullptr;
    }
    Json write(const Asset<T>& v, WriteContext&) const { return v ? Json(v->name) : Json(nullptr); }
};

template <>
struct Codec<Event> {
    static constexpr bool kReferences = true;
    bool read(const Json& v, Event& out, ReadContext& ctx) const { return readEvent(v, out, ctx); }
    Json write(const Event& v, WriteContext& ctx) const { return writeEvent(v, ctx); }
    void targets(const Event& v, std::vector<GameObject*>& out) const {
        for (const EventCall& c : v.calls()) out.push_back(c.target.get());
    }
};

template <class E, class ElementCodec>
struct ListCodec {
    static constexpr bool kReferences = ElementCodec::kReferences;
    ElementCodec element;

    bool read(const Json& v, std::vector<E>& out, ReadContext& ctx) const {
        if (!v.is_array()) {
            ctx.error("expected a list");
            return false;
        }
        bool ok = true;
        out.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            Within at(ctx, i);
            E item{};
            ok = element.read(v[i], item, ctx) && ok;
            out.push_back(std::move(item));
        }
        return ok;
    }
    Json write(const std::vector<E>& v, WriteContext& ctx) const {
        Json out = Json::array();
        for (const auto& item : v) out.push_back(element.write(static_cast<const E&>(item), ctx));
        return out;
    }
    void targets(const std::vector<E>& v, std::vector<GameObject*>& out) const {
        for (const auto& item : v) element.targets(static_cast<const E&>(item), out);
    }
};

template <class E>
struct Codec<std::vector<E>> : ListCodec<E, Codec<E>> {};

} // namespace detail
} // namespace engine::io
