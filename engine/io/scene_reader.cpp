#include "engine/io/scene_reader.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>

#include "engine/io/detail/json_text.h"

namespace engine::io {

namespace {

using detail::ErrorPlace;
using detail::Within;

// Object paths of the scene being read. Roots join the index as they are created; each other
// object's children are indexed by name the first time a path passes through it, which is only once
// its root is complete. Resolving thus stays linear in the scene's size however wide it is.
class PathIndex {
public:
    struct Found {
        GameObject* object = nullptr;
        std::string problem;       // when object is null
        bool missingRoot = false;  // no root of the path's first name (yet)
        std::string_view rootName; // the path's first name
    };

    // Adds a root; false when a root of that name was there already.
    bool addRoot(GameObject& root) {
        auto [entry, fresh] = roots_.try_emplace(root.name(), Entry{&root, false});
        if (!fresh) entry->second.ambiguous = true;
        return fresh;
    }

    Found resolve(std::string_view path) {
        Found found;
        if (path.empty()) {
            found.problem = "an empty object path";
            return found;
        }
        const GameObject* parent = nullptr;
        size_t start = 0;
        while (true) {
            size_t end = path.find('/', start);
            std::string_view name = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (!parent) found.rootName = name;
            // An empty name could only be reached by such a path, which no writer would give back.
            if (name.empty()) {
                found.problem = "the object path \"" + std::string(path) + "\" has an empty name in it";
                return found;
            }
            const Children& children = parent ? childrenOf(*parent) : roots_;
            auto it = children.find(name);
            if (it == children.end()) {
                found.problem = "no object at path \"" + std::string(path) + "\"";
                found.missingRoot = !parent;
                return found;
            }
            if (it->second.ambiguous) {
                std::string where = parent ? "\"" + parent->path() + "\" has more than one child" : std::string("more than one root object is");
                found.problem = "the path \"" + std::string(path) + "\" is ambiguous: " + where + " named \"" + std::string(name) + "\"";
                return found;
            }
            if (end == std::string_view::npos) {
                found.object = it->second.object;
                return found;
            }
            parent = it->second.object;
            start = end + 1;
        }
    }

private:
    struct Entry {
        GameObject* object = nullptr;
        bool ambiguous = false;
    };
    // Names are views of the objects' own names, which do not change while the scene is read.
    using Children = std::unordered_map<std::string_view, Entry>;

    const Children& childrenOf(const GameObject& parent) {
        auto [it, inserted] = index_.try_emplace(&parent);
        if (inserted) {
            it->second.reserve(parent.childCount());
            for (const auto& child : parent.children()) {
                auto [entry, fresh] = it->second.try_emplace(child->name(), Entry{child.get(), false});
                if (!fresh) entry->second.ambiguous = true;
            }
        }
        return it->second;
    }

    Children roots_;
    std::unordered_map<const GameObject*, Children> index_;
};

class SceneReader final : public ReadContext {
public:
    SceneReader(Scene& into, const TypeRegistry& types, const Catalogue& catalogue, const std::string& file,
                std::vector<std::string>& errors)
        : scene_(into), types_(types), catalogue_(catalogue), place_(file, errors) {}

    // One root object, as soon as the parser completes it: its objects and components are created and
    // plain fields set. Then its reference fields are resolved while the root is fresh in memory,
    // except those that name a root further on in the file, which wait for the end.
    void readRoot(size_t index, Json& object) {
        {
            Within objects(*this, "objects");
            Within at(*this, index);
            readObject(object, nullptr);
        }
        const std::string resume = place_.pointer();
        resolvingEarly_ = true;
        for (Deferred& d : pending_) {
            place_.resetTo(pendingPlaces_.substr(d.placeBegin, d.placeLength));
            const size_t errorsBefore = place_.errorCount();
            namesLaterRoot_ = false;
            d.field->read(*d.component, d.value, *this);
            if (!namesLaterRoot_) continue;
            place_.dropErrorsFrom(errorsBefore);
            d.place = place_.pointer();
            late_.push_back(std::move(d));
        }
        resolvingEarly_ = false;
        pending_.clear();
        pendingPlaces_.clear();
        place_.resetTo(resume);
    }

