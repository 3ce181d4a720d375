/*
 * Decodes one UTF-8 character from its lead byte. The lead byte sets the length, its own data bits
 * and the smallest code point that length may carry. Each continuation byte then adds six bits.
 */
#include "ST/Utf8.h"

size_t Utf8Character(const char* text, size_t available, uint32_t& code) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    if (available == 0) return 0;
    const unsigned char lead = s[0];
    size_t length;
    uint32_t least;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    if (available < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (s[i] & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}
