/*
 * Converts numbers, colours, component references and event bindings between their scene-file JSON
 * and the values held in memory. The readers check the JSON's shape first, report problems through
 * the ReadContext at the place that Within has entered, and return false or null. References and
 * calls are resolved to live objects through the context's paths and type registry. The component
 * and event writers undo this, and depend on the readers' search order: a change to how a
 * component is chosen or counted on one side must be made on the other. Nothing is kept between
 * calls.
 */
#include "engine/io/detail/field_codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/detail/handler_args.h"
#include "engine/io/type_registry.h"

namespace engine::io::detail {

void registrationError(const std::string& message) { Log::error("type registry: " + message); }

Json floatJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    if (value == 0.0f) return 0; // and -0 with it
    constexpr float kExactIntegers = 16777216.0f; // 2^24: every integer below is a float
    // Whole numbers are written without a fraction, so 3.0f becomes 3. The bound also keeps the
    // cast to an integer well within range.
    if (std::abs(value) < kExactIntegers && value == std::trunc(value)) return static_cast<std::int64_t>(value);
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // Widening the float directly would write 0.1f as 0.10000000149011612. Going through its
    // shortest text, "0.1", gives the double that prints as 0.1 and still narrows to the same
    // float. The widened value stays as the fallback if the text conversion fails.
    double shortest = value;
    if (ec == std::errc()) std::from_chars(text, end, shortest);
    return shortest;
}

bool readFloat(const Json& value, float& out, ReadContext& ctx) {
    if (!value.is_number()) {
        ctx.error("expected a number");
        return false;
    }
    // The range is checked as a double because narrowing a value beyond float's range is
    // undefined. Integers are accepted too, and `out` keeps its old value on failure.
    double d = value.get<double>();
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) {
        ctx.error("the number " + value.dump() + " is out of range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool readInt(const Json& value, int& out, ReadContext& ctx) {
    if (!value.is_number_integer()) {
        ctx.error("expected an integer");
        return false;
    }
    // The JSON library holds an integer as either unsigned or signed 64 bits, so each form is
    // compared in its own type. Read as signed, a huge unsigned value could wrap to a negative one
    // and pass. 3000000000 is rejected here, while 1.0 was already refused above as not an
    // integer.
    bool fits = value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                    : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        ctx.error("the integer " + value.dump() + " is out of range");
        return false;
    }
    out = value.get<int>();
    return true;
}

