/*
 * Keeps the registered component types and answers lookups on them. The map by name owns each
 * TypeInfo, while the two maps by class and the ordered list point to the same object. Handler and
 * component searches walk an object's components, turn each into its registered type and look
 * there. Results point into the registry, so it must outlive them, and a type's handlers must all
 * be registered before a found handler is kept, since adding one can move the others.
 */
#include "engine/io/type_registry.h"

#include <charconv>
#include <cmath>

#include "engine/io/detail/handler_args.h"

namespace engine::io {

// The texts complete a message such as "takes an integer". There is no default label, so a
// compiler can warn when a new kind is missing here; the last return covers values outside the
// enum.
std::string_view argKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Bool: return "true or false";
    case ArgKind::Int: return "an integer";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "a text";
    case ArgKind::Object: return "an object path";
    case ArgKind::Component: return "a component";
    }
    return "no argument";
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

// Registers Transform by hand rather than through add, leaving create empty.
TypeRegistry::TypeRegistry() {
    auto transform = std::make_unique<TypeInfo>();
    transform->name = "Transform";
    transform->type = std::type_index(typeid(Transform));
    transform->typeInfo = &typeid(Transform);
    transform->makeDefault = [] { return std::static_pointer_cast<Component>(std::make_shared<Transform>()); };
    // The generic binding of every object: the transform is the one component each object has.
    HandlerInfo setActive;
    setActive.name = "SetActive";
    setActive.arg = ArgKind::Bool;
    // The argument must hold a bool, as the kind above says; std::get throws on any other
    // alternative.
    setActive.call = [](Component& self, const HandlerArg& arg) { self.gameObject().setActive(std::get<bool>(arg)); };
    transform->handlers.push_back(std::move(setActive));
    insert(std::move(transform));
}

// Both checks come before any map changes, so a refused type leaves no trace. The nullptr then
// makes the builder ignore the calls that follow.
TypeInfo* TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    if (byName_.count(info->name)) {
        detail::registrationError("the component type \"" + info->name + "\" is registered twice");
        return nullptr;
    }
    if (byType_.count(info->type)) {
        detail::registrationError("\"" + info->name + "\" registers a class already registered as \"" +
                                  byType_.at(info->type)->name + "\"");
        return nullptr;
    }
    // Taken before the move below empties info. The object itself stays where it is, so the
    // pointers in the other maps remain valid.
    TypeInfo* raw = info.get();
    byType_[raw->type] = raw;
    byTypeInfo_[raw->typeInfo] = raw;
    order_.push_back(raw);
    byName_[raw->name] = std::move(info);
    return raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

// Through the reference, typeid gives the dynamic class. The match is exact: a component whose own
// class is not registered gives nullptr even if its base class is.
const TypeInfo* TypeRegistry::typeOf(const Component& component) const {
    const std::type_info& type = typeid(component);
    auto it = byTypeInfo_.find(&type);
    return it != byTypeInfo_.end() ? it->second : typeOf(std::type_index(type));
}

const TypeInfo* TypeRegistry::typeOf(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::optional<HandlerTarget> TypeRegistry::findHandler(GameObject& object, std::string_view name,
                                                       std::optional<ArgKind> kind, std::string_view componentType) const {
    const TypeInfo* only = componentType.empty() ? nullptr : find(componentType);
    // An unknown type name ends the search instead of widening it to all components.
    if (!componentType.empty() && !only) return std::nullopt;
    for (const auto& c : object.components()) {
        const TypeInfo* t = typeOf(*c);
        if (!t || (only && t != only)) continue;
        for (const HandlerInfo& h : t->handlers)
            if (h.name == name && (!kind || h.arg == *kind)) return HandlerTarget{c.get(), &h};
    }
    return std::nullopt;
}

// Handlers may share a name, so all of them are collected and tried in order until the text
// converts for one. Given "12", one taking a bool that refuses the text is passed over for a later
// one taking an int.
bool TypeRegistry::invokeHandler(GameObject& object, std::string_view name, const std::optional<std::string>& argText,
                                 std::string& error, std::string_view componentType) const {
    if (!componentType.empty() && !find(componentType)) {
        error = "no component type named \"" + std::string(componentType) + "\" is registered";
        return false;
    }
    std::vector<HandlerTarget> named;
    const TypeInfo* only = componentType.empty() ? nullptr : find(componentType);
    for (const auto& c : object.components()) {
        const TypeInfo* t = typeOf(*c);
        if (!t || (only && t != only)) continue;
        for (const HandlerInfo& h : t->handlers)
            if (h.name == name) named.push_back({c.get(), &h});
    }
    if (named.empty()) {
        error = "\"" + object.path() + "\" has no handler \"" + std::string(name) + "\"";
        return false;
    }
    std::string firstProblem;
    for (const HandlerTarget& target : named) {
        // Skips a handler without argument when a text was given, and one with an argument when
        // none was.
        if ((target.handler->arg == ArgKind::None) != !argText.has_value()) continue;
        std::string problem;
        std::optional<HandlerArg> arg = detail::argFromText(*target.handler, argText.value_or(""), object.scene(), problem);
        if (!arg) {
            // The first failed conversion is the one reported if no later candidate works.
            if (firstProblem.empty()) firstProblem = problem;
            continue;
        }
        target.handler->call(*target.component, *arg);
        return true;
    }
    // Still empty if each candidate was skipped for having or lacking a text; the message then
    // tells what the first one takes, such as "PauseBtn on "GameController" takes no argument".
    if (firstProblem.empty())
        firstProblem = std::string(name) + " on \"" + object.path() + "\" takes " +
                       std::string(argKindName(named.front().handler->arg));
    error = firstProblem;
    return false;
}

namespace {

// Depth first, an object's own components before its children. Unless hidden objects are included,
// an inactive object ends the search of its whole subtree. Types are compared by their registry
// entry, so a registered subclass does not count as its base.
Component* firstOfType(const GameObject& object, const TypeRegistry& types, const TypeInfo& type, bool includeHidden) {
    if (!includeHidden && !object.activeInHierarchy()) return nullptr;
    for (const auto& c : object.components())
        if (types.typeOf(*c) == &type) return c.get();
    for (const auto& child : object.children())
        if (Component* found = firstOfType(*child, types, type, includeHidden)) return found;
    return nullptr;
}

} // namespace

// An unregistered type name gives nullptr, just like a type that no object carries.
Component* TypeRegistry::findFirst(const Scene& scene, std::string_view typeName, bool includeHidden) const {
    const TypeInfo* type = find(typeName);
    if (!type) return nullptr;
    for (const auto& root : scene.roots())
        if (Component* found = firstOfType(*root, *this, *type, includeHidden)) return found;
    return nullptr;
}

// An unregistered component, an unknown field and a field that holds no references all give
// nullopt, which differs from the empty list of a reference field without entries.
std::optional<std::vector<GameObject*>> TypeRegistry::referencedObjects(const Component& component,
                                                                        std::string_view field) const {
    const TypeInfo* type = typeOf(component);
    const FieldInfo* f = type ? type->field(field) : nullptr;
    if (!f || !f->targets) return std::nullopt;
    return f->targets(component);
}

} // namespace engine::io
