#pragma once
#include <cstddef>
#include <vector>

// Where a small texture sits in the shared pages: a layer of a page of textures of its size.
struct ATLAS_SLOT {
    int page = -1; // -1: not in the atlas
    int layer = 0;
    int w = 0, h = 0;
};

// Places for small textures in shared pages, so that a frame's many small draws sample a
// few textures instead of switching between hundreds (the software rasteriser pays dearly
// for every switch). A page holds textures of one size, one in each layer of an array
// texture, so each is sampled exactly as on its own, repeating and filtered at its edges
// without ever reading a neighbour. Pure bookkeeping: the GL device makes and fills pages.
class TEXTURE_ATLAS {
public:
    static constexpr int kMaxSide = 128;
    static constexpr int kMaxLayers = 256;
    static bool Fits(int w, int h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

    // A place for a w x h texture. `newPage` tells that its page was made for it, with room
    // for Layers(page) textures: each page of a size has eight times the room of the last,
    // so a size of few textures takes little.
    ATLAS_SLOT Alloc(int w, int h, bool& newPage);
    // Gives the place back; true when its page is left empty (and so forgotten).
    bool Free(const ATLAS_SLOT& s);
    int Layers(int page) const { return pages[static_cast<size_t>(page)].layers; }
    int LivePages() const;

private:
    struct PAGE {
        bool used = false;
        int w = 0, h = 0, layers = 0;
        std::vector<int> free; // layers not in use
    };
    std::vector<PAGE> pages;
};
