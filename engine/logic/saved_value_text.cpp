/*
 * Fills a label once, on awake, through the same savedValueText that ShowWhenSaved compares with,
 * so a label and a condition on one key agree.
 */
#include "engine/logic/saved_value_text.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/type_registry.h"
#include "engine/logic/show_when_saved.h"
#include "engine/store/saved_state.h"
#include "engine/ui/text.h"

namespace engine {

void SavedValueText::awake() {
    Text* label = text.get();
    const SavedState* store = engine().service<SavedState>();
    if (!label || !store) {
        Log::error(fmt::format("{}: SavedValueText needs {}; nothing is written", gameObject().path(),
                               label ? "a saved state" : "its text"));
        return;
    }
    // A key the store does not find gives "", which clears the label's earlier text.
    label->text = savedValueText(*store, key);
}

void SavedValueText::describe(io::TypeBuilder<SavedValueText>& type) {
    SCENE_FIELDS(type, key, text);
}

} // namespace engine
