/*
 * Moves one clip's time forward on each update, blends its keys and writes the value to the
 * object's scale or to the stored alpha. Both play() calls and onEnable() start a clip through
 * startClip(), which applies the value at time 0 at once instead of waiting for the next update.
 * apply() reads current_ without a check, so its callers make sure that a clip is set.
 */
#include "engine/anim/animation.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/io/type_registry.h"

namespace engine {

float sampleClip(const AnimationClip& clip, double seconds) {
    const auto& keys = clip.keys;
    if (keys.empty()) return 0.0f;
    if (seconds <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Keys must be in rising time order: the first key at or after `seconds` ends the span to
        // blend. With keys (0, 1.0) and (0.2, 1.5), 0.1 s gives t = 0.5 and the value 1.25.
        if (seconds > keys[i].time) continue;
        const double span = keys[i].time - keys[i - 1].time;
        const double t = span > 0.0 ? (seconds - keys[i - 1].time) / span : 1.0;
        return static_cast<float>(keys[i - 1].value + (keys[i].value - keys[i - 1].value) * t);
    }
    return keys.back().value;
}

void Animation::startClip(const Asset<AnimationClip>& which) {
    current_ = which;
    time_ = 0.0;
    playing_ = true;
    apply();
}

void Animation::play() {
    if (!clip) {
        Log::error("the animation on \"" + gameObject().path() + "\" has no clip to play");
        return;
    }
    if (playing_ && current_ == clip) return;
    startClip(clip);
}

void Animation::play(std::string_view clipName) {
    if (clip && clip->name == clipName) return play();
    for (const auto& c : clips)
        if (c && c->name == clipName) {
            if (playing_ && current_ == c) return;
            return startClip(c);
        }
    Log::error("the animation on \"" + gameObject().path() + "\" has no clip named \"" + std::string(clipName) + "\"");
}

void Animation::rewind() {
    if (!current_) return;
    time_ = 0.0;
    apply();
}

void Animation::stop() { playing_ = false; }

void Animation::onEnable() {
    if (playAutomatically && clip) startClip(clip);
}

void Animation::update() {
    if (!playing_ || !current_) return;
    time_ += unscaledTime ? engine().time().unscaledDeltaTime() : engine().time().deltaTime();
    const double length = current_->length();
    // With a length of 0.5, a time of 0.52 wraps to 0.02 in a looping clip; otherwise it is held
    // at 0.5 and apply() writes the end value once more.
    if (current_->loop && length > 0.0) {
        time_ = std::fmod(time_, length);
    } else if (time_ >= length) {
        time_ = length;
        playing_ = false;
    }
    apply();
}

void Animation::apply() {
    const float value = sampleClip(*current_, time_);
    switch (current_->property) {
    case ClipProperty::Scale: transform().setLocalScale(glm::vec3(value)); break;
    case ClipProperty::Alpha: alpha_ = value; break;
    }
}

void Animation::describe(engine::io::TypeBuilder<Animation>& type) {
    SCENE_FIELDS(type, clip, clips, playAutomatically, unscaledTime);
}

} // namespace engine
