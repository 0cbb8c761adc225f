// Which control a press at a point reaches: overlapping, hidden, greyed-out and disabled controls,
// lock overlays, canvases stacked by sort order; and why a press aimed at an object would not land.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/pointer_routing.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_world.h"

using namespace engine;
using engine::testing::UiWorld;

namespace {

// On the headless window one canvas unit is one pixel, so the boxes below are window pixels.
class PointerRouting : public ::testing::Test {
protected:
    PointerRouting() {
        // A popup canvas, first in scene order but drawn on top, over the bottom-left corner.
        GameObject& popup = w.canvas("Popup", 1).gameObject();
        w.panel("Sheet", popup, {0, 600}, {200, 120});

        GameObject& canvas = w.canvas("Canvas").gameObject();
        // A mission button with its label and a lock overlay over all of it.
        w.button("Mission", canvas, {100, 100}, {200, 100});
        GameObject& mission = *w.world.scene().findByPath("Canvas/Mission");
        w.box("Label", mission, {0, 0}, {200, 100}).addComponent<Text>().text = "3";
        w.panel("Lock", mission, {0, 0}, {200, 100});
        // A panel drawn over the mission button's bottom-right corner.
        w.panel("Panel", canvas, {250, 150}, {200, 200});
        // Two buttons overlapping: the later one is on top.
        w.button("Under", canvas, {700, 100}, {200, 100});
        w.button("Over", canvas, {800, 100}, {200, 100});
        // A hidden button, and a hidden overlay over the whole screen that must not block anything.
        w.button("HiddenButton", canvas, {500, 100}, {100, 100}).gameObject().setActive(false);
        w.panel("HiddenOverlay", canvas, {0, 0}, {1280, 720}).setActive(false);
        // A greyed-out button over another button.
        w.button("Beneath", canvas, {100, 400}, {100, 100});
        w.button("Greyed", canvas, {100, 400}, {100, 100}).interactable = false;
        // A card that is a button, holding an icon whose own Button is switched off.
        w.button("Card", canvas, {300, 400}, {200, 100});
        w.button("Icon", *w.world.scene().findByPath("Canvas/Card"), {0, 0}, {100, 100}).setEnabled(false);
        // An image whose only Button is switched off.
        w.button("Off", canvas, {600, 400}, {100, 100}).setEnabled(false);
        // A text that catches pointers, over nothing pressable.
        auto& caption = w.box("Caption", canvas, {800, 400}, {100, 100}).addComponent<Text>();
        caption.catchesPointers = true;
        // A label that lets presses through to the button under it.
        w.button("Send", canvas, {1000, 400}, {100, 100});
        w.box("Hint", canvas, {1000, 400}, {100, 100}).addComponent<Text>();
        // A button inside a child of the canvas that has no RectTransform (it covers the canvas).
        w.button("Grouped", w.world.object("Group", &canvas), {1100, 600}, {100, 100});

        // A button under the popup's sheet, and one over the backdrop's shade.
        w.button("Corner", canvas, {0, 650}, {50, 50});
        w.button("Menu", canvas, {1050, 0}, {100, 50});
        // A backdrop canvas drawn below everything, whose button peeks out at the top right.
        GameObject& backdrop = w.canvas("Backdrop", -1).gameObject();
        w.button("Peek", backdrop, {1230, 0}, {50, 50});
        w.panel("Shade", backdrop, {1000, 0}, {200, 50});
    }

