/*
 * Converts between UTF-8 and UTF-16 and measures UTF-8 text in UTF-16 units. The three functions
 * that read UTF-8 step through it with decodeAt(), which yields a code point and the bytes it
 * used, so they agree on where characters end and on how malformed bytes count. The opposite
 * direction joins surrogate pairs itself and writes through appendUtf8().
 */
#include "engine/core/utf16.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t codePoint;
    std::size_t bytes;
};

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// One character at `at`; a malformed or cut-off sequence is one byte of U+FFFD. Overlong forms,
// surrogates and values past U+10FFFF are malformed.
Decoded decodeAt(std::string_view s, std::size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest value that needs this length; anything below it is an overlong form. C0 80
    // decodes to 0, under 0x80, and is refused.
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return {kReplacement, 1};
    }
    // Checked before the loop, which would otherwise read past the end of a cut-off text.
    if (at + length > s.size()) return {kReplacement, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(s[at + i]);
        // Only the lead byte is used up, so the next byte gets its own turn: C3 41 gives U+FFFD
        // and then "A".
        if (!continuation(c)) return {kReplacement, 1};
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (c & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {kReplacement, 1};
    return {value, length};
}

std::size_t unitsOf(char32_t codePoint) { return codePoint > 0xFFFF ? 2 : 1; }

// Does no checking of its own; callers must pass a code point that is neither a surrogate nor
// above U+10FFFF.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::size_t utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded d = decodeAt(utf8, at);
        units += unitsOf(d.codePoint);
        at += d.bytes;
    }
    return units;
}

std::size_t utf8BytesWithinUtf16Units(std::string_view utf8, std::size_t units) {
    std::size_t at = 0;
    std::size_t taken = 0;
    while (at < utf8.size()) {
        const Decoded d = decodeAt(utf8, at);
        // Stops before the character that would go over the limit. For "a" followed by U+1F600, a
        // limit of 2 gives 1 byte and a limit of 3 gives 5.
        if (taken + unitsOf(d.codePoint) > units) break;
        taken += unitsOf(d.codePoint);
        at += d.bytes;
    }
    return at;
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: no character takes more UTF-16 units than it has UTF-8 bytes, and a
    // malformed byte gives one unit.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded d = decodeAt(utf8, at);
        if (d.codePoint > 0xFFFF) {
            // The 20 bits left after the subtraction are split in two halves: U+1F600 gives
            // 0xF600, then D83D and DE00.
            const char32_t v = d.codePoint - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(d.codePoint);
        }
        at += d.bytes;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Only a starting size, since one unit can become three bytes; the string grows as needed.
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        // A high surrogate counts as half of a pair only if a low one follows; the length test
        // comes first so that the last unit never looks beyond the text.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            // The low half is already used; without this step it would be read again as a lone
            // surrogate.
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

} // namespace engine
