/*
 * Recomputes the row from scratch on every pass, in two sweeps over the same items: one adds up
 * the width, the other hands out x offsets from the left end. No positions are remembered between
 * frames, so showing or hiding an item takes effect at the next lateUpdate.
 */
#include "engine/ui/row_layout.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void RowLayout::describe(io::TypeBuilder<RowLayout>& type) {
    SCENE_FIELDS(type, items, spacing);
}

void RowLayout::start() {
    // Faults are reported here because arrange skips the same items silently; logging there would
    // repeat the line every frame. A missing item has no path, so its index names it.
    for (size_t i = 0; i < items.size(); ++i) {
        const GameObject* item = items[i].get();
        if (!item)
            Log::error(fmt::format("{}: RowLayout item {} is missing; the row goes on without it", gameObject().path(), i));
        else if (!item->getComponent<RectTransform>())
            Log::error(fmt::format("{}: RowLayout item {} has no RectTransform; the row goes on without it", gameObject().path(), item->path()));
    }
    arrange();
}

void RowLayout::lateUpdate() { arrange(); }

// With widths 100 and 50, spacing 10 and centred pivots, the width is 160 and left starts at -80.
// The first offset is -80 + 50 = -30, left moves to 30, and the second offset is 30 + 25 = 55.
// Only size.x counts as width, so Transform scale and stretched anchors are not allowed for.
void RowLayout::arrange() {
    // The shown items that can be placed: once to measure the row, once to place them.
    auto forEachPlaced = [&](auto&& f) {
        for (const auto& ref : items)
            if (GameObject* item = ref.get(); item && item->activeSelf())
                if (auto* rect = item->getComponent<RectTransform>()) f(*rect);
    };
    float width = 0.0f;
    bool first = true;
    forEachPlaced([&](RectTransform& rect) {
        // Spacing goes between items only, so the first one adds none.
        width += (first ? 0.0f : spacing) + rect.size.x;
        first = false;
    });
    float left = -width * 0.5f;
    forEachPlaced([&](RectTransform& rect) {
        rect.offset.x = left + rect.pivot.x * rect.size.x;
        left += rect.size.x + spacing;
    });
}

} // namespace engine
