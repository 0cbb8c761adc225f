/*
 * Turns the physics step's trigger callbacks into particles and sound for colliders tagged
 * "Player". Entering resets the motion state and fires the burst, each stay step measures how far
 * he went since the last one, and leaving or disabling ends the loop. last_ and stillFor_ carry
 * that measurement from step to step, and follow() alone starts or stops the looping clip.
 */
#include "game/course/zone_feedback.h"

#include "engine/io/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/render/register_render.h"

namespace game {

namespace {
// Metres per second on the ground plane that count as moving: a walk is 1.8, a swim stroke about 1.6.
constexpr float kMovingSpeed = 0.3f;
// A moment's stop (a stroke's end, a step onto a ledge) does not break the loop off.
constexpr float kStillGrace = 0.25f;
} // namespace

bool ZoneFeedback::playerMoving() const { return stillFor_ < kStillGrace; }

glm::vec3 ZoneFeedback::emitPoint(const engine::GameObject& player) const {
    glm::vec3 at = player.transform().position();
    if (const engine::GameObject* top = surface.get()) at.y = top->transform().position().y;
    return at;
}

void ZoneFeedback::follow(bool on) {
    auto* loop = source.get();
    // With loopInside off the source is left alone, so a zone can use it just for its one-shot.
    if (!loopInside || !loop) return;
    if (on && !loop->isPlaying()) loop->play();
    if (!on && loop->isPlaying()) loop->stop();
}

void ZoneFeedback::onDisable() {
    stillFor_ = kStillGrace;
    follow(false);
}

void ZoneFeedback::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    const engine::GameObject& player = other.gameObject();
    // Measuring restarts at the entry point, so the first stay step does not count the way he went
    // outside. A full grace makes playerMoving() false until real motion is seen.
    last_ = player.transform().position();
    stillFor_ = kStillGrace;
    stayRate_.reset();
    engine::emitParticles(engine(), kind, emitPoint(player), enterBurst);
    if (auto* s = source.get(); s && enterSound) s->playOneShot(enterSound);
    follow(!whileMoving);
}

void ZoneFeedback::onTriggerStay(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    const engine::GameObject& player = other.gameObject();
    const float dt = engine().time().fixedDeltaTime();
    const glm::vec3 now = player.transform().position();
    const glm::vec2 moved(now.x - last_.x, now.z - last_.z);
    last_ = now;
    // The speed limit becomes a distance per step: at a step of 0.02 s he must cover more than
    // 0.006 m. Once he stops, stillFor_ grows by 0.02 a step and reaches the 0.25 s grace on the
    // 13th. Height is left out of the distance, so rising or sinking alone is not moving.
    stillFor_ = dt > 0.0f && glm::length(moved) > kMovingSpeed * dt ? 0.0f : stillFor_ + dt;
    const bool active = !whileMoving || playerMoving();
    if (active) engine::emitParticles(engine(), kind, emitPoint(player), stayRate_.take(rate, dt));
    follow(active);
}

void ZoneFeedback::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    stillFor_ = kStillGrace;
    follow(false);
}

void ZoneFeedback::describe(engine::io::TypeBuilder<ZoneFeedback>& type) {
    type.field("kind", &ZoneFeedback::kind, engine::particleKindNames());
    SCENE_FIELDS(type, enterBurst, rate, surface, source, enterSound, loopInside, whileMoving);
}

} // namespace game
