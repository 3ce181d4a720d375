#pragma once
#include <cstddef>
#include <cstdint>

// The well-formed UTF-8 character at `text` (no overlong form, no surrogate, nothing past
// U+10FFFF), at most `available` bytes long: its length in bytes with its code point in
// `code`, or 0 when the bytes there are not one.
size_t Utf8Character(const char* text, size_t available, uint32_t& code);
