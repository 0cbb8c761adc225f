#pragma once
// What the course's zones share: the controller of the body that touches a zone, the movement test the
// zones read, showing or hiding a zone's on-screen buttons, and one error line per missing piece of a
// zone's set-up, so a zone that runs every physics step does not flood the log.

#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {
class Collider;
}

namespace game {

class PlayerController;

// Remembers that a fault was reported, so each zone writes its line once.
class ErrorOnce {
public:
    void write(const engine::Component& owner, std::string_view what);
    bool written() const { return written_; }

private:
    bool written_ = false;
};

// The PlayerController on the object whose collider touches the zone, or nullptr after one error line
// (a body tagged "Player" is expected to carry one).
PlayerController* controllerOf(const engine::Component& zone, engine::Collider& other, ErrorOnce& fault);

// The player pushes the stick or keys: x² + y² of at least 1e-10.
bool hasMovementInput(const PlayerController& player);

// Shows or hides every object of the list in order; empty entries are passed over.
void setAllShown(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown);

} // namespace game
