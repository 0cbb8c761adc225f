/*
 * Turns a canvas's scale settings into window pixels per canvas unit, and enters the canvas in the
 * engine's shared list, from which layout.cpp picks its roots. Settings that cannot give a scale
 * fall back to 1 in pixelsPerUnit, and awake logs them with the object's path.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/type_registry.h"

namespace engine {

float Canvas::pixelsPerUnit(glm::vec2 windowSize) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // The divisions and logarithms below need all four sides above 0.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || windowSize.x <= 0.0f || windowSize.y <= 0.0f)
        return 1.0f;
    if (scaleMode == CanvasScaleMode::Expand) return std::min(windowSize.x / referenceResolution.x, windowSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Averaging logarithms blends the scales geometrically. A 2560x720 window on a 1280x720
    // reference has scales 2 and 1, logarithms 1 and 0; a match of 0.5 gives exp2(0.5), about
    // 1.41, where a plain average would give 1.5.
    const float widthScale = std::log2(windowSize.x / referenceResolution.x);
    const float heightScale = std::log2(windowSize.y / referenceResolution.y);
    return std::exp2(widthScale + (heightScale - widthScale) * match);
}

void Canvas::awake() {
    if (scaleMode != CanvasScaleMode::ConstantPixelSize && (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f))
        Log::error("the canvas \"" + gameObject().path() + "\" has a reference resolution without area; expected two sides above 0, it scales by 1");
    if (scaleMode == CanvasScaleMode::ConstantPixelSize && scaleFactor <= 0.0f)
        Log::error("the canvas \"" + gameObject().path() + "\" has a scale factor of 0 or less; expected above 0, it scales by 1");
}

const ShownList<Canvas>& Canvas::shown(Engine& engine) { return engine.shared<ShownList<Canvas>>(); }
void Canvas::joinShownLists() { engine().shared<ShownList<Canvas>>().add(*this); }
void Canvas::leaveShownLists() { engine().shared<ShownList<Canvas>>().remove(*this); }

void Canvas::describe(engine::io::TypeBuilder<Canvas>& type) {
    type.field("scaleMode", &Canvas::scaleMode,
               {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize},
                {"Expand", CanvasScaleMode::Expand}});
    SCENE_FIELDS(type, referenceResolution, matchWidthOrHeight, scaleFactor, sortOrder);
}

} // namespace engine
