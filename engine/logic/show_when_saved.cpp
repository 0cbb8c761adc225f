/*
 * Turns saved values into text and compares them with the expected strings, once, on awake. The
 * single result is applied to each child, so a child that was set inactive is activated on a
 * match.
 */
#include "engine/logic/show_when_saved.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/type_registry.h"
#include "engine/store/saved_state.h"

namespace engine {

std::string savedValueText(const SavedState& store, const std::string& key) {
    const auto value = store.find(key);
    if (!value) return "";
    if (const int* i = std::get_if<int>(&*value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&*value)) return fmt::format("{}", *f);
    // Whatever is neither int nor float must be a string here; std::get throws on another type.
    return std::get<std::string>(*value);
}

bool ShowWhenSaved::matches(const SavedState& store) const {
    if (keys.size() != values.size()) {
        Log::error(fmt::format("{}: ShowWhenSaved has {} keys and {} values; its children stay hidden",
                               gameObject().path(), keys.size(), values.size()));
        return false;
    }
    // All pairs must match, and two empty lists match too. An expected "" also accepts a key that
    // was never written.
    for (size_t i = 0; i < keys.size(); ++i)
        if (savedValueText(store, keys[i]) != values[i]) return false;
    return true;
}

void ShowWhenSaved::awake() {
    const SavedState* store = engine().service<SavedState>();
    if (!store) Log::error(fmt::format("{}: no saved state is installed; its children stay hidden", gameObject().path()));
    // The null test comes first, so a missing store gives false without being dereferenced.
    const bool show = store && matches(*store);
    // A copy: showing a child may create objects below it.
    const auto children = gameObject().children();
    for (const auto& child : children) child->setActive(show);
}

void ShowWhenSaved::describe(io::TypeBuilder<ShowWhenSaved>& type) {
    SCENE_FIELDS(type, keys, values);
}

} // namespace engine
