#include "engine/ui/button_keys.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace engine {

void ButtonKeys::describe(engine::io::TypeBuilder<ButtonKeys>& type) {
    SCENE_FIELDS(type, keys);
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
    // Through the button's own pointer calls, so a key press looks pressed as a finger's does.
    if (held && !pressed_) {
        pressed_ = true;
        button_->pointerDown({});
    } else if (!held && pressed_) {
        pressed_ = false;
        button_->pointerUp({});
        button_->click({});
    }
}

void ButtonKeys::release() {
    if (!pressed_) return;
    pressed_ = false;
    if (button_) button_->pointerUp({});
}

} // namespace engine
