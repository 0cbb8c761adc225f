/*
 * Builds a scene from JSON text in one pass over its root objects, with references between objects
 * filled in afterwards. The parser hands over each root as it completes; the root's objects,
 * components and plain fields are built at once, while reference fields are queued. The queue is
 * resolved at the end of that root, except for references to roots not yet met, which wait for the
 * end of the document. Prefab instances run through the same object-reading code with the current
 * file, scope and depth switched to the prefab, and their overrides are laid on top. Problems are
 * appended to one shared error list and reading mostly goes on, so a single run reports as many as
 * it can.
 */
#include "engine/io/scene_reader.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <memory>
#include <initializer_list>
#include <unordered_map>

#include "engine/io/detail/json_text.h"
#include "engine/io/detail/path_index.h"

namespace engine::io {

namespace {

using detail::ErrorPlace;
using detail::PathIndex;
using detail::Within;

// Prefabs may nest this deep; deeper nesting is refused rather than risking the stack.
constexpr size_t kMaxPrefabDepth = 32;

// Serves one file and is then done with: call readRoot for each root in order, then finish once.
// It keeps references to the scene, registry, catalogue, options and error list, so these must
// outlive it.
class SceneReader final : public ReadContext {
public:
    SceneReader(Scene& into, const TypeRegistry& types, const Catalogue& catalogue, const std::string& file,
                std::vector<std::string>& errors, const ReadOptions& options)
        : scene_(into), types_(types), catalogue_(catalogue), options_(options), file_(file), errors_(errors),
          place_(file, errors) {
        // A prefab read on its own starts on the chain, so an instance of itself anywhere inside
        // it is refused just as it would be when placed by a scene.
        if (!options_.prefabName.empty()) chain_.push_back(options_.prefabName);
    }

    // One root object, as soon as the parser completes it: its objects and components are created and
    // plain fields set. Then its reference fields are resolved while the root is fresh in memory,
    // except those that name a root further on in the file, which wait for the end.
    void readRoot(size_t index, Json& object) {
        {
            // The sink gets the bare element, so the path down to it, such as /objects/3, is
            // entered here by hand. Both levels are left again at the closing brace, before
            // references are resolved.
            Within objects(*this, "objects");
            Within at(*this, index);
            readObject(object, nullptr);
        }
        // Resolving jumps from one field's place to another's, possibly in a prefab's file, so the
        // reader's own place is set aside and put back at the end.
        ErrorPlace::Saved resume = place_.save();
        resolvingEarly_ = true;
        for (Deferred& d : pending_) {
            if (d.cancelled) continue;
            place_.moveTo(*d.file, pendingPlaces_.substr(d.placeBegin, d.placeLength));
            // Remembered so that a field put off until later can take back what it reported. With
            // a list whose first path is broken and whose second names a later root, the first
            // error is dropped here and comes up again when finish reads the whole field.
            const size_t errorsBefore = place_.errorCount();
            namesLaterRoot_ = false;
            scope_ = d.scope;
            d.field->read(*d.component, d.value(), *this);
            if (!namesLaterRoot_) continue;
            place_.dropErrorsFrom(errorsBefore);
            // The place needs its own text from here on, because pendingPlaces_ is emptied at the
            // end of this root while the late fields live until finish.
            d.place = place_.pointer();
            late_.push_back(std::move(d));
        }
        scope_ = nullptr;
        resolvingEarly_ = false;
        // Clearing keeps the storage of both buffers for the next root. No offset into
        // pendingPlaces_ survives this point, as late fields hold their own copy of the place.
        pending_.clear();
        pendingPlaces_.clear();
        place_.restore(std::move(resume));
    }

