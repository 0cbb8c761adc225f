// The layout checks on a phone's screen: a 16:9 layout on an Expand canvas fits 20:9 and 4:3 screens
// inside their safe area, and the checks find what leaves it, what overlaps and what is too small to
// press, while a control covered by a dialog's backdrop is out of reach and of the checks.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_check.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_world.h"

using namespace engine;
using engine::testing::UiWorld;

namespace {

// A 2400x1080 phone with its notch on the left, and a 4:3 tablet.
const UiScreen kPhone{{2400, 1080}, SafeArea{90, 0, 0, 0}};
const UiScreen kTablet{{2048, 1536}};

TEST(CanvasExpand, TheReferenceFitsEveryScreenWholeWithinItsSafeArea) {
    struct Case {
        glm::vec2 safeSize;
        float pixelsPerUnit;
    };
    // 16:9 as made, 18:9, 19.5:9, 20:9 with its notch taken off, and 4:3: the smaller of the two scales.
    const Case cases[] = {{{1280, 720}, 1.0f}, {{2160, 1080}, 1.5f}, {{2340, 1080}, 1.5f}, {{2310, 1080}, 1.5f}, {{2048, 1536}, 1.6f}};
    UiWorld w;
    Canvas& canvas = w.canvas("Canvas");
    canvas.scaleMode = CanvasScaleMode::Expand;
    for (const Case& c : cases) EXPECT_FLOAT_EQ(canvas.pixelsPerUnit(c.safeSize), c.pixelsPerUnit) << c.safeSize.x << "x" << c.safeSize.y;

    // A corner button sits in the safe area's corner, clear of the notch.
    GameObject& corner = w.button("Corner", canvas.gameObject(), {0, 0}, {100, 100}).gameObject();
    const auto rect = screenRect(corner, kPhone);
    ASSERT_TRUE(rect);
    EXPECT_FLOAT_EQ(rect->min.x, 90.0f);
    EXPECT_FLOAT_EQ(rect->size().x, 150.0f);
    EXPECT_TRUE(layoutProblems(w.world.engine, kPhone, 142.0f).empty());
    EXPECT_TRUE(layoutProblems(w.world.engine, kTablet, 142.0f).empty());
}

struct LayoutCheckTest : ::testing::Test {
    UiWorld w;
    Canvas& canvas = w.canvas("Canvas");
    LayoutCheckTest() { canvas.scaleMode = CanvasScaleMode::Expand; }
    std::vector<std::string> problems(float smallest = 0.0f) { return layoutProblems(w.world.engine, kPhone, smallest); }
    static bool mentions(const std::vector<std::string>& lines, const std::string& what) {
        for (const auto& line : lines)
            if (line.find(what) != std::string::npos) return true;
        return false;
    }
};

TEST_F(LayoutCheckTest, AControlPushedPastTheEdgeLeavesTheSafeArea) {
    w.button("Offside", canvas.gameObject(), {-40, 300}, {100, 100});
    const auto found = problems();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(mentions(found, "\"Canvas/Offside\"") && mentions(found, "leaves the safe area")) << found[0];
}

TEST_F(LayoutCheckTest, OverlappingControlsAndALabelOverAnotherControlAreFound) {
    Button& a = w.button("A", canvas.gameObject(), {100, 100}, {120, 120});
    w.button("B", canvas.gameObject(), {200, 100}, {120, 120});
    // A's own label lies on A, which is no fault; a stray label over B is.
    w.box("Label", a.gameObject(), {10, 10}, {60, 60}).addComponent<Text>().text = "A";
    w.box("Stray", canvas.gameObject(), {260, 150}, {200, 40}).addComponent<Text>().text = "over B";
    const auto found = problems();
    EXPECT_TRUE(mentions(found, "the controls \"Canvas/A\"") && mentions(found, "\"Canvas/B\"") && mentions(found, "overlap"));
    EXPECT_TRUE(mentions(found, "the label \"Canvas/Stray\"") && mentions(found, "lies over the control \"Canvas/B\""));
    EXPECT_FALSE(mentions(found, "Canvas/A/Label"));
}

TEST_F(LayoutCheckTest, ControlsUnderAFingertipAreTooSmallButThoseBehindADialogAreOutOfReach) {
    w.button("Small", canvas.gameObject(), {600, 300}, {60, 200});
    const auto small = problems(142.0f);
    ASSERT_EQ(small.size(), 1u);
    EXPECT_TRUE(mentions(small, "\"Canvas/Small\" is 90 px across")) << small[0];

    // A dialog with a backdrop over it: the small button can no longer be pressed, and the dialog's
    // own button is big enough.
    GameObject& dialog = w.panel("Dialog", canvas.gameObject(), {340, 160}, {600, 400});
    auto sprite = std::make_shared<Sprite>();
    sprite->backdrop = true;
    dialog.getComponent<Image>()->sprite = sprite;
    w.button("Ok", dialog, {200, 250}, {200, 100});
    EXPECT_TRUE(problems(142.0f).empty());
}

} // namespace
