// The window's events as Input gets them: keys by their place, the mouse as pointer 0 while a button
// is held, fingers with ids of their own, and nothing twice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/window/window_input.h"

using namespace engine;
using app::WindowInput;

namespace {

// Hands made-up SDL events to WindowInput and checks what Input reports after them, without
// opening a window. The helpers fill in the event fields a test needs, and the window size goes
// along with every event, since finger positions come as fractions of it. Key and pointer tests
// advance the input's frame between handing over events and reading the result. Two free functions
// are also checked directly: gamepadAxes, which turns stick and trigger values into two axes, and
// keyOfControllerButton. The last test maps platform and window events to lifecycle events and
// needs no Input.
constexpr glm::vec2 kWindow{1280, 720};

SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// `which` names the mouse. SDL_TOUCH_MOUSEID there marks an event that SDL made out of a touch;
// the default 0 stands for an ordinary mouse.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's pixels:
// (0.25, 0.5) in 1280x720 is (320, 360).
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The events of one frame as "down 0 (x,y)" lines.
std::vector<std::string> pointerLog(Input& input) {
    // Reading the log moves the input on by a frame, so a call here also affects what keyWentDown
    // and keyWentUp report.
    input.advanceFrame();
    std::vector<std::string> lines;
    for (const PointerEvent& e : input.pointerEvents()) {
        const char* type = e.type == PointerEvent::Type::Down ? "down" : e.type == PointerEvent::Type::Move ? "move" : "up";
        lines.push_back(std::string(type) + " " + std::to_string(e.pointerId) + " (" + std::to_string(static_cast<int>(e.position.x)) + "," +
                        std::to_string(static_cast<int>(e.position.y)) + ")");
    }
    return lines;
}

struct KeyCase {
    SDL_Scancode code;
    Key key;
};

TEST(WindowInput, KeysGoDownAndUpByTheirPlaceAndRepeatsAreLeftOut) {
    // Android's back button arrives as SDL_SCANCODE_AC_BACK and shares Key::Escape with the Escape
    // key.
    const KeyCase cases[] = {{SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_0, Key::Alpha0}, {SDL_SCANCODE_5, Key::Alpha5},
                             {SDL_SCANCODE_9, Key::Alpha9},      {SDL_SCANCODE_W, Key::W},      {SDL_SCANCODE_A, Key::A},
                             {SDL_SCANCODE_Q, Key::Q},           {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_UP, Key::UpArrow},
                             {SDL_SCANCODE_LEFT, Key::LeftArrow}, {SDL_SCANCODE_GRAVE, Key::BackQuote},
                             {SDL_SCANCODE_V, Key::V},      {SDL_SCANCODE_AC_BACK, Key::Escape}};
    for (const KeyCase& c : cases) {
        // A new Input for each case keeps a key from an earlier one, such as the Escape that comes
        // up twice, from still counting as held.
        Input input;
        WindowInput window(input);
        window.handle(key(SDL_KEYDOWN, c.code), kWindow);
        input.advanceFrame();
        EXPECT_TRUE(input.keyWentDown(c.key)) << keyName(c.key);
        // SDL goes on sending key-down events with the repeat flag set while a key is held. They
        // must not count as presses, yet the key has to stay held.
        window.handle(key(SDL_KEYDOWN, c.code, true), kWindow);
        input.advanceFrame();
        EXPECT_FALSE(input.keyWentDown(c.key)) << keyName(c.key) << ": a repeat is no new press";
        EXPECT_TRUE(input.keyHeld(c.key)) << keyName(c.key);
        window.handle(key(SDL_KEYUP, c.code), kWindow);
        input.advanceFrame();
        EXPECT_TRUE(input.keyWentUp(c.key)) << keyName(c.key);
    }
}

TEST(WindowInput, TheMouseIsPointerZeroFromTheFirstButtonDownToTheLastButtonUp) {
    Input input;
    WindowInput window(input);
    window.handle(mouseMotion(10, 10), kWindow);
    EXPECT_THAT(pointerLog(input), ::testing::IsEmpty()) << "a hovering mouse presses nothing";

    // Seven events give four lines. The right button goes down while the left is held and the left
    // comes up while the right is held, so neither changes the pointer. It lifts with the last
    // button, and the second right-button up finds nothing held and adds nothing.
    window.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200), kWindow);
    window.handle(mouseMotion(110, 205), kWindow);
    window.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 110, 205), kWindow);
    window.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 205), kWindow);
    window.handle(mouseMotion(120, 210), kWindow);
    window.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 120, 210), kWindow);
    window.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 120, 210), kWindow);
    EXPECT_THAT(pointerLog(input), ::testing::ElementsAre("down 0 (100,200)", "move 0 (110,205)", "move 0 (120,210)", "up 0 (120,210)"));
}

