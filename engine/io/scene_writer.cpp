/*
 * Builds the text of a scene file from the inside out: a first pass over the tree marks objects
 * whose name a sibling shares, then each root becomes a block that takes in the texts of its
 * components and the blocks of its children. Field values come from the write functions in the
 * type registry, which get the writer as their context for object paths and error lines. The place
 * named in those lines sits in one shared string that is set before a field is written. An object
 * recorded as a prefab instance takes a shorter route, and its children get no blocks.
 */
#include "engine/io/scene_writer.h"

#include <cmath>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "engine/io/detail/field_codec.h"

namespace engine::io {

namespace {

// Rounds in double and narrows at the end, so equal decimals give equal floats and callers can
// compare results with ==.
glm::vec3 roundAngles(glm::vec3 degrees, int decimals) {
    const double scale = std::pow(10.0, decimals);
    for (int i = 0; i < 3; ++i) {
        double r = std::round(static_cast<double>(degrees[i]) * scale) / scale;
        // Rounding can push an angle up to a full turn: 359.9996 at three decimals becomes 360,
        // which is written as 0.
        if (r >= 360.0) r -= 360.0;
        if (r == 0.0) r = 0.0; // no "-0"
        degrees[i] = static_cast<float>(r);
    }
    return degrees;
}

std::string quoted(const std::string& text) { return Json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// Done by hand because a one-line dump puts no space after commas and colons: {"a":[1,2]} comes
// out here as {"a": [1, 2]}. Scalars still go through dump.
void appendCompact(std::string& out, const Json& value) {
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (!first) out += ", ";
            first = false;
            out += quoted(key);
            out += ": ";
            appendCompact(out, item);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (size_t i = 0; i < value.size(); ++i) {
            if (i) out += ", ";
            appendCompact(out, value[i]);
        }
        out += ']';
    } else {
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

std::string compact(const Json& value) {
    std::string out;
    appendCompact(out, value);
    return out;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

// A list of objects (bindings, component references) gets one line per item, so that a diff shows
// which call changed; anything else stays on its key's line.
std::string fieldValueText(const Json& value, const std::string& indent) {
    // An empty list stays "[]", and a single item that is not an object, such as null, keeps the
    // whole list on one line. The loop also runs over values that are not lists, where the flag is
    // already false.
    bool itemPerLine = value.is_array() && !value.empty();
    for (const auto& item : value)
        if (!item.is_object()) itemPerLine = false;
    if (!itemPerLine) return compact(value);
    std::vector<std::string> lines;
    for (const auto& item : value) lines.push_back(indent + "  " + compact(item));
    return "[\n" + join(lines, ",\n") + "\n" + indent + "]";
}

// Serves one write of one scene. It holds references to the scene, the registry and the error
// list, so these must outlive it.
class SceneWriter final : public WriteContext {
public:
    SceneWriter(const Scene& scene, const TypeRegistry& types, std::vector<std::string>& errors, const SceneSource& source)
        : scene_(scene), types_(types), errors_(errors), instances_(source.instances), references_(source.references) {}

    // The marking has to cover the whole scene before the first block is built, since a reference
    // in the first root may name an object in the last one.
    std::string write() {
        for (const auto& root : scene_.roots()) markSharedNames(*root);
        markShared(scene_.roots());
        std::vector<std::string> blocks;
        for (const auto& root : scene_.roots()) blocks.push_back(objectBlock(*root, "    "));
        if (blocks.empty()) return "{\n  \"objects\": []\n}\n";
        return "{\n  \"objects\": [\n" + join(blocks, ",\n") + "\n  ]\n}\n";
    }

    // The message gets its place from where_, so a write function need not know which object or
    // field it is working for.
    void error(std::string_view message) override { errors_.push_back(where_ + ": " + std::string(message)); }
    const TypeRegistry& types() const override { return types_; }

    // Gives the path from the scene root, or null after an error line when that path would not
    // lead back to this one object.
    Json objectPath(const GameObject& object) override {
        if (&object.scene() != &scene_) {
            error("\"" + object.path() + "\" belongs to another scene; the reference is left out");
            return nullptr;
        }
        // Each ancestor counts, as the path runs through all of them: with two siblings "Row"
        // under "Canvas", "Canvas/Row/Text" could mean a child of either, so it is refused even if
        // "Text" itself is unique.
        for (const GameObject* o = &object; o; o = o->parent()) {
            if (sharedNames_.count(o)) {
                error("\"" + object.path() + "\" cannot be named: \"" + o->path() + "\" shares its name with a sibling; the reference is left out");
                return nullptr;
            }
            if (o->name().empty() || o->name().find('/') != std::string::npos) {
                error("\"" + object.path() + "\" cannot be named: the name \"" + o->name() + "\" is empty or holds a \"/\"; the reference is left out");
                return nullptr;
            }
        }
        return object.path();
    }

private:
    // Both holders of a name are marked, not just the later one: of the siblings A, B, A the first
    // and the third go in. The roots count as siblings of each other.
    void markShared(std::span<const std::shared_ptr<GameObject>> siblings) {
        std::unordered_map<std::string_view, const GameObject*> first;
        for (const auto& s : siblings) {
            auto [it, fresh] = first.try_emplace(s->name(), s.get());
            if (!fresh) {
                sharedNames_.insert(it->second);
                sharedNames_.insert(s.get());
            }
        }
    }
    void markSharedNames(const GameObject& object) {
        markShared(object.children());
        for (const auto& c : object.children()) markSharedNames(*c);
    }

    // Collects the entries first and joins them last, so the commas come out right whichever of
    // the optional ones are absent.
    std::string objectBlock(const GameObject& object, const std::string& indent) {
        if (instances_)
            if (auto it = instances_->find(&object); it != instances_->end()) return instanceBlock(object, it->second, indent);
        const std::string inner = indent + "  ";
        std::vector<std::string> entries;
        std::string head = inner + "\"name\": " + quoted(object.name());
        if (object.tag() != "Untagged") head += ", \"tag\": " + quoted(object.tag());
        if (object.layer() != 0) head += ", \"layer\": " + std::to_string(object.layer());
        if (!object.activeSelf()) head += ", \"active\": false";
        entries.push_back(std::move(head));

        Json transform = transformJson(object.transform());
        if (!transform.empty()) entries.push_back(inner + "\"transform\": " + compact(transform));

        std::vector<std::string> components;
        for (const auto& c : object.components()) {
            // The transform is also in the component list, but has its own key above.
            if (c.get() == &object.transform()) continue;
            // Writing the previous component left where_ at one of its fields, so it is set back
            // to the object for the error below.
            where_ = object.path();
            const TypeInfo* type = types_.typeOf(*c);
            if (!type) {
                const Component& unknown = *c;
                error(std::string("a component of the unregistered class ") + typeid(unknown).name() + " is left out");
                continue;
            }
            components.push_back(componentText(*c, *type, object, inner + "  "));
        }
        if (!components.empty()) entries.push_back(inner + "\"components\": [\n" + join(components, ",\n") + "\n" + inner + "]");

        std::vector<std::string> children;
        for (const auto& child : object.children()) children.push_back(objectBlock(*child, inner + "  "));
        if (!children.empty()) entries.push_back(inner + "\"children\": [\n" + join(children, ",\n") + "\n" + inner + "]");

        return indent + "{\n" + join(entries, ",\n") + "\n" + indent + "}";
    }

    // Compares the root with the values recorded from the prefab, not with the general defaults:
    // if the prefab root sits at (0, 1, 0), an instance at the origin does get a "position".
    // Changes below the root reach the text only through the recorded overrides.
    std::string instanceBlock(const GameObject& object, const InstanceRecord& record, const std::string& indent) {
        const std::string inner = indent + "  ";
        std::vector<std::string> entries;
        std::string head = inner + "\"name\": " + quoted(object.name()) + ", \"prefab\": " + quoted(record.prefab);
        // Unlike in objectBlock, true may have to be written too, when the prefab root is
        // inactive.
        if (object.activeSelf() != record.prefabActive) head += object.activeSelf() ? ", \"active\": true" : ", \"active\": false";
        entries.push_back(std::move(head));

        const detail::Codec<glm::vec3> vec3;
        const Transform& t = object.transform();
        Json transform = Json::object();
        if (t.localPosition() != record.prefabPosition) transform["position"] = vec3.write(t.localPosition(), *this);
        glm::vec3 euler = canonicalEulerAngles(t.localRotation());
        // Compared as the angles that would be written, so two quaternions with the same text
        // count as equal.
        if (euler != canonicalEulerAngles(record.prefabRotation)) transform["rotation"] = vec3.write(euler, *this);
        if (t.localScale() != record.prefabScale) transform["scale"] = vec3.write(t.localScale(), *this);
        if (!transform.empty()) entries.push_back(inner + "\"transform\": " + compact(transform));

        if (record.overrides.is_object() && !record.overrides.empty()) {
            std::vector<std::string> lines;
            for (const auto& [path, changes] : record.overrides.items()) lines.push_back(inner + "  " + quoted(path) + ": " + compact(changes));
            entries.push_back(inner + "\"overrides\": {\n" + join(lines, ",\n") + "\n" + inner + "}");
        }
        return indent + "{\n" + join(entries, ",\n") + "\n" + indent + "}";
    }

    // Parts equal to the identity are left out; an empty object tells the caller to drop the
    // "transform" line.
    Json transformJson(const Transform& t) {
        const detail::Codec<glm::vec3> vec3;
        Json out = Json::object();
        if (t.localPosition() != glm::vec3(0.0f)) out["position"] = vec3.write(t.localPosition(), *this);
        glm::vec3 euler = canonicalEulerAngles(t.localRotation());
        if (euler != glm::vec3(0.0f)) out["rotation"] = vec3.write(euler, *this);
        if (t.localScale() != glm::vec3(1.0f)) out["scale"] = vec3.write(t.localScale(), *this);
        return out;
    }

    // Writes the fields in registration order, and without a "fields" key when none differs from
    // its default.
    std::string componentText(const Component& c, const TypeInfo& type, const GameObject& object, const std::string& indent) {
        std::string text = indent + "{\"type\": " + quoted(type.name);
        if (auto* b = dynamic_cast<const Behaviour*>(&c); b && !b->enabled()) text += ", \"enabled\": false";
        const std::vector<Json>& defaults = defaultsOf(type);
        const std::unordered_map<std::string, Json>* written = nullptr;
        // For values kept from the file, the kept form wins over the live field: a path leading
        // out of a prefab read on its own has no object to be written from.
        if (references_)
            if (auto it = references_->find(&c); it != references_->end()) written = &it->second;
        std::vector<std::string> lines;
        for (size_t i = 0; i < type.fields.size(); ++i) {
            const FieldInfo& f = type.fields[i];
            where_ = object.path() + ": " + type.name + "." + f.name;
            // Without kept values this is an empty iterator, which must not be compared; the test
            // of written on the next line comes first for that reason.
            auto kept = written ? written->find(f.name) : std::unordered_map<std::string, Json>::const_iterator();
            Json value = written && kept != written->end() ? kept->second : f.write(c, *this);
            // Compared as JSON, not as C++ values, so one test serves each field kind. The
            // defaults are in the same order as type.fields, which makes the shared index valid.
            if (value == defaults[i]) continue;
            lines.push_back(indent + "  " + quoted(f.name) + ": " + fieldValueText(value, indent + "  "));
        }
        if (lines.empty()) return text + "}";
        return text + ", \"fields\": {\n" + join(lines, ",\n") + "\n" + indent + "}}";
    }

    // Makes one blank component per type and keeps its written fields. The returned reference
    // stays valid when other types are added later, as an unordered_map does not move its
    // elements.
    const std::vector<Json>& defaultsOf(const TypeInfo& type) {
        auto [it, fresh] = defaults_.try_emplace(&type);
        if (fresh) {
            std::shared_ptr<Component> blank = type.makeDefault();
            for (const FieldInfo& f : type.fields) it->second.push_back(f.write(*blank, *this));
        }
        return it->second;
    }

    const Scene& scene_;
    const TypeRegistry& types_;
    std::vector<std::string>& errors_;
    // May be null; then each object is written out in full.
    const InstanceMap* instances_;
    // May be null; otherwise holds field values by component and then by field name.
    const WrittenReferences* references_;
    std::unordered_set<const GameObject*> sharedNames_;
    std::unordered_map<const TypeInfo*, std::vector<Json>> defaults_;
    // Start of each error line: an object path, or "path: Type.field" while a field is written.
    std::string where_;
};

} // namespace

glm::vec3 canonicalEulerAngles(glm::quat rotation) {
    // Reading angles back turns them into a quaternion and writing turns that into angles again, which
    // may differ in the last digits; angles that survive this trip unchanged are written instead. A
    // coarser rounding is the fallback for the rare rotation with no such angles nearby.
    glm::vec3 angles{0.0f};
    // Goes from thousandths down to whole degrees, starting again from the given rotation each
    // time, so a coarser try does not inherit the drift of a finer one.
    for (int decimals = 3; decimals >= 0; --decimals) {
        angles = roundAngles(Transform::eulerFromQuat(rotation), decimals);
        // Angles that come back changed become the next candidate, with four trips at each
        // precision.
        for (int step = 0; step < 4; ++step) {
            glm::vec3 again = roundAngles(Transform::eulerFromQuat(Transform::quatFromEuler(angles)), decimals);
            if (again == angles) return angles;
            angles = again;
        }
    }
    // Reached when nothing settled even at whole degrees; the last candidate is used without a
    // proven round trip.
    return angles;
}

std::string writeScene(const Scene& scene, const TypeRegistry& types, std::vector<std::string>& errors,
                       const InstanceMap* instances) {
    return writeScene(scene, types, errors, SceneSource{instances, nullptr});
}

// A new writer for each call, so name marks and cached defaults do not carry over. Errors are
// added to the list, which is not cleared.
std::string writeScene(const Scene& scene, const TypeRegistry& types, std::vector<std::string>& errors, const SceneSource& source) {
    SceneWriter writer(scene, types, errors, source);
    return writer.write();
}

} // namespace engine::io
