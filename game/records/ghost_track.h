#pragma once
// A ghost: one run's pose and animator parameters at each physics step, and its packed form for a file.
// Positions are kept to the millimetre and rotations to about a hundredth of a degree; a key pose every
// kGhostKeyInterval steps holds whole values, the steps between only their change since the step
// before. The file carries the mode and mission it belongs to and a checksum, so a damaged, truncated or
// foreign file is told apart from a good one.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/animator_controller.h"

namespace game {

struct GhostPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct GhostParameter {
    std::string name;
    engine::ParameterKind kind = engine::ParameterKind::Bool;
};

// An animator parameter taking a value at a step (bools and triggers as 0 or 1).
struct GhostChange {
    std::uint32_t step = 0;
    std::uint16_t parameter = 0; // into GhostTrack::parameters
    float value = 0.0f;
};

struct GhostTrack {
    std::string mode; // the mode's record name: "training", "driving", "shooting"
    int mission = 0;
    float stepSeconds = 0.02f;
    float runSeconds = 0.0f; // the completed run's time
    std::vector<GhostPose> poses; // one per physics step of play
    std::vector<GhostParameter> parameters;
    std::vector<GhostChange> changes; // in step order

    // The pose at a step; past the end, the last one. An empty track gives the identity pose.
    GhostPose poseAt(std::size_t step) const;
};

constexpr int kGhostKeyInterval = 50;
// A ghost longer than this (an hour at 50 steps a second) is refused as damaged.
constexpr std::size_t kGhostMaxSteps = 180000;

std::vector<std::uint8_t> encodeGhost(const GhostTrack& track);
// The track, or nothing with `why` saying what is wrong ("truncated", "bad checksum", ...).
std::optional<GhostTrack> decodeGhost(std::span<const std::uint8_t> bytes, std::string& why);

} // namespace game
