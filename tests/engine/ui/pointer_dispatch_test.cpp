// Pointer events reaching controls over frames: clicks, hold controls, controls that change under a
// finger, several fingers at once, and the stage of the frame in which handlers run.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/joystick.h"
#include "engine/ui/pointer_routing.h"
#include "tests/engine/ui/ui_world.h"

using namespace engine;
using engine::testing::UiWorld;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Feeds pointer events for numbered fingers, runs frames, and compares what the buttons recorded
// in w.calls. A press belongs to the control it landed on: that control hears the up wherever the
// finger lifts, and a click only if it lifts on the control while that can still be pressed. The
// fixture lays out buttons in different states, some stacked, so that a press reaching the wrong
// one shows up as an unexpected name in the list.
class PointerDispatch : public ::testing::Test {
protected:
    PointerDispatch() : canvas(w.canvas("Canvas").gameObject()) {
        play = &w.button("Play", canvas, {100, 100}, {200, 100});
        // Covers Play exactly and has no Button of its own, so a press on Play first meets this
        // child.
        w.panel("Lock", play->gameObject(), {0, 0}, {200, 100});
        other = &w.button("Other", canvas, {400, 100}, {200, 100});
        // Same place as Greyed and made before it, so it lies underneath. If the greyed-out button
        // let a press through, Beneath would be recorded.
        w.button("Beneath", canvas, {100, 400}, {100, 100});
        greyed = &w.button("Greyed", canvas, {100, 400}, {100, 100});
        greyed->interactable = false;
        w.button("Off", canvas, {300, 400}, {100, 100}).setEnabled(false);
        w.button("Card", canvas, {500, 400}, {200, 100});
        // Covers the left half of Card. Its Button is disabled, so a press at (550, 450) hits Icon
        // but has to be answered by Card.
        w.button("Icon", *w.world.scene().findByPath("Canvas/Card"), {0, 0}, {100, 100}).setEnabled(false);
        w.button("Hidden", canvas, {800, 400}, {100, 100}).gameObject().setActive(false);
    }

    // Must be declared before canvas: members are built in the order of declaration, and canvas is
    // a reference obtained from w.
    UiWorld w;
    GameObject& canvas;
    Button* play = nullptr;
    Button* other = nullptr;
    Button* greyed = nullptr;
};

// kOnPlay lies within Play's (100, 100)-(300, 200) and kOnOther within Other's (400, 100)-(600,
// 200), while kNowhere is clear of everything the fixture builds.
const glm::vec2 kOnPlay{150, 150};
const glm::vec2 kOnOther{450, 150};
const glm::vec2 kNowhere{1000, 650};

struct Op {
    PointerEvent::Type type;
    glm::vec2 at;
};
using Frame = std::vector<Op>;

// Each Frame holds the events fed before one frame is run, so an empty one lets a frame pass
// without input. calls is the full expected record, in order.
struct DispatchCase {
    const char* what;
    std::vector<Frame> frames;
    std::vector<std::string> calls;
};

TEST_F(PointerDispatch, DownUpAndClickPerPress) {
    using T = PointerEvent::Type;
    // For a click only the place of the lift counts, not the path there: sliding off Play and back
    // still clicks, while lifting on Other ends with Play.up alone.
    const DispatchCase cases[] = {
        {"a tap in one frame", {{{T::Down, kOnPlay}, {T::Up, kOnPlay}}}, {"Play.down", "Play.up", "Play.click"}},
        {"down and up frames apart", {{{T::Down, kOnPlay}}, {}, {{T::Up, kOnPlay}}}, {"Play.down", "Play.up", "Play.click"}},
        {"slid off and lifted elsewhere: up, no click", {{{T::Down, kOnPlay}}, {{T::Move, kOnOther}}, {{T::Up, kOnOther}}}, {"Play.down", "Play.up"}},
        {"slid off and back on: a click", {{{T::Down, kOnPlay}, {T::Move, kOnOther}}, {{T::Move, kOnPlay}, {T::Up, kOnPlay}}}, {"Play.down", "Play.up", "Play.click"}},
        {"pressed elsewhere, lifted on it: nothing", {{{T::Down, kNowhere}}, {{T::Move, kOnPlay}, {T::Up, kOnPlay}}}, {}},
        {"pressed on one button, lifted on another: the other hears nothing", {{{T::Down, kOnOther}, {T::Up, kOnPlay}}}, {"Other.down", "Other.up"}},
        {"a greyed-out button stops the press", {{{T::Down, {150, 450}}, {T::Up, {150, 450}}}}, {}},
        {"a disabled Button alone takes nothing", {{{T::Down, {350, 450}}, {T::Up, {350, 450}}}}, {}},
        {"a disabled Button passes on to its card", {{{T::Down, {550, 450}}, {T::Up, {550, 450}}}}, {"Card.down", "Card.up", "Card.click"}},
        {"a hidden button is not there", {{{T::Down, {850, 450}}, {T::Up, {850, 450}}}}, {}},
        {"two taps, two clicks", {{{T::Down, kOnPlay}, {T::Up, kOnPlay}}, {{T::Down, kOnPlay}, {T::Up, kOnPlay}}},
         {"Play.down", "Play.up", "Play.click", "Play.down", "Play.up", "Play.click"}},
    };
    for (const auto& c : cases) {
        // Each case ends with its finger lifted, so clearing the record is enough to keep cases
        // apart.
        w.calls.clear();
        for (const Frame& f : c.frames) {
            for (const Op& op : f) {
                if (op.type == T::Down) w.input.pointerDown(0, op.at);
                if (op.type == T::Move) w.input.pointerMove(0, op.at);
                if (op.type == T::Up) w.input.pointerUp(0, op.at);
            }
            w.frame();
        }
        EXPECT_EQ(w.calls, c.calls) << c.what;
    }
}

