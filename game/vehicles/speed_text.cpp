/*
 * Shows the vehicle's speed in whole km/h, turning 14.4 m/s into 52.
 */
#include "game/vehicles/speed_text.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/io/type_registry.h"
#include "engine/ui/text.h"

namespace game {

void SpeedText::update() {
    const auto* car = vehicle.get();
    if (!car) return;
    const int kmh = static_cast<int>(std::round(car->speed() * 3.6f));
    // A new text only when the number changes.
    if (kmh == shown_) return;
    // Starting from -1 lets a standing vehicle's 0 be written on the first update.
    shown_ = kmh;
    if (auto* text = getComponent<engine::Text>()) text->text = fmt::format("{} km/h", kmh);
}

void SpeedText::describe(engine::io::TypeBuilder<SpeedText>& type) {
    SCENE_REQUIRED(type, vehicle);
}

} // namespace game