    // What remains of the document once its roots are read; then the references that waited, now
    // that every object exists, and the required references.
    void finish(Json& document) {
        // The streamed list is empty by now, so this mainly checks the shape of the document: that
        // it is an object, has "objects" as a list and holds no other key.
        readDocument(document);
        for (Deferred& d : pending_) {
            if (d.cancelled) continue;
            d.place = pendingPlaces_.substr(d.placeBegin, d.placeLength);
            late_.push_back(std::move(d));
        }
        pending_.clear();
        for (Deferred& d : late_) {
            // resolvingEarly_ is false here, so a path whose root is still missing is now an error
            // instead of a reason to wait.
            place_.moveTo(*d.file, std::move(d.place));
            scope_ = d.scope;
            d.field->read(*d.component, d.value(), *this);
        }
        scope_ = nullptr;
        // Has to come last: a required reference only has its target once all the waiting fields
        // have been read.
        reportUnsetRequired();
    }

    // The field codecs call back through these overrides, so an error found deep inside a value is
    // written at the reader's current place and file.
    void error(std::string_view message) override { place_.error(message); }
    void enter(std::string_view key) override { place_.enter(key); }
    void enter(size_t index) override { place_.enter(index); }
    void leave() override { place_.leave(); }
    const Catalogue& catalogue() const override { return catalogue_; }
    const TypeRegistry& types() const override { return types_; }

    // Called by a reference field while it is being read. A null result means one of three things:
    // the path is wrong and was reported, its root may still come and namesLaterRoot_ was set, or
    // a prefab read alone points outside itself, which is not reported.
    GameObject* object(std::string_view path) override {
        Found found = resolveInScope(path);
        // A path that starts inside an instance is settled here either way, since the instance's
        // objects are complete and no later root can change the answer.
        if (found.insideInstance) {
            if (!found.object) error(found.problem);
            return found.object;
        }
        if (resolvingEarly_) {
            if (found.missingRoot) {
                namesLaterRoot_ = true;
                return nullptr;
            }
            // A root of the same name further on would make this path ambiguous after all.
            if (found.object) {
                std::string root(found.rootName);
                // Only the first successful use of each root name is kept. That is enough for
                // checkRootName to report one place if the name turns out not to be unique.
                if (!rootsUsedEarly_.count(root)) rootsUsedEarly_.emplace(std::move(root), UsedRoot{place_.pointer(), std::string(path)});
            }
        }
        // A prefab read on its own cannot see the objects its instances will point at.
        if (!found.object && found.missingRoot && !options_.prefabName.empty()) return nullptr;
        if (!found.object) error(found.problem);
        return found.object;
    }

private:
    // The objects of one prefab instance, under the name its prefab gives its root.
    struct Scope {
        // The name in the prefab file, not the instance's own. If a prefab's root is "Enemy" and
        // it is placed as "Enemy 2", the prefab's path "Enemy/Gun" still has to lead to "Enemy
        // 2/Gun".
        std::string rootName;
        GameObject* root = nullptr;
        // The instance whose prefab placed this one; null when the file being read placed it.
        const Scope* outer = nullptr;
    };
    // A reference field waiting to be read, with everything about its surroundings that will have
    // changed by then: scope, file and place.
    struct Deferred {
        Component* component;
        const FieldInfo* field;
        Json owned;               // a value of the file being read, moved out of it
        const Json* kept = nullptr; // or one of a prefab, which later instances read again
        const Scope* scope = nullptr;
        // Points at the reader's file_ or at a Prefab's file, both of which stay put for as long
        // as the reader lives.
        const std::string* file = nullptr;
        // Where the field is: a stretch of pendingPlaces_ while it is pending, its own text once late.
        size_t placeBegin = 0, placeLength = 0;
        std::string place;
        bool cancelled = false; // an instance's override replaced it

        // Read-only on purpose: a field may be read early and again in finish, and a prefab's
        // value is shared by all its instances.
        const Json& value() const { return kept ? *kept : owned; }
    };
    // The first reference that resolved through a given root: where it is written and its full
    // path. The path is emptied once its ambiguity has been reported.
    struct UsedRoot {
        std::string place;
        std::string path;
    };
    struct Prefab {
        std::string file;
        Json document;
        // Points into `document` above, as do the `kept` values of deferred fields, so the
        // document must not be changed or moved from once this is set.
        Json* root = nullptr; // null when the prefab cannot be used
    };
    // A component whose type has required references, and where to report them.
    struct RequiredCheck {
        Component* component;
        const TypeInfo* type;
        const std::string* file;
        // For a component of the file itself, the component's pointer; for one that came out of a
        // prefab, the pointer of the outermost instance, since that is where the reader of the
        // message can set it.
        std::string place;
        bool inInstance;
    };
    // The flag tells object() that an instance's scope answered, so a failure is final and must
    // not be taken for a root still to come.
    struct Found : PathIndex::Found {
        bool insideInstance = false;
    };