    // What remains of the document once its roots are read; then the references that waited, now
    // that every object exists.
    void finish(Json& document) {
        readDocument(document);
        for (Deferred& d : pending_) {
            d.place = pendingPlaces_.substr(d.placeBegin, d.placeLength);
            late_.push_back(std::move(d));
        }
        pending_.clear();
        for (Deferred& d : late_) {
            place_.resetTo(std::move(d.place));
            d.field->read(*d.component, d.value, *this);
        }
    }

    void error(std::string_view message) override { place_.error(message); }
    void enter(std::string_view key) override { place_.enter(key); }
    void enter(size_t index) override { place_.enter(index); }
    void leave() override { place_.leave(); }
    const Catalogue& catalogue() const override { return catalogue_; }
    const TypeRegistry& types() const override { return types_; }

    GameObject* object(std::string_view path) override {
        PathIndex::Found found = paths_.resolve(path);
        if (resolvingEarly_) {
            if (found.missingRoot) {
                namesLaterRoot_ = true;
                return nullptr;
            }
            // A root of the same name further on would make this path ambiguous after all.
            if (found.object) {
                std::string root(found.rootName);
                if (!rootsUsedEarly_.count(root)) rootsUsedEarly_.emplace(std::move(root), UsedRoot{place_.pointer(), std::string(path)});
            }
        }
        if (!found.object) error(found.problem);
        return found.object;
    }

private:
    struct Deferred {
        Component* component;
        const FieldInfo* field;
        Json value;
        // Where the field is: a stretch of pendingPlaces_ while it is pending, its own text once late.
        size_t placeBegin = 0, placeLength = 0;
        std::string place;
    };
    struct UsedRoot {
        std::string place;
        std::string path;
    };

    // A second root of a name that an earlier reference went through.
    void checkRootName(GameObject& root) {
        if (paths_.addRoot(root)) return;
        auto used = rootsUsedEarly_.find(root.name());
        if (used == rootsUsedEarly_.end() || used->second.path.empty()) return;
        place_.errorAt(used->second.place, "the path \"" + used->second.path +
                                               "\" is ambiguous: more than one root object is named \"" + root.name() + "\"");
        used->second.path.clear(); // reported once
    }

    void readDocument(Json& document) {
        if (!document.is_object()) {
            error("expected an object {\"objects\": [...]}");
            return;
        }
        onlyKeys(document, {"objects"});
        auto objects = document.find("objects");
        if (objects == document.end()) {
            error("missing \"objects\"");
            return;
        }
        Within at(*this, "objects");
        readObjects(*objects, nullptr);
    }

    void readObjects(Json& list, GameObject* parent) {
        if (!list.is_array()) {
            error("expected a list of objects");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            Within at(*this, i);
            readObject(list[i], parent);
        }
    }

    void readObject(Json& o, GameObject* parent) {
        if (!o.is_object()) {
            error("expected an object {\"name\": ...}");
            return;
        }
        onlyKeys(o, {"name", "tag", "layer", "active", "transform", "components", "children"});
        auto name = o.find("name");
        if (name == o.end()) {
            error("missing \"name\"");
            return;
        }
        if (!name->is_string()) {
            Within at(*this, "name");
            error("expected a text");
            return;
        }
        GameObject& object = scene_.createObject(name->get<std::string>(), parent);
        if (!parent) checkRootName(object);
        if (auto tag = o.find("tag"); tag != o.end()) {
            Within at(*this, "tag");
            if (tag->is_string()) object.setTag(tag->get<std::string>());
            else error("expected a text");
        }
        if (auto layer = o.find("layer"); layer != o.end()) {
            Within at(*this, "layer");
            int value = 0;
            if (detail::readInt(*layer, value, *this)) {
                if (value < 0 || value > 31) error("expected a layer from 0 to 31");
                else object.setLayer(value);
            }
        }
        if (auto active = o.find("active"); active != o.end()) {
            Within at(*this, "active");
            if (active->is_boolean()) object.setActive(active->get<bool>());
            else error("expected true or false");
        }
        if (auto transform = o.find("transform"); transform != o.end()) {
            Within at(*this, "transform");
            readTransform(*transform, object.transform());
        }
        if (auto components = o.find("components"); components != o.end()) {
            Within at(*this, "components");
            if (!components->is_array()) {
                error("expected a list of components");
            } else {
                for (size_t i = 0; i < components->size(); ++i) {
                    Within item(*this, i);
                    readComponent((*components)[i], object);
                }
            }
        }
        if (auto children = o.find("children"); children != o.end()) {
            Within at(*this, "children");
            readObjects(*children, &object);
        }
    }

