// Bindings from scene files: each handler argument kind bound to a control's event and called, the
// metadata that input scripts and the writer read back, and handlers called by name from a script.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/io/scene_file_test.h"

namespace iotest {
namespace {

// "Control" carries the Gadget whose onUse is bound; "Board" records the calls; "Panel" is hidden.
std::string boundScene(const std::string& calls) {
    return R"({"objects": [
        {"name": "Control", "components": [{"type": "Gadget", "fields": {"onUse": [)" + calls + R"(]}}]},
        {"name": "Board", "components": [{"type": "Switchboard"}, {"type": "Gadget"}]},
        {"name": "Panel", "active": false, "children": [{"name": "Item", "components": [{"type": "Gadget"}, {"type": "Switchboard"}]}]}
    ]})";
}

struct Binding {
    const char* call;         // one entry of the onUse list
    const char* recorded;     // what the Switchboard on Board records
    const char* argumentJson; // the binding's argument as the writer writes it back
};

class BindingKinds : public SceneFileTest, public ::testing::WithParamInterface<Binding> {};

TEST_P(BindingKinds, CallTheHandlerWithTheSceneArgument) {
    const Binding& b = GetParam();
    ASSERT_TRUE(load(boundScene(b.call)));
    Gadget* control = component<Gadget>("Control");
    Switchboard* board = component<Switchboard>("Board");
    ASSERT_TRUE(control && board);
    ASSERT_EQ(control->onUse.calls().size(), 1u);
    const engine::EventCall& call = control->onUse.calls()[0];
    EXPECT_EQ(call.target.get(), object("Board"));
    EXPECT_EQ(call.argumentJson, b.argumentJson);

    EXPECT_TRUE(board->calls.empty()) << "loading calls nothing";
    control->onUse.invoke();
    EXPECT_EQ(board->calls, std::vector<std::string>{b.recorded});
}

INSTANTIATE_TEST_SUITE_P(EachArgument, BindingKinds,
    ::testing::Values(
        Binding{R"({"target": "Board", "call": "Ping"})", "Ping()", ""},
        Binding{R"({"target": "Board", "call": "Toggle", "arg": true})", "Toggle(true)", "true"},
        Binding{R"({"target": "Board", "call": "Count", "arg": 3})", "Count(3)", "3"},
        Binding{R"({"target": "Board", "call": "Scale", "arg": 2.5})", "Scale(2.500000)", "2.5"},
        Binding{R"({"target": "Board", "call": "Scale", "arg": 2})", "Scale(2.000000)", "2"},
        Binding{R"({"target": "Board", "call": "Say", "arg": "任务完成!!!"})", "Say(任务完成!!!)", "\"任务完成!!!\""},
        Binding{R"({"target": "Board", "call": "Point", "arg": "Panel/Item"})", "Point(Panel/Item)", "\"Panel/Item\""},
        Binding{R"({"target": "Board", "call": "Point", "arg": null})", "Point(null)", "null"},
        Binding{R"({"target": "Board", "call": "Track", "arg": "Control"})", "Track(Control)", "\"Control\""},
        Binding{R"({"target": "Board", "call": "Pick", "arg": "Panel/Item"})", "Pick(Panel/Item)", "\"Panel/Item\""},
        Binding{R"({"target": "Board", "call": "Hold", "arg": {"type": "Switchboard", "object": "Panel/Item"}})", "Hold(Panel/Item)",
                R"({"object":"Panel/Item","type":"Switchboard"})"},
        Binding{R"({"target": "Board", "call": "Reset"})", "Reset()", ""},
        Binding{R"({"target": "Board", "call": "Reset", "arg": 4})", "Reset(4)", "4"}),
    [](const auto& info) { return "Binding" + std::to_string(info.index); });

