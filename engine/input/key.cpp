/*
 * Translates keys to names, names to keys and stored numbers to keys, all by linear search through
 * one constant table, kKeys. The returned string views point at literals in that table, so they
 * stay valid for the whole run.
 */
#include "engine/input/key.h"

#include <array>

namespace engine {

namespace {

struct KeyNames {
    Key key;
    std::string_view name;
    std::string_view shortName; // "" when there is none
};

// Rows are found by their `key` field, not by position: C is row 17 here but has enum value 22. A
// key without a row has no name and cannot be found by name or number.
constexpr std::array kKeys{
    KeyNames{Key::Escape, "Escape", "Esc"},
    KeyNames{Key::Alpha0, "Alpha0", "0"},
    KeyNames{Key::Alpha1, "Alpha1", "1"},
    KeyNames{Key::Alpha2, "Alpha2", "2"},
    KeyNames{Key::Alpha3, "Alpha3", "3"},
    KeyNames{Key::Alpha4, "Alpha4", "4"},
    KeyNames{Key::Alpha5, "Alpha5", "5"},
    KeyNames{Key::Alpha6, "Alpha6", "6"},
    KeyNames{Key::Alpha7, "Alpha7", "7"},
    KeyNames{Key::Alpha8, "Alpha8", "8"},
    KeyNames{Key::Alpha9, "Alpha9", "9"},
    KeyNames{Key::Q, "Q", ""},
    KeyNames{Key::E, "E", ""},
    KeyNames{Key::W, "W", ""},
    KeyNames{Key::A, "A", ""},
    KeyNames{Key::S, "S", ""},
    KeyNames{Key::D, "D", ""},
    KeyNames{Key::C, "C", ""},
    KeyNames{Key::F, "F", ""},
    KeyNames{Key::R, "R", ""},
    KeyNames{Key::Tab, "Tab", ""},
    KeyNames{Key::LeftShift, "LeftShift", "Shift"},
    KeyNames{Key::Space, "Space", ""},
    KeyNames{Key::UpArrow, "UpArrow", "Up"},
    KeyNames{Key::DownArrow, "DownArrow", "Down"},
    KeyNames{Key::LeftArrow, "LeftArrow", "Left"},
    KeyNames{Key::RightArrow, "RightArrow", "Right"},
    KeyNames{Key::BackQuote, "BackQuote", "`"},
    KeyNames{Key::V, "V", ""},
};

// Folds ASCII letters only, independent of the locale; other bytes must match exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

} // namespace

std::string_view keyName(Key key) {
    for (const auto& k : kKeys)
        if (k.key == key) return k.name;
    return "";
}

std::optional<Key> keyFromName(std::string_view name) {
    // Needed because many rows have an empty shortName, which an empty text would equal: without
    // this line it would return Q, the first such row.
    if (name.empty()) return std::nullopt;
    for (const auto& k : kKeys)
        if (equalsIgnoringCase(name, k.name) || equalsIgnoringCase(name, k.shortName)) return k.key;
    return std::nullopt;
}

std::vector<std::string_view> keyNames() {
    std::vector<std::string_view> names;
    for (const auto& k : kKeys) names.push_back(k.name);
    return names;
}

std::optional<Key> keyFromIndex(long long index) {
    // Compares as long long instead of casting the index to Key, so an oversized number cannot be
    // cut down to a valid one: 4294967296 matches nothing, where its low 32 bits would be 0,
    // Escape.
    for (const auto& k : kKeys)
        if (static_cast<long long>(k.key) == index) return k.key;
    return std::nullopt;
}

} // namespace engine
