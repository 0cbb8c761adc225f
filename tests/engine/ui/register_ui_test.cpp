// The UI types as scene files name them: each field reads its scene form into the component.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/text.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Reads single field values, the way the scene reader hands them to the registry.
class FieldReader : public io::ReadContext {
public:
    // The reader keeps references to all three arguments and copies none, so the scene, the
    // registry and the catalogue must outlive it.
    FieldReader(Scene& scene, const io::TypeRegistry& types, const io::Catalogue& catalogue)
        : scene_(scene), types_(types), catalogue_(catalogue) {}

    // Errors are collected instead of failing on the spot, so a test can check them beside the
    // result of read. The text is copied into a string because a view may not outlive the call.
    void error(std::string_view message) override { errors.emplace_back(message); }
    // Nesting is ignored: entering and leaving do nothing, so a stored message holds just the text
    // passed to error, with no position added.
    void enter(std::string_view) override {}
    void enter(size_t) override {}
    void leave() override {}
    // An unknown path gives both a null result and a recorded error, so a reference that fails to
    // resolve also trips the check that errors is empty.
    GameObject* object(std::string_view path) override {
        GameObject* o = scene_.findByPath(path);
        if (!o) error("no object at path \"" + std::string(path) + "\"");
        return o;
    }
    const io::Catalogue& catalogue() const override { return catalogue_; }
    const io::TypeRegistry& types() const override { return types_; }

    // Messages in the order they were reported; nothing clears them, so a reader used for a second
    // field would still hold the errors of the first.
    std::vector<std::string> errors;

private:
    Scene& scene_;
    const io::TypeRegistry& types_;
    const io::Catalogue& catalogue_;
};

// One row of the table. The type and field are the names looked up in the registry, json is parsed
// as written, so a string value needs its own quotes inside the literal, and holds inspects the
// component after the read.
struct FieldCase {
    const char* type;
    const char* field;
    const char* json;
    std::function<bool(Component&)> holds;
};

// Wraps a predicate on a concrete component type into one on Component&, so that rows for
// different types fit in one array. T has to be spelled out at the call, since it can't be deduced
// from a lambda. The cast is to a reference, so a component of the wrong type throws std::bad_cast
// instead of passing unnoticed.
template <class T>
std::function<bool(Component&)> check(std::function<bool(T&)> f) {
    return [f](Component& c) { return f(dynamic_cast<T&>(c)); };
}