bool parseColor(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1, so the six-digit form is opaque.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Seven characters give three rounds and nine give four. "#6B8E23" reads 6B, 8E and 23, and
    // its red becomes 107 / 255, about 0.42.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const char* first = text.data() + 1 + i * 2;
        unsigned byte = 0;
        auto [end, ec] = std::from_chars(first, first + 2, byte, 16);
        // from_chars stops at the first character that is not a hex digit and still succeeds, so
        // "4G" would pass as 4 without the check on `end`.
        if (ec != std::errc() || end != first + 2) return false;
        channels[i] = static_cast<float>(byte) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string formatColor(Color color) {
    // NaN is replaced first, since clamp would let it through to lround. Channels outside 0 to 1
    // are clamped, and 0.5 gives 127.5, which rounds to 128 and is written as 80.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * 255.0f)); };
    std::string text = fmt::format("#{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
    // Alpha is judged after rounding, so 0.999 counts as opaque and is left out; parseColor fills
    // it in again as 1.
    if (byte(color.a) != 255) text += fmt::format("{:02X}", byte(color.a));
    return text;
}

std::string_view typeNameForMessages(const TypeRegistry& types, std::type_index type) {
    const TypeInfo* info = types.typeOf(type);
    return info ? std::string_view(info->name) : std::string_view("component");
}

namespace {

const Json* member(const Json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Reports keys that the form does not know; true when there are none.
bool onlyKeys(const Json& object, std::initializer_list<std::string_view> known, ReadContext& ctx) {
    bool ok = true;
    for (const auto& [key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Within at(ctx, key);
            ctx.error("unknown key \"" + key + "\"");
            ok = false;
        }
    return ok;
}

// Null means either absent or not a text. An absent optional key records no error, so a caller
// that must tell the two apart has to look for the key itself. The pointer is into `object` and
// lasts only as long as it does.
const std::string* readText(const Json& object, std::string_view key, bool required, ReadContext& ctx) {
    const Json* v = member(object, key);
    if (!v) {
        if (required) ctx.error("missing \"" + std::string(key) + "\"");
        return nullptr;
    }
    if (!v->is_string()) {
        Within at(ctx, key);
        ctx.error("expected a text");
        return nullptr;
    }
    return &v->get_ref<const std::string&>();
}

} // namespace

Component* readComponentRef(const Json& value, ReadContext& ctx, const AcceptsComponent& accepts, std::string_view expected) {
    if (value.is_string()) {
        const std::string& path = value.get_ref<const std::string&>();
        GameObject* o = ctx.object(path);
        if (!o) return nullptr;
        // A bare path means the first component in the object's order that fits the field.
        // writeComponentRef relies on this same order.
        for (const auto& c : o->components())
            if (accepts(*c)) return c.get();
        ctx.error("\"" + path + "\" has no " + std::string(expected));
        return nullptr;
    }
    if (!value.is_object()) {
        ctx.error("expected an object path, or {\"object\": path, \"type\": type}");
        return nullptr;
    }
    // Problems in the keys are gathered before giving up, so one pass can report several of them.
    bool ok = onlyKeys(value, {"object", "type", "index"}, ctx);
    const std::string* path = readText(value, "object", true, ctx);
    const std::string* typeName = readText(value, "type", true, ctx);
    int index = 0;
    if (const Json* i = member(value, "index")) {
        Within at(ctx, "index");
        if (!readInt(*i, index, ctx)) ok = false;
        else if (index < 0) {
            ctx.error("expected an index from 0");
            ok = false;
        }
    }
    if (!ok || !path || !typeName) return nullptr;
    const TypeInfo* type = ctx.types().find(*typeName);
    if (!type) {
        Within at(ctx, "type");
        ctx.error("unknown component type \"" + *typeName + "\"");
        return nullptr;
    }
    GameObject* o;
    {
        Within at(ctx, "object");
        o = ctx.object(*path);
    }
    if (!o) return nullptr;
    int seen = 0;
    for (const auto& c : o->components()) {
        if (ctx.types().typeOf(*c) != type) continue;
        // Counts components of the named type before testing whether they fit the field. With
        // index 1, the first match is skipped as 0 < 1 and the second is taken. If the loop runs
        // out, `seen` holds the total for the message below.
        if (seen++ < index) continue;
        if (accepts(*c)) return c.get();
        ctx.error("the " + *typeName + " of \"" + *path + "\" is not a " + std::string(expected));
        return nullptr;
    }
    ctx.error(seen == 0 ? "\"" + *path + "\" has no " + *typeName
                        : fmt::format("\"{}\" has {} {} component(s); index {} is past them", *path, seen, *typeName, index));
    return nullptr;
}

Json writeComponentRef(const Component& component, WriteContext& ctx, const AcceptsComponent& accepts) {
    const GameObject& o = component.gameObject();
    Json path = ctx.objectPath(o);
    if (path.is_null()) return nullptr;
    // The bare path is used only when reading it back would find this very component. If another
    // one that fits comes first, the loop stops and the longer form with a type is written.
    for (const auto& c : o.components())
        if (accepts(*c)) {
            if (c.get() == &component) return path;
            break;
        }
    const TypeInfo* type = ctx.types().typeOf(component);
    if (!type) {
        ctx.error("a reference to a component of an unregistered type on \"" + o.path() + "\" cannot be written");
        return nullptr;
    }
    // Counts the earlier components of the same type, which is how readComponentRef counts. The
    // third of three gets index 2; the first gets 0, which is left out because it is the reader's
    // default.
    int index = 0;
    for (const auto& c : o.components()) {
        if (c.get() == &component) break;
        if (ctx.types().typeOf(*c) == type) ++index;
    }
    Json out = Json::object();
    out["object"] = std::move(path);
    out["type"] = type->name;
    if (index > 0) out["index"] = index;
    return out;
}

namespace {

bool readCall(const Json& call, Event& out, ReadContext& ctx) {
    if (!call.is_object()) {
        ctx.error("expected a call {\"target\": path, \"call\": handler}");
        return false;
    }
    bool ok = onlyKeys(call, {"target", "component", "call", "arg"}, ctx);
    const std::string* targetPath = readText(call, "target", true, ctx);
    const std::string* handlerName = readText(call, "call", true, ctx);
    const std::string* componentName = readText(call, "component", false, ctx);
    // readText returns null for a "component" of the wrong kind as well as for a missing one.
    // Without this check the bad key would be treated as absent and any component could be chosen.
    if (call.contains("component") && !componentName) ok = false;
    const Json* arg = member(call, "arg");
    if (!ok || !targetPath || !handlerName) return false;

    const TypeRegistry& types = ctx.types();
    const TypeInfo* only = nullptr;
    if (componentName) {
        only = types.find(*componentName);
        if (!only) {
            Within at(ctx, "component");
            ctx.error("unknown component type \"" + *componentName + "\"");
            return false;
        }
    }
    GameObject* target;
    {
        Within at(ctx, "target");
        target = ctx.object(*targetPath);
    }
    if (!target) return false;

    // The first handler with the right name whose argument kind fits the JSON wins, going through
    // components in object order. Handlers sharing a name can thus be told apart by their
    // argument. `named` keeps the first match by name alone, so the errors can tell a wrong
    // argument from an unknown handler.
    Component* chosenComponent = nullptr;
    const HandlerInfo* chosen = nullptr;
    const HandlerInfo* named = nullptr;
    bool hasComponent = false;
    for (const auto& c : target->components()) {
        const TypeInfo* t = types.typeOf(*c);
        // Components of unregistered types have no handler list and are passed over.
        if (!t || (only && t != only)) continue;
        hasComponent = true;
        for (const HandlerInfo& h : t->handlers) {
            if (h.name != *handlerName) continue;
            if (!named) named = &h;
            if (argFitsJson(h.arg, arg)) {
                chosen = &h;
                chosenComponent = c.get();
                break;
            }
        }
        if (chosen) break;
    }
    if (only && !hasComponent) {
        Within at(ctx, "component");
        ctx.error("\"" + *targetPath + "\" has no " + *componentName);
        return false;
    }
    if (!chosen) {
        if (!named) {
            Within at(ctx, "call");
            ctx.error("\"" + *targetPath + "\" has no handler \"" + *handlerName + "\"" +
                      (only ? " on its " + *componentName : std::string()));
        } else {
            Within at(ctx, arg ? "arg" : "call");
            ctx.error(*handlerName + " takes " + std::string(argKindName(named->arg)) +
                      (arg ? ", not " + std::string(arg->type_name()) : std::string()));
        }
        return false;
    }

    std::string canonical;
    std::optional<HandlerArg> value;
    {
        Within at(ctx, "arg");
        value = argFromJson(*chosen, arg, ctx, canonical);
    }
    if (!value) return false;

    EventCall bound;
    bound.target = Ref<GameObject>(target);
    // Stored only if the file named a component, so writeEvent leaves the key out again for a call
    // that had none.
    bound.component = componentName ? *componentName : std::string();
    bound.handler = *handlerName;
    bound.argumentJson = std::move(canonical);
    // The lambda holds a Ref and checks it at each invocation, so a call whose component is gone
    // does nothing. The argument is converted once, here, and kept inside the lambda.
    bound.invoke = [self = Ref<Component>(chosenComponent), call = chosen->call, argument = std::move(*value)] {
        if (Component* c = self.get()) call(*c, argument);
    };
    // Reached only when everything has resolved, so a failed call adds nothing to the event.
    out.add(std::move(bound));
    return true;
}

} // namespace

bool readEvent(const Json& value, Event& out, ReadContext& ctx) {
    if (!value.is_array()) {
        ctx.error("expected a list of calls");
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i) {
        Within at(ctx, i);
        // readCall stands on the left of && so that later calls are still read after a failure.
        // Good calls are therefore added even when the result is false.
        ok = readCall(value[i], out, ctx) && ok;
    }
    return ok;
}

Json writeEvent(const Event& event, WriteContext& ctx) {
    Json out = Json::array();
    for (const EventCall& call : event.calls()) {
        GameObject* target = call.target.get();
        // A binding that cannot be written is skipped and the rest are kept, so the list may come
        // out shorter than the event.
        if (!target) {
            ctx.error("a binding to \"" + call.handler + "\" has lost its target and is left out");
            continue;
        }
        Json path = ctx.objectPath(*target);
        if (path.is_null()) continue;
        Json c = Json::object();
        c["target"] = std::move(path);
        if (!call.component.empty()) c["component"] = call.component;
        c["call"] = call.handler;
        // Empty text means the call has no argument. Otherwise it is parsed with exceptions turned
        // off, and bad text yields a discarded value to test for.
        if (!call.argumentJson.empty()) {
            Json arg = Json::parse(call.argumentJson, nullptr, false);
            if (arg.is_discarded()) {
                ctx.error("the argument of a binding to \"" + call.handler + "\" is not JSON: " + call.argumentJson);
                continue;
            }
            c["arg"] = std::move(arg);
        }
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace engine::io::detail
