// References between scene objects: forward references, references into hidden objects, and the
// order in which a loaded scene's references and its behaviours' callbacks happen.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/io/scene_file_test.h"

namespace iotest {
namespace {

// "First" is read before the object it points to, so its paths can resolve only once the objects
// of the whole file exist.
TEST_F(SceneFileTest, ReferencesMayPointForwardInTheFile) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "First", "components": [{"type": "Gadget", "fields": {
            "target": "Later/Child", "board": "Later", "anchor": "Later/Child",
            "onUse": [{"target": "Later", "call": "Ping"}]}}]},
        {"name": "Later", "components": [{"type": "Switchboard"}], "children": [{"name": "Child"}]}
    ]})"));
    Gadget* first = component<Gadget>("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->target.get(), object("Later/Child"));
    // The same kind of path string resolves according to the field's type: "Later" gives the
    // object's Switchboard here, while "Later/Child" gives an object for target and a transform
    // for anchor.
    EXPECT_EQ(first->board.get(), component<Switchboard>("Later"));
    EXPECT_EQ(first->anchor.get(), &object("Later/Child")->transform());
    // The call entry names no component, so Ping has to be found among the components of "Later".
    first->onUse.invoke();
    EXPECT_EQ(component<Switchboard>("Later")->calls, std::vector<std::string>{"Ping()"});
}

TEST_F(SceneFileTest, ReferencesReachIntoHiddenObjects) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Gadget", "fields": {
            "target": "Canvas/FailDialouge/Text", "board": "Canvas/FailDialouge"}}],
         "children": [{"name": "FailDialouge", "active": false, "components": [{"type": "Switchboard"}],
                       "children": [{"name": "Text"}]}]}
    ]})"));
    Gadget* g = component<Gadget>("Canvas");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->target.get(), object("Canvas/FailDialouge/Text"));
    // Text has no "active" key of its own; it is inactive because its parent is. The paths above
    // must therefore resolve without regard to the active state of the target or its parents.
    EXPECT_FALSE(object("Canvas/FailDialouge/Text")->activeInHierarchy());
    EXPECT_EQ(g->board.get(), component<Switchboard>("Canvas/FailDialouge"));
}

TEST_F(SceneFileTest, BehavioursWakeWithTheirReferencesAlreadySet) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Early", "components": [{"type": "Gadget", "fields": {"target": "Late"}}]},
        {"name": "Late"},
        {"name": "Hidden", "active": false, "components": [{"type": "Gadget", "fields": {"target": "Late"}}]}
    ]})"));
    EXPECT_TRUE(component<Gadget>("Early")->targetSetAtAwake);
    // A hidden object's behaviour wakes when it is first shown, not at load.
    Gadget* hidden = component<Gadget>("Hidden");
    // The flag is still false although the target is already resolved, which shows that the awake
    // callback has not run yet.
    EXPECT_FALSE(hidden->targetSetAtAwake);
    // No frame runs between this call and the check below, so showing the object has to wake its
    // behaviour before setActive returns.
    object("Hidden")->setActive(true);
    EXPECT_TRUE(hidden->targetSetAtAwake);
}

TEST_F(SceneFileTest, TwinSiblingsLoadWhenNoPathPassesThroughThem) {
    // "Squad/Soldier" would fit two objects, but nothing in this file uses that path. Sharing a
    // name is accepted on its own, and "Squad/Medic" still names exactly one object.
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Squad", "children": [{"name": "Soldier"}, {"name": "Soldier"}, {"name": "Medic"}]},
        {"name": "Leader", "components": [{"type": "Gadget", "fields": {"target": "Squad/Medic"}}]}
    ]})"));
    EXPECT_EQ(object("Squad")->childCount(), 3u);
    EXPECT_EQ(component<Gadget>("Leader")->target.get(), object("Squad/Medic"));
}

TEST_F(SceneFileTest, TheRegistryListsTheObjectsAReferenceFieldPointsTo) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "A", "components": [{"type": "Switchboard"}]},
        {"name": "G", "components": [{"type": "Gadget", "fields": {
            "target": "A", "targets": ["G", null, "A"], "boards": ["A"],
            "onUse": [{"target": "A", "call": "Ping"}]}}]}
    ]})"));
    const Gadget& g = *component<Gadget>("G");
    using Objects = std::vector<engine::GameObject*>;
    // The result is an optional list, even for a field holding a single reference, so one
    // comparison checks both that there is a value and what is in it.
    EXPECT_EQ(registry.referencedObjects(g, "target"), Objects{object("A")});
    // The order of the list and its null entry are kept, so position i in the result belongs to
    // element i of the field.
    EXPECT_EQ(registry.referencedObjects(g, "targets"), (Objects{object("G"), nullptr, object("A")}));
    // For a component reference the result holds the object that owns the component, and for an
    // event below it holds the target of the call.
    EXPECT_EQ(registry.referencedObjects(g, "boards"), Objects{object("A")});
    EXPECT_EQ(registry.referencedObjects(g, "onUse"), Objects{object("A")});
    // "count" is a real field that holds no references and "nope" is no field at all. Both give no
    // value, which a caller can tell apart from a reference list that happens to be empty.
    EXPECT_FALSE(registry.referencedObjects(g, "count").has_value());
    EXPECT_FALSE(registry.referencedObjects(g, "nope").has_value());
}

TEST_F(SceneFileTest, AReferenceToADestroyedObjectTestsAsMissing) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Target"},
        {"name": "G", "components": [{"type": "Gadget", "fields": {"target": "Target"}}]}
    ]})"));
    Gadget* g = component<Gadget>("G");
    object("Target")->destroy();
    // A whole frame passes before the checks, so they hold whether the object goes away at once or
    // during the frame. The pointer g stays usable because it belongs to another object.
    world.frame();
    EXPECT_FALSE(g->target);
    EXPECT_EQ(g->target.get(), nullptr);
}

} // namespace
} // namespace iotest