TEST_F(PointerDispatch, TheLockOverlayPassesItsClickToItsButton) {
    w.tap(kOnPlay); // the centre of the button lies under its lock overlay
    EXPECT_THAT(w.calls, ElementsAre("Play.down", "Play.up", "Play.click"));
    // The hit test names the topmost object, Lock, although the calls above went to Play: the
    // press climbs from the object hit to a Button above it.
    EXPECT_EQ(hitTest(w.world.engine, kOnPlay).hit->name(), "Lock");
}

// A hold control hidden (a pause dialog over it) or switched off under the finger still hears the
// finger lifted, or a pedal would stay pressed; it is never clicked that way.
TEST_F(PointerDispatch, AButtonHiddenOrDisabledUnderTheFingerHearsItsReleaseButNoClick) {
    // Two ways to take Play away under a finger: deactivating the whole object, or disabling just
    // its Button. Both must give the same calls.
    const std::function<void(bool)> ways[] = {[this](bool on) { play->gameObject().setActive(on); }, [this](bool on) { play->setEnabled(on); }};
    for (const auto& turn : ways) {
        w.calls.clear();
        w.input.pointerDown(0, kOnPlay);
        w.frame();
        turn(false);
        // The move and the lift each get a frame while Play is off, yet the record must hold
        // exactly one up.
        w.input.pointerMove(0, kOnPlay + glm::vec2(5.0f, 0.0f));
        w.frame();
        w.input.pointerUp(0, kOnPlay);
        w.frame();
        EXPECT_THAT(w.calls, ElementsAre("Play.down", "Play.up"));
        // Turned back on before held() is read, so a press kept through the absence would show
        // here.
        turn(true);
        EXPECT_FALSE(play->held()) << "shown again, it is not pressed";
        w.tap(kOnPlay);
        // The record was not cleared after the first check, so it opens with the interrupted press
        // and goes on with a full tap.
        EXPECT_THAT(w.calls, ElementsAre("Play.down", "Play.up", "Play.down", "Play.up", "Play.click")) << "and it works as before";
    }
}

TEST_F(PointerDispatch, AButtonGreyedOutUnderTheFingerIsReleasedButNotClicked) {
    w.input.pointerDown(0, kOnPlay);
    w.frame();
    play->interactable = false;
    // Play is greyed out after the down was delivered and before the lift, so the same press gets
    // its up but loses its click.
    w.input.pointerUp(0, kOnPlay);
    w.frame();
    EXPECT_THAT(w.calls, ElementsAre("Play.down", "Play.up")) << "a hold control must hear its release";
}

TEST_F(PointerDispatch, AnUpHandlerThatHidesItsButtonCancelsTheClick) {
    play->onPointerUp.add({.target = &play->gameObject(), .component = "", .handler = "SetActive", .argumentJson = "false",
                           .invoke = [this] { play->gameObject().setActive(false); }});
    // The up comes before the click, so the handler has already hidden Play when the click is due.
    w.tap(kOnPlay);
    EXPECT_THAT(w.calls, ElementsAre("Play.down", "Play.up"));
}