    // Looks from the innermost instance outwards, then from the scene's roots. The first scope
    // whose root name matches decides, even if the rest of the path leads nowhere in it.
    Found resolveInScope(std::string_view path) {
        const std::string_view first = path.substr(0, path.find('/'));
        for (const Scope* s = scope_; s; s = s->outer) {
            if (s->rootName != first) continue;
            Found found;
            // The scope's root stands for the first name, so only the rest is looked up:
            // "Enemy/Gun/Muzzle" becomes "Gun/Muzzle" below the root, and "Enemy" alone becomes an
            // empty path, which is the root itself.
            static_cast<PathIndex::Found&>(found) =
                paths_.resolveBelow(*s->root, first.size() == path.size() ? std::string_view() : path.substr(first.size() + 1));
            found.insideInstance = true;
            if (!found.object) found.problem += " in the instance \"" + s->root->path() + "\"";
            return found;
        }
        Found found;
        static_cast<PathIndex::Found&>(found) = paths_.resolve(path);
        return found;
    }

    // A second root of a name that an earlier reference went through.
    void checkRootName(GameObject& root) {
        // addRoot marks the name as ambiguous, so later lookups fail by themselves. Only a
        // reference that already resolved through the first root of that name needs reporting
        // here.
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
        // Unknown keys are reported but do not stop the reading, so errors in the objects still
        // come out in the same run.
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

    // The object's name, or nullptr after reporting why it cannot name an object.
    const std::string* objectName(const Json& o) {
        auto name = o.find("name");
        if (name == o.end()) {
            error("missing \"name\"");
            return nullptr;
        }
        // From here errors point at the name itself; a missing name was reported at the object, as
        // there is no such key to point at.
        Within at(*this, "name");
        if (!name->is_string()) {
            error("expected a text");
            return nullptr;
        }
        // The caller gets a pointer into the document, valid while the object's JSON is left
        // alone.
        const std::string& text = name->get_ref<const std::string&>();
        if (text.empty()) error("an object name cannot be empty");
        else if (text.find('/') != std::string::npos) error("an object name cannot hold a \"/\", which separates the names of a path");
        else if (text.find('\0') != std::string::npos) error("an object name cannot hold a NUL character");
        else return &text;
        return nullptr;
    }

    void readObject(Json& o, GameObject* parent) {
        if (!o.is_object()) {
            error("expected an object {\"name\": ...}");
            return;
        }
        // The "prefab" key alone decides that this is an instance, which allows a different set of
        // keys from a plain object.
        if (o.contains("prefab")) {
            readInstance(o, parent);
            return;
        }
        onlyKeys(o, {"name", "tag", "layer", "active", "transform", "components", "children"});
        const std::string* name = objectName(o);
        // An object without a usable name is skipped with everything below it. The name is tested
        // first, so such an object does not use up room in the budget.
        if (!name || !roomForAnObject()) return;
        GameObject& object = scene_.createObject(*name, parent);
        // Only roots are registered as they appear; children are indexed when a path first passes
        // through their parent, which must not happen before all of them exist.
        if (!parent) checkRootName(object);
        readObjectBody(o, object);
    }

    // Everything of an object but its name.
    void readObjectBody(Json& o, GameObject& object) {
        if (auto tag = o.find("tag"); tag != o.end()) {
            Within at(*this, "tag");
            if (tag->is_string()) object.setTag(tag->get<std::string>());
            else error("expected a text");
        }
        if (auto layer = o.find("layer"); layer != o.end()) {
            Within at(*this, "layer");
            int value = 0;
            if (detail::readInt(*layer, value, *this)) {
                // Both ends count: 0 and 31 are accepted, 32 and -1 are refused and leave the
                // layer unchanged.
                if (value < 0 || value > 31) error("expected a layer from 0 to 31");
                else object.setLayer(value);
            }
        }
        readActive(o, object);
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
        // Recurses with this object as the parent. References in the children go into the same
        // queue and are resolved once the whole root is built.
        if (auto children = o.find("children"); children != o.end()) {
            Within at(*this, "children");
            readObjects(*children, &object);
        }
    }

    // A missing key leaves the flag alone. Instances rely on this: without an "active" of their
    // own they keep what their prefab set.
    void readActive(const Json& o, GameObject& object) {
        if (auto active = o.find("active"); active != o.end()) {
            Within at(*this, "active");
            if (active->is_boolean()) object.setActive(active->get<bool>());
            else error("expected true or false");
        }
    }

    // Each part is applied on its own and a missing or faulty one keeps its current value, so an
    // instance that gives only "position" keeps the prefab's rotation and scale.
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
            if (vec3.read(*s, v, *this)) {
                // A scale of 0 flattens the object past any inverse: nothing could be hit or placed under it.
                if (v.x == 0.0f || v.y == 0.0f || v.z == 0.0f) error("a scale of 0 flattens the object; expected a scale other than 0");
                else transform.setLocalScale(v);
            }
        }
    }

