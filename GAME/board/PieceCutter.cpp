/*
 * Cuts one piece at a time out of a picture. The constructor makes the cut map's border a cut line
 * and allocates the taken mask. MakePieceTexture then floods from a seed, copying reached picture
 * pixels into a texture centred on the piece's cell; Bevel shades the edges and FeatherEdges
 * softens diagonal steps. The taken mask is shared by every call on one cutter, so a pixel belongs
 * to the first piece that floods it. Within one texture the order matters: Bevel reads the alpha
 * the flood wrote, and FeatherEdges reads the alpha Bevel wrote.
 */
#include "GAME/board/PieceCutter.h"
#include <cstdlib>

namespace GAME {

PIECE_CUTTER::PIECE_CUTTER(const CUT_GRID& g, const uint32_t* p, uint32_t* map)
    : grid(g), picture(p), taken(static_cast<size_t>(g.width) * g.height, 0), cutMap(map) {
    ClearMapBorder();
    // Reserving capacity up front keeps the fronts from regrowing during typical floods.
    frontA.reserve(2000);
    frontB.reserve(2000);
}

// In the cut map, alpha 0 marks a cut line, where a flood stops. Clearing the border's alpha
// therefore walls in every flood.
void PIECE_CUTTER::ClearMapBorder() {
    const int w = grid.width, h = grid.height;
    for (int x = 0; x < w; x++) {
        cutMap[x] &= 0x00FFFFFF;
        cutMap[static_cast<size_t>(h - 1) * w + x] &= 0x00FFFFFF;
    }
    for (int y = 0; y < h; y++) {
        cutMap[static_cast<size_t>(y) * w] &= 0x00FFFFFF;
        cutMap[static_cast<size_t>(y) * w + w - 1] &= 0x00FFFFFF;
    }
}

void PIECE_CUTTER::MakePieceTexture(int seedX, int seedY, uint32_t* texture, int c, int r) {
    const int tw = TextureWidth(), th = TextureHeight();
    // The cell centre in picture pixels: for example, cellW 100 and c 2 give cx 250.
    FloodFillPiece(seedX, seedY, texture, tw, th, c * grid.cellW + grid.cellW / 2,
                   r * grid.cellH + grid.cellH / 2);
    Bevel(texture, tw, th);
    FeatherEdges(texture, tw, th);
}

void PIECE_CUTTER::FloodFillPiece(int seedX, int seedY, uint32_t* texture, int tw, int th, int cx, int cy) {
    const int w = grid.width, h = grid.height;
    // Texture pixel (ceil(tw / 2), ceil(th / 2)) is the cell centre.
    const int ox = (tw + 1) / 2 - cx, oy = (th + 1) / 2 - cy;
    const uint32_t* const pic = picture;
    const uint32_t* const map = cutMap;
    uint8_t* const done = taken.data();

    // Points outside the picture or the texture are skipped. A cut-line pixel is copied with its
    // colour and alpha 0 but is never marked taken, so each neighbouring piece gets that line, and
    // Bevel later makes it opaque.
    auto visit = [&](int x, int y, std::vector<CUT_POINT>& next) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        int tx = x + ox, ty = y + oy;
        if (tx < 0 || ty < 0 || tx >= tw || ty >= th) return;
        size_t at = static_cast<size_t>(y) * w + x;
        uint32_t& out = texture[static_cast<size_t>(ty) * tw + tx];
        if ((map[at] >> 24) == 0) {
            out = pic[at] & 0x00FFFFFF;
            return;
        }
        // Transparent picture pixels and pixels already taken neither fill nor spread.
        if ((pic[at] >> 24) != 0 && !done[at]) {
            out = pic[at] | 0xFF000000;
            done[at] = 1; // taken: no later visit or piece fills it again
            next.push_back({x, y});
        }
    };
    auto expand = [&](const std::vector<CUT_POINT>& from, std::vector<CUT_POINT>& to) {
        to.clear();
        for (const CUT_POINT& p : from) {
            visit(p.x + 1, p.y, to);
            visit(p.x - 1, p.y, to);
            visit(p.x, p.y + 1, to);
            visit(p.x, p.y - 1, to);
        }
    };

    frontA.clear();
    frontA.push_back({seedX, seedY});
    // The two fronts alternate breadth-first, one ring of neighbours per expand, until a ring adds
    // nothing.
    for (;;) {
        expand(frontA, frontB);
        if (frontB.empty()) break;
        expand(frontB, frontA);
        if (frontA.empty()) break;
    }
}

// Only an all-zero word counts as empty: a transparent pixel that still holds colour, such as a
// cut-line pixel, is not empty.
static inline bool Empty(uint32_t p) {
    return p == 0;
}

void PIECE_CUTTER::ShadePixel(uint32_t* t, int w, int h, int x, int y, int amount) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint32_t& p = t[static_cast<size_t>(y) * w + x];
    if ((p >> 24) == 0) return;
    // Adds amount to each colour channel, clamped to 0..255, keeping alpha. Transparent pixels and
    // pixels outside the texture are left alone.
    auto shade = [amount](uint32_t v) -> uint32_t {
        int s = static_cast<int>(v) + amount;
        return static_cast<uint32_t>(s < 0 ? 0 : (s > 255 ? 255 : s));
    };
    p = (p & 0xFF000000) | shade((p >> 16) & 0xFF) << 16 | shade((p >> 8) & 0xFF) << 8 | shade(p & 0xFF);
}

