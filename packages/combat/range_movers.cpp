/*
 * Drives the two kinds of moving target from elapsed time. PopUpTarget flips between two heights
 * when its phase runs out, and MovingTarget keeps a distance along its rail and turns it into a
 * position; each reports its moves through moved().
 */
#include "packages/combat/range_movers.h"

#include <algorithm>

#include "engine/io/type_registry.h"
#include "engine/physics/physics_world.h"

namespace packages {
namespace {

void moved(engine::Engine& engine, engine::GameObject& object) {
    if (auto* world = engine::physicsWorldOf(engine)) world->markMoved(object);
}

} // namespace

void PopUpTarget::start() {
    // The height placed in the scene is the raised one, so it must be read before setUp() can
    // lower the board.
    if (engine::GameObject* b = board.get()) upPosition_ = b->transform().localPosition();
    // A delayed board waits lowered: its first down time is cut to the delay.
    phase_ = delay > 0.0f ? downTime - delay : 0.0f;
    // With a down time of 2 and a delay of 0.5 the phase starts at 1.5, leaving 0.5 s to wait. A
    // delay of 3 starts it at -1, which still gives 3 s.
    setUp(delay <= 0.0f);
}

void PopUpTarget::update() {
    phase_ += engine().time().deltaTime();
    if (phase_ < (up_ ? upTime : downTime)) return;
    phase_ = 0.0f;
    setUp(!up_);
}

void PopUpTarget::setUp(bool up) {
    up_ = up;
    engine::GameObject* b = board.get();
    if (!b) return;
    b->transform().setLocalPosition(up ? upPosition_ : upPosition_ - glm::vec3(0.0f, lowered, 0.0f));
    moved(engine(), *b);
}

void PopUpTarget::describe(engine::io::TypeBuilder<PopUpTarget>& type) {
    SCENE_REQUIRED(type, board);
    SCENE_FIELDS(type, upTime, downTime, delay, lowered);
}

void MovingTarget::start() {
    along_ = 0.0f;
    direction_ = 1.0f;
    transform().setLocalPosition(from);
}

void MovingTarget::fixedUpdate() {
    const float length = glm::length(to - from);
    // Ends that coincide would mean dividing by zero below.
    if (length <= 1e-4f) return;
    along_ += direction_ * speed * engine().time().deltaTime();
    if (along_ >= length || along_ <= 0.0f) {
        // On a rail of 4, a step to 4.03 is put back to 4 before the way is reversed.
        along_ = std::clamp(along_, 0.0f, length);
        direction_ = -direction_;
    }
    transform().setLocalPosition(from + (to - from) * (along_ / length));
    moved(engine(), gameObject());
}

void MovingTarget::describe(engine::io::TypeBuilder<MovingTarget>& type) {
    SCENE_FIELDS(type, from, to, speed);
}

} // namespace packages
