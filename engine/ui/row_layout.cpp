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

void RowLayout::arrange() {
    std::vector<RectTransform*> shown;
    float width = 0.0f;
    for (const auto& ref : items) {
        GameObject* item = ref.get();
        if (!item || !item->activeSelf()) continue;
        if (auto* rect = item->getComponent<RectTransform>()) {
            width += (shown.empty() ? 0.0f : spacing) + rect->size.x;
            shown.push_back(rect);
        }
    }
    float left = -width * 0.5f;
    for (RectTransform* rect : shown) {
        rect->offset.x = left + rect->pivot.x * rect->size.x;
        left += rect->size.x + spacing;
    }
}

} // namespace engine