void PIECE_CUTTER::Bevel(uint32_t* t, int w, int h) {
    // The single-precision 0.02 times the width, taken wider: 100 gives 1, 250 gives 4.
    int k = static_cast<int>(static_cast<double>(0.02f) * w);
    int a;
    // Worked example with k 4: a is 24. Entering a run shades +24, +20, +16, +12 downward. Leaving
    // it shades the pixels above by -21, -18, -15, -12.
    if (k <= 1) {
        k = 2;
        a = 20;
    } else if (k <= 5) {
        a = 6 * k;
    } else {
        k = 5;
        a = 30;
    }
    // The column pass stops short of the last column and the last row. It lights the top of each
    // vertical run and darkens its bottom.
    for (int x = 0; x < w - 1; x++) {
        bool inside = false;
        for (int y = 0; y < h - 1; y++) {
            uint32_t& p = t[static_cast<size_t>(y) * w + x];
            // The ring of cut-line pixels around the flood becomes part of the piece.
            if ((p >> 24) == 0 && (p & 0x00FFFFFF) != 0) p |= 0xFF000000;
            if (!Empty(p) && !inside) {
                for (int l = 0; l < k; l++)
                    ShadePixel(t, w, h, x, y + l, a - l * k);
                inside = true;
            } else if (Empty(p) && inside) {
                for (int l = 1; l <= k; l++)
                    ShadePixel(t, w, h, x, y - l, -std::abs(a - l * (k - 1)));
                inside = false;
            }
        }
    }
    // The row pass does the same along each row: light on the left edge, dark on the right.
    for (int y = 0; y < h; y++) {
        bool inside = false;
        for (int x = 0; x < w - 1; x++) {
            uint32_t& p = t[static_cast<size_t>(y) * w + x];
            if (!Empty(p) && !inside) {
                for (int l = 0; l < k; l++)
                    ShadePixel(t, w, h, x + l, y, a - l * k);
                inside = true;
            } else if (Empty(p) && inside) {
                for (int l = 1; l <= k; l++)
                    ShadePixel(t, w, h, x - l, y, -std::abs(a - l * (k - 1)));
                inside = false;
            }
            // Any coloured pixel still transparent after the column pass, such as one on the last
            // row, becomes nearly opaque (254). It counts as inside from here on.
            if (!Empty(p) && (p >> 24) == 0) p |= 0xFE000000;
        }
    }
}

int PIECE_CUTTER::CountAlphaNeighbours(const uint32_t* t, int w, int h, int x, int y, uint32_t alpha) {
    int n = 0;
    // The alpha is compared with the whole top byte, so only an exact match counts.
    if (x > 0 && (t[static_cast<size_t>(y) * w + x - 1] >> 24) == alpha) n++;
    if (x < w - 1 && (t[static_cast<size_t>(y) * w + x + 1] >> 24) == alpha) n++;
    if (y > 0 && (t[static_cast<size_t>(y - 1) * w + x] >> 24) == alpha) n++;
    if (y < h - 1 && (t[static_cast<size_t>(y + 1) * w + x] >> 24) == alpha) n++;
    return n;
}

uint32_t PIECE_CUTTER::OpaqueNeighbourColour(const uint32_t* t, int w, int h, int x, int y) {
    uint32_t c = 0;
    if (x > 0 && (t[static_cast<size_t>(y) * w + x - 1] >> 24) == 255)
        c = t[static_cast<size_t>(y) * w + x - 1];
    if (x < w - 1 && (t[static_cast<size_t>(y) * w + x + 1] >> 24) == 255)
        c = t[static_cast<size_t>(y) * w + x + 1];
    if (y > 0 && (t[static_cast<size_t>(y - 1) * w + x] >> 24) == 255)
        c = t[static_cast<size_t>(y - 1) * w + x];
    if (y < h - 1 && (t[static_cast<size_t>(y + 1) * w + x] >> 24) == 255)
        c = t[static_cast<size_t>(y + 1) * w + x];
    return c;
}

void PIECE_CUTTER::FeatherEdges(uint32_t* t, int w, int h) {
    std::vector<CUT_POINT> lone;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            uint32_t& p = t[static_cast<size_t>(y) * w + x];
            // A transparent pixel with two opaque neighbours takes a neighbour's colour at alpha
            // 230. With three or more, it copies the neighbour outright, alpha 255 included, and
            // then counts as opaque for pixels scanned after it.
            if ((p >> 24) != 0) continue;
            int n = CountAlphaNeighbours(t, w, h, x, y, 255);
            if (n == 1)
                lone.push_back({x, y});
            else if (n == 2)
                p = (OpaqueNeighbourColour(t, w, h, x, y) & 0x00FFFFFF) | 0xE6000000;
            else if (n >= 3)
                p = OpaqueNeighbourColour(t, w, h, x, y);
        }
    }
    // Rounds v = 230, 210, ..., 50. A lone pixel still transparent beside a pixel of alpha v takes
    // v - 20, with an opaque neighbour's colour or black. So steps fade out as 210, 190, and so on
    // down to 30.
    for (uint32_t v = 230; v >= 50; v -= 20) {
        for (const CUT_POINT& q : lone) {
            uint32_t& p = t[static_cast<size_t>(q.y) * w + q.x];
            if ((p >> 24) != 0 || CountAlphaNeighbours(t, w, h, q.x, q.y, v) == 0) continue;
            p = (OpaqueNeighbourColour(t, w, h, q.x, q.y) & 0x00FFFFFF) | (v - 20) << 24;
        }
    }
}

} // namespace GAME
