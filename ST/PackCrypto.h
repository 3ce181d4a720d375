#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Traditional zip encryption and raw deflate for pack entries. Debian's minizip has its
// encryption compiled out, so entries are read and written raw and these functions do the
// rest with minizip's crypt.h and zlib. Shared by the pack reader and PACK_WRITER.

// Zip compression methods that pack entries may use.
constexpr int PACK_STORED = 0;
constexpr int PACK_DEFLATED = 8;

// Size of the encryption header that precedes every encrypted entry's data.
constexpr size_t PACK_CRYPT_HEADER_SIZE = 12;

// Turns the raw data of an entry (as stored in the archive) into its plain bytes.
// `encrypted`: the entry's flag bit 0; `checkByte`: the value the last header byte must
// decrypt to (the CRC's high byte, or the time's high byte when the entry has a data
// descriptor). `out` receives exactly `outSize` bytes. False when the password is missing or
// wrong, the data is damaged, its size differs from `outSize` or its CRC from `crc`.
bool PackDecodeEntry(const unsigned char* raw, size_t rawSize, int method, bool encrypted, unsigned checkByte,
                     uint32_t crc, const char* password, unsigned char* out, size_t outSize);

// Deflates `data` (raw deflate, best compression) and, when `password` is not null, encrypts
// it behind a fixed 12-byte header whose last two bytes are the CRC's high word, so equal
// input gives equal output. Sets `crc` to the CRC-32 of the plain bytes. False on a zlib failure.
bool PackEncodeEntry(const void* data, size_t size, const char* password, std::string& raw, uint32_t& crc);
