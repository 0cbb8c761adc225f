#pragma once
// CombatHud: the rifle's part of the screen. The crosshair, the ammo count ("7 / 10", "Reloading"), a hit
// marker shown for a moment after a shot that hurt something, and a lock marker while locked on. All of
// it shows only while the rifle's holder is in play (a level shows him when the objective is confirmed).

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "engine/ui/text.h"

namespace packages {

class Rifle;
class LockOn;

class CombatHud : public engine::Behaviour {
public:
    engine::Ref<Rifle> rifle;
    engine::Ref<LockOn> lockOn;
    // Holds the rest; shown only while the rifle is.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> crosshair;
    engine::Ref<engine::Text> ammoText;
    engine::Ref<engine::GameObject> hitMarker;
    engine::Ref<engine::GameObject> lockMarker;
    float hitMarkerSeconds = 0.25f;

    void lateUpdate() override;
    static void describe(engine::io::TypeBuilder<CombatHud>& type);
};

} // namespace packages