TEST(WindowInput, FingersGetIdsOfTheirOwnAndTheMouseSDLMakesOfThemIsLeftOut) {
    Input input;
    WindowInput window(input);
    // SDL's finger 0 becomes pointer 1, because 0 belongs to the mouse.
    window.handle(finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f), kWindow);
    window.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 640, 360, SDL_TOUCH_MOUSEID), kWindow);
    // The id is the lowest one free, not SDL's own: finger 77 becomes pointer 2.
    window.handle(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f), kWindow);
    window.handle(finger(SDL_FINGERMOTION, 0, 0.5f, 0.25f), kWindow);
    window.handle(mouseMotion(640, 180, SDL_TOUCH_MOUSEID), kWindow);
    window.handle(finger(SDL_FINGERUP, 0, 0.5f, 0.25f), kWindow);
    // Finger 0 has lifted and freed id 1, so finger 5 takes it while finger 77 still holds 2.
    window.handle(finger(SDL_FINGERDOWN, 5, 1.0f, 1.0f), kWindow);
    window.handle(finger(SDL_FINGERUP, 99, 0.0f, 0.0f), kWindow);
    EXPECT_THAT(pointerLog(input), ::testing::ElementsAre("down 1 (640,360)", "down 2 (320,360)", "move 1 (640,180)", "up 1 (640,180)",
                                                          "down 1 (1280,720)"))
        << "a lifted finger's id is free again; a finger never seen going down is ignored";
}

// Raw SDL values and the axes expected from them. Sticks run from -32768 to 32767 and triggers
// from 0 to 32767. SDL's stick y grows downwards, so pushing forward is negative and the vertical
// result has the opposite sign.
struct PadCase {
    const char* what;
    Sint16 leftX, leftY, leftTrigger, rightTrigger;
    float horizontal, vertical;
};

TEST(WindowInput, AGamepadSteersWithTheLeftStickAndDrivesWithTheTriggers) {
    // A stick at 3000, about 0.09 of its range, reads as zero. In the last case the trigger gives
    // 16384 / 32767, about 0.5, and the stick pulled back by 8000 takes nothing off it.
    const PadCase cases[] = {
        {"at rest", 0, 0, 0, 0, 0.0f, 0.0f},
        {"right trigger full: forward", 0, 0, 0, 32767, 0.0f, 1.0f},
        {"left trigger full: back", 0, 0, 32767, 0, 0.0f, -1.0f},
        {"both triggers cancel", 0, 0, 32767, 32767, 0.0f, 0.0f},
        {"stick full left", -32768, 0, 0, 0, -1.0f, 0.0f},
        {"stick forward walks forward", 0, -32768, 0, 0, 0.0f, 1.0f},
        {"a worn stick inside the dead zone stays still", 3000, -3000, 0, 0, 0.0f, 0.0f},
        {"a half trigger over a slight stick", 0, 8000, 0, 16384, 0.0f, 0.5f},
    };
    for (const auto& c : cases) {
        const glm::vec2 axes = app::gamepadAxes(c.leftX, c.leftY, c.leftTrigger, c.rightTrigger);
        // The tolerance is needed because the raw range is uneven: 16384 / 32767 is slightly over
        // a half, for instance.
        EXPECT_NEAR(axes.x, c.horizontal, 0.01f) << c.what;
        EXPECT_NEAR(axes.y, c.vertical, 0.01f) << c.what;
    }
}

