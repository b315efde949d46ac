#pragma once
// Internal: stepping through UTF-8 one character at a time.
//
// Ill-formed bytes never stop a walk: each maximal ill-formed piece (the bytes
// that could still have begun a valid character, or one stray byte) counts as
// one character with the value -1. Cutting keeps those bytes as they are;
// conversions to ICU strings read them as U+FFFD, which gives the same count.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::text::detail {

struct Step {
    int32_t cp;       // the code point, or -1 for an ill-formed piece
    std::size_t len;  // bytes taken, at least 1
};

inline Step NextChar(std::string_view s, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) return {b0, 1};
    int need;
    int32_t cp;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return {-1, 1};
    }
    std::size_t i = pos + 1;
    for (int k = 0; k < need; ++k, ++i) {
        if (i >= s.size()) return {-1, i - pos};
        const unsigned char b = byte(i);
        if (b < lo || b > hi) return {-1, i - pos};
        cp = (cp << 6) | (b & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    return {cp, i - pos};
}

}  // namespace engine::text::detail
