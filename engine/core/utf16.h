#pragma once
// UTF-16 views of the engine's UTF-8 texts: counting in UTF-16 code units (what Java and on-screen
// text limits count), cutting at whole characters, and converting for the Java host. Malformed input
// is never trusted: each byte that starts no valid sequence counts as one character, U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The text's length in UTF-16 code units: one per character, two for one beyond U+FFFF.
std::size_t utf16Length(std::string_view utf8);

// The number of leading bytes that hold whole characters worth at most `units` UTF-16 code units: a
// character that would only partly fit (a surrogate pair with one unit left) is not taken.
std::size_t utf8BytesWithinUtf16Units(std::string_view utf8, std::size_t units);

std::u16string utf8ToUtf16(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace engine
