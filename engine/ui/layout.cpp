/*
 * Computes window rectangles from the canvas down, each object placed inside its parent's result.
 * layoutOf does it for a single object by climbing to the outermost canvas and placing its way
 * back down; uiElements does it for whole trees, one root canvas after another. Both go through
 * canvasLayout and placeIn, so an object gets the same rectangle either way.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_control.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// The canvas covers the safe area, and scales to it; one canvas unit is pixelsPerUnit pixels.
RectLayout canvasLayout(const Canvas& canvas, const UiScreen& screen) {
    const ScreenRect safe = screen.safe();
    const float ppu = canvas.pixelsPerUnit(safe.size());
    return {.rect = safe, .pixelsPerUnit = {ppu, ppu}, .canvas = &canvas};
}

RectLayout placeIn(const RectLayout& parent, const GameObject& object) {
    // Without a RectTransform an object stretches over its parent, like a plain group.
    glm::vec2 anchorMin{0.0f}, anchorMax{1.0f}, pivot{0.5f}, size{0.0f}, offset{0.0f};
    if (const auto* rt = object.getComponent<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        size = rt->size;
        offset = rt->offset;
    }
    const glm::vec2 parentMin = parent.rect.min;
    const glm::vec2 parentSize = parent.rect.size();
    const glm::vec2 spanMin = parentMin + anchorMin * parentSize;
    const glm::vec2 span = (anchorMax - anchorMin) * parentSize;
    // The pivot point is fixed first and the rectangle is then built around it, so scaling leaves
    // that point in place. In a 1280x720 parent at 1 pixel per unit, anchors and pivot of (1, 1),
    // a size of (200, 100) and an offset of (-20, -20) put the pivot at (1260, 700) and the
    // rectangle at (1060, 600)-(1260, 700). A scale of 0.5 moves only the near corner, to (1160,
    // 650).
    const glm::vec2 pivotPoint = spanMin + span * pivot + offset * parent.pixelsPerUnit;
    const glm::vec2 scale{object.transform().localScale()};
    const glm::vec2 pixelSize = (span + size * parent.pixelsPerUnit) * scale;
    const glm::vec2 min = pivotPoint - pivot * pixelSize;
    return {.rect = {min, min + pixelSize}, .pixelsPerUnit = parent.pixelsPerUnit * scale, .canvas = parent.canvas};
}

UiElement elementOf(GameObject& object, const RectLayout& layout) {
    UiElement e{.object = &object, .layout = layout};
    // The first enabled component of each kind wins, so a disabled one does not hide an enabled
    // one after it.
    for (const auto& c : object.components()) {
        auto* image = c->as<Image>();
        auto* text = c->as<Text>();
        auto* control = image || text ? nullptr : c->as<PointerControl>();
        if (image && image->enabled() && !e.image) e.image = image;
        if (text && text->enabled() && !e.text) e.text = text;
        if (control && control->enabled() && !e.control) e.control = control;
    }
    return e;
}

void collectCanvasTree(GameObject& object, const RectLayout& layout, std::vector<UiElement>& out) {
    // Adding the parent before its children gives the back-to-front order. A hidden child is left
    // out with everything below it. A nested canvas is placed like any other object, so its own
    // scale mode has no effect here.
    out.push_back(elementOf(object, layout));
    for (const auto& child : object.children())
        if (child->activeInHierarchy()) collectCanvasTree(*child, placeIn(layout, *child), out);
}

struct CanvasRoot {
    Canvas* canvas;
    GameObject* object;
};

// Whether a canvas sits on an ancestor: an enabled one draws this one as part of it, a disabled one
// hides it.
bool underCanvas(const GameObject& object) {
    // Starts at the parent, so a canvas does not count as being under itself.
    for (const GameObject* o = object.parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return true;
    return false;
}

// By sort order; among equal ones the active scene's first, then scene order.
bool drawnBefore(Engine& engine, const CanvasRoot& a, const CanvasRoot& b) {
    if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
    const bool aActive = &a.object->scene() == &engine.activeScene();
    const bool bActive = &b.object->scene() == &engine.activeScene();
    if (aActive != bActive) return aActive;
    return comesBefore(*a.object, *b.object);
}

} // namespace

bool UiElement::hasBackdrop() const { return image && image->sprite && image->sprite->backdrop; }

bool UiElement::catchesPointers() const {
    return (image && image->catchesPointers) || (text && text->catchesPointers) || control;
}

std::optional<RectLayout> layoutOf(const GameObject& object, const UiScreen& screen) {
    std::vector<const GameObject*> chain; // from the object up to the outermost canvas
    size_t canvasAt = 0;
    const Canvas* canvas = nullptr;
    for (const GameObject* o = &object; o; o = o->parent()) {
        chain.push_back(o);
        // Each canvas found further up replaces the last, which leaves the outermost one.
        if (const auto* c = o->getComponent<Canvas>()) {
            canvas = c;
            canvasAt = chain.size() - 1;
        }
    }
    if (!canvas) return std::nullopt;
    RectLayout layout = canvasLayout(*canvas, screen);
    // Walks back down from just below the canvas to the object. For a label in a button on a
    // canvas, canvasAt is 2 and the loop places index 1, the button, then 0, the label. When the
    // object is the canvas itself, canvasAt is 0 and nothing is placed.
    for (size_t i = canvasAt; i-- > 0;) layout = placeIn(layout, *chain[i]);
    return layout;
}

std::optional<ScreenRect> screenRect(const GameObject& object, const UiScreen& screen) {
    if (auto layout = layoutOf(object, screen)) return layout->rect;
    return std::nullopt;
}

std::vector<UiElement> uiElements(Engine& engine, const UiScreen& screen) {
    std::vector<CanvasRoot> roots;
    for (Canvas* canvas : Canvas::shown(engine).items())
        if (!underCanvas(canvas->gameObject())) roots.push_back({canvas, &canvas->gameObject()});
    std::sort(roots.begin(), roots.end(), [&](const CanvasRoot& a, const CanvasRoot& b) { return drawnBefore(engine, a, b); });

    // The elements point into the scene without owning anything, so the list must not outlive the
    // objects in it.
    std::vector<UiElement> elements;
    for (const CanvasRoot& root : roots) collectCanvasTree(*root.object, canvasLayout(*root.canvas, screen), elements);
    return elements;
}

} // namespace engine
