// A row of buttons closes up round the ones that show: centred on the row's middle, in list order,
// hidden ones taking no room.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/row_layout.h"
#include "tests/engine/ui/ui_world.h"

using namespace engine;
using engine::testing::UiWorld;

namespace {

// The number of expected offsets must equal the number of true entries in shown, as hidden buttons
// add nothing to the list that is compared.
struct RowCase {
    const char* name;
    std::vector<bool> shown;             // of three 200-wide buttons, 40 apart
    std::vector<float> expectedOffsets; // x of each shown button's centre, in list order
};

// With all three shown the row is 3 * 200 + 2 * 40 = 680 wide and starts at -340, so the centres
// fall at -240, 0 and 240. With two it is 440 wide and starts at -220, giving -120 and 120
// whichever button is hidden.
TEST(RowLayout, ShownItemsSitCentredSideBySide) {
    const RowCase cases[] = {
        {"all three", {true, true, true}, {-240, 0, 240}},
        {"the last hidden", {true, true, false}, {-120, 120}},
        {"the middle hidden", {true, false, true}, {-120, 120}},
        {"one left", {false, true, false}, {0}},
        {"none", {false, false, false}, {}},
    };
    for (const RowCase& c : cases) {
        UiWorld w;
        GameObject& canvas = w.canvas("Canvas").gameObject();
        GameObject& row = w.box("Row", canvas, {0, 0}, {760, 520});
        auto& layout = row.addComponent<RowLayout>();
        layout.spacing = 40;
        std::vector<RectTransform*> rects;
        for (int i = 0; i < 3; ++i) {
            // The starting x of 999 matches no expected offset, so a shown button that the layout
            // failed to place can't pass by chance.
            GameObject& b = w.box("Button" + std::to_string(i), row, {999, 160}, {200, 80});
            RectTransform* rt = b.getComponent<RectTransform>();
            // Anchors and pivot in the middle make the offset the distance from the row's centre
            // to the button's centre, which is what the table lists.
            rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
            b.setActive(c.shown[static_cast<size_t>(i)]);
            // Hidden buttons go into the list too, so leaving them out is the layout's work and
            // not the test's.
            layout.items.emplace_back(&b);
            rects.push_back(rt);
        }
        w.frame();
        std::vector<float> offsets;
        for (size_t i = 0; i < 3; ++i) {
            // The x of a hidden button is not checked, but its y is, along with the others.
            if (c.shown[i]) offsets.push_back(rects[i]->offset.x);
            EXPECT_EQ(rects[i]->offset.y, 160.0f) << c.name << ": the height stays the scene's";
        }
        EXPECT_EQ(offsets, c.expectedOffsets) << c.name;
    }
}

// Alone, the 100-wide left button spans -50 to 50 and its pivot is on its left edge, so its offset
// is -50. With both, the row is 100 + 20 + 60 = 180 wide, from -90 to 90: the left pivot lands at
// -90 and the right one, on its button's right edge, at 90.
TEST(RowLayout, FollowsAButtonShownLaterAndPlacesByPivot) {
    UiWorld w;
    GameObject& canvas = w.canvas("Canvas").gameObject();
    GameObject& row = w.box("Row", canvas, {0, 0}, {760, 520});
    auto& layout = row.addComponent<RowLayout>();
    layout.spacing = 20;
    GameObject& left = w.box("Left", row, {0, 0}, {100, 50}); // pivot at its left edge
    GameObject& right = w.box("Right", row, {0, 0}, {60, 50});
    right.getComponent<RectTransform>()->pivot = {1.0f, 0.0f};
    right.setActive(false);
    layout.items = {&left, &right};
    w.frame();
    EXPECT_EQ(left.getComponent<RectTransform>()->offset.x, -50.0f);

    // Showing the button after a frame has already run proves that the row is laid out again and
    // not just once at the start.
    right.setActive(true);
    w.frame();
    EXPECT_EQ(left.getComponent<RectTransform>()->offset.x, -90.0f);
    EXPECT_EQ(right.getComponent<RectTransform>()->offset.x, 90.0f);
}

TEST(RowLayout, AMissingItemIsReportedOnceAndTheRestIsLaidOut) {
    LogCapture log;
    UiWorld w;
    GameObject& canvas = w.canvas("Canvas").gameObject();
    GameObject& row = w.box("Row", canvas, {0, 0}, {760, 520});
    auto& layout = row.addComponent<RowLayout>();
    GameObject& bare = w.world.object("Bare", &row);
    GameObject& button = w.box("Button", row, {0, 0}, {100, 50});
    button.getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    // One null entry and one object without a RectTransform come before the good button, so
    // stopping at the first bad item would leave the button unplaced.
    layout.items = {nullptr, &bare, &button};
    w.frame();
    // The second frame meets the same two bad items again; the counts of 1 below hold only if each
    // is not reported every frame.
    w.frame();
    EXPECT_EQ(log.count("RowLayout item 0 is missing"), 1);
    EXPECT_EQ(log.count("has no RectTransform"), 1);
    EXPECT_EQ(button.getComponent<RectTransform>()->offset.x, 0.0f);
}

} // namespace
