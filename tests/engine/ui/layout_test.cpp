// Canvas scaling and rect layout on phone screens of both shapes, held either way.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_world.h"

using namespace engine;
using engine::testing::UiWorld;

namespace {

// Checks how a canvas turns window sizes into a scale, where screenRect then puts objects, and in
// what order uiElements lists them for drawing. Expected rectangles are worked out by hand in
// canvas units and multiplied by the canvas's scale, so one layout serves several screen shapes.
// Coordinates start at the top left with y growing downward. Both functions take the window size
// as an argument, so no frame has to run before they are read.
struct Screen {
    const char* name;
    glm::vec2 size;
};

// 16:9 and 19.5:9 phones, landscape and portrait.
const Screen kScreens[] = {
    {"16:9 landscape", {1920, 1080}},
    {"16:9 portrait", {1080, 1920}},
    {"19.5:9 landscape", {2340, 1080}},
    {"19.5:9 portrait", {1080, 2340}},
};

// The tolerance leaves room for float rounding in scales that come from square roots. A failure is
// reported at these lines and not at the caller's, so what has to name the object and the screen.
void expectRect(const ScreenRect& actual, glm::vec2 min, glm::vec2 max, const std::string& what) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(actual.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(actual.max.y, max.y, 1e-3f) << what;
}

// match chooses between the width's scale at 0 and the height's at 1. At 0.5 the result is the
// square root of their product, not their average: for 1080x1920 that is 1.5, where the average
// would be about 1.755.
struct ScaleCase {
    glm::vec2 window;
    float match;
    float pixelsPerUnit;
};

TEST(CanvasScale, ScaleWithScreenSizeMatchingWidthHeightOrBoth) {
    // Reference 1280x720. Width scales: 1.5, 0.84375, 1.828125; height scales: 1.5, 2.6667, 3.25.
    const ScaleCase cases[] = {
        {{1280, 720}, 0.0f, 1.0f},
        {{1920, 1080}, 0.0f, 1.5f},
        {{1920, 1080}, 1.0f, 1.5f},
        {{1920, 1080}, 0.5f, 1.5f},
        {{1080, 1920}, 0.0f, 0.84375f},
        {{1080, 1920}, 1.0f, 1920.0f / 720.0f},
        {{1080, 1920}, 0.5f, 1.5f}, // sqrt(0.84375 * 2.6667)
        {{2340, 1080}, 0.0f, 1.828125f},
        {{2340, 1080}, 1.0f, 1.5f},
        {{2340, 1080}, 0.5f, std::sqrt(1.828125f * 1.5f)},
        {{1080, 2340}, 0.0f, 0.84375f},
        {{1080, 2340}, 1.0f, 3.25f},
        {{1080, 2340}, 0.5f, std::sqrt(0.84375f * 3.25f)},
        {{1080, 2340}, 2.0f, 3.25f}, // a match beyond 1 is 1
    };
    UiWorld w;
    Canvas& canvas = w.canvas("Canvas");
    for (const auto& c : cases) {
        // One canvas serves all cases, as the match is read anew on each call.
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.pixelsPerUnit(c.window), c.pixelsPerUnit, 1e-4f) << c.window.x << "x" << c.window.y << " match " << c.match;
    }
}

TEST(CanvasScale, ConstantPixelSizeIgnoresTheWindowAndBadSettingsScaleByOne) {
    // This switch outlives the test, so it is turned back on at the end. The checks between are
    // EXPECTs, which carry on after a failure, so the last line is still reached.
    Log::setStderrEnabled(false);
    LogCapture log;
    UiWorld w;
    Canvas& canvas = w.canvas("Canvas");
    canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas.scaleFactor = 2.0f;
    for (const auto& s : kScreens) EXPECT_EQ(canvas.pixelsPerUnit(s.size), 2.0f) << s.name;

    Canvas& flat = w.world.object("Flat").addComponent<Canvas>();
    // A height of 0 would mean dividing by zero for the height's scale; the canvas falls back to
    // 1.
    flat.referenceResolution = {1280, 0};
    EXPECT_EQ(flat.pixelsPerUnit({1920, 1080}), 1.0f);
    // A constant pixel size never looks at the window, so even an empty one gives the factor 2,
    // while the scaling canvas below falls back to 1 for a window without width.
    EXPECT_EQ(canvas.pixelsPerUnit({0, 0}), 2.0f);
    Canvas& noWindow = w.canvas("NoWindow");
    EXPECT_EQ(noWindow.pixelsPerUnit({0, 1080}), 1.0f);
    Log::setStderrEnabled(true);
}