    // ---- Prefab instances ----

    void readInstance(Json& o, GameObject* parent) {
        // Tag, layer, components and children are not accepted here, as they come from the prefab.
        onlyKeys(o, {"name", "prefab", "active", "transform", "overrides"});
        // A bad name does not return at once: the prefab name is checked first, so both mistakes
        // are reported together.
        const std::string* name = objectName(o);
        auto prefabName = o.find("prefab");
        const Prefab* prefab = nullptr;
        {
            Within at(*this, "prefab");
            if (!prefabName->is_string() || !isPrefabName(prefabName->get_ref<const std::string&>())) {
                error("expected the name of a prefab in assets/prefabs/");
                return;
            }
            if (!name) return;
            // On success this has pushed the prefab onto chain_, so every way out from here on has
            // to pop it exactly once.
            prefab = prefabNamed(prefabName->get_ref<const std::string&>());
        }
        if (!prefab) return;
        if (!roomForAnObject()) {
            chain_.pop_back();
            return;
        }
        // Nested instances leave this unchanged, so messages about objects deep inside still lead
        // to the instance written in the file being read.
        if (prefabDepth_ == 0) instancePointer_ = place_.pointer();

        GameObject& root = scene_.createObject(*name, parent);
        if (!parent) checkRootName(root);
        const Scope* outer = scope_;
        scopes_.push_back(Scope{prefab->root->value("name", std::string()), &root, outer});
        // Fields queued from this index on belong to this instance, including its nested
        // instances. Its overrides may cancel those and no earlier ones.
        const size_t pendingBegin = pending_.size();
        {
            // From here to the restore, the reader acts as if it were in the prefab's file. Place,
            // current file, scope and depth have to be switched and put back together, or errors
            // and paths after the instance would be tied to the wrong file.
            ErrorPlace::Saved back = place_.save();
            const std::string* placingFile = currentFile_;
            place_.moveTo(prefab->file, "/objects/0");
            currentFile_ = &prefab->file;
            scope_ = &scopes_.back();
            ++prefabDepth_;
            // Reads the body only, because the name comes from the instance. With the depth above
            // 0, reference values are pointed at and not moved out, which leaves the prefab's
            // document whole for its next instance.
            readObjectBody(*prefab->root, root);
            --prefabDepth_;
            // Restored before the overrides are read, since paths in them are written from the
            // point of view of the file that places the instance, not of the prefab.
            scope_ = outer;
            currentFile_ = placingFile;
            place_.restore(std::move(back));
        }
        chain_.pop_back();

        InstanceRecord record;
        // Taken between the prefab's body and the instance's own settings, the only moment when
        // the root has exactly the prefab's values. Nested instances get no record, as they belong
        // to the prefab's file.
        if (options_.instances && prefabDepth_ == 0) {
            record.prefab = prefabName->get<std::string>();
            record.prefabActive = root.activeSelf();
            record.prefabPosition = root.transform().localPosition();
            record.prefabRotation = root.transform().localRotation();
            record.prefabScale = root.transform().localScale();
            // Copied before applyOverrides runs, which moves reference values out of the file's
            // own JSON.
            if (auto overrides = o.find("overrides"); overrides != o.end()) record.overrides = *overrides;
        }
        readActive(o, root);
        if (auto transform = o.find("transform"); transform != o.end()) {
            Within at(*this, "transform");
            readTransform(*transform, root.transform());
        }
        // Applied last, so a "." entry with "transform" wins over the instance's own "transform"
        // key.
        if (auto overrides = o.find("overrides"); overrides != o.end()) {
            Within at(*this, "overrides");
            applyOverrides(*overrides, root, pendingBegin);
        }
        if (options_.instances && prefabDepth_ == 0) (*options_.instances)[&root] = std::move(record);
    }

