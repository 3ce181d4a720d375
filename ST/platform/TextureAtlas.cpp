/*
 * Keeps, for each page, a list of free layers, and hands out layers to textures of the page's
 * exact size. Alloc takes a free layer, else doubles the first full page still below maxLayers,
 * else opens a page. Reserve grows or opens pages ahead so that later Allocs find free layers.
 * Free returns a layer and resets a page once all its layers are free; OpenPage reuses such
 * entries, so live page indices never move.
 */
#include "ST/platform/TextureAtlas.h"
#include <algorithm>

ATLAS_SLOT TEXTURE_ATLAS::Alloc(int w, int h, ATLAS_CHANGE& change) {
    change = ATLAS_CHANGE();
    ATLAS_SLOT s;
    // Sizes outside 1..MAX_SIDE get page -1.
    if (!Fits(w, h)) return s;
    PAGE* growable = nullptr;
    for (size_t i = 0; i < pages.size(); ++i) {
        PAGE& p = pages[i];
        if (!p.used || p.w != w || p.h != h) continue;
        if (p.free.empty()) {
            if (!growable && p.layers < maxLayers) growable = &p;
            continue;
        }
        s = {static_cast<int>(i), p.free.back(), w, h};
        p.free.pop_back();
        return s;
    }
    if (growable) {
        PAGE& p = *growable;
        change.grownFrom = p.layers;
        // Example: a full 4-layer page becomes 8; layer 4 is returned and 7, 6, 5 are pushed, so 5
        // comes off the back next.
        p.layers = std::min(maxLayers, p.layers * 2);
        // Taken from the back: the lowest new layer first.
        for (int l = p.layers - 1; l > change.grownFrom; --l)
            p.free.push_back(l);
        return {static_cast<int>(growable - pages.data()), change.grownFrom, w, h};
    }
    // A new page hands out layer 0 and lists the rest as free.
    const size_t i = OpenPage(w, h, std::min(maxLayers, FIRST_LAYERS));
    PAGE& p = pages[i];
    for (int l = p.layers - 1; l > 0; --l)
        p.free.push_back(l);
    change.newPage = true;
    return {static_cast<int>(i), 0, w, h};
}

std::vector<ATLAS_GROWTH> TEXTURE_ATLAS::Reserve(int w, int h, int count) {
    std::vector<ATLAS_GROWTH> out;
    if (!Fits(w, h)) return out;
    int missing = count;
    PAGE* growable = nullptr;
    for (PAGE& p : pages) {
        if (!p.used || p.w != w || p.h != h) continue;
        missing -= static_cast<int>(p.free.size());
        if (!growable && p.layers < maxLayers) growable = &p;
    }
    if (missing <= 0) return out;
    if (growable) {
        PAGE& p = *growable;
        ATLAS_GROWTH g;
        g.page = static_cast<int>(growable - pages.data());
        g.change.grownFrom = p.layers;
        p.layers = std::min(maxLayers, p.layers + missing);
        // Each layer goes to the front, so Alloc's pop_back still takes the page's older free
        // layers first.
        for (int l = p.layers - 1; l >= g.change.grownFrom; --l)
            p.free.insert(p.free.begin(), l);
        // Example: 4 layers, 3 missing, maxLayers 256: the page becomes 7 layers, adding layers 4
        // to 6.
        missing -= p.layers - g.change.grownFrom;
        out.push_back(g);
    }
    while (missing > 0) {
        // New pages hold at least FIRST_LAYERS and at most maxLayers, all layers free including 0.
        const size_t i = OpenPage(w, h, std::min(maxLayers, std::max(missing, FIRST_LAYERS)));
        PAGE& p = pages[i];
        for (int l = p.layers - 1; l >= 0; --l)
            p.free.push_back(l);
        missing -= p.layers;
        ATLAS_GROWTH g;
        g.page = static_cast<int>(i);
        g.change.newPage = true;
        out.push_back(g);
    }
    return out;
}

size_t TEXTURE_ATLAS::OpenPage(int w, int h, int layers) {
    size_t i = 0;
    while (i < pages.size() && pages[i].used)
        ++i;
    if (i == pages.size()) pages.emplace_back();
    PAGE& p = pages[i];
    p = PAGE();
    p.used = true;
    p.w = w;
    p.h = h;
    p.layers = layers;
    return i;
}

bool TEXTURE_ATLAS::Free(const ATLAS_SLOT& s) {
    if (s.page < 0 || s.page >= static_cast<int>(pages.size())) return false;
    PAGE& p = pages[static_cast<size_t>(s.page)];
    if (!p.used) return false;
    p.free.push_back(s.layer);
    // When every layer is free again the entry is reset to unused, ready for OpenPage.
    if (static_cast<int>(p.free.size()) < p.layers) return false;
    p = PAGE();
    return true;
}

int TEXTURE_ATLAS::LivePages() const {
    return static_cast<int>(std::count_if(pages.begin(), pages.end(), [](const PAGE& p) { return p.used; }));
}
