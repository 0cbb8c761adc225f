#pragma once
// Transform clips: keyframed local position, rotation and scale of the objects under an animated root,
// each track addressed by its path below that root ("Hips/Spine/Head", "" for the root itself), with
// linear or smooth (ease in and out) blending between keys, and animation events: at a time, a handler
// called by name, with an optional argument, on the behaviours of the animated root's object. Clips
// read from models also step (hold each key until the next) and follow cubic splines through keys with
// in and out tangents, channel by channel, as glTF defines them.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

enum class Interpolation { Linear, Smooth, Step, CubicSpline };

// Tangents are read by cubic splines only, in units per second.
struct Vec3Key {
    double time = 0.0;
    glm::vec3 value{0.0f};
    glm::vec3 inTangent{0.0f};
    glm::vec3 outTangent{0.0f};
};

struct QuatKey {
    double time = 0.0;
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat inTangent{0.0f, 0.0f, 0.0f, 0.0f};
    glm::quat outTangent{0.0f, 0.0f, 0.0f, 0.0f};
};

struct ClipTrack {
    std::string path;
    std::vector<Vec3Key> position;
    std::vector<QuatKey> rotation;
    std::vector<Vec3Key> scale;
    // A channel may blend its own way (a model's clips do); empty: the clip's interpolation.
    std::optional<Interpolation> positionInterpolation, rotationInterpolation, scaleInterpolation;
};

struct AnimationEvent {
    double time = 0.0;
    std::string handler;
    std::optional<std::string> argument;
};

struct TransformClip {
    std::string name;
    double length = 1.0; // seconds
    bool loop = false;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<ClipTrack> tracks;
    std::vector<AnimationEvent> events; // in time order
};

// The value at `seconds`, clamped to the keys; empty keys give `fallback`.
glm::vec3 sampleKeys(const std::vector<Vec3Key>& keys, double seconds, Interpolation mode, glm::vec3 fallback);
glm::quat sampleKeys(const std::vector<QuatKey>& keys, double seconds, Interpolation mode, glm::quat fallback);

// The events a clip passes when its unwrapped time (seconds since the state began, never wrapped)
// goes from `from` (excluded) to `to` (included), in order; a looping clip passes each event once per
// loop it crosses, however long the step. Pass a `from` below 0 at a state's start so events at 0 fire.
std::vector<const AnimationEvent*> eventsPassed(const TransformClip& clip, double from, double to);

} // namespace engine