TEST_F(PointerDispatch, APressHeldAcrossASceneChangeClicksNothingInTheNewScene) {
    // The new scene puts another Play at the same spot, (100, 100)-(300, 200), so the finger lifts
    // right on it. Only its onClick is recorded, so a click wrongly carried over would add an
    // entry.
    w.world.defineScene("Next", [&](Scene& s) {
        GameObject& c = s.createObject("Canvas");
        c.addComponent<Canvas>();
        GameObject& b = s.createObject("Play", &c);
        auto& rt = b.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.offset = {100, 100};
        rt.size = {200, 100};
        b.addComponent<Image>();
        w.record(b.addComponent<Button>().onClick, b, "new click");
    });
    w.input.pointerDown(0, kOnPlay);
    w.frame();
    // The finger is still down while the scene changes.
    w.world.engine.scenes().load("Next");
    w.frame();
    w.input.pointerUp(0, kOnPlay);
    w.frame();
    // The old Play records no up either, as it went away with its scene.
    EXPECT_THAT(w.calls, ElementsAre("Play.down"));
}

TEST_F(PointerDispatch, HoldControlsHearDownAndUpAcrossFrames) {
    w.input.pointerDown(0, kOnPlay);
    w.frame();
    EXPECT_THAT(w.calls, ElementsAre("Play.down"));
    w.calls.clear();
    for (int i = 0; i < 3; ++i) w.frame();
    EXPECT_THAT(w.calls, IsEmpty()) << "held: nothing more until lifted";
    w.input.pointerUp(0, kOnPlay);
    w.frame();
    EXPECT_THAT(w.calls, ElementsAre("Play.up", "Play.click"));
}

TEST_F(PointerDispatch, TwoFingersPressTwoButtonsIndependently) {
    w.input.pointerDown(1, kOnPlay);
    w.input.pointerDown(2, kOnOther);
    w.frame();
    w.input.pointerUp(2, kOnOther);
    w.frame();
    w.input.pointerUp(1, kOnOther); // finger 1 slid over to Other before lifting
    w.frame();
    // Finger 1 pressed Play and lifts over Other, so the last entry is Play's up without a click,
    // and Other hears nothing of it.
    EXPECT_THAT(w.calls, ElementsAre("Play.down", "Other.down", "Other.up", "Other.click", "Play.up"));
}

TEST_F(PointerDispatch, AThumbOnTheJoystickWhileTheOtherFingerClicksAButton) {
    GameObject& stick = w.panel("Stick", canvas, {900, 100}, {200, 200}); // centre (1000, 200), radius 100
    auto& joystick = stick.addComponent<Joystick>();

    w.input.pointerDown(1, {1000, 200});
    // 50 pixels right of the centre with a radius of 100 gives 0.5.
    w.input.pointerMove(1, {1050, 200});
    w.frame();
    w.tap(kOnPlay, 2);
    EXPECT_THAT(w.calls, ElementsAre("Play.down", "Play.up", "Play.click"));
    EXPECT_FLOAT_EQ(joystick.value().x, 0.5f) << "the thumb still steers";
    EXPECT_FLOAT_EQ(w.input.axis(Axis::Horizontal), 0.5f);

    // Straight up by the full radius: vertical becomes 1 and horizontal returns to 0, so the
    // earlier 0.5 does not linger.
    w.input.pointerMove(1, {1000, 100});
    w.input.pointerDown(2, kOnOther);
    w.frame();
    EXPECT_FLOAT_EQ(w.input.axis(Axis::Vertical), 1.0f);
    EXPECT_FLOAT_EQ(w.input.axis(Axis::Horizontal), 0.0f);

    // Only the joystick's finger lifts. Finger 2 stays down, so no Other.up may appear in the
    // record.
    w.input.pointerUp(1, {1000, 100});
    w.frame();
    EXPECT_EQ(joystick.value(), glm::vec2(0.0f));
    EXPECT_EQ(w.input.movement(), glm::vec2(0.0f));
    EXPECT_THAT(w.calls, ElementsAre("Play.down", "Play.up", "Play.click", "Other.down")) << "the second finger is still on Other";
}

// Writes into the same list as the buttons, so their relative order can be read from one record.
// calls has to be set before the first frame, since start and update use it unchecked.
struct StageRecorder : Behaviour {
    std::vector<std::string>* calls = nullptr;
    void start() override { calls->push_back("start"); }
    void update() override { calls->push_back("update"); }
};

TEST_F(PointerDispatch, HandlersRunInTheFrameStageBeforeStartAndUpdate) {
    w.world.object("Watcher").addComponent<StageRecorder>().calls = &w.calls;
    w.tap(kOnPlay);
    // One start and one update show that the tap takes a single frame, with the pointer handlers
    // running ahead of both, even ahead of the start of a component new in that frame.
    EXPECT_THAT(w.calls, ElementsAre("Play.down", "Play.up", "Play.click", "start", "update"));
}

} // namespace