TEST(CanvasScale, AReferenceWithoutAreaIsReportedWhenTheCanvasAwakes) {
    Log::setStderrEnabled(false);
    LogCapture log;
    UiWorld w;
    GameObject& o = w.world.object("Hud");
    // Kept inactive while the Canvas is added, so that it awakes only at setActive(true), when the
    // bad reference is already in place. On an active object it could awake before the assignment.
    o.setActive(false);
    o.addComponent<Canvas>().referenceResolution = {0, 720};
    o.setActive(true);
    EXPECT_TRUE(log.contains("\"Hud\"")) << "names the canvas";
    Log::setStderrEnabled(true);
}

// The rectangles of a small HUD on each screen, with the canvas matching width and height half each.
TEST(RectLayout, CornersStayInTheirCornersAndPanelsStretch) {
    UiWorld w;
    Canvas& canvas = w.canvas("Canvas");
    canvas.matchWidthOrHeight = 0.5f;
    GameObject& root = canvas.gameObject();

    // Anchors are fractions of the parent's rectangle, and size is added to the span between them,
    // so with equal anchors it is the whole size. The offset then moves the pivot away from the
    // anchor point.
    auto place = [&](const char* name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size,
                     glm::vec2 offset) -> GameObject& {
        GameObject& o = w.world.object(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.pivot = pivot;
        rt.size = size;
        rt.offset = offset;
        return o;
    };
    // Pause in the top-right corner, 20 units in from both edges.
    GameObject& pause = place("Pause", root, {1, 0}, {1, 0}, {1, 0}, {120, 80}, {-20, 20});
    // Brake in the bottom-left corner.
    GameObject& brake = place("Brake", root, {0, 1}, {0, 1}, {0, 1}, {200, 200}, {30, -30});
    // A dialog centred on the screen.
    GameObject& dialog = place("Dialog", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400}, {0, 0});
    // Its OK button at the bottom centre of the dialog.
    GameObject& ok = place("Ok", dialog, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {200, 60}, {0, -10});
    // A fade overlay over the whole screen, and a bar along the top, 10 units in from the sides.
    GameObject& fade = place("Fade", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The anchors span the full width, so a width of -20 means 20 units less than the parent; the
    // pivot at 0.5 splits that into 10 on each side.
    GameObject& bar = place("Bar", root, {0, 0}, {1, 0}, {0.5f, 0}, {-20, 50}, {0, 0});
    // A plain group without a RectTransform covers its parent.
    GameObject& group = w.world.object("Group", &dialog);

    for (const auto& screen : kScreens) {
        w.ui.setWindowSize(screen.size);
        // Taken from the canvas itself, since the scale is tested above; here only the placing is
        // in question.
        const float s = canvas.pixelsPerUnit(screen.size);
        const glm::vec2 win = screen.size;
        const std::string at = screen.name;
        // At 1920x1080 the scale is 1.5, so Pause spans x from 1920 - 210 = 1710 to 1890 and y
        // from 30 to 150.
        expectRect(*screenRect(pause, win), {win.x - 140 * s, 20 * s}, {win.x - 20 * s, 100 * s}, at + " Pause");
        expectRect(*screenRect(brake, win), {30 * s, win.y - 230 * s}, {230 * s, win.y - 30 * s}, at + " Brake");
        const glm::vec2 c = win * 0.5f;
        expectRect(*screenRect(dialog, win), c - glm::vec2(300, 200) * s, c + glm::vec2(300, 200) * s, at + " Dialog");
        // The dialog's bottom edge is 200 units below the centre. The offset of -10 puts the
        // button's bottom at 190, and its height of 60 puts its top at 130.
        expectRect(*screenRect(ok, win), {c.x - 100 * s, c.y + 130 * s}, {c.x + 100 * s, c.y + 190 * s}, at + " Ok");
        expectRect(*screenRect(fade, win), {0, 0}, win, at + " Fade");
        expectRect(*screenRect(bar, win), {10 * s, 0}, {win.x - 10 * s, 50 * s}, at + " Bar");
        // Same numbers as the dialog, its parent.
        expectRect(*screenRect(group, win), c - glm::vec2(300, 200) * s, c + glm::vec2(300, 200) * s, at + " Group");
    }
}

TEST(RectLayout, TransformScaleGrowsAboutThePivotAndCarriesTheChildren) {
    UiWorld w;
    GameObject& root = w.canvas("Canvas").gameObject();
    GameObject& play = w.box("Play", root, {100, 100}, {200, 100});
    play.getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    play.getComponent<RectTransform>()->offset = {200, 150}; // the pivot's place: the same rect (100,100)-(300,200)
    GameObject& icon = w.box("Icon", play, {10, 10}, {20, 20});
    const glm::vec2 win = Ui::kHeadlessWindowSize;
    expectRect(*screenRect(play, win), {100, 100}, {300, 200}, "unscaled");

    play.transform().setLocalScale({2, 2, 1});
    // The pivot (200, 150) stays put while the half size grows from (100, 50) to (200, 100), which
    // gives (0, 50)-(400, 250).
    expectRect(*screenRect(play, win), {0, 50}, {400, 250}, "twice the size about its centre");
    // The icon's 10 units of inset and 20 of size double as well: 20 in from the button's new
    // corner (0, 50), and 40 across.
    expectRect(*screenRect(icon, win), {20, 70}, {60, 110}, "the icon scales with its button");
}

TEST(RectLayout, AnObjectOnNoCanvasHasNoPlace) {
    UiWorld w;
    GameObject& loose = w.world.object("Loose");
    // It does have a RectTransform, so the empty result can come only from the lack of a canvas.
    loose.addComponent<RectTransform>();
    EXPECT_FALSE(screenRect(loose, Ui::kHeadlessWindowSize).has_value());
}

// Turns the element list into object paths, from the first drawn at the back to the last drawn on
// top.
std::vector<std::string> drawOrder(UiWorld& w) {
    std::vector<std::string> names;
    for (const auto& e : uiElements(w.world.engine, w.ui.windowSize())) names.push_back(e.object->path());
    return names;
}

TEST(RectLayout, DrawOrderIsSortOrderThenSceneOrderAndSkipsWhatIsNotShown) {
    UiWorld w;
    // Front is made first and Back last, the reverse of how they must be drawn, so creation order
    // alone would fail the test.
    GameObject& front = w.canvas("Front", 1).gameObject();
    w.panel("Popup", front, {0, 0}, {10, 10});
    GameObject& main = w.canvas("Main").gameObject();
    GameObject& list = w.panel("List", main, {0, 0}, {10, 10});
    w.panel("Item", list, {0, 0}, {10, 10});
    w.panel("Hidden", main, {0, 0}, {10, 10}).setActive(false);
    w.panel("Footer", main, {0, 0}, {10, 10});
    GameObject& inner = w.world.object("Inner", &main);
    inner.addComponent<Canvas>().sortOrder = 5; // a nested canvas draws with the outer one
    w.canvas("Back", -1);
    w.panel("Gone", w.canvas("Off").gameObject(), {0, 0}, {10, 10});
    // Only the Canvas component is switched off; the object stays active, yet both it and its
    // panel Gone must drop out of the list.
    w.world.scene().findByPath("Off")->getComponent<Canvas>()->setEnabled(false);
    w.world.object("NotUi");

    // Inner's sort order of 5 is higher than Front's 1, yet it stays at its place within Main.
    // Footer follows Item because a child is listed before its parent's next sibling.
    EXPECT_EQ(drawOrder(w), (std::vector<std::string>{"Back", "Main", "Main/List", "Main/List/Item", "Main/Footer", "Main/Inner", "Front", "Front/Popup"}));
}

TEST(RectLayout, CanvasesKeptAcrossLoadsDrawAfterTheScenesOwnOfTheSameSortOrder) {
    UiWorld w;
    // Made before Hud, so being listed after it shows that age does not decide the order.
    w.canvas("Console").gameObject().dontDestroyOnLoad();
    w.world.defineScene("Next", [](Scene& s) { s.createObject("Hud").addComponent<Canvas>(); });
    w.world.load("Next");
    EXPECT_EQ(drawOrder(w), (std::vector<std::string>{"Hud", "Console"}));
}

TEST(RectLayout, DisabledGraphicsAreNotDrawn) {
    UiWorld w;
    GameObject& root = w.canvas("Canvas").gameObject();
    GameObject& label = w.box("Label", root, {0, 0}, {10, 10});
    auto& text = label.addComponent<Text>();
    text.text = "任务完成!!!";
    std::vector<UiElement> elements = uiElements(w.world.engine, w.ui.windowSize());
    // The canvas's own object is element 0 and the label element 1. This is an ASSERT because the
    // lines below index the list.
    ASSERT_EQ(elements.size(), 2u);
    ASSERT_EQ(elements[1].text, &text);
    EXPECT_EQ(elements[1].text->text, "任务完成!!!");
    text.setEnabled(false);
    elements = uiElements(w.world.engine, w.ui.windowSize());
    // The object keeps its place in the list; only its text pointer goes null when the Text is
    // disabled.
    EXPECT_EQ(elements[1].text, nullptr);
}

} // namespace
