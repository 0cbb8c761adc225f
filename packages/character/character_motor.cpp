#include "packages/character/character_motor.h"

#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/shape_cast.h"

namespace packages {

namespace {
// Pressed into a corner of two surfaces (a fence and a hurdle's post) a sweep may meet each in turn
// more than once before the way over them is free: fewer tries left a jump there going straight up.
constexpr int kSlideIterations = 8;

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
} // namespace

bool CharacterMotor::walkable(glm::vec3 normal) const {
    return normal.y >= std::cos(glm::radians(shape_.slopeLimit)) - 1e-4f;
}

CharacterMotor::Slide CharacterMotor::slide(glm::vec3 feet, glm::vec3 motion, bool flattenWalls, float climbTop) const {
    Slide result{feet};
    const glm::vec3 wanted = glm::length(motion) > 1e-6f ? glm::normalize(motion) : glm::vec3(0.0f);
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(motion);
        if (length < 1e-5f) break;
        const auto hit = engine::capsuleCast(world_, {centreOf(result.feet), shape_.radius, shape_.height}, motion,
                                             {.ignore = self_});
        if (!hit) {
            result.feet += motion;
            break;
        }
        // A sweep that starts against a surface it moves along or away from (his side on a beam's
        // edge) reports it at once: step a skin off it and sweep again, or he sticks to it for good.
        if (hit->fraction * length < kSkin * 0.1f && glm::dot(motion, hit->normal) > -1e-6f) {
            result.feet += hit->normal * kSkin;
            continue;
        }
        // Stop a skin short of the surface, so the next sweep does not start inside it.
        const float travel = std::max(0.0f, hit->fraction * length - kSkin);
        result.feet += motion / length * travel;
        glm::vec3 normal = hit->normal;
        // Ground he may walk up: walkable, and no higher than a step above where the move began.
        if (flattenWalls && (!walkable(normal) || hit->point.y > climbTop)) {
            // A wall or a steep slope stops the walk; he never climbs it by sliding.
            normal = flat(normal);
            if (glm::length(normal) < 1e-4f) break;
            normal = glm::normalize(normal);
            if (glm::dot(wanted, -normal) > 0.7f) result.blocked = true;
        }
        const glm::vec3 rest = motion / length * (length - travel);
        motion = rest - normal * glm::dot(rest, normal);
    }
    return result;
}

std::optional<engine::ShapeCastHit> CharacterMotor::sweepVertical(glm::vec3& feet, float vertical) const {
    const glm::vec3 motion(0.0f, vertical, 0.0f);
    auto hit = engine::capsuleCast(world_, {centreOf(feet), shape_.radius, shape_.height}, motion, {.ignore = self_});
    // Pressed against a fence, the sweep up of a jump reports the fence at once, and the jump would go
    // nowhere. A face whose normal is within a few degrees of level is a wall, whatever its last bits.
    auto wallAtStart = [&](const std::optional<engine::ShapeCastHit>& h) {
        return h && h->fraction * std::abs(vertical) < kSkin * 0.1f && std::abs(h->normal.y) < 0.05f;
    };
    for (int i = 0; i < kSlideIterations && wallAtStart(hit); ++i) {
        const glm::vec3 away = flat(hit->normal);
        if (glm::length(away) < 1e-4f) break;
        feet += glm::normalize(away) * kSkin;
        hit = engine::capsuleCast(world_, {centreOf(feet), shape_.radius, shape_.height}, motion, {.ignore = self_});
    }
    return hit;
}

bool CharacterMotor::probeGround(glm::vec3 feet, float distance, glm::vec3& landed, glm::vec3& normal, bool confirm) const {
    const auto hit = engine::capsuleCast(world_, {centreOf(feet), shape_.radius, shape_.height},
                                         glm::vec3(0.0f, -distance, 0.0f), {.ignore = self_});
    if (!hit) return false;
    normal = hit->normal;
    landed = feet - glm::vec3(0.0f, std::max(0.0f, hit->fraction * distance - kSkin), 0.0f);
    if (confirm || !walkable(normal)) {
        // Touching by the side (level with the bottom sphere's centre) is hanging on an edge, not standing.
        if (landed.y + shape_.radius - hit->point.y < shape_.radius * 0.3f) return false;
        // On an edge (a step's nose) the sweep's normal leans; the surface under the point tells.
        // A little beyond the point, away from his axis: over the step's top, or inside a wall's face.
        glm::vec3 out = flat(hit->point - feet);
        out = glm::length(out) > 1e-4f ? glm::normalize(out) * 0.03f : glm::vec3(0.0f);
        const glm::vec3 from = hit->point + out + glm::vec3(0.0f, 0.05f, 0.0f);
        const auto ray = world_.raycast(from, glm::vec3(0.0f, -1.0f, 0.0f), 0.1f, engine::kDefaultRaycastLayers,
                                        engine::TriggerHits::Ignore);
        if (!ray || !walkable(ray->normal)) return false;
        // Standing on an edge with nothing a step below his middle (a beam he stepped onto beside its
        // line, a deck's rim) is not standing: he slips off. A step's nose on the way up has the step
        // below.
        if (!confirm && !world_.raycast(feet + glm::vec3(0.0f, shape_.radius, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f),
                                        shape_.radius + shape_.stepHeight + kSkin, engine::kDefaultRaycastLayers,
                                        engine::TriggerHits::Ignore))
            return false;
        normal = ray->normal;
    }
    return true;
}

