/*
 * Bends each arm as a two-bone chain, solved by the law of cosines in world space. Each frame the
 * grip points are carried from the rim's own space into the world and handed to reach, which
 * measures the bones, places the elbow, then turns the upper arm before the forearm. Nothing is
 * kept between frames, so a solve starts from the pose it finds.
 */
#include "game/vehicles/hands_on_wheel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/io/type_registry.h"
#include "game/common/game_services.h"

namespace game {

namespace {

// The turn that carries direction `from` onto `to`; none when either is too short to tell.
glm::quat turnBetween(glm::vec3 from, glm::vec3 to) {
    // Normalizing a zero vector would give NaN, which would spread into the bone's rotation.
    if (glm::length(from) < 1e-6f || glm::length(to) < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

} // namespace

void HandsOnWheel::start() {
    if (!wheel) MISSING_REFERENCE(wheel);
    for (const auto* hand : {&handL, &handR})
        if (!*hand || !(*hand)->parent() || !(*hand)->parent()->parent())
            engine::Log::error(gameObject().path() + ": HandsOnWheel needs each hand below a forearm below an upper arm");
}

void HandsOnWheel::reach(engine::GameObject& hand, glm::vec3 target) {
    engine::GameObject* forearm = hand.parent();
    engine::GameObject* arm = forearm ? forearm->parent() : nullptr;
    if (!arm) return;
    const glm::vec3 shoulder = arm->transform().position();
    const float upper = glm::length(forearm->transform().position() - shoulder);
    const float lower = glm::length(hand.transform().position() - forearm->transform().position());
    if (upper < 1e-4f || lower < 1e-4f) return;
    const glm::vec3 toTarget = target - shoulder;
    // Keeps the three sides a real triangle: bones of 0.30 and 0.25 m allow 0.0501 to 0.5499 m, so
    // a grip 0.8 m off is solved at 0.5499.
    const float distance = std::clamp(glm::length(toTarget), std::abs(upper - lower) + 1e-4f, upper + lower - 1e-4f);
    if (glm::length(toTarget) < 1e-6f) return;
    const glm::vec3 along = glm::normalize(toTarget);
    // The elbow stays on the side of the line to the grip where the clip bent it.
    glm::vec3 bend = forearm->transform().position() - shoulder;
    bend -= along * glm::dot(bend, along);
    if (glm::length(bend) < 1e-5f) bend = glm::vec3(0.0f, -1.0f, 0.0f) - along * along.y;
    if (glm::length(bend) < 1e-5f) bend = glm::vec3(1.0f, 0.0f, 0.0f);
    bend = glm::normalize(bend);
    // With those bones and a grip 0.40 m off, the cosine is 0.1875 / 0.24 = 0.78, putting the
    // elbow about 0.23 m along the line and 0.19 m aside.
    const float cosShoulder = std::clamp((upper * upper + distance * distance - lower * lower) / (2.0f * upper * distance), -1.0f, 1.0f);
    const glm::vec3 elbow = shoulder + upper * (along * cosShoulder + bend * std::sqrt(1.0f - cosShoulder * cosShoulder));

    engine::Transform& armTurn = arm->transform();
    armTurn.setRotation(turnBetween(forearm->transform().position() - shoulder, elbow - shoulder) * armTurn.rotation());
    engine::Transform& forearmTurn = forearm->transform();
    // Read only now, because turning the upper arm has carried the elbow and hand along with it.
    const glm::vec3 at = forearmTurn.position();
    forearmTurn.setRotation(turnBetween(hand.transform().position() - at, target - at) * forearmTurn.rotation());
}

void HandsOnWheel::lateUpdate() {
    const engine::GameObject* rim = wheel.get();
    if (!rim) return;
    const glm::mat4& toWorld = rim->transform().localToWorld();
    // The w of 1 applies the rim's position and scale as well as its turn.
    if (engine::GameObject* hand = handL.get()) reach(*hand, glm::vec3(toWorld * glm::vec4(rimRadius, 0.0f, 0.0f, 1.0f)));
    if (engine::GameObject* hand = handR.get()) reach(*hand, glm::vec3(toWorld * glm::vec4(-rimRadius, 0.0f, 0.0f, 1.0f)));
}

void HandsOnWheel::describe(engine::io::TypeBuilder<HandsOnWheel>& type) {
    SCENE_REQUIRED(type, wheel, handL, handR);
    SCENE_FIELDS(type, rimRadius);
}

} // namespace game
