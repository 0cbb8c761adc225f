#pragma once
// UiScreen: the window the UI lays out on, its size in pixels and its safe area, the insets from its
// edges where a phone's notch, rounded corners or system bars leave nothing readable or pressable.
// Canvases lay out inside the safe area; only a dialog's backdrop reaches past it to the window's edges.

#include <glm/vec2.hpp>

#include "engine/ui/rect_transform.h"

namespace engine {

struct SafeArea {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool operator==(const SafeArea&) const = default;
};

struct UiScreen {
    glm::vec2 size{0.0f};
    SafeArea safeArea{};

    // A window without insets, as a desktop's is.
    UiScreen(glm::vec2 windowSize) : size(windowSize) {} // NOLINT: a bare size is the common screen
    UiScreen(glm::vec2 windowSize, SafeArea insets) : size(windowSize), safeArea(insets) {}

    ScreenRect window() const { return {{0.0f, 0.0f}, size}; }
    ScreenRect safe() const {
        return {{safeArea.left, safeArea.top}, {size.x - safeArea.right, size.y - safeArea.bottom}};
    }
};

} // namespace engine
