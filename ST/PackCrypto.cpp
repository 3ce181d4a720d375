/*
 * Turns pack entries between stored bytes and plain bytes with zlib raw deflate and minizip's
 * traditional zip encryption. Decoding decrypts a copy, checks the header's last byte, then copies
 * or inflates into an exactly sized buffer and verifies the CRC. Encoding takes the CRC of the
 * plain bytes and deflates them. With a password, it encrypts a fixed header and then the data
 * with one running key state. Every length passes to zlib in chunks of at most CHUNK, since zlib
 * counts in uInt.
 */
#include "ST/PackCrypto.h"

#include <zlib.h>

// crypt.h is written for C: static helpers and the `register` keyword.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wregister"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <minizip/crypt.h>
#pragma GCC diagnostic pop

namespace {

// crypt.h wants `const unsigned long*`; zlib's table holds 32-bit words.
const unsigned long* CrcTable() {
    // A function-local static is built once, on first use, widening each zlib entry to unsigned
    // long.
    static const struct TABLE {
        unsigned long words[256];
        TABLE() {
            const z_crc_t* z = get_crc_table();
            for (int i = 0; i < 256; i++)
                words[i] = z[i];
        }
    } table;
    return table.words;
}

// The 10 fixed bytes that start the header PACK_WRITER writes.
const unsigned char HEADER_FILL[10] = {0x4B, 0x56, 0x32, 0x50, 0x41, 0x43, 0x4B, 0x9E, 0x17, 0x63};

// zlib counts in uInt; one chunk never exceeds this.
constexpr size_t CHUNK = 1u << 30;

uint32_t Crc(const unsigned char* p, size_t size) {
    // crc32 with a null buffer gives the starting value; the loop feeds the data one chunk at a
    // time.
    uLong c = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        uInt n = static_cast<uInt>(size < CHUNK ? size : CHUNK);
        c = crc32(c, p, n);
        p += n;
        size -= n;
    }
    return static_cast<uint32_t>(c);
}

bool Inflate(const unsigned char* in, size_t inSize, unsigned char* out, size_t outSize) {
    z_stream s = {};
    // Negative window bits select raw deflate, with no zlib header or trailer.
    if (inflateInit2(&s, -MAX_WBITS) != Z_OK) return false;
    size_t inLeft = inSize, outLeft = outSize;
    int r = Z_OK;
    // One spare output byte lets an entry that inflates to more than outSize show itself.
    unsigned char spare = 0;
    bool usedSpare = false;
    while (r == Z_OK) {
        if (s.avail_in == 0 && inLeft > 0) {
            s.next_in = const_cast<unsigned char*>(in + (inSize - inLeft));
            s.avail_in = static_cast<uInt>(inLeft < CHUNK ? inLeft : CHUNK);
            inLeft -= s.avail_in;
        }
        if (s.avail_out == 0) {
            if (outLeft > 0) {
                s.next_out = out + (outSize - outLeft);
                s.avail_out = static_cast<uInt>(outLeft < CHUNK ? outLeft : CHUNK);
                outLeft -= s.avail_out;
            } else if (!usedSpare) {
                s.next_out = &spare;
                s.avail_out = 1;
                usedSpare = true;
            } else {
                break;
            }
        }
        r = inflate(&s, Z_NO_FLUSH);
    }
    // Needs the stream to end with every out byte written and the spare byte untouched. With
    // outSize 100, 101 bytes land one in the spare and 99 bytes leave one slot free; both fail.
    bool ok = r == Z_STREAM_END && outLeft == 0 && (usedSpare ? s.avail_out == 1 : s.avail_out == 0);
    inflateEnd(&s);
    return ok;
}