    void readTransform(const Json& t, Transform& transform) {
        if (!t.is_object()) {
            error("expected {\"position\": [x, y, z], \"rotation\": [x, y, z], \"scale\": [x, y, z]}");
            return;
        }
        onlyKeys(t, {"position", "rotation", "scale"});
        const detail::Codec<glm::vec3> vec3;
        glm::vec3 v{};
        if (auto p = t.find("position"); p != t.end()) {
            Within at(*this, "position");
            if (vec3.read(*p, v, *this)) transform.setLocalPosition(v);
        }
        if (auto r = t.find("rotation"); r != t.end()) {
            Within at(*this, "rotation");
            if (vec3.read(*r, v, *this)) transform.setLocalEulerAngles(v);
        }
        if (auto s = t.find("scale"); s != t.end()) {
            Within at(*this, "scale");
            if (vec3.read(*s, v, *this)) transform.setLocalScale(v);
        }
    }

    void readComponent(Json& c, GameObject& object) {
        if (!c.is_object()) {
            error("expected a component {\"type\": ...}");
            return;
        }
        onlyKeys(c, {"type", "enabled", "fields"});
        auto typeName = c.find("type");
        if (typeName == c.end()) {
            error("missing \"type\"");
            return;
        }
        const TypeInfo* type = nullptr;
        {
            Within at(*this, "type");
            if (!typeName->is_string()) {
                error("expected a text");
                return;
            }
            type = types_.find(typeName->get_ref<const std::string&>());
            if (!type) {
                error("unknown component type \"" + typeName->get<std::string>() + "\"");
                return;
            }
            if (!type->create) {
                error("every object has its " + type->name + "; it is written under the object's \"transform\"");
                return;
            }
        }
        Component& component = type->create(object);
        if (auto enabled = c.find("enabled"); enabled != c.end()) {
            Within at(*this, "enabled");
            auto* behaviour = dynamic_cast<Behaviour*>(&component);
            if (!enabled->is_boolean()) error("expected true or false");
            else if (!behaviour) error("a " + type->name + " cannot be disabled; only behaviours can");
            else behaviour->setEnabled(enabled->get<bool>());
        }
        auto fields = c.find("fields");
        if (fields == c.end()) return;
        Within at(*this, "fields");
        if (!fields->is_object()) {
            error("expected an object of fields by name");
            return;
        }
        for (auto& [key, value] : fields->items()) {
            Within field(*this, key);
            const FieldInfo* info = type->field(key);
            if (!info) {
                error("unknown field \"" + key + "\" of " + type->name);
                continue;
            }
            if (info->resolvesReferences) {
                pending_.push_back({&component, info, std::move(value), pendingPlaces_.size(), place_.pointer().size(), {}});
                pendingPlaces_ += place_.pointer();
            }
            else info->read(component, value, *this);
        }
    }

    void onlyKeys(const Json& object, std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items())
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                Within at(*this, key);
                error("unknown key \"" + key + "\"");
            }
    }

    Scene& scene_;
    const TypeRegistry& types_;
    const Catalogue& catalogue_;
    ErrorPlace place_;
    PathIndex paths_;
    std::vector<Deferred> pending_; // of the root being read
    std::string pendingPlaces_;     // their places, end to end, to spare an allocation each
    std::vector<Deferred> late_;    // naming roots further on
    bool resolvingEarly_ = false;
    bool namesLaterRoot_ = false;
    std::unordered_map<std::string, UsedRoot> rootsUsedEarly_;
};

} // namespace

bool readScene(std::string_view text, const std::string& file, Scene& into, const TypeRegistry& types,
               const Catalogue& catalogue, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    SceneReader reader(into, types, catalogue, file, errors);
    std::optional<Json> document =
        detail::parseJson(text, file, errors, "objects", [&reader](size_t index, Json& root) { reader.readRoot(index, root); });
    if (!document) return false;
    reader.finish(*document);
    return errors.size() == before;
}

bool readSceneFile(const std::filesystem::path& file, Scene& into, const TypeRegistry& types, const Catalogue& catalogue,
                   std::vector<std::string>& errors) {
    std::string text;
    if (!detail::readTextFile(file, text)) {
        errors.push_back(file.string() + ": cannot be read");
        return false;
    }
    return readScene(text, file.string(), into, types, catalogue, errors);
}

} // namespace engine::io