// Each row goes through the same path: find the type by name, find its field, create the component
// on a fresh object, read the JSON into it, then test the value. A new field needs only a new row.
TEST(UiTypes, EveryFieldReadsItsSceneForm) {
    TestWorld world;
    world.object("GameController"); // the target of the bound calls
    // Kept as a reference because the Joystick row compares the handle with this very object's
    // address; it has to exist before the loop so that the path "Knob" resolves.
    GameObject& knob = world.object("Knob");
    io::TypeRegistry types;
    registerUiTypes(types);
    io::Catalogue catalogue;
    // The Image sprite row names this entry, so the name there and here must stay the same.
    catalogue.add(Sprite{.name = "Lock", .color = {0.5f, 0.5f, 0.5f, 1.0f}, .image = ""});

    // Most numbers are compared exactly, which works for values such as 15.5 or 0.5 that a float
    // holds without rounding. The alpha of "#FF000080" is not one of them: 0x80 is 128, and 128 /
    // 255 is about 0.502, hence the check between 0.5 and 0.51.
    const FieldCase cases[] = {
        {"RectTransform", "anchorMin", "[1, 0]", check<RectTransform>([](auto& r) { return r.anchorMin == glm::vec2(1, 0); })},
        {"RectTransform", "anchorMax", "[1, 1]", check<RectTransform>([](auto& r) { return r.anchorMax == glm::vec2(1, 1); })},
        {"RectTransform", "pivot", "[0, 1]", check<RectTransform>([](auto& r) { return r.pivot == glm::vec2(0, 1); })},
        {"RectTransform", "size", "[200, 80]", check<RectTransform>([](auto& r) { return r.size == glm::vec2(200, 80); })},
        {"RectTransform", "offset", "[-20, 15.5]", check<RectTransform>([](auto& r) { return r.offset == glm::vec2(-20, 15.5f); })},
        {"Canvas", "scaleMode", "\"ConstantPixelSize\"", check<Canvas>([](auto& c) { return c.scaleMode == CanvasScaleMode::ConstantPixelSize; })},
        {"Canvas", "referenceResolution", "[1080, 1920]", check<Canvas>([](auto& c) { return c.referenceResolution == glm::vec2(1080, 1920); })},
        {"Canvas", "matchWidthOrHeight", "0.5", check<Canvas>([](auto& c) { return c.matchWidthOrHeight == 0.5f; })},
        {"Canvas", "scaleFactor", "2", check<Canvas>([](auto& c) { return c.scaleFactor == 2.0f; })},
        {"Canvas", "sortOrder", "3", check<Canvas>([](auto& c) { return c.sortOrder == 3; })},
        {"Text", "text", "\"任务完成!!!\"", check<Text>([](auto& t) { return t.text == "任务完成!!!"; })},
        {"Text", "fontSize", "40", check<Text>([](auto& t) { return t.fontSize == 40; })},
        {"Text", "color", "\"#FF000080\"", check<Text>([](auto& t) { return t.color.r == 1.0f && t.color.g == 0.0f && t.color.a < 0.51f && t.color.a > 0.5f; })},
        {"Text", "alignment", "\"LowerRight\"", check<Text>([](auto& t) { return t.alignment == TextAlignment::LowerRight; })},
        {"Text", "catchesPointers", "true", check<Text>([](auto& t) { return t.catchesPointers; })},
        {"Image", "sprite", "\"Lock\"", check<Image>([](auto& i) { return i.sprite && i.sprite->name == "Lock"; })},
        {"Image", "color", "\"#00FF00\"", check<Image>([](auto& i) { return i.color == Color{0, 1, 0, 1}; })},
        {"Image", "catchesPointers", "false", check<Image>([](auto& i) { return !i.catchesPointers; })},
        {"Button", "interactable", "false", check<Button>([](auto& b) { return !b.interactable; })},
        {"Button", "onClick", R"([{"target": "GameController", "call": "SetActive", "arg": false}])",
         check<Button>([](auto& b) { return b.onClick.calls().size() == 1 && b.onClick.calls()[0].handler == "SetActive"; })},
        {"Button", "onPointerDown", R"([{"target": "GameController", "call": "SetActive", "arg": true}])",
         check<Button>([](auto& b) { return b.onPointerDown.calls().size() == 1; })},
        {"Button", "onPointerUp", R"([{"target": "GameController", "call": "SetActive", "arg": true}])",
         check<Button>([](auto& b) { return b.onPointerUp.calls().size() == 1; })},
        {"Joystick", "handle", "\"Knob\"", check<Joystick>([&](auto& j) { return j.handle.get() == &knob; })},
        {"Joystick", "deadZone", "0.1", check<Joystick>([](auto& j) { return j.deadZone == 0.1f; })},
    };
    for (const auto& c : cases) {
        // Serves as the failure message and as the object's name, for example "Canvas.sortOrder",
        // so a failing row can be told from the others.
        const std::string what = std::string(c.type) + "." + c.field;
        const io::TypeInfo* info = types.find(c.type);
        // An assertion and not an expectation, because the pointer is dereferenced next; a
        // misspelt type ends the whole test and the later rows don't run.
        ASSERT_NE(info, nullptr) << what;
        const io::FieldInfo* field = info->field(c.field);
        ASSERT_NE(field, nullptr) << what;
        GameObject& o = world.object(what);
        Component& component = info->create(o);
        // A new reader for each row keeps the errors of one field from being counted against the
        // next.
        FieldReader reader(world.scene(), types, catalogue);
        // Three separate checks follow: the read reports success, it records no error, and the
        // component really holds the value. The first two alone would accept a field that is read
        // into the wrong member.
        EXPECT_TRUE(field->read(component, io::Json::parse(c.json), reader)) << what;
        EXPECT_TRUE(reader.errors.empty()) << what << ": " << (reader.errors.empty() ? "" : reader.errors[0]);
        EXPECT_TRUE(c.holds(component)) << what;
    }
}

// A failed read has to do three things at once: return false, report an error and leave the
// component as it was.
TEST(UiTypes, AnUnknownAlignmentIsAnError) {
    TestWorld world;
    io::TypeRegistry types;
    registerUiTypes(types);
    io::Catalogue catalogue;
    const io::TypeInfo* text = types.find("Text");
    ASSERT_NE(text, nullptr);
    Component& component = text->create(world.object("Label"));
    FieldReader reader(world.scene(), types, catalogue);
    // The Json value is built directly from the string and not parsed, so "Centre" needs no inner
    // quotes here, unlike the strings in the table above.
    EXPECT_FALSE(text->field("alignment")->read(component, io::Json("Centre"), reader));
    EXPECT_FALSE(reader.errors.empty());
    EXPECT_EQ(dynamic_cast<Text&>(component).alignment, TextAlignment::UpperLeft) << "the default stays";
}

TEST(UiTypes, TheRegistryKnowsTheControlsByTheirDynamicType) {
    TestWorld world;
    io::TypeRegistry types;
    registerUiTypes(types);
    GameObject& o = world.object("Stick");
    // Held as a reference to the base class on purpose: the static type is PointerControl, so the
    // name "Joystick" can come only from looking at the object's dynamic type.
    PointerControl& control = o.addComponent<Joystick>();
    ASSERT_NE(types.typeOf(control), nullptr);
    EXPECT_EQ(types.typeOf(control)->name, "Joystick");
}

} // namespace
