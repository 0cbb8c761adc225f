/*
 * Builds a full-screen overlay in code and runs a short countdown on it that ends in a reward. The
 * root object's active flag is the only playing state: play() turns it on, and update() or Close()
 * turns it off. update() does not check that flag itself, so it relies on inactive objects not
 * being updated. The reward key given to play() is held until the countdown ends and then passed
 * to the grant callback given to build().
 */
#include "game/host/test_advert.h"

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

namespace {

// Above every canvas of the game's scenes.
constexpr int kSortOrder = 1000;

// Equal anchors pin a box of `size` to one point of the parent; anchors {0,0} to {1,1} with size
// {0,0} make it fill the parent.
engine::GameObject& panel(engine::Scene& scene, engine::GameObject& parent, std::string name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                          glm::vec2 size, glm::vec2 offset = {}) {
    engine::GameObject& o = scene.createObject(std::move(name), &parent);
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.size = size;
    rect.offset = offset;
    return o;
}

engine::Text& label(engine::GameObject& o, std::string text, int fontSize, engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter) {
    auto& t = o.addComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = {1.0f, 1.0f, 1.0f, 1.0f};
    t.alignment = alignment;
    return t;
}

} // namespace

TestAdvert& TestAdvert::build(engine::Scene& scene, Grant grant) {
    engine::GameObject& root = scene.createObject("TestAdvert");
    // Turned off before anything is attached, so playing() is false until the first play().
    root.setActive(false);
    root.addComponent<engine::Canvas>().sortOrder = kSortOrder;

    // The whole window, and it stops every press: nothing of the game below can be touched.
    engine::GameObject& screen = panel(scene, root, "Screen", {0, 0}, {1, 1}, {0, 0});
    screen.addComponent<engine::Image>().color = {0.05f, 0.06f, 0.09f, 1.0f};
    label(panel(scene, screen, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 90}, {0, -150}), "TEST ADVERT", 64);
    label(panel(scene, screen, "Notice", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 80}, {0, -50}),
          "This is a test advert: the desktop has no advert network.\nWatch it to the end for the reward.", 28);
    // Left empty here because play() writes the first number; the reference is kept so that each
    // update can rewrite it.
    engine::Text& countdown = label(panel(scene, screen, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 80}, {0, 60}), "", 40);

    engine::GameObject& close = panel(scene, screen, "Close", {1, 0}, {1, 0}, {260, 70}, {-160, 60});
    close.addComponent<engine::Image>().color = {0.55f, 0.12f, 0.12f, 1.0f};
    label(panel(scene, close, "Label", {0, 0}, {1, 1}, {0, 0}), "Close (no reward)", 26);

    // The component sits on the root itself, so switching its own object off hides the whole
    // overlay.
    auto& advert = root.addComponent<TestAdvert>();
    advert.grant_ = std::move(grant);
    advert.countdown_ = &countdown;
    // The handler holds a Ref and tests it on each press, so a press after the component is gone
    // does nothing.
    engine::Ref<TestAdvert> self(&advert);
    close.addComponent<engine::Button>().onClick.add({.target = &root, .component = "", .handler = "Close", .argumentJson = "", .invoke = [self] {
        if (TestAdvert* a = self.get()) a->Close();
    }});
    return advert;
}

void TestAdvert::play(const std::string& rewardKey) {
    // A second request must not overwrite rewardKey_ or restart the time: if "b" is asked for
    // while "a" plays, "b" is dropped and "a" is still granted.
    if (playing()) {
        engine::Log::info("a test advert is already playing; the request \"" + rewardKey + "\" is turned down");
        return;
    }
    rewardKey_ = rewardKey;
    remainingUnscaled_ = kSeconds;
    // Written before the overlay is shown, so a replay does not open with the last number of the
    // run before.
    showCountdown();
    gameObject().setActive(true);
    engine::Log::info("test advert for \"" + rewardKey + "\": the reward comes after " + std::to_string(static_cast<int>(kSeconds)) + " seconds");
}

void TestAdvert::Close() {
    if (!playing()) return;
    gameObject().setActive(false);
    engine::Log::info("test advert for \"" + rewardKey_ + "\" closed early: no reward");
}

// With frames of 0.5 s, the fifth leaves 0.5 s and shows 1; the sixth reaches 0 and ends the
// advert.
void TestAdvert::update() {
    remainingUnscaled_ -= engine().time().unscaledDeltaTime();
    if (remainingUnscaled_ > 0.0f) {
        showCountdown();
        return;
    }
    // Hidden before the grant runs, so playing() is already false inside the callback.
    gameObject().setActive(false);
    engine::Log::info("test advert for \"" + rewardKey_ + "\" watched to its end");
    if (grant_) grant_(rewardKey_);
}

// Rounds up, so 2.1 s left reads 3 and 0.2 s reads 1; 0 is not shown while time remains.
void TestAdvert::showCountdown() {
    if (engine::Text* t = countdown_.get())
        t->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(remainingUnscaled_, 0.0f)))) + " s";
}

} // namespace game