    // Counts the object about to be built; false once the file has built its most, after one error
    // naming the prefabs being instanced at that moment.
    bool roomForAnObject() {
        // Checked before each object is created, because nesting multiplies: six levels of prefabs
        // that each place ten of the next already make a million objects out of a few short files.
        if (objectsBuilt_ < kMaxSceneObjects) {
            ++objectsBuilt_;
            return true;
        }
        // Later refusals are silent; callers just skip the object, so running out gives one error
        // and not one for each object left.
        if (!overBudget_) {
            overBudget_ = true;
            std::string chain = file_;
            for (const std::string& n : chain_) chain += " -> " + n;
            error("the file builds more than " + std::to_string(kMaxSceneObjects) + " objects, counting those of its prefab instances; "
                  "the prefabs being placed at that point: " + chain);
        }
        return false;
    }

    // The prefab, read once per scene; nullptr after reporting why it cannot be used. Keeps the
    // prefab on the chain of those being read until the caller pops it.
    const Prefab* prefabNamed(const std::string& name) {
        // Catches loops of any length: with A placing B and B placing A, the chain holds A and B,
        // and the message reads "A -> B -> A".
        if (std::find(chain_.begin(), chain_.end(), name) != chain_.end()) {
            std::string chain;
            for (const std::string& n : chain_) chain += n + " -> ";
            error("the prefab \"" + name + "\" instances itself: " + chain + name);
            return nullptr;
        }
        if (chain_.size() >= kMaxPrefabDepth) {
            error("prefabs nest deeper than " + std::to_string(kMaxPrefabDepth) + " levels");
            return nullptr;
        }
        // A prefab that failed to load stays in the map with a null root. Its file is not read
        // again and its detailed errors appear once, while each instance still gets the short
        // "cannot be used" error.
        auto [it, fresh] = prefabs_.try_emplace(name);
        if (fresh) it->second = loadPrefab(name);
        if (!it->second->root) {
            error("the prefab \"" + name + "\" cannot be used" + (it->second->file.empty() ? "" : " (" + it->second->file + " has errors)"));
            return nullptr;
        }
        // Pushed only on success, so callers pop only when they got a prefab.
        chain_.push_back(name);
        return it->second.get();
    }

