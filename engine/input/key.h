#pragma once
// The keys the game reads and their names as scripts and recordings write them. Mapping a window
// system's key codes onto these belongs to the window front end.

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class Key {
    Escape,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Q, E, W, A, S, D,
    Space,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    // Added later: recordings keep keys by number, so new keys go at the end.
    C, F, R, Tab, LeftShift,
    BackQuote, // the key left of 1: the debugging console
    V,         // the knife; the last key (Input sizes its key table by it)
};

// The canonical name: "Escape", "Alpha5", "Space", "UpArrow", "W", "BackQuote".
std::string_view keyName(Key key);

// Accepts the canonical name and the short forms "5", "Up", "Down", "Left", "Right", "Esc", "`", in any
// letter case; nothing for an unknown name.
std::optional<Key> keyFromName(std::string_view name);

// The canonical names of every key, in the order of the enum: what a message lists for a bad name.
std::vector<std::string_view> keyNames();

// The key whose enum value this is (as a recording stores it), or nothing for any other number.
std::optional<Key> keyFromIndex(long long index);

} // namespace engine
