/*
 * Keeps a scene's tree of objects, finds objects in it by name or path, holds lists of components
 * by type and of behaviours by callback, and records which scene to load next. Changes are cheap
 * and repairs come later: a component or behaviour that leaves blanks its entry, an object made
 * out of order clears a flag, and a destroyed root is only noted. listOf repairs a type list
 * before it is read, while compactLists and sweepDestroyedRoots tidy up in bulk. Components and
 * behaviours store their own index in the lists, so whatever moves an entry must rewrite that
 * index.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    ++objectsCreated_;
    Scene& home = parent ? *parent->scene_ : *this;
    // Tested before the child is attached, while the last branch is still the old one. With roots
    // A and B numbered 0 and 1, a new child of A gets 2 although it belongs between them; the next
    // ordered lookup renumbers to A 0, child 1, B 2.
    if (parent && !home.onLastBranch(*parent)) home.numberedInOrder_ = false;
    auto object = makeObjectShared<GameObject>(home, std::move(name));
    GameObject& ref = *object;
    if (parent) {
        object->parent_ = parent;
        object->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        // The index at insertion. Later erasures can only move the root down, so
        // sweepDestroyedRoots takes this as the highest place to look.
        object->rootPlace_ = roots_.size();
        roots_.push_back(std::move(object));
    }
    return ref;
}

namespace {

void visitDepthFirst(GameObject& o, const std::function<void(GameObject&)>& visit) {
    visit(o);
    // Goes by index and asks for the count again each turn, so children that a visit appends are
    // visited too and a reallocated child list does no harm to the loop.
    for (size_t i = 0; i < o.childCount(); ++i) visitDepthFirst(*o.child(i), visit);
}

GameObject* findByName(GameObject& o, std::string_view name) {
    if (o.activeInHierarchy() && o.name() == name) return &o;
    if (!o.activeInHierarchy()) return nullptr;
    for (const auto& c : o.children())
        if (auto* found = findByName(*c, name)) return found;
    return nullptr;
}

} // namespace

void Scene::forEachObject(const std::function<void(GameObject&)>& visit) const {
    // A copy of the roots, so that a visit may add objects.
    auto roots = roots_;
    // The copy also shares ownership of each root for the length of the walk. Roots added
    // meanwhile are not visited.
    for (const auto& r : roots) visitDepthFirst(*r, visit);
}

GameObject* Scene::findByPath(std::string_view path) const {
    GameObject* current = nullptr;
    size_t start = 0;
    // The test is <= so that a path ending in a slash still looks up a last, empty part. For
    // "Canvas/PauseDialog" the first turn takes "Canvas" and sets start to 7, and the second takes
    // the rest and breaks.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        GameObject* next = nullptr;
        if (!current) {
            for (const auto& r : roots_)
                if (r->name() == part) {
                    // The first root of that name is taken for good: if the rest of the path fails
                    // under it, a later root of the same name is not tried.
                    next = r.get();
                    break;
                }
        } else {
            next = current->findChild(part);
        }
        if (!next) return nullptr;
        current = next;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return current;
}

GameObject* Scene::findActiveObject(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* o = findByPath(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (const auto& r : roots_)
        if (auto* found = findByName(*r, nameOrPath)) return found;
    return nullptr;
}

// ---- Components by type ----

// The last root, its last child, and so on down: a child made under one of these comes last in the
// scene order.
bool Scene::onLastBranch(const GameObject& o) const {
    const GameObject* at = roots_.empty() ? nullptr : roots_.back().get();
    while (at && at != &o) at = at->children_.empty() ? nullptr : at->children_.back().get();
    return at == &o;
}

// Pairs compare by object number first and by attach order only within one object, so (4, 9) comes
// before (5, 1).
std::pair<std::uint64_t, std::uint64_t> Scene::orderKey(const Component& c) {
    return {c.object_->sceneOrder_, c.attachOrder_};
}

bool Scene::inSceneOrder(const Component& a, const Component& b) const {
    if (!numberedInOrder_) renumber();
    return orderKey(a) < orderKey(b);
}

void Scene::enlist(Component& c) {
    // Growing may move every TypeList, so a reference obtained from listOf must not be held while
    // components are enlisted.
    if (c.typeSlot_ >= typeLists_.size()) typeLists_.resize(c.typeSlot_ + 1);
    TypeList& list = typeLists_[c.typeSlot_];
    const auto key = orderKey(c);
    // With last key (5, 2), a component keyed (5, 3) extends the order, but one keyed (3, 7) marks
    // the list for sorting and leaves the last key as the highest. With no live entries any key
    // will do, since only holes can stand before it.
    if (list.live > 0 && key < list.lastKey) list.unsorted = true;
    else list.lastKey = key;
    c.listPlace_ = static_cast<std::uint32_t>(list.items.size());
    list.items.push_back(&c);
    ++list.live;
}

void Scene::delist(Component& c) {
    TypeList& list = typeLists_[c.typeSlot_];
    if (c.listPlace_ >= list.items.size() || list.items[c.listPlace_] != &c) {
        Log::error("a component left a type list that did not hold it; the list is left as it was");
        return;
    }
    // Blanked instead of erased, so that the listPlace_ of the other components stays right.
    list.items[c.listPlace_] = nullptr;
    --list.live;
    if (!list.holes) {
        list.holes = true;
        holedLists_.push_back(c.typeSlot_);
    }
}

void Scene::closeHoles(TypeList& list) const {
    // Erasing keeps the remaining entries in their relative order, so a sorted list stays sorted;
    // only the places need writing again.
    std::erase(list.items, nullptr);
    list.holes = false;
    notePlaces(list);
}

void Scene::notePlaces(TypeList& list) {
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->listPlace_ = static_cast<std::uint32_t>(i);
}

const std::vector<Component*>& Scene::listOf(std::uint32_t slot) const {
    static const std::vector<Component*> kNone;
    if (slot >= typeLists_.size()) return kNone;
    // The order of the repairs matters: renumbering marks lists unsorted, so it precedes that
    // test, and the holes close before the sort, whose comparison dereferences every entry.
    if (!numberedInOrder_) renumber();
    TypeList& list = typeLists_[slot];
    if (list.holes) closeHoles(list);
    if (list.unsorted) {
        std::sort(list.items.begin(), list.items.end(), [](const Component* a, const Component* b) { return orderKey(*a) < orderKey(*b); });
        list.unsorted = false;
        if (!list.items.empty()) list.lastKey = orderKey(*list.items.back());
        notePlaces(list);
    }
    return list.items;
}

void Scene::renumber() const {
    nextSceneOrder_ = 0;
    forEachObject([&](GameObject& o) { o.sceneOrder_ = nextSceneOrder_++; });
    numberedInOrder_ = true;
    // Every list sorts again, which also brings its last key up to the new numbers.
    for (TypeList& list : typeLists_)
        if (list.live > 0) list.unsorted = true;
}

// The lists keep scene order for the frame's passes: an entry knows its place, leaving clears it, and
// compactLists() closes the holes once a frame.
void Scene::registerBehaviour(Behaviour& b, unsigned callbacks) {
    // Bit i selects kLists[i]: a callbacks value of 6 joins update and lateUpdate but not
    // fixedUpdate. The behaviour must not be in those lists already, because it remembers just one
    // slot for each.
    for (size_t i = 0; i < kCallbackLists; ++i)
        if (callbacks & (1u << i)) {
            auto& list = lists_.*kLists[i];
            b.listSlots_[i] = static_cast<Behaviour::Slot>(list.size());
            list.push_back({&b, b.live_});
        }
}

void Scene::unregisterBehaviour(Behaviour& b) {
    for (size_t i = 0; i < kCallbackLists; ++i) {
        Behaviour::Slot& slot = b.listSlots_[i];
        // Makes a second call harmless, and skips the lists the behaviour never joined.
        if (slot == Behaviour::kNoSlot) continue;
        (lists_.*kLists[i])[slot] = {};
        slot = Behaviour::kNoSlot;
        listsDirty_ = true;
    }
}

// Copies the behaviour's live flag into its entries. It has to follow each change of live_ on a
// listed behaviour, or the entries keep the old value.
void Scene::setLive(const Behaviour& b) {
    for (size_t i = 0; i < kCallbackLists; ++i)
        if (b.listSlots_[i] != Behaviour::kNoSlot) (lists_.*kLists[i])[b.listSlots_[i]].live = b.live_;
}

void Scene::compactLists() {
    // listOf may have closed the holes already, and a slot can be noted again after that, so the
    // flag decides and not the presence in holedLists_.
    for (std::uint32_t slot : holedLists_)
        if (TypeList& list = typeLists_[slot]; list.holes) closeHoles(list);
    holedLists_.clear();
    if (!listsDirty_) return;
    for (size_t i = 0; i < kCallbackLists; ++i) {
        auto& list = lists_.*kLists[i];
        size_t kept = 0;
        for (const ListEntry& entry : list)
            if (entry.behaviour) {
                entry.behaviour->listSlots_[i] = static_cast<Behaviour::Slot>(kept);
                // kept never runs ahead of the entry being read, so nothing unread is overwritten.
                // From A, hole, B, the entry B moves from slot 2 to slot 1 and the list shrinks to
                // 2.
                list[kept++] = entry;
            }
        list.resize(kept);
    }
    listsDirty_ = false;
}

void Scene::noteDestroyedRoot(GameObject& root) {
    // A plain pointer is enough because roots_ still owns the object until the sweep. A root must
    // be noted once only: the sweep reads it through this pointer, and erasing it may free it.
    destroyedRoots_.push_back(&root);
    rootsDirty_ = true;
}

void Scene::sweepDestroyedRoots() {
    if (!rootsDirty_) return;
    if (destroyedRoots_.size() <= kFewDestroyedRoots) {
        // A few leave one by one, each found from its place without reading the other roots.
        for (GameObject* gone : destroyedRoots_) {
            // Starts one past the recorded place and walks down. A root made at place 5 that now
            // sits at 3, after two before it left, is found on the third comparison.
            size_t at = std::min(gone->rootPlace_ + 1, roots_.size());
            while (at > 0 && roots_[at - 1].get() != gone) --at;
            if (at > 0) roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(at - 1));
        }
    } else {
        // Beyond 16, one pass over all roots replaces repeated erasing, which would shift the tail
        // each time. It goes by destroyed_, which must be set on the noted roots by now.
        std::erase_if(roots_, [](const std::shared_ptr<GameObject>& o) { return o->destroyed_; });
    }
    destroyedRoots_.clear();
    rootsDirty_ = false;
}

namespace {

// The places among their siblings of an object and its ancestors, from the root down.
std::vector<size_t> placesFromRoot(const GameObject& o) {
    // The second child of the first root gives {0, 1}. Each level searches its siblings, so the
    // cost grows with their number, but the scene's numbering is not needed.
    std::vector<size_t> places;
    for (const GameObject* at = &o; at; at = at->parent()) {
        const auto& siblings = at->parent() ? at->parent()->children() : at->scene().roots();
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == at; });
        places.push_back(static_cast<size_t>(it - siblings.begin()));
    }
    std::reverse(places.begin(), places.end());
    return places;
}

} // namespace

bool comesBefore(const GameObject& a, const GameObject& b) {
    // A parent comes before its children: a shorter path that is a prefix sorts first.
    return placesFromRoot(a) < placesFromRoot(b);
}

bool SceneManager::load(std::string_view name) {
    if (indexOf(name) < 0) {
        Log::error("no scene named \"" + std::string(name) + "\" in the build list; the scene stays \"" + activeName_ + "\"");
        return false;
    }
    pending_ = std::string(name);
    return true;
}

bool SceneManager::loadByIndex(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::error("no scene at build index " + std::to_string(buildIndex) + " (the build list holds " +
                   std::to_string(buildList_.size()) + "); the scene stays \"" + activeName_ + "\"");
        return false;
    }
    // The index becomes a name here, so a build list replaced before the load does not change
    // which scene was asked for.
    pending_ = buildList_[static_cast<size_t>(buildIndex)];
    return true;
}

// Gives the first match if a name is listed twice, and -1 if it is absent, which load() takes as a
// refusal.
int SceneManager::indexOf(std::string_view name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

} // namespace engine
