#include "engine/anim/transform_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The index of the key at or before `seconds` and the blend towards the next one.
template <class K>
std::pair<size_t, float> locate(const std::vector<K>& keys, double seconds, Interpolation mode) {
    if (seconds <= keys.front().time) return {0, 0.0f};
    if (seconds >= keys.back().time) return {keys.size() - 1, 0.0f};
    auto next = std::upper_bound(keys.begin(), keys.end(), seconds, [](double t, const K& k) { return t < k.time; });
    const size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    const double span = keys[i + 1].time - keys[i].time;
    float t = span > 0.0 ? static_cast<float>((seconds - keys[i].time) / span) : 1.0f;
    if (mode == Interpolation::Smooth) t = t * t * (3.0f - 2.0f * t);
    if (mode == Interpolation::Step) t = 0.0f;
    return {i, t};
}

// The Hermite spline between keys i and i + 1 at `t` (0..1 of the span), glTF's cubic spline: the
// tangents scale with the span's length.
template <class K, class V>
V hermite(const std::vector<K>& keys, size_t i, float t, V p0, V p1) {
    const float span = static_cast<float>(keys[i + 1].time - keys[i].time);
    const float t2 = t * t, t3 = t2 * t;
    return p0 * (2.0f * t3 - 3.0f * t2 + 1.0f) + keys[i].outTangent * (span * (t3 - 2.0f * t2 + t)) + p1 * (-2.0f * t3 + 3.0f * t2) +
           keys[i + 1].inTangent * (span * (t3 - t2));
}

} // namespace

glm::vec3 sampleKeys(const std::vector<Vec3Key>& keys, double seconds, Interpolation mode, glm::vec3 fallback) {
    if (keys.empty()) return fallback;
    const auto [i, t] = locate(keys, seconds, mode);
    if (t == 0.0f) return keys[i].value;
    if (mode == Interpolation::CubicSpline) return hermite(keys, i, t, keys[i].value, keys[i + 1].value);
    return glm::mix(keys[i].value, keys[i + 1].value, t);
}

glm::quat sampleKeys(const std::vector<QuatKey>& keys, double seconds, Interpolation mode, glm::quat fallback) {
    if (keys.empty()) return fallback;
    const auto [i, t] = locate(keys, seconds, mode);
    if (t == 0.0f) return keys[i].value;
    if (mode == Interpolation::CubicSpline) {
        const glm::quat q = hermite(keys, i, t, keys[i].value, keys[i + 1].value);
        const float length = glm::length(q);
        return length > 0.0f ? q / length : keys[i].value;
    }
    return glm::slerp(keys[i].value, keys[i + 1].value, t);
}

std::vector<const AnimationEvent*> eventsPassed(const TransformClip& clip, double from, double to) {
    std::vector<const AnimationEvent*> passed;
    if (clip.events.empty() || !(to > from)) return passed;
    if (!clip.loop || !(clip.length > 0.0)) {
        for (const auto& e : clip.events)
            if (e.time > from && e.time <= to && e.time <= std::max(clip.length, 0.0)) passed.push_back(&e);
        return passed;
    }
    // Looping: an event at e happens at e + k * length on the clip's unwrapped time, once per pass.
    const double length = clip.length;
    constexpr double kMaxPasses = 1000.0; // a step longer than that many loops plays the last ones
    from = std::max(from, to - kMaxPasses * length);
    struct Timed {
        double at;
        double pass;
        const AnimationEvent* event;
    };
    std::vector<Timed> timed;
    for (const auto& e : clip.events) {
        for (double k = std::max(0.0, std::ceil((from - e.time) / length)); e.time + k * length <= to; k += 1.0) {
            const double at = e.time + k * length;
            if (at > from) timed.push_back({at, k, &e});
        }
    }
    // At a loop's seam the ending pass's events come before the next pass's first ones.
    std::stable_sort(timed.begin(), timed.end(),
                     [](const Timed& a, const Timed& b) { return a.at < b.at || (a.at == b.at && a.pass < b.pass); });
    for (const auto& t : timed) passed.push_back(t.event);
    return passed;
}

} // namespace engine
