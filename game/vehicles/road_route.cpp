#include "game/vehicles/road_route.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/io/type_registry.h"
#include "engine/physics/physics_world.h"
#include "game/common/game_services.h"
#include "game/level/timer.h"

namespace game {

namespace {

glm::vec2 ground(glm::vec3 v) { return {v.x, v.z}; }

// How high above the road a recovered vehicle is set down: its start markers' height, so its wheels
// drop onto the road as they do at the start.
constexpr float kSetDownHeight = 0.75f;
// How far above the route a recovery looks down for the road: over the highest road of the network.
constexpr float kLookDownFrom = 60.0f;
// Beside the next leg: within this many `reach`es of it.
constexpr float kBesideNextLeg = 2.0f;
// On a later leg's road (within this many `reach`es of its line, about the road's half width) while
// at least kAwayFromLeg `reach`es from the leg it is on.
constexpr float kOnLaterLeg = 0.5f;
constexpr float kAwayFromLeg = 1.5f;

float distanceToSegment(glm::vec2 at, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(at - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::distance(at, a + ab * t);
}

} // namespace

glm::vec2 RoadRoute::legStart(size_t next) const {
    if (next > 0 && next <= points.size()) return ground(points[next - 1]);
    if (const auto* marker = start.get()) return ground(marker->transform().position());
    return points.empty() ? glm::vec2(0.0f) : ground(points.front());
}

glm::vec2 RoadRoute::nextPoint() const {
    if (points.empty()) return legStart(0);
    return ground(points[std::min(passed_, points.size() - 1)]);
}

float RoadRoute::distanceLeft() const {
    const auto* car = vehicle.get();
    if (!car || points.empty()) return 0.0f;
    float left = glm::distance(ground(car->transform().position()), nextPoint());
    for (size_t i = passed_ + 1; i < points.size(); ++i) left += glm::distance(ground(points[i - 1]), ground(points[i]));
    return left;
}

void RoadRoute::fixedUpdate() {
    const auto* car = vehicle.get();
    if (!car || !car->activeInHierarchy()) return;
    const glm::vec2 at = ground(car->transform().position());
    while (passed_ < points.size() && isPassed(passed_, at)) ++passed_;
    skipToLaterLeg(at);
}

void RoadRoute::skipToLaterLeg(glm::vec2 at) {
    if (passed_ >= points.size()) return;
    // On a later leg's road, well away from the leg it should be on (across the grass of a hairpin,
    // or round by another road): the road on from here is the way, and the dial should say so. On
    // its own leg, a later leg crossing it or running back beside it changes nothing.
    if (distanceToSegment(at, legStart(passed_), ground(points[passed_])) < kAwayFromLeg * reach) return;
    for (size_t later = passed_ + 1; later < points.size(); ++later)
        if (distanceToSegment(at, ground(points[later - 1]), ground(points[later])) < kOnLaterLeg * reach) {
            passed_ = later;
            return;
        }
}

bool RoadRoute::isPassed(size_t index, glm::vec2 at) const {
    const glm::vec2 point = ground(points[index]);
    const glm::vec2 from = at - point;
    if (glm::length(from) < reach) return true;
    const glm::vec2 begin = legStart(index);
    const glm::vec2 leg = point - begin;
    const float length = glm::length(leg);
    if (length <= 0.0f) return false;
    const glm::vec2 along = leg / length;
    // Past it along its leg while still beside the leg: a bend overshot is passed, a parallel road
    // far off is not.
    if (glm::dot(from, along) > 0.0f && std::abs(from.x * along.y - from.y * along.x) < reach) return true;
    if (index + 1 >= points.size()) return false;
    // A bend cut across its inside, or a hairpin swung round wide, never comes near the point nor
    // runs on along the leg: it is passed once the vehicle is nearer the next leg than this one, and
    // beside it, so that a hairpin's other side, a road's width off, is not taken for it too soon.
    const float onNext = distanceToSegment(at, point, ground(points[index + 1]));
    return onNext < kBesideNextLeg * reach && onNext < distanceToSegment(at, begin, point);
}

std::optional<float> RoadRoute::groundUnder(glm::vec2 at, const engine::GameObject* skip) const {
    auto* world = engine::physicsWorldOf(engine());
    if (!world) return std::nullopt;
    glm::vec3 from{at.x, kLookDownFrom, at.y};
    // The vehicle itself may stand there: look on below it.
    for (int tries = 0; tries < 4; ++tries) {
        auto hit = world->raycast(from, {0.0f, -1.0f, 0.0f}, kLookDownFrom * 2.0f, engine::kDefaultRaycastLayers, engine::TriggerHits::Ignore);
        if (!hit) return std::nullopt;
        const auto* body = hit->rigidbody();
        if (!body || &body->gameObject() != skip) return hit->point.y;
        from.y = hit->point.y - 0.01f;
    }
    return std::nullopt;
}

void RoadRoute::BackOnRoad() {
    engine::GameObject* car = vehicle.get();
    if (!car) {
        MISSING_REFERENCE(vehicle);
        return;
    }
    if (!car->activeInHierarchy() || engine().time().timeScale() == 0.0f) return;
    if (points.empty()) {
        engine::Log::error(gameObject().path() + ": RoadRoute has no points to put the vehicle back on");
        return;
    }
    const size_t next = std::min(passed_, points.size() - 1);
    const glm::vec2 place = passed_ == 0 ? legStart(0) : ground(points[std::min(passed_, points.size()) - 1]);
    // Facing the next point; past the last, along the last leg.
    glm::vec2 toward = ground(points[next]) - place;
    if (glm::length(toward) < 0.01f) toward = place - legStart(next);
    const std::optional<float> road = groundUnder(place, car);
    if (!road) {
        engine::Log::error(fmt::format("{}: no road under ({}, {}) to put the vehicle back on", gameObject().path(), place.x, place.y));
        return;
    }
    const glm::vec3 facing = car->transform().forward();
    const float heading = glm::degrees(glm::length(toward) > 0.0f ? std::atan2(toward.x, toward.y) : std::atan2(facing.x, facing.z));
    car->transform().setPosition({place.x, *road + kSetDownHeight, place.y});
    car->transform().setLocalEulerAngles({0.0f, heading, 0.0f});
    if (auto* body = car->getComponent<engine::RigidBody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    if (auto* clock = timer.get())
        clock->takeSeconds(penalty);
    else
        MISSING_REFERENCE(timer);
    engine::Log::info(fmt::format("{}: the vehicle is back on the road at point {} of {}, {} s off the clock", gameObject().path(),
                                  passed_, points.size(), decimalText(penalty)));
}

void RoadRoute::describe(engine::io::TypeBuilder<RoadRoute>& type) {
    SCENE_REQUIRED(type, start, vehicle, timer);
    SCENE_FIELDS(type, points, reach, penalty);
    SCENE_HANDLERS(type, BackOnRoad);
}

} // namespace game
