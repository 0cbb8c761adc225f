/*
 * Each late update finds the material in the source renderer's slot within one list and copies the
 * line at the same index of the other into the label beside it.
 */
#include "engine/logic/text_for_material.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/type_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"

namespace engine {

void TextForMaterial::lateUpdate() {
    const GameObject* holder = source.get();
    const Renderer* renderer = holder ? holder->getComponent<Renderer>() : nullptr;
    Text* label = getComponent<Text>();
    if (!renderer || !label || from.size() != to.size() || slot < 0 || static_cast<size_t>(slot) >= renderer->materials().size()) {
        // The checks run every frame, so the label starts following once the setup is complete,
        // but reported_ is never cleared and the error is logged once per component.
        if (!reported_)
            Log::error(gameObject().path() + ": the TextForMaterial needs a Text beside it, a source renderer with slot " + std::to_string(slot) +
                       " and a table of two lists of one length; the text stays as it is");
        reported_ = true;
        return;
    }
    const auto match = std::find(from.begin(), from.end(), renderer->materials()[static_cast<size_t>(slot)]);
    // The first match wins, so a material listed at 1 and 3 reads to[1].
    if (match != from.end()) label->text = to[static_cast<size_t>(match - from.begin())];
}

void TextForMaterial::describe(io::TypeBuilder<TextForMaterial>& type) {
    SCENE_REQUIRED(type, source);
    SCENE_RANGED(type, slot, 0, 63);
    SCENE_FIELDS(type, from, to);
}

} // namespace engine
