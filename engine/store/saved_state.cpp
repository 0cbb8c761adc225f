// SavedState's in-memory side: the values every read comes from and the keys written since the last flush.

#include "engine/store/saved_state.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/store/detail/store_file.h"

namespace engine {
namespace {

// Lets reads look a std::string_view up without building a std::string.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

struct Slot {
    SavedValue value;
    bool pending = false;
};

// Floats compare by their bits, so that a write of -0.0 over 0.0, or of NaN over NaN, is seen as a change
// only when the stored bits change.
bool sameValue(const SavedValue& a, const SavedValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

std::filesystem::path dataHome() {
    // Relative values are to be ignored, as the XDG base directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute()) return xdg;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "") / ".local" / "share";
}

} // namespace

struct SavedState::Impl {
    using Values = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

    std::filesystem::path file;
    Values values;
    // Point into `values`, whose nodes stay put: keys are never erased.
    std::vector<Values::value_type*> pending;
    // Null when no file could be used: the store then lives in memory only.
    std::unique_ptr<detail::StoreFile> store;

    template <typename T>
    const T* read(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : std::get_if<T>(&it->second.value);
    }

    void write(std::string_view key, SavedValue value) {
        auto it = values.find(key);
        if (it == values.end()) {
            it = values.emplace(std::string(key), Slot{std::move(value)}).first;
        } else {
            if (sameValue(it->second.value, value)) return;
            it->second.value = std::move(value);
        }
        if (!it->second.pending) {
            it->second.pending = true;
            pending.push_back(&*it);
        }
    }
};

std::string_view savedTypeName(const SavedValue& value) {
    switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
    }
}

std::filesystem::path SavedState::defaultPath() { return dataHome() / "bootcamp" / "save.db"; }

SavedState::SavedState(std::filesystem::path file) : impl_(std::make_unique<Impl>()) {
    impl_->file = std::move(file);
    std::vector<Entry> loaded;
    impl_->store = detail::StoreFile::open(impl_->file, loaded);
    for (Entry& entry : loaded) impl_->values.emplace(std::move(entry.key), Slot{std::move(entry.value)});
}

SavedState::~SavedState() { flush(); }

const std::filesystem::path& SavedState::file() const { return impl_->file; }

int SavedState::getInt(std::string_view key) const {
    const int* value = impl_->read<int>(key);
    return value ? *value : 0;
}

float SavedState::getFloat(std::string_view key) const {
    const float* value = impl_->read<float>(key);
    return value ? *value : 0.0f;
}

std::string SavedState::getString(std::string_view key) const {
    const std::string* value = impl_->read<std::string>(key);
    return value ? *value : std::string();
}

void SavedState::setInt(std::string_view key, int value) { impl_->write(key, value); }
void SavedState::setFloat(std::string_view key, float value) { impl_->write(key, value); }
void SavedState::setString(std::string_view key, std::string_view value) { impl_->write(key, std::string(value)); }

std::optional<SavedValue> SavedState::find(std::string_view key) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return std::nullopt;
    return it->second.value;
}

std::vector<SavedState::Entry> SavedState::entries() const {
    std::vector<Entry> result;
    result.reserve(impl_->values.size());
    for (const auto& [key, slot] : impl_->values) result.push_back({key, slot.value});
    std::sort(result.begin(), result.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return result;
}

bool SavedState::saved() const { return impl_->pending.empty(); }

void SavedState::flush() {
    if (impl_->pending.empty() || !impl_->store) return;
    std::vector<detail::StoreFile::Write> writes;
    writes.reserve(impl_->pending.size());
    for (const auto* entry : impl_->pending) writes.push_back({entry->first, entry->second.value});
    if (!impl_->store->commit(writes)) return;
    for (auto* entry : impl_->pending) entry->second.pending = false;
    impl_->pending.clear();
}

} // namespace engine
