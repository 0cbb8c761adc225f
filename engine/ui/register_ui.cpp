#include "engine/ui/register_ui.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

void registerUiTypes(io::TypeRegistry& registry) {
    registry.add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("size", &RectTransform::size)
        .field("offset", &RectTransform::offset);

    registry.add<Canvas>("Canvas")
        .field("scaleMode", &Canvas::scaleMode,
               {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}})
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortOrder", &Canvas::sortOrder);

    registry.add<Text>("Text")
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment,
               {{"UpperLeft", TextAlignment::UpperLeft},
                {"UpperCenter", TextAlignment::UpperCenter},
                {"UpperRight", TextAlignment::UpperRight},
                {"MiddleLeft", TextAlignment::MiddleLeft},
                {"MiddleCenter", TextAlignment::MiddleCenter},
                {"MiddleRight", TextAlignment::MiddleRight},
                {"LowerLeft", TextAlignment::LowerLeft},
                {"LowerCenter", TextAlignment::LowerCenter},
                {"LowerRight", TextAlignment::LowerRight}})
        .field("catchesPointers", &Text::catchesPointers);

    registry.add<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("catchesPointers", &Image::catchesPointers);

    registry.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("onPointerDown", &Button::onPointerDown)
        .field("onPointerUp", &Button::onPointerUp);

    registry.add<Joystick>("Joystick")
        .field("handle", &Joystick::handle)
        .field("deadZone", &Joystick::deadZone);
}

} // namespace engine
