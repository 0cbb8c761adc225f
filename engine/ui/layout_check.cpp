/*
 * Turns the laid-out UI into a list of readable problems. layoutProblems takes the elements in
 * draw order and goes over them in three passes: each element against the safe area, reachable
 * controls against each other, then labels against those controls. The first pass collects the
 * controls that the other two compare with, so it has to run first.
 */
#include "engine/ui/layout_check.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// Half a pixel of rounding is no fault.
constexpr float kSlack = 0.5f;

std::string describe(const ScreenRect& r) { return fmt::format("({:.0f}, {:.0f})-({:.0f}, {:.0f})", r.min.x, r.min.y, r.max.x, r.max.y); }

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack && inner.max.x <= outer.max.x + kSlack &&
           inner.max.y <= outer.max.y + kSlack;
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    // Measures the shared strip on each axis, which is negative when the rectangles lie apart.
    // Both axes must share more than the slack: edges at x 100 and 99.7 share 0.3 pixels and count
    // as merely touching.
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack && std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

bool hasArea(const ScreenRect& r) { return r.size().x > kSlack && r.size().y > kSlack; }

bool within(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// Two elements of one control: a button and its label or its lock overlay.
bool related(const UiElement& a, const UiElement& b) { return within(*a.object, *b.object) || within(*b.object, *a.object); }

bool isLabel(const UiElement& e) { return e.text && !e.text->text.empty(); }

} // namespace

std::vector<std::string> layoutProblems(Engine& engine, const UiScreen& screen, float smallestControl) {
    const std::vector<UiElement> elements = uiElements(engine, screen);
    const ScreenRect safe = screen.safe();
    std::vector<std::string> problems;

    // A dialog's backdrop covers everything drawn before it: only what is drawn after can be reached.
    size_t firstReachable = 0;
    // The last backdrop in draw order wins, being the topmost dialog. Without one the index stays
    // 0 and everything counts as reachable.
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i].hasBackdrop()) firstReachable = i;

    // These point into elements, which is const and so never reallocates under them.
    std::vector<const UiElement*> controls;
    for (size_t i = 0; i < elements.size(); ++i) {
        const UiElement& e = elements[i];
        const ScreenRect& rect = e.layout.rect;
        if (!hasArea(rect)) continue;
        // The order decides what an element with several roles is called: a control with its own
        // text is a control. Elements with none of these roles, such as plain decoration, may
        // leave the safe area.
        const char* kind = e.control ? "control" : e.hasBackdrop() ? "dialog" : isLabel(e) ? "label" : nullptr;
        if (!kind) continue;
        if (!inside(rect, safe))
            problems.push_back(fmt::format("the {} \"{}\" at {} leaves the safe area {}", kind, e.object->path(), describe(rect), describe(safe)));
        // Placed after the safe area check, so a control behind a dialog must still fit the screen
        // but is spared the size and overlap checks.
        if (!e.control || i < firstReachable) continue;
        controls.push_back(&e);
        const float side = std::min(rect.size().x, rect.size().y);
        // With a smallest size of 48, a side of 47.6 passes and one of 47.4 is reported.
        if (smallestControl > 0.0f && side + kSlack < smallestControl)
            problems.push_back(fmt::format("the control \"{}\" is {:.0f} px across, under the {:.0f} px of a fingertip", e.object->path(), side, smallestControl));
    }
    // Starting j after i reports each pair once and never compares a control with itself.
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            if (!related(*controls[i], *controls[j]) && overlap(controls[i]->layout.rect, controls[j]->layout.rect))
                problems.push_back(fmt::format("the controls \"{}\" {} and \"{}\" {} overlap", controls[i]->object->path(), describe(controls[i]->layout.rect),
                                               controls[j]->object->path(), describe(controls[j]->layout.rect)));
    for (size_t i = firstReachable; i < elements.size(); ++i) {
        const UiElement& label = elements[i];
        // A label that is itself a control was already compared in the pass above.
        if (!isLabel(label) || label.control || !hasArea(label.layout.rect)) continue;
        for (const UiElement* control : controls)
            if (!related(label, *control) && overlap(label.layout.rect, control->layout.rect))
                problems.push_back(fmt::format("the label \"{}\" {} lies over the control \"{}\" {}", label.object->path(), describe(label.layout.rect),
                                               control->object->path(), describe(control->layout.rect)));
    }
    return problems;
}

} // namespace engine
