#include "engine/ui/button_keys.h"

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace engine {

namespace {

// Per group: a clock that ticks on every press and release, and when the group's last release was.
struct KeyGroups {
    std::uint64_t clock = 0;
    std::map<std::string, std::uint64_t, std::less<>> lastRelease;
};

} // namespace

void ButtonKeys::describe(engine::io::TypeBuilder<ButtonKeys>& type) {
    SCENE_FIELDS(type, keys, group);
}

void ButtonKeys::start() {
    button_ = gameObject().getComponent<Button>();
    if (!button_) Log::error(gameObject().path() + ": ButtonKeys has no Button beside it to press");
    keys_.clear();
    for (const std::string& name : keys) {
        if (const auto key = keyFromName(name)) keys_.push_back(*key);
        else Log::error(gameObject().path() + ": ButtonKeys has no key named \"" + name + "\"");
    }
    // Most buttons come with no keys (the shared button prefab carries the component for the few that
    // do): those cost nothing per frame.
    if (keys_.empty()) setEnabled(false);
}

bool ButtonKeys::anyHeld() const {
    const auto* input = engine().service<Input>();
    return input && std::any_of(keys_.begin(), keys_.end(), [&](Key key) { return input->keyHeld(key); });
}

void ButtonKeys::update() {
    if (!button_ || !button_->enabled() || !button_->interactable) {
        release();
        return;
    }
    const bool held = anyHeld();
    auto& groups = engine().shared<KeyGroups>();
    // Through the button's own pointer calls, so a key press looks pressed as a finger's does.
    if (held && !pressed_) {
        pressed_ = true;
        pressedAt_ = ++groups.clock;
        button_->pointerDown({});
    } else if (!held && pressed_) {
        release();
        button_->click({});
    } else if (held && !group.empty()) {
        // Another button of the group let go after this one was pressed: its release wrote over ours.
        if (auto it = groups.lastRelease.find(group); it != groups.lastRelease.end() && it->second > pressedAt_) {
            pressedAt_ = ++groups.clock;
            button_->pointerDown({});
        }
    }
}

void ButtonKeys::release() {
    if (!pressed_) return;
    pressed_ = false;
    if (!group.empty()) {
        auto& groups = engine().shared<KeyGroups>();
        groups.lastRelease[group] = ++groups.clock;
    }
    if (button_) button_->pointerUp({});
}

} // namespace engine