    // The result is never null; a failure shows as a null `root`, and an empty `file` when the
    // prefab was not found at all. Only the outer shape and the root's keys are checked here, as
    // deeper content is checked when an instance is built.
    std::unique_ptr<Prefab> loadPrefab(const std::string& name) {
        auto prefab = std::make_unique<Prefab>();
        std::optional<PrefabText> text = options_.prefabs ? options_.prefabs(name) : std::nullopt;
        if (!text) {
            error("no prefab named \"" + name + "\" (assets/prefabs/" + name + ".json)");
            return prefab;
        }
        prefab->file = text->file;
        // Parsed without a sink, because the whole document has to stay in memory for the
        // instances that read from it.
        std::optional<Json> document = detail::parseJson(text->text, text->file, errors_);
        if (!document) return prefab;
        prefab->document = std::move(*document);
        // A separate place, since the reader's own still stands at the instance in the placing
        // file. Both write to the same error list.
        ErrorPlace place(text->file, errors_);
        Json& d = prefab->document;
        // The order of the tests matters: indexing a JSON object that is not const would add a
        // missing key, so contains() and the size check come before each use of [].
        if (!d.is_object() || d.size() != 1 || !d.contains("objects") || !d["objects"].is_array() || d["objects"].size() != 1 ||
            !d["objects"][0].is_object()) {
            place.error("a prefab holds one root object: {\"objects\": [{\"name\": ...}]}");
            return prefab;
        }
        Json& root = d["objects"][0];
        if (root.contains("prefab")) {
            place.errorAt("/objects/0/prefab", "the root of a prefab cannot be an instance itself");
            return prefab;
        }
        if (!root.contains("name") || !root["name"].is_string()) {
            place.errorAt("/objects/0", "missing \"name\"");
            return prefab;
        }
        // Building an instance goes straight to the root's body and skips the key check of a plain
        // object, so it is done here, once per prefab.
        std::vector<std::string_view> known = {"name", "tag", "layer", "active", "transform", "components", "children"};
        for (const auto& [key, value] : root.items())
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                place.errorAt("/objects/0/" + key, "unknown key \"" + key + "\"");
                return prefab;
            }
        prefab->root = &root;
        return prefab;
    }

    void applyOverrides(Json& overrides, GameObject& root, size_t pendingBegin) {
        if (!overrides.is_object()) {
            error("expected {\"path/below/the/root\": {\"Type\": {\"field\": value}}}");
            return;
        }
        for (auto& [path, changes] : overrides.items()) {
            Within at(*this, path);
            GameObject* target = &root;
            // "." stands for the instance's root. Other paths leave the root's name out, and all
            // objects of the instance exist by now, so indexing its children here is complete.
            if (path != ".") {
                PathIndex::Found found = paths_.resolveBelow(root, path);
                if (!found.object) {
                    error("the prefab has no object at \"" + path + "\" (" + found.problem + ")");
                    continue;
                }
                target = found.object;
            }
            if (!changes.is_object()) {
                error("expected {\"Type\": {\"field\": value}}, \"active\" or \"transform\"");
                continue;
            }
            for (auto& [key, value] : changes.items()) {
                Within item(*this, key);
                // "active" and "transform" are matched before component types, so these two keys
                // never reach the type lookup.
                if (key == "active") {
                    if (value.is_boolean()) target->setActive(value.get<bool>());
                    else error("expected true or false");
                } else if (key == "transform") {
                    readTransform(value, target->transform());
                } else {
                    overrideComponent(key, value, *target, pendingBegin);
                }
            }
        }
    }

    // "Type" or "Type[n]": the n-th component of that registered type on the object.
    void overrideComponent(const std::string& key, Json& fields, GameObject& target, size_t pendingBegin) {
        std::string_view typeName = key;
        // Stays 0 for a plain "Type", which therefore means the first component of that type.
        size_t index = 0;
        if (size_t open = key.find('['); open != std::string::npos) {
            typeName = std::string_view(key).substr(0, open);
            const char* first = key.data() + open + 1;
            const char* last = key.data() + key.size() - 1;
            auto [end, ec] = std::from_chars(first, last, index);
            if (key.back() != ']' || ec != std::errc() || end != last) {
                error("expected a component type, or Type[n] for the n-th (from 0)");
                return;
            }
        }
        const TypeInfo* type = types_.find(typeName);
        if (!type) {
            error("unknown component type \"" + std::string(typeName) + "\"");
            return;
        }
        Component* component = nullptr;
        // Counts only components of the wanted type. For index 1 on an object with a light, a
        // camera and a light, the first light makes it 1, the camera is passed over and the second
        // light matches. If nothing matches, it holds the total for the message.
        size_t seen = 0;
        for (const auto& c : target.components())
            if (types_.typeOf(*c) == type && seen++ == index) {
                component = c.get();
                break;
            }
        if (!component) {
            error("\"" + target.path() + "\" has " + std::to_string(seen) + " " + type->name + " component(s); there is none " +
                  (index ? "at index " + std::to_string(index) : std::string("to override")));
            return;
        }
        if (!fields.is_object()) {
            error("expected an object of fields by name");
            return;
        }
        for (auto& [name, value] : fields.items()) {
            Within at(*this, name);
            const FieldInfo* info = type->field(name);
            if (!info) {
                error("unknown field \"" + name + "\" of " + type->name);
                continue;
            }
            // The prefab's queued value must not be read as well, or a path the override replaces
            // could still report an error. Entries are marked and not erased, so the pendingBegin
            // of enclosing instances stays right. An outer instance applies its overrides after
            // the nested ones and cancels theirs in the same way.
            if (info->resolvesReferences)
                for (size_t i = pendingBegin; i < pending_.size(); ++i)
                    if (pending_[i].component == component && pending_[i].field == info) pending_[i].cancelled = true;
            readField(*component, *info, value);
        }
    }

