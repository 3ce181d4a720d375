#pragma once
#include <cstdint>
#include <vector>

namespace cutfix {

// A busy, fully opaque picture: gradients and a checker so every piece differs.
inline std::vector<uint32_t> Picture(int w, int h) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t r = (x * 255 / (w > 1 ? w - 1 : 1)) & 0xFF;
            uint32_t g = (y * 255 / (h > 1 ? h - 1 : 1)) & 0xFF;
            uint32_t b = ((x / 16 + y / 16) & 1) ? 0xC0 : 0x40;
            p[static_cast<size_t>(y) * w + x] = 0xFF000000 | r << 16 | g << 8 | b;
        }
    return p;
}

// FNV-1a over the words.
inline uint64_t Hash(const uint32_t* p, size_t n) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; i++) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}
inline uint64_t Hash(const std::vector<uint32_t>& v) {
    return Hash(v.data(), v.size());
}

} // namespace cutfix

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <string>

namespace cutfix {

// Writes the generated picture as a PNG that the renderer loads like any picture.
inline bool WritePicturePng(const std::string& file, int w, int h) {
    std::vector<uint32_t> p = Picture(w, h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

} // namespace cutfix
