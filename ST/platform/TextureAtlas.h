#pragma once
#include <cstddef>
#include <vector>

// Where a small texture sits in the shared pages: a layer of a page of textures of its size.
struct ATLAS_SLOT {
    int page = -1; // -1: not in the atlas
    int layer = 0;
    int w = 0, h = 0;
};

// What Alloc did to the place's page.
struct ATLAS_CHANGE {
    bool newPage = false; // made for this texture
    int grownFrom = 0;    // the page grew: its first grownFrom layers are to be kept
};

// What Reserve did to one page.
struct ATLAS_GROWTH {
    int page = -1;
    ATLAS_CHANGE change;
};

// Places for small textures in shared pages, so that a frame's many small draws sample a
// few textures instead of switching between hundreds (the software rasteriser pays dearly
// for every switch). A page holds textures of one size, one in each layer of an array
// texture, so each is sampled exactly as on its own, repeating and filtered at its edges
// without ever reading a neighbour. A full page grows (twice the layers) up to the most an
// array texture holds, so that a board's pieces share one page and go out as one draw.
// Pure bookkeeping: the GL device makes, grows and fills pages.
class TEXTURE_ATLAS {
public:
    static constexpr int MAX_SIDE = 128;
    static constexpr int FIRST_LAYERS = 4;
    static bool Fits(int w, int h) { return w > 0 && h > 0 && w <= MAX_SIDE && h <= MAX_SIDE; }

    explicit TEXTURE_ATLAS(int maxLayers = 256)
        : maxLayers(maxLayers < FIRST_LAYERS ? FIRST_LAYERS : maxLayers) {}
    // A place for a w x h texture, and what that did to its page: Layers(page) is its room now.
    ATLAS_SLOT Alloc(int w, int h, ATLAS_CHANGE& change);
    // Room for count more w x h textures made at once (a page grown to just what is missing,
    // new pages for the rest), so that as many Allocs after it change no page: each page
    // made or grown costs the driver a clear of its whole storage.
    std::vector<ATLAS_GROWTH> Reserve(int w, int h, int count);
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
    int maxLayers;
    // An unused page (or a new one) taken for textures of w x h, its free layers not listed yet.
    size_t OpenPage(int w, int h, int layers);

    std::vector<PAGE> pages;
};