    // ---- Components ----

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
            // A registered type without `create` cannot be added from a component list, as the
            // object already comes with it.
            if (!type->create) {
                error("every object has its " + type->name + "; it is written under the object's \"transform\"");
                return;
            }
        }
        Component& component = type->create(object);
        // Only noted here, because the references are not resolved yet. Types without a required
        // field are left out, so the final check has less to go through.
        if (options_.checkRequired &&
            std::any_of(type->fields.begin(), type->fields.end(), [](const FieldInfo& f) { return f.required; }))
            requiredChecks_.push_back(RequiredCheck{&component, type, prefabDepth_ ? &file_ : currentFile_,
                                                    prefabDepth_ ? instancePlace() : place_.pointer(), prefabDepth_ > 0});
        // Without the key the component keeps the state it was created in. The cast tells whether
        // the type can be switched off at all.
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
            readField(component, *info, value);
        }
    }

    // A field's value at the current place: read now, or, for references, once the objects exist.
    void readField(Component& component, const FieldInfo& info, Json& value) {
        // A value out of range is not applied; the field keeps what it had.
        if (info.ranged && !withinRange(value, info)) return;
        if (!info.resolvesReferences) {
            info.read(component, value, *this);
            return;
        }
        // Copied before the value is moved into the queue below. Only what the file itself writes
        // is kept, including its overrides of instances, not what its prefabs contain.
        if (options_.writtenReferences && prefabDepth_ == 0) (*options_.writtenReferences)[&component][info.name] = value;
        // The start is the buffer's length before this place is appended: with 40 characters in it
        // and a place of 30, the field gets begin 40 and length 30, and the buffer grows to 70.
        Deferred d{&component, &info, {}, nullptr, scope_, currentFile_, pendingPlaces_.size(), place_.pointer().size(), {}, false};
        // A prefab's values are read again by its next instance; the file's own are read once.
        if (prefabDepth_ > 0) d.kept = &value;
        else d.owned = std::move(value);
        pending_.push_back(std::move(d));
        pendingPlaces_ += place_.pointer();
    }

    bool withinRange(const Json& value, const FieldInfo& info) {
        if (value.is_array()) {
            bool ok = true;
            for (size_t i = 0; i < value.size(); ++i) {
                Within at(*this, i);
                // The recursive call stands before `&& ok`, so it runs for each element and every
                // number out of range is reported, not just the first.
                ok = withinRange(value[i], info) && ok;
            }
            return ok;
        }
        if (!value.is_number()) return true; // the field's own reading reports the kind
        const double v = value.get<double>();
        // Both limits are part of the range.
        if (v >= info.min && v <= info.max) return true;
        error("the value " + value.dump() + " is out of range; expected " + detail::floatJson(static_cast<float>(info.min)).dump() +
              " to " + detail::floatJson(static_cast<float>(info.max)).dump());
        return false;
    }

    // The place in the file of the outermost instance being read.
    const std::string& instancePlace() const { return instancePointer_; }

    void reportUnsetRequired() {
        for (const RequiredCheck& check : requiredChecks_)
            for (const FieldInfo& f : check.type->fields) {
                if (!f.required) continue;
                std::vector<GameObject*> targets = f.targets(*check.component);
                // An empty list and a list with any null in it both count as unset, so two targets
                // of which one is missing are still reported.
                if (!targets.empty() && std::find(targets.begin(), targets.end(), nullptr) == targets.end()) continue;
                const std::string what = "the required reference " + check.type->name + "." + f.name + " of \"" +
                                         check.component->gameObject().path() + "\" is not set";
                // Written straight to the list, because the place was recorded while reading and
                // may be far from where the reader is now. For /objects/2/components/0 and a field
                // `target`, the error lands at /objects/2/components/0/fields/target.
                errors_.push_back(*check.file + ": " + check.place + (check.inInstance ? "" : "/fields/" + f.name) + ": " + what +
                                  (check.inInstance ? " (an override of the instance sets it)" : ""));
            }
    }

    // Reports each unknown key at its own place and returns nothing, so callers carry on with the
    // keys they know.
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
    const ReadOptions& options_;
    // A copy of its own, since deferred fields, required checks and currentFile_ hold pointers to
    // it.
    const std::string file_;
    std::vector<std::string>& errors_;
    ErrorPlace place_;
    PathIndex paths_;
    std::vector<Deferred> pending_; // of the root being read
    std::string pendingPlaces_;     // their places, end to end, to spare an allocation each
    std::vector<Deferred> late_;    // naming roots further on
    bool resolvingEarly_ = false;
    // Set by object() and read by readRoot right after each field: the field's value named a root
    // that has not appeared yet.
    bool namesLaterRoot_ = false;
    std::unordered_map<std::string, UsedRoot> rootsUsedEarly_;

    // Held by pointer, so deferred fields and scopes in use can refer into a Prefab while the map
    // grows.
    std::unordered_map<std::string, std::unique_ptr<Prefab>> prefabs_;
    std::deque<Scope> scopes_; // stable addresses for the deferred fields that point at them
    // While objects are built, the instance being read; while references are resolved, the one the
    // field was written in. Null means the file itself.
    const Scope* scope_ = nullptr;
    std::vector<std::string> chain_; // the prefabs being read, outermost first
    size_t objectsBuilt_ = 0;
    bool overBudget_ = false;
    // Above 0 while a prefab's content is being read; 0 for the file's own text, overrides of its
    // instances included.
    int prefabDepth_ = 0;
    std::string instancePointer_; // where the outermost instance being read is written
    const std::string* currentFile_ = &file_;
    std::vector<RequiredCheck> requiredChecks_;
};

} // namespace

