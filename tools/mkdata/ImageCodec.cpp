/*
 * Builds PNG files in memory. Each RGBA row gets the PNG filter that scores lowest, the rows are
 * deflated with zlib, and the result is wrapped in length-prefixed, CRC-checked chunks. JPEG
 * output goes through SDL_image into an SDL stream whose callbacks append to a vector, so neither
 * format touches the disk.
 */
#include "tools/mkdata/ImageCodec.h"
#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>
#include <cstdlib>
#include <cstring>

// Big-endian, as PNG lengths, sizes and CRCs require.
static void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(uint8_t(v >> s));
}

// The CRC covers the four type bytes and the data but not the length, so start is taken after the
// length is written.
static void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutU32(out, uint32_t(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, uInt(out.size() - start));
    PutU32(out, uint32_t(crc));
}

// a is the byte to the left, b the one above and c the one above-left; ties prefer a, then b.
static uint8_t Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return uint8_t(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

std::vector<uint8_t> EncodePng(const CANVAS& canvas, int level) {
    int w = canvas.Width(), h = canvas.Height();
    std::vector<uint8_t> rgba = canvas.ToRGBA8();
    size_t stride = size_t(w) * 4;
    // Each row takes the filter with the smallest sum of magnitudes, as most encoders do.
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * h);
    std::vector<uint8_t> best(stride), trial(stride);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rgba.data() + y * stride;
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        long bestScore = -1;
        int bestType = 0;
        for (int type = 0; type < 5; ++type) {
            long score = 0;
            for (size_t i = 0; i < stride; ++i) {
                // Neighbours are one pixel (4 bytes) away; bytes left of column 0 and above row 0
                // count as 0.
                int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
                int pred = type == 0   ? 0
                           : type == 1 ? a
                           : type == 2 ? b
                           : type == 3 ? (a + b) / 2
                                       : Paeth(a, b, c);
                trial[i] = uint8_t(row[i] - pred);
                // Bytes are scored as signed values: 3 scores 3 and 250 scores 6.
                score += trial[i] < 128 ? trial[i] : 256 - trial[i];
            }
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                bestType = type;
                // Swapping keeps the winning bytes without a copy; trial is left holding a stale
                // buffer that the next filter overwrites in full.
                best.swap(trial);
            }
        }
        raw.push_back(uint8_t(bestType));
        raw.insert(raw.end(), best.begin(), best.end());
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), level);
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, uint32_t(w));
    PutU32(ihdr, uint32_t(h));
    // Bit depth 8, colour type 6 (RGBA), compression 0, filter method 0, no interlace.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

// An SDL stream that appends to a byte vector.
static size_t VecWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(ptr);
    v->insert(v->end(), p, p + size * num);
    // Reports every item as written; the vector grows as needed.
    return num;
}
static Sint64 VecSize(SDL_RWops* ctx) {
    return Sint64(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
}
// Ignores its arguments and reports the current end, as for a stream that is only ever appended
// to.
static Sint64 VecSeek(SDL_RWops* ctx, Sint64, int) {
    return VecSize(ctx);
}
static size_t VecRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
static int VecClose(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
}

std::vector<uint8_t> EncodeJpeg(const CANVAS& canvas, int quality) {
    std::vector<uint8_t> rgb = canvas.ToRGB8();
    std::vector<uint8_t> out;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), canvas.Width(), canvas.Height(), 24,
                                                        canvas.Width() * 3, SDL_PIXELFORMAT_RGB24);
    if (!s) return out;
    SDL_RWops* rw = SDL_AllocRW();
    if (rw) {
        rw->size = VecSize;
        rw->seek = VecSeek;
        rw->read = VecRead;
        rw->write = VecWrite;
        rw->close = VecClose;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &out;
        // The nonzero argument makes SDL_image close the stream when done, which runs VecClose and
        // frees rw; on failure any partial bytes are discarded.
        if (IMG_SaveJPG_RW(s, rw, 1, quality) != 0) out.clear();
    }
    // The surface only borrows rgb's pixels, so it is freed while rgb is still alive.
    SDL_FreeSurface(s);
    return out;
}
