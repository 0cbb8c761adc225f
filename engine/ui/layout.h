#pragma once
// Layout: the window rectangle of every UI object, and the shown UI in draw order. This is what the
// window front end draws from and what pointer routing hit-tests; it holds no state, so it is always
// the layout of the scene as it is now. Scaling rules belong to Canvas, placement rules to
// RectTransform.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace engine {

class Canvas;
class Image;
class Text;
class PointerControl;

struct RectLayout {
    ScreenRect rect;
    glm::vec2 pixelsPerUnit{1.0f}; // window pixels per canvas unit here, the scales above included
    const Canvas* canvas = nullptr; // the outermost canvas above the object (or on it)
};

// One shown object of a shown canvas, with what there is to draw of it.
struct UiElement {
    GameObject* object = nullptr;
    RectLayout layout;
    const Image* image = nullptr;      // an enabled Image, or nullptr
    const Text* text = nullptr;        // an enabled Text, or nullptr
    PointerControl* control = nullptr; // an enabled control, or nullptr
    // Whether a pointer landing in the rectangle stops at this object.
    bool catchesPointers() const;
    // A dialog panel whose sprite has a backdrop dims the whole window behind it and stops every
    // pointer that lands outside the dialog's own controls.
    bool hasBackdrop() const;
};

// Where `object` lies on the window, shown or hidden, on `screen`; nothing when no canvas is at or above
// it. A canvas covers the screen's safe area; an object without a RectTransform covers its parent's
// rectangle.
std::optional<RectLayout> layoutOf(const GameObject& object, const UiScreen& screen);
std::optional<ScreenRect> screenRect(const GameObject& object, const UiScreen& screen);

// Every shown object under a shown, enabled canvas, back to front: canvases by sort order (among equal
// ones the active scene's before the kept objects', then scene order), and within a canvas scene order,
// each parent before its children. The last element that catches a point is the topmost there.
std::vector<UiElement> uiElements(Engine& engine, const UiScreen& screen);

} // namespace engine
