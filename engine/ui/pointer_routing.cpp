/*
 * Finds which object and control a press at a window point lands on, and explains why a press on a
 * given object would fail. hitTestElements searches a ready list of elements, and hitTest builds
 * that list from the current scene. checkPress aims at the object's centre and runs its checks in
 * order, so the first one that fails names the outcome.
 */
#include "engine/ui/pointer_routing.h"

#include <fmt/format.h>

#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {

bool insideWindow(glm::vec2 windowSize, glm::vec2 p) { return ScreenRect{{0.0f, 0.0f}, windowSize}.contains(p); }

bool isAncestorOrSelf(const GameObject& ancestor, const GameObject* o) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

PointerControl* controlOn(const GameObject& o, bool enabled) {
    // The flag picks which kind to look for: enabled controls for routing a press, disabled ones
    // only to word a failure.
    for (const auto& c : o.components())
        if (auto* control = dynamic_cast<PointerControl*>(c.get()); control && control->enabled() == enabled) return control;
    return nullptr;
}

// The object that switches `o` off: the highest one in its parent chain whose own flag is off.
const GameObject* switchedOff(const GameObject& o) {
    // Each switched-off object further up replaces the last. The highest is the one to name, since
    // switching on a lower one alone would still leave the object hidden.
    const GameObject* off = nullptr;
    for (const GameObject* p = &o; p; p = p->parent())
        if (!p->activeSelf()) off = p;
    return off;
}

std::string quoted(const GameObject& o) { return "\"" + o.path() + "\""; }

} // namespace

HitResult hitTestElements(const std::vector<UiElement>& elements, glm::vec2 windowSize, glm::vec2 point) {
    if (!insideWindow(windowSize, point)) return {};
    // The list runs back to front, so it is read from the end to meet the topmost element first.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        // A backdrop stops points outside its rectangle too, but only when its element catches
        // pointers at all.
        if (!it->catchesPointers() || !(it->hasBackdrop() || it->layout.rect.contains(point))) continue;
        HitResult result{.hit = it->object};
        // The press climbs past objects without an enabled control, so a label inside a button
        // presses the button. If none is found the result still holds the hit: a plain panel
        // blocks what lies beneath it.
        for (const GameObject* o = it->object; o && !result.control; o = o->parent()) result.control = controlOn(*o, true);
        return result;
    }
    return {};
}

HitResult hitTest(Engine& engine, glm::vec2 point) {
    const UiScreen screen = screenOf(engine);
    return hitTestElements(uiElements(engine, screen), screen.size, point);
}

PressCheck checkPress(Engine& engine, const GameObject& object) {
    PressCheck check;
    // Returns check as filled in so far, so a failure also carries the point and hit found before
    // it.
    auto fail = [&](PressOutcome outcome, std::string reason) {
        check.outcome = outcome;
        check.reason = std::move(reason);
        return check;
    };
    const glm::vec2 window = windowSizeOf(engine);
    const std::optional<RectLayout> layout = layoutOf(object, screenOf(engine));
    if (!layout) return fail(PressOutcome::NotOnCanvas, quoted(object) + " is on no canvas");
    check.point = layout->rect.centre();

    // Layout works for hidden objects too, so this has to be asked before the hit test, which
    // leaves them out and would blame whatever else is at that point.
    if (const GameObject* off = switchedOff(object))
        return fail(PressOutcome::Hidden, off == &object ? quoted(object) + " is hidden" : quoted(object) + " is hidden: " + quoted(*off) + " is switched off");
    // This is the outermost canvas, and while it is disabled its whole tree is missing from the
    // elements.
    if (!layout->canvas->enabled())
        return fail(PressOutcome::Hidden, quoted(object) + " is hidden: the canvas " + quoted(layout->canvas->gameObject()) + " is disabled");
    if (!insideWindow(window, check.point))
        return fail(PressOutcome::OffScreen, fmt::format("{} has its centre ({}, {}) outside the {}x{} window", quoted(object), check.point.x,
                                                         check.point.y, window.x, window.y));

    check.hit = hitTest(engine, check.point);
    const HitResult& hit = check.hit;
    if (!hit.hit) return fail(PressOutcome::NothingThere, fmt::format("nothing catches pointers at the centre ({}, {}) of {}", check.point.x, check.point.y, quoted(object)));
    // What lands on the object's own parts or on what holds it still lands on it.
    if (!isAncestorOrSelf(object, hit.hit) && !isAncestorOrSelf(*hit.hit, &object)) return fail(PressOutcome::Covered, quoted(object) + " is covered by " + quoted(*hit.hit));
    if (!hit.control) {
        std::string reason = quoted(*hit.hit) + " belongs to no enabled control";
        if (controlOn(*hit.hit, false)) reason += " (its own is disabled)";
        return fail(PressOutcome::NoControl, reason);
    }
    // The control found may sit on an ancestor or a child of the object, so the message names the
    // control's own object.
    if (!hit.control->acceptsPresses())
        return fail(PressOutcome::NotInteractable, quoted(hit.control->gameObject()) + " is not interactable");
    check.outcome = PressOutcome::Reaches;
    return check;
}

} // namespace engine
