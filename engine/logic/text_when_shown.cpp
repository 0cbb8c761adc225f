/*
 * Copies a fixed string over the label's text on awake; if the reference yields no label, it logs
 * the object's path and changes nothing.
 */
#include "engine/logic/text_when_shown.h"

#include "engine/core/log.h"
#include "engine/io/type_registry.h"
#include "engine/ui/text.h"

namespace engine {

void TextWhenShown::awake() {
    Text* label = text.get();
    if (!label) {
        Log::error(gameObject().path() + ": TextWhenShown needs its text; nothing is written");
        return;
    }
    label->text = value;
}

void TextWhenShown::describe(io::TypeBuilder<TextWhenShown>& type) {
    SCENE_FIELDS(type, text, value);
}

} // namespace engine