    UiWorld w;
};

struct RouteCase {
    glm::vec2 point;
    const char* hit;     // path of the topmost object catching pointers, "" for none
    const char* control; // path of the control that handles the press, "" for none
    bool reaches;        // the control takes the press
};

TEST_F(PointerRouting, ThePressGoesToTheTopmostCatcherAndUpToItsControl) {
    const RouteCase cases[] = {
        {{150, 120}, "Canvas/Mission/Lock", "Canvas/Mission", true},  // the lock passes the press to its button
        {{275, 175}, "Canvas/Panel", "", false},                      // the panel covers the button's corner
        {{750, 150}, "Canvas/Under", "Canvas/Under", true},           // only Under is there
        {{850, 150}, "Canvas/Over", "Canvas/Over", true},             // both: the later one is on top
        {{550, 150}, "", "", false},                                  // a hidden button is not there
        {{150, 450}, "Canvas/Greyed", "Canvas/Greyed", false},        // greyed out: it stops the press and does nothing
        {{350, 450}, "Canvas/Card/Icon", "Canvas/Card", true},        // a disabled Button passes on to its card
        {{450, 450}, "Canvas/Card", "Canvas/Card", true},
        {{650, 450}, "Canvas/Off", "", false},                        // a disabled Button alone handles nothing
        {{850, 450}, "Canvas/Caption", "", false},                    // a text that asks to catch pointers does
        {{1050, 450}, "Canvas/Send", "Canvas/Send", true},            // a label lets presses through
        {{1150, 650}, "Canvas/Group/Grouped", "Canvas/Group/Grouped", true},
        {{25, 675}, "Popup/Sheet", "", false},                        // the popup canvas is on top of the main one
        {{1250, 25}, "Backdrop/Peek", "Backdrop/Peek", true},         // the backdrop canvas shows through where nothing covers it
        {{1025, 25}, "Backdrop/Shade", "", false},
        {{1075, 25}, "Canvas/Menu", "Canvas/Menu", true},             // the main canvas is over the backdrop
        {{640, 600}, "", "", false},                                  // nothing there
        {{300, 120}, "", "", false},                                  // the right and bottom edges belong outside
        {{150, 200}, "", "", false},
        {{100, 100}, "Canvas/Mission/Lock", "Canvas/Mission", true},  // the top-left ones inside
        {{-1, 10}, "", "", false},                                    // off the window
        {{1280, 10}, "", "", false},
    };
    for (const auto& c : cases) {
        const HitResult r = hitTest(w.world.engine, c.point);
        const std::string where = "at (" + std::to_string(c.point.x) + ", " + std::to_string(c.point.y) + ")";
        EXPECT_EQ(r.hit ? r.hit->path() : "", c.hit) << where;
        EXPECT_EQ(r.control ? r.control->gameObject().path() : "", c.control) << where;
        EXPECT_EQ(r.reachesControl(), c.reaches) << where;
    }
}

struct CheckCase {
    const char* object;
    PressOutcome outcome;
    const char* reasonNames; // a fragment the reason must contain
};

TEST_F(PointerRouting, CheckPressSaysWhyAPressWouldNotLand) {
    GameObject& canvas = *w.world.scene().findByPath("Canvas");
    w.world.object("Loose");
    w.button("Outside", canvas, {1300, 0}, {100, 100});
    GameObject& dialog = w.box("Dialog", canvas, {0, 0}, {1280, 720});
    w.button("Ok", dialog, {600, 300}, {80, 40});
    dialog.setActive(false);
    GameObject& hud = w.world.object("Hud");
    w.button("Fire", hud, {600, 300}, {80, 40});
    hud.addComponent<Canvas>().setEnabled(false);

    const CheckCase cases[] = {
        {"Canvas/Mission", PressOutcome::Reaches, ""},
        {"Canvas/Mission/Lock", PressOutcome::Reaches, ""},
        {"Canvas/Under", PressOutcome::Covered, "\"Canvas/Under\" is covered by \"Canvas/Over\""},
        {"Canvas/HiddenButton", PressOutcome::Hidden, "\"Canvas/HiddenButton\" is hidden"},
        {"Canvas/Dialog/Ok", PressOutcome::Hidden, "\"Canvas/Dialog\" is switched off"},
        {"Hud/Fire", PressOutcome::Hidden, "the canvas \"Hud\" is disabled"},
        {"Canvas/Greyed", PressOutcome::NotInteractable, "\"Canvas/Greyed\" is not interactable"},
        {"Canvas/Beneath", PressOutcome::Covered, "covered by \"Canvas/Greyed\""},
        {"Canvas/Off", PressOutcome::NoControl, "\"Canvas/Off\" belongs to no enabled control (its own is disabled)"},
        {"Canvas/Card/Icon", PressOutcome::Reaches, ""},
        {"Canvas/Group", PressOutcome::NothingThere, "nothing catches pointers"}, // its centre is open canvas
        {"Canvas/Corner", PressOutcome::Covered, "covered by \"Popup/Sheet\""},
        {"Canvas/Outside", PressOutcome::OffScreen, "outside the 1280x720 window"},
        {"Loose", PressOutcome::NotOnCanvas, "\"Loose\" is on no canvas"},
    };
    for (const auto& c : cases) {
        GameObject* o = w.world.scene().findByPath(c.object);
        ASSERT_NE(o, nullptr) << c.object;
        const PressCheck check = checkPress(w.world.engine, *o);
        EXPECT_EQ(check.outcome, c.outcome) << c.object << ": " << check.reason;
        EXPECT_NE(check.reason.find(c.reasonNames), std::string::npos) << c.object << ": " << check.reason;
        EXPECT_EQ(check.reaches(), check.reason.empty()) << c.object;
    }
}

TEST_F(PointerRouting, CheckPressAimsAtTheCentreOfTheObjectOnTheWindow) {
    w.ui.setWindowSize({2560, 1440}); // twice the reference: two pixels per unit
    const PressCheck check = checkPress(w.world.engine, *w.world.scene().findByPath("Canvas/Mission"));
    EXPECT_EQ(check.point, glm::vec2(400, 300));
    EXPECT_TRUE(check.reaches()) << check.reason;
    EXPECT_EQ(check.hit.control->gameObject().name(), "Mission");
}

} // namespace

namespace {

TEST(DialogBackdrop, NothingBehindADialogCanBePressedButTheDialogsOwnButtonsCan) {
    UiWorld w;
    GameObject& canvas = w.canvas("Canvas").gameObject();
    w.button("Pause", canvas, {1150, 20}, {100, 100});
    GameObject& dialog = w.panel("PauseDialogue", canvas, {340, 160}, {600, 400});
    auto skin = std::make_shared<Sprite>();
    skin->backdrop = true;
    dialog.getComponent<Image>()->sprite = skin;
    w.button("Resume", dialog, {200, 300}, {200, 70});

    const PressCheck behind = checkPress(w.world.engine, *w.world.scene().findByPath("Canvas/Pause"));
    EXPECT_EQ(behind.outcome, PressOutcome::Covered) << behind.reason;
    EXPECT_NE(behind.reason.find("PauseDialogue"), std::string::npos) << behind.reason;
    EXPECT_TRUE(checkPress(w.world.engine, *w.world.scene().findByPath("Canvas/PauseDialogue/Resume")).reaches());

    dialog.setActive(false);
    EXPECT_TRUE(checkPress(w.world.engine, *w.world.scene().findByPath("Canvas/Pause")).reaches()) << "a hidden dialog blocks nothing";
}

} // namespace
