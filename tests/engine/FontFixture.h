#pragma once
// Small fonts and images that widget and font tests write for themselves.
#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#include "TestFiles.h"

namespace fixture {

// A fresh folder under the system's temporary folder, removed with the object.
struct TEMP_DIR {
    TEMP_FOLDER folder{"fixture"};
    std::filesystem::path path{folder.dir};
    std::string File(const std::string& name) const { return folder.Path(name); }
};

// Writes a w x h PNG; `pixel` gives the ARGB of each pixel.
template <class F> bool WritePng(const std::string& file, int w, int h, F pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = pixel(x, y);
    }
    SDL_UnlockSurface(s);
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

inline bool WriteSolidPng(const std::string& file, int w, int h, uint32_t argb) {
    return WritePng(file, w, h, [argb](int, int) { return argb; });
}

struct GLYPH_DEF {
    int id, x, y, width, height, xoffset, yoffset;
};

// A .fnt description in the XML form of bitmap-font generators. count < 0 writes the true count.
inline std::string FntXml(int size, const std::string& pageFile, const std::vector<GLYPH_DEF>& glyphs,
                          int count = -1) {
    std::string s = "<?xml version=\"1.0\"?>\n<font>\n";
    s += "  <info face=\"Fixture\" size=\"" + std::to_string(size) + "\"/>\n";
    s += "  <common lineHeight=\"" + std::to_string(size) + "\" pages=\"1\"/>\n";
    s += "  <pages>\n    <page id=\"0\" file=\"" + pageFile + "\"/>\n  </pages>\n";
    s += "  <chars count=\"" + std::to_string(count < 0 ? static_cast<int>(glyphs.size()) : count) + "\">\n";
    for (const GLYPH_DEF& g : glyphs) {
        s += "    <char id=\"" + std::to_string(g.id) + "\" x=\"" + std::to_string(g.x) + "\" y=\"" +
             std::to_string(g.y) + "\" width=\"" + std::to_string(g.width) + "\" height=\"" +
             std::to_string(g.height) + "\" xoffset=\"" + std::to_string(g.xoffset) + "\" yoffset=\"" +
             std::to_string(g.yoffset) + "\" xadvance=\"" + std::to_string(g.width) + "\" page=\"0\"/>\n";
    }
    s += "  </chars>\n</font>\n";
    return s;
}

inline void WriteText(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace fixture