bool Deflate(const unsigned char* in, size_t size, std::string& out) {
    z_stream s = {};
    // Raw deflate at best compression, matching what Inflate expects.
    if (deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    size_t inLeft = size;
    unsigned char buf[16384];
    int r = Z_OK;
    while (r != Z_STREAM_END) {
        if (s.avail_in == 0 && inLeft > 0) {
            s.next_in = const_cast<unsigned char*>(in + (size - inLeft));
            s.avail_in = static_cast<uInt>(inLeft < CHUNK ? inLeft : CHUNK);
            inLeft -= s.avail_in;
        }
        s.next_out = buf;
        s.avail_out = sizeof buf;
        // Z_FINISH goes out only once all input has been handed over.
        r = deflate(&s, inLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
        // Z_BUF_ERROR only means no progress this round and is not fatal.
        if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) break;
        out.append(reinterpret_cast<const char*>(buf), sizeof buf - s.avail_out);
    }
    deflateEnd(&s);
    return r == Z_STREAM_END;
}

} // namespace

bool PackDecodeEntry(const unsigned char* raw, size_t rawSize, int method, bool encrypted, unsigned checkByte,
                     uint32_t crc, const char* password, unsigned char* out, size_t outSize) {
    if (raw == nullptr && rawSize > 0) return false;
    const unsigned char* data = raw;
    size_t dataSize = rawSize;
    std::string plain;
    if (encrypted) {
        // Encrypted data must at least hold the 12-byte header.
        if (password == nullptr || rawSize < PACK_CRYPT_HEADER_SIZE) return false;
        const unsigned long* table = CrcTable();
        unsigned long keys[3];
        init_keys(password, keys, table);
        try {
            // Decryption works in place on a copy; a failed allocation returns false.
            plain.assign(reinterpret_cast<const char*>(raw), rawSize);
        } catch (...) {
            return false;
        }
        for (char& ch : plain) {
            int c = static_cast<unsigned char>(ch);
            // Each byte decrypted advances the keys, so the header bytes must be decoded first and
            // in order.
            zdecode(keys, table, c);
            ch = static_cast<char>(c);
        }
        // A mismatch here usually means a wrong password.
        if (static_cast<unsigned char>(plain[PACK_CRYPT_HEADER_SIZE - 1]) != (checkByte & 0xFF)) return false;
        data = reinterpret_cast<const unsigned char*>(plain.data()) + PACK_CRYPT_HEADER_SIZE;
        dataSize = rawSize - PACK_CRYPT_HEADER_SIZE;
    }
    if (method == PACK_STORED) {
        // Stored data must be exactly the expected size.
        if (dataSize != outSize) return false;
        for (size_t i = 0; i < outSize; i++)
            out[i] = data[i];
    } else if (method == PACK_DEFLATED) {
        if (!Inflate(data, dataSize, out, outSize)) return false;
    } else {
        return false;
    }
    // The CRC covers the final plain bytes, so damage slipping past inflate is still caught.
    return Crc(out, outSize) == crc;
}

bool PackEncodeEntry(const void* data, size_t size, const char* password, std::string& raw, uint32_t& crc) {
    const unsigned char* in = static_cast<const unsigned char*>(data);
    if (in == nullptr && size > 0) return false;
    // The CRC is of the plain bytes, before deflating.
    crc = Crc(in, size);
    std::string packed;
    try {
        if (!Deflate(in, size, packed)) return false;
        raw.clear();
        if (password == nullptr) {
            // Without a password the deflated bytes are the raw data.
            raw.swap(packed);
            return true;
        }
        const unsigned long* table = CrcTable();
        unsigned long keys[3];
        init_keys(password, keys, table);
        raw.reserve(PACK_CRYPT_HEADER_SIZE + packed.size());
        unsigned char header[PACK_CRYPT_HEADER_SIZE];
        for (size_t i = 0; i < 10; i++)
            header[i] = HEADER_FILL[i];
        header[10] = static_cast<unsigned char>((crc >> 16) & 0xFF);
        // The last header byte is the CRC's top byte, the check byte PackDecodeEntry compares.
        header[11] = static_cast<unsigned char>((crc >> 24) & 0xFF);
        int t;
        for (unsigned char b : header)
            raw.push_back(static_cast<char>(zencode(keys, table, b, t)));
        for (char ch : packed) {
            int c = static_cast<unsigned char>(ch);
            raw.push_back(static_cast<char>(zencode(keys, table, c, t)));
        }
    } catch (...) {
        return false;
    }
    return true;
}