MotorResult CharacterMotor::move(glm::vec3 feet, glm::vec3 horizontal, float vertical, bool snap, glm::vec3 groundNormal) const {
    MotorResult result;
    horizontal = flat(horizontal);
    // The last move's ground stands for the ground under him now: one sweep fewer per step.
    const bool onGround = snap;

    if (glm::length(horizontal) > 1e-6f) {
        glm::vec3 motion = horizontal;
        if (onGround) {
            // Along the ground's slope, at the same pace.
            const float pace = glm::length(motion);
            motion -= groundNormal * glm::dot(motion, groundNormal);
            if (glm::length(motion) > 1e-6f) motion = glm::normalize(motion) * pace;
        }
        const float climbTop = feet.y + shape_.stepHeight;
        Slide walked = slide(feet, motion, true, climbTop);
        if (walked.blocked && onGround && shape_.stepHeight > 0.0f) {
            // A step: lift, walk, and put down again on walkable ground.
            const auto up = engine::capsuleCast(world_, {centreOf(feet), shape_.radius, shape_.height},
                                                glm::vec3(0.0f, shape_.stepHeight, 0.0f), {.ignore = self_});
            const float lift = up ? std::max(0.0f, up->fraction * shape_.stepHeight - kSkin) : shape_.stepHeight;
            const Slide raised = slide(feet + glm::vec3(0.0f, lift, 0.0f), horizontal, true, climbTop);
            glm::vec3 stepped, stepNormal;
            if (probeGround(raised.feet, lift + kSkin * 2.0f, stepped, stepNormal, true) && stepped.y > feet.y + kSkin &&
                stepped.y <= climbTop + kSkin &&
                glm::length(flat(stepped - feet)) > glm::length(flat(walked.feet - feet)) + 1e-3f) {
                walked = {stepped, raised.blocked};
                groundNormal = stepNormal;
            }
        }
        feet = walked.feet;
        result.blocked = walked.blocked;
    }

    if (std::abs(vertical) > 1e-6f) {
        const auto hit = sweepVertical(feet, vertical);
        if (hit) {
            feet.y += (vertical > 0 ? 1.0f : -1.0f) * std::max(0.0f, hit->fraction * std::abs(vertical) - kSkin);
            result.verticalHit = true;
            if (vertical < 0 && walkable(hit->normal)) {
                result.grounded = true;
                result.groundNormal = hit->normal;
            } else if (vertical < 0) {
                // A steep slope under him: slide off it sideways instead of standing on it.
                const glm::vec3 away = flat(hit->normal);
                if (glm::length(away) > 1e-4f)
                    feet = slide(feet, glm::normalize(away) * std::abs(vertical) * 0.5f, false, feet.y).feet;
            }
        } else {
            feet.y += vertical;
        }
    }

    if (!result.grounded && vertical <= 0.0f) {
        glm::vec3 landed, normal;
        const float reach = snap ? shape_.snapDistance : kSkin * 4.0f;
        if (probeGround(feet, reach, landed, normal)) {
            feet = landed;
            result.grounded = true;
            result.groundNormal = normal;
        }
    }
    result.feet = feet;
    return result;
}

bool CharacterMotor::fits(glm::vec3 feet, float height) const {
    // Sweep the capsule up from a crouch-sized start to the full height: anything above stops it.
    const float extra = height - shape_.height;
    if (extra <= 0.0f) return true;
    const auto hit = engine::capsuleCast(world_, {centreOf(feet), shape_.radius, shape_.height},
                                         glm::vec3(0.0f, extra, 0.0f), {.ignore = self_});
    return !hit;
}

} // namespace packages
