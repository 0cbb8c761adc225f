/*
 * Describes the UI component types to the registry in one call. A new UI type needs its own static
 * describe and a place in the template list below.
 */
#include "engine/ui/register_ui.h"

#include "engine/ui/button.h"
#include "engine/ui/button_keys.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/number_roll.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/row_layout.h"
#include "engine/ui/settings_panel.h"
#include "engine/ui/text.h"

namespace engine {

void registerUiTypes(io::TypeRegistry& registry) {
    registry.describeAll<RectTransform, Canvas, Text, Image, Button, ButtonKeys, Joystick, SettingsPanel, NumberRoll,
                          RowLayout>();
}

} // namespace engine