bool readScene(std::string_view text, const std::string& file, Scene& into, const TypeRegistry& types,
               const Catalogue& catalogue, std::vector<std::string>& errors) {
    return readScene(text, file, into, types, catalogue, errors, ReadOptions{});
}

bool readScene(std::string_view text, const std::string& file, Scene& into, const TypeRegistry& types,
               const Catalogue& catalogue, std::vector<std::string>& errors, const ReadOptions& options) {
    // The list may already hold errors from other files, so success means that none were added,
    // not that the list is empty.
    const size_t before = errors.size();
    SceneReader reader(into, types, catalogue, file, errors, options);
    // Roots are built while the text is still being parsed, so a syntax error further on leaves
    // the earlier ones in `into`, and the caller gets false with a partly filled scene.
    std::optional<Json> document =
        detail::parseJson(text, file, errors, "objects", [&reader](size_t index, Json& root) { reader.readRoot(index, root); });
    // Without a document there is no finish: references that waited for later roots stay unread,
    // and required ones are not checked.
    if (!document) return false;
    reader.finish(*document);
    return errors.size() == before;
}

bool readSceneFile(const std::filesystem::path& file, Scene& into, const TypeRegistry& types, const Catalogue& catalogue,
                   std::vector<std::string>& errors, const ReadOptions& options) {
    std::string text;
    if (!detail::readTextFile(file, text)) {
        // Added without a JSON pointer, as there is no text to point into.
        errors.push_back(file.string() + ": cannot be read");
        return false;
    }
    return readScene(text, file.string(), into, types, catalogue, errors, options);
}

} // namespace engine::io
