/*
 * Reads the name of its own object on each trigger event and follows the "Push" or the "SideWays"
 * path. The tag of the entering body is only a filter: the controller written to is the one the
 * scene put in player_. Stay events repeat their settings on every step.
 */
#include "game/course/pipe_anim.h"

#include "engine/io/type_registry.h"
#include "engine/physics/collider.h"
#include "game/soldier/player_controller.h"

namespace game {

void pipeAnim::start() {
    if (auto* first = gameObject().child(0))
        child = first;
    else if (gameObject().name() == "Push" || gameObject().name() == "SideWays")
        noChild_.write(*this, "has no child to show and hide");
}

void pipeAnim::onTriggerStay(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    PlayerController* player = player_.get();
    if (!player) return;
    const std::string& kind = gameObject().name();
    if (kind == "Push")
        pushStay(*player);
    else if (kind == "SideWays")
        sideWaysStay(*player);
}

void pipeAnim::pushStay(PlayerController& player) {
    player.PipDownInput_bool = true;
    // Follows the input step by step: the pipe hides as soon as the player stands still, while his
    // push request stays on.
    if (auto* pipe = child.get()) pipe->setActive(hasMovementInput(player));
    setAllShown(ExtraBtns, false);
}

void pipeAnim::sideWaysStay(PlayerController& player) {
    player.PipHoriInput_bool = true;
    engine::Transform& body = player.transform();
    body.setRotation(engine::Transform::quatFromEuler({0.0f, 0.0f, 0.0f}));
    // Only z is replaced, so he still moves freely in x and y: from (4, 1, -89.5) the step ends at
    // (4, 1, -89.861). Repeating it on each step takes back any drift.
    const glm::vec3 at = body.position();
    body.setPosition({at.x, at.y, kSideWaysLineZ});
    if (auto* hurdle = Hurdle_.get()) hurdle->setActive(false);
    if (auto* pipe = child.get()) pipe->setActive(true);
    setAllShown(ExtraBtns, false);
}

// Leaving a "SideWays" zone keeps the sideways request and the hurdle hidden: its exit ends both.
void pipeAnim::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    const std::string& kind = gameObject().name();
    if (kind == "Push") {
        if (auto* player = player_.get()) player->PipDownInput_bool = false;
        if (auto* pipe = child.get()) pipe->setActive(false);
        setAllShown(ExtraBtns, true);
    } else if (kind == "SideWays") {
        // Both references are needed before anything changes, whereas the "Push" branch handles
        // each one separately.
        if (!player_ || !child) return;
        child->setActive(false);
        setAllShown(ExtraBtns, true);
    }
}

void pipeAnim::describe(engine::io::TypeBuilder<pipeAnim>& type) {
    SCENE_FIELDS(type, player_, ExtraBtns, Hurdle_);
}

} // namespace game