TEST(WindowInput, ControllerButtonsAreTheOnFootKeys) {
    // An empty key means the button does nothing on foot, as with Y here.
    const struct {
        Uint8 button;
        std::optional<engine::Key> key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, engine::Key::Space},        {SDL_CONTROLLER_BUTTON_B, engine::Key::C},
        {SDL_CONTROLLER_BUTTON_X, engine::Key::E},            {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, engine::Key::LeftShift},
        {SDL_CONTROLLER_BUTTON_BACK, engine::Key::Escape},    {SDL_CONTROLLER_BUTTON_Y, std::nullopt},
    };
    // The button is a Uint8, which would print as a character without the cast.
    for (const auto& c : cases) EXPECT_EQ(app::keyOfControllerButton(c.button), c.key) << int(c.button);
    Input input;
    WindowInput window(input);
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    window.handle(e, {1280.0f, 720.0f});
    input.advanceFrame();
    EXPECT_TRUE(input.keyWentDown(engine::Key::Space));
    // Only the type changes, so the event still carries button A and releases the key it pressed.
    e.type = SDL_CONTROLLERBUTTONUP;
    window.handle(e, {1280.0f, 720.0f});
    input.advanceFrame();
    EXPECT_FALSE(input.keyHeld(engine::Key::Space));
}

TEST(WindowInput, ControllerAxisEventsReachTheAxes) {
    Input input;
    WindowInput window(input);
    // An SDL axis event carries one axis only, so WindowInput has to remember the others to work
    // out both results.
    auto axis = [&](SDL_GameControllerAxis which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(which);
        e.caxis.value = value;
        window.handle(e, kWindow);
    };
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    input.advanceFrame();
    EXPECT_FLOAT_EQ(input.axis(Axis::Vertical), 1.0f);
    EXPECT_FLOAT_EQ(input.axis(Axis::Horizontal), 1.0f);
    // The right trigger is let go first; with both fully pulled they would cancel to 0 instead of
    // giving -1.
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    // No frame is advanced after the trigger events, so this also shows that axis values change as
    // soon as the event is handled.
    EXPECT_FLOAT_EQ(input.axis(Axis::Vertical), -1.0f) << "the left trigger brakes and reverses";
    EXPECT_FLOAT_EQ(input.axis(Axis::Horizontal), 1.0f) << "the stick stays where it was";
}

} // namespace

namespace {

// A phone's background and foreground, a desktop window's focus and minimising, low memory.
TEST(WindowLifecycle, PlatformAndWindowEventsSayWhenTheAppLeavesTheScreenAndComesBack) {
    struct Case {
        Uint32 type;
        Uint8 windowEvent;
        app::LifecycleEvent expected;
    };
    // One trip to the background yields Background twice, from "will" and "did", and a minimised
    // window that also loses focus does the same, so the receiver must accept repeats. Coming back
    // counts only at "did". A size change means neither.
    const Case cases[] = {
        {SDL_APP_WILLENTERBACKGROUND, 0, app::LifecycleEvent::Background},
        {SDL_APP_DIDENTERBACKGROUND, 0, app::LifecycleEvent::Background},
        {SDL_APP_WILLENTERFOREGROUND, 0, app::LifecycleEvent::None}, // not on the screen yet
        {SDL_APP_DIDENTERFOREGROUND, 0, app::LifecycleEvent::Foreground},
        {SDL_APP_LOWMEMORY, 0, app::LifecycleEvent::LowMemory},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, app::LifecycleEvent::Background},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, app::LifecycleEvent::Background},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, app::LifecycleEvent::Foreground},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, app::LifecycleEvent::Foreground},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, app::LifecycleEvent::None},
        {SDL_KEYDOWN, 0, app::LifecycleEvent::None},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        // SDL_Event is a union, so this byte is also written for events that are not window
        // events; their rows give 0 to leave it at zero.
        e.window.event = c.windowEvent;
        EXPECT_EQ(app::lifecycleEventOf(e), c.expected) << "event " << c.type << "/" << int(c.windowEvent);
    }
}

} // namespace
