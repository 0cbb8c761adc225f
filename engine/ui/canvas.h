#pragma once
// Canvas: the root of a UI tree. It covers the whole window and decides how many window pixels one
// canvas unit is, so that a layout made for one reference resolution fits phones of other shapes; its
// sort order stacks canvases (higher on top). A Canvas below another canvas lays out and draws as part
// of the outer one. Shown canvases are kept in a list as they are shown and hidden, so that finding
// the UI does not walk the scene. Laying out the objects below it belongs to layout.h.

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/shown_list.h"
#include "engine/io/describe.h"

namespace engine {

enum class CanvasScaleMode {
    ConstantPixelSize,   // one canvas unit is `scaleFactor` pixels
    ScaleWithScreenSize, // the reference resolution is stretched to the window, see matchWidthOrHeight
    Expand,              // the reference resolution fits the window whole, the smaller scale of the two,
                         // so a layout made for 16:9 fits a 20:9 phone and a 4:3 tablet alike
};

class Canvas final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "Canvas";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<Canvas>& type);

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    // 0 fits the reference width to the window width, 1 the height to the height; in between the
    // two scales blend geometrically, so 0.5 gives the same weight to a window twice as wide as to one
    // half as high.
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;
    int sortOrder = 0;

    // Window pixels per canvas unit for a window of `windowSize` pixels; 1 when the settings cannot
    // give a scale (a reference side or the window of size 0), which awake reports.
    float pixelsPerUnit(glm::vec2 windowSize) const;

    void awake() override;

    // Every enabled canvas on a shown object, nested ones included, in the order they were shown.
    static const ShownList<Canvas>& shown(Engine& engine);

private:
    void joinShownLists() override;
    void leaveShownLists() override;
};

} // namespace engine
