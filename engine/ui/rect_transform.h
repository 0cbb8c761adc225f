#pragma once
// RectTransform: where a UI object sits inside its parent's rectangle, and ScreenRect, a rectangle in
// window pixels. Coordinates follow the pointer: origin at the top left of the window, y down, so an
// anchor of (0, 0) is the parent's top-left corner and (1, 1) its bottom-right one. Computing the
// rectangles of a whole canvas belongs to layout.h.

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/io/type_registry.h"

namespace engine {

struct ScreenRect {
    glm::vec2 min{0.0f}; // top left
    glm::vec2 max{0.0f}; // bottom right

    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    // The top and left edges are inside, the bottom and right ones belong to the neighbour.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    bool operator==(const ScreenRect&) const = default;
};

// Scene data, in canvas units (reference pixels of the canvas). The anchors pick a point or a span of
// the parent's rectangle: equal anchors pin the object to that point ((1, 0): the top-right corner)
// with `size` as its size; anchors (0, 0)-(1, 1) stretch it over the parent, `size` then being what is
// added to the parent's size (0, 0 to match it). `offset` moves the pivot away from the anchor point,
// and the pivot is the point of the object that sits there ((0.5, 0.5): its centre). The object's
// Transform scale (x, y) scales the rectangle about the pivot, and its children with it.
class RectTransform final : public Component {
public:
    static constexpr std::string_view kSceneName = "RectTransform";
    // Its fields as scene files name them.
    static void describe(engine::io::TypeBuilder<RectTransform>& type) {
        SCENE_FIELDS(type, anchorMin, anchorMax, pivot, size, offset);
    }

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 offset{0.0f};
};

} // namespace engine