TEST_F(SceneFileTest, SetActiveShowsAndHidesTheTargetObject) {
    ASSERT_TRUE(load(boundScene(R"({"target": "Panel", "call": "SetActive", "arg": true},
                                   {"target": "Board", "call": "SetActive", "arg": false})")));
    component<Gadget>("Control")->onUse.invoke();
    EXPECT_TRUE(object("Panel")->activeSelf());
    EXPECT_TRUE(object("Panel/Item")->activeInHierarchy());
    EXPECT_FALSE(object("Board")->activeSelf());
}

TEST_F(SceneFileTest, ABindingCallsItsHandlersInOrder) {
    ASSERT_TRUE(load(boundScene(R"({"target": "Board", "call": "Count", "arg": 1},
                                   {"target": "Board", "call": "Ping"},
                                   {"target": "Board", "call": "Count", "arg": 2})")));
    component<Gadget>("Control")->onUse.invoke();
    EXPECT_EQ(component<Switchboard>("Board")->calls, (std::vector<std::string>{"Count(1)", "Ping()", "Count(2)"}));
}

TEST_F(SceneFileTest, TheComponentKeyChoosesAmongHandlersOfTheSameName) {
    // Board carries a Switchboard and then a Gadget, and both have Ping.
    ASSERT_TRUE(load(boundScene(R"({"target": "Board", "component": "Gadget", "call": "Ping"})")));
    component<Gadget>("Control")->onUse.invoke();
    EXPECT_TRUE(component<Switchboard>("Board")->calls.empty());
    Gadget* boardGadget = nullptr;
    for (const auto& c : object("Board")->components())
        if (auto* g = dynamic_cast<Gadget*>(c.get())) boardGadget = g;
    ASSERT_NE(boardGadget, nullptr);
    EXPECT_TRUE(boardGadget->pinged);
    EXPECT_EQ(component<Gadget>("Control")->onUse.calls()[0].component, "Gadget");
}

TEST_F(SceneFileTest, WithoutAComponentKeyTheFirstComponentWithTheHandlerIsCalled) {
    ASSERT_TRUE(load(boundScene(R"({"target": "Board", "call": "Ping"})")));
    component<Gadget>("Control")->onUse.invoke();
    EXPECT_EQ(component<Switchboard>("Board")->calls, std::vector<std::string>{"Ping()"});
}

TEST_F(SceneFileTest, ABindingToADestroyedComponentCallsNothing) {
    ASSERT_TRUE(load(boundScene(R"({"target": "Board", "call": "Ping"})")));
    Gadget* control = component<Gadget>("Control");
    object("Board")->destroy();
    world.frame();
    control->onUse.invoke();
    EXPECT_EQ(object("Board"), nullptr);
}

struct ScriptCall {
    const char* handler;
    std::optional<std::string> argument;
    const char* recorded; // "" when the call must be refused
    const char* problem;  // a fragment of the refusal
};

class ScriptCalls : public SceneFileTest, public ::testing::WithParamInterface<ScriptCall> {};

TEST_P(ScriptCalls, ConvertTheTextToTheHandlersArgument) {
    const ScriptCall& c = GetParam();
    ASSERT_TRUE(load(boundScene("")));
    std::string error;
    bool called = registry.invokeHandler(*object("Board"), c.handler, c.argument, error);
    const auto& calls = component<Switchboard>("Board")->calls;
    if (std::string(c.recorded).empty()) {
        EXPECT_FALSE(called);
        EXPECT_TRUE(calls.empty());
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    } else {
        EXPECT_TRUE(called) << error;
        EXPECT_EQ(calls, std::vector<std::string>{c.recorded});
    }
}

INSTANTIATE_TEST_SUITE_P(FromText, ScriptCalls,
    ::testing::Values(
        ScriptCall{"Ping", std::nullopt, "Ping()", ""},
        ScriptCall{"Toggle", "false", "Toggle(false)", ""},
        ScriptCall{"Count", "-12", "Count(-12)", ""},
        ScriptCall{"Scale", "0.25", "Scale(0.250000)", ""},
        ScriptCall{"Say", "hello there", "Say(hello there)", ""},
        ScriptCall{"Say", "", "Say()", ""},
        ScriptCall{"Point", "Panel/Item", "Point(Panel/Item)", ""},
        ScriptCall{"Pick", "Panel/Item", "Pick(Panel/Item)", ""},
        ScriptCall{"Hold", "Board", "Hold(Board)", ""},
        ScriptCall{"Reset", std::nullopt, "Reset()", ""},
        ScriptCall{"Reset", "9", "Reset(9)", ""},
        ScriptCall{"Nope", std::nullopt, "", "\"Board\" has no handler \"Nope\""},
        ScriptCall{"Toggle", "yes", "", "Toggle takes true or false; \"yes\" is not one"},
        ScriptCall{"Count", "3.5", "", "Count takes an integer"},
        ScriptCall{"Count", std::nullopt, "", "Count on \"Board\" takes an integer"},
        ScriptCall{"Ping", "1", "", "Ping on \"Board\" takes no argument"},
        ScriptCall{"Point", "Nowhere", "", "there is no object at \"Nowhere\""},
        ScriptCall{"Pick", "Control/Missing", "", "no object at \"Control/Missing\""},
        ScriptCall{"Hold", "Control", "", "Hold takes a component that \"Control\" does not have"}),
    [](const auto& info) { return "Call" + std::to_string(info.index); });

TEST_F(SceneFileTest, AScriptCanCallSetActiveOnAnyObject) {
    ASSERT_TRUE(load(boundScene("")));
    std::string error;
    EXPECT_TRUE(registry.invokeHandler(*object("Panel"), "SetActive", "true", error)) << error;
    EXPECT_TRUE(object("Panel")->activeSelf());
}

TEST_F(SceneFileTest, AScriptCallCanNameTheComponentType) {
    ASSERT_TRUE(load(boundScene("")));
    std::string error;
    EXPECT_TRUE(registry.invokeHandler(*object("Board"), "Ping", std::nullopt, error, "Gadget")) << error;
    EXPECT_TRUE(component<Switchboard>("Board")->calls.empty());
    EXPECT_FALSE(registry.invokeHandler(*object("Board"), "Ping", std::nullopt, error, "Gizmo"));
    EXPECT_NE(error.find("\"Gizmo\""), std::string::npos) << error;
}

TEST_F(SceneFileTest, HandlersAreFoundByNameAndArgumentKind) {
    ASSERT_TRUE(load(boundScene("")));
    engine::GameObject& board = *object("Board");
    auto reset = registry.findHandler(board, "Reset", engine::io::ArgKind::Int);
    ASSERT_TRUE(reset.has_value());
    EXPECT_EQ(reset->component, board.getComponent<Switchboard>());
    EXPECT_EQ(reset->handler->arg, engine::io::ArgKind::Int);
    EXPECT_FALSE(registry.findHandler(board, "Reset", engine::io::ArgKind::String).has_value());
    auto setActive = registry.findHandler(board, "SetActive", std::nullopt);
    ASSERT_TRUE(setActive.has_value());
    EXPECT_EQ(setActive->component, &board.transform());
}

TEST_F(SceneFileTest, TheRegistryNamesTheTypeOfAComponentAndFindsTheFirstOfAType) {
    ASSERT_TRUE(load(boundScene("")));
    const engine::io::TypeInfo* type = registry.typeOf(*component<Switchboard>("Board"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, "Switchboard");
    EXPECT_EQ(registry.typeOf(object("Board")->transform())->name, "Transform");
    EXPECT_EQ(registry.findFirst(world.scene(), "Switchboard"), component<Switchboard>("Board"));
    EXPECT_EQ(registry.findFirst(world.scene(), "Gadget", false), component<Gadget>("Control"));
    // Panel/Item is hidden: only a search that includes hidden objects finds its Switchboard after Board's.
    EXPECT_EQ(registry.findFirst(world.scene(), "Nope"), nullptr);
}

} // namespace
} // namespace iotest
