/*
 * Gives game behaviours a saved state that is always there to write to, uniform error lines for
 * unset scene references, and number formatting. The error lines carry the owner's object path and
 * the field name.
 */
#include "game/common/game_services.h"

#include <fmt/format.h>

namespace game {

namespace {
struct MemoryOnlyStore {
    // A folder cannot hold the store's file, so the store serves from memory alone.
    engine::SavedState store{std::filesystem::temp_directory_path()};
};
} // namespace

// Installing the fallback as the service makes later calls return at the first line, so the error
// is written once and all callers share one store. The engine holds the fallback, which keeps the
// returned reference valid after the call.
engine::SavedState& prefs(engine::Engine& engine) {
    if (auto* store = engine.service<engine::SavedState>()) return *store;
    engine::Log::error("no saved state is installed; choices and progress of this run will not be kept");
    auto& fallback = engine.shared<MemoryOnlyStore>().store;
    engine.setService<engine::SavedState>(&fallback);
    return fallback;
}

void missingReference(const engine::Component& owner, std::string_view field) {
    engine::Log::error(fmt::format("{}: the field {} refers to nothing", owner.gameObject().path(), field));
}

void setShown(const engine::Component& owner, const engine::Ref<engine::GameObject>& object, std::string_view field, bool shown) {
    if (auto* o = object.get())
        o->setActive(shown);
    else
        missingReference(owner, field);
}

std::string decimalText(float value) { return fmt::format("{}", value); }
std::string decimalText(int value) { return fmt::format("{}", value); }

} // namespace game
