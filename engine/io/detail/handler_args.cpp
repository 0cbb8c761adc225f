/*
 * Turns the argument given to a handler, as JSON or as plain text, into a typed HandlerArg. For
 * JSON, argFitsJson has to pass first, because argFromJson reads through the pointer and takes the
 * type for granted. argFromJson resolves references through the read context and also gives back
 * the argument's canonical text. argFromText needs no such check: it parses strictly and explains
 * a refusal in its problem string. JSON null gives an empty reference, while text has to name an
 * object that exists.
 */
#include "engine/io/detail/handler_args.h"

#include <charconv>
#include <cmath>

namespace engine::io::detail {

bool argFitsJson(ArgKind kind, const Json* arg) {
    // An explicit JSON null is still a present argument, so it does not fit a handler that takes
    // none.
    if (kind == ArgKind::None) return arg == nullptr;
    if (!arg) return false;
    switch (kind) {
    case ArgKind::Bool: return arg->is_boolean();
    case ArgKind::Int: return arg->is_number_integer();
    // Whole numbers pass as well, so 2 fits a Float, while 2.0 does not fit an Int.
    case ArgKind::Float: return arg->is_number();
    case ArgKind::String: return arg->is_string();
    case ArgKind::Object: return arg->is_string() || arg->is_null();
    case ArgKind::Component: return arg->is_string() || arg->is_object() || arg->is_null();
    case ArgKind::None: break;
    }
    return false;
}

namespace {

// The form the writer gives a component argument: a path, or the object form in its key order.
std::string canonicalComponentJson(const Json& arg) {
    // A path dumps as a quoted JSON string.
    if (!arg.is_object()) return arg.dump();
    Json out = Json::object();
    out["object"] = arg.at("object");
    out["type"] = arg.at("type");
    // Index 0 is left out, so a reference written with "index": 0 and one without it give the same
    // text.
    if (arg.contains("index") && arg.at("index") != 0) out["index"] = arg.at("index");
    return out.dump();
}

} // namespace

std::optional<HandlerArg> argFromJson(const HandlerInfo& handler, const Json* arg, ReadContext& ctx, std::string& canonical) {
    // Cleared first so that no text of an earlier argument survives the paths that set none.
    canonical.clear();
    switch (handler.arg) {
    case ArgKind::None: return HandlerArg{};
    case ArgKind::Bool:
        canonical = arg->get<bool>() ? "true" : "false";
        return HandlerArg{arg->get<bool>()};
    case ArgKind::Int: {
        int v = 0;
        if (!readInt(*arg, v, ctx)) return std::nullopt;
        canonical = std::to_string(v);
        return HandlerArg{v};
    }
    case ArgKind::Float: {
        float v = 0.0f;
        if (!readFloat(*arg, v, ctx)) return std::nullopt;
        // Made from the float that was read, not from the source text, so 2 and 2.0 come out
        // alike.
        canonical = floatJson(v).dump();
        return HandlerArg{v};
    }
    case ArgKind::String:
        canonical = arg->dump();
        return HandlerArg{arg->get<std::string>()};
    case ArgKind::Object: {
        // Set before the lookup, so it can be filled even when nullopt is returned; it counts only
        // beside a value.
        canonical = arg->dump();
        if (arg->is_null()) return HandlerArg{Ref<GameObject>()};
        GameObject* o = ctx.object(arg->get_ref<const std::string&>());
        if (!o) return std::nullopt;
        return HandlerArg{Ref<GameObject>(o)};
    }
    case ArgKind::Component: {
        if (arg->is_null()) {
            canonical = "null";
            return HandlerArg{Ref<Component>()};
        }
        Component* c = readComponentRef(*arg, ctx, handler.acceptsComponent, "component");
        if (!c) return std::nullopt;
        // Reached only once the reference has resolved, since the object form is read with at(),
        // which throws on an absent key.
        canonical = canonicalComponentJson(*arg);
        return HandlerArg{Ref<Component>(c)};
    }
    }
    return std::nullopt;
}

std::optional<HandlerArg> argFromText(const HandlerInfo& handler, const std::string& text, const Scene& scene,
                                      std::string& problem) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto refuse = [&]() -> std::optional<HandlerArg> {
        problem = handler.name + " takes " + std::string(argKindName(handler.arg)) + "; \"" + text + "\" is not one";
        return std::nullopt;
    };
    switch (handler.arg) {
    case ArgKind::None: return HandlerArg{};
    case ArgKind::Bool:
        if (text == "true") return HandlerArg{true};
        if (text == "false") return HandlerArg{false};
        return refuse();
    case ArgKind::Int: {
        int v = 0;
        auto [end, ec] = std::from_chars(first, last, v);
        // from_chars stops at the first character it cannot use, so "12abc" is caught by the end
        // check; empty text, "+5" and out-of-range numbers come back as errors.
        if (ec != std::errc() || end != last) return refuse();
        return HandlerArg{v};
    }
    case ArgKind::Float: {
        float v = 0.0f;
        auto [end, ec] = std::from_chars(first, last, v);
        // from_chars accepts "inf" and "nan", hence the separate test for a finite value.
        if (ec != std::errc() || end != last || !std::isfinite(v)) return refuse();
        return HandlerArg{v};
    }
    case ArgKind::String: return HandlerArg{text};
    case ArgKind::Object:
    case ArgKind::Component: {
        GameObject* o = scene.findByPath(text);
        if (!o) {
            problem = handler.name + " takes " + std::string(argKindName(handler.arg)) + "; there is no object at \"" + text + "\"";
            return std::nullopt;
        }
        if (handler.arg == ArgKind::Object) return HandlerArg{Ref<GameObject>(o)};
        // The first component that the handler accepts wins; text has no way to pick a later one.
        for (const auto& c : o->components())
            if (handler.acceptsComponent(*c)) return HandlerArg{Ref<Component>(c.get())};
        problem = handler.name + " takes a component that \"" + text + "\" does not have";
        return std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace engine::io::detail
