/*
 * Renders a bitmap font from a system typeface. The thread's text painter rasterises the character
 * set glyph by glyph, and the cells are packed into rows on one power-of-two page. Each glyph is
 * optionally outlined and filled with a gold gradient. An XML description of every cell is written
 * alongside the page. FontCharacters fixes the set and order that the page and the description
 * share.
 */
#include "tools/mkdata/FontMaker.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "tools/mkdata/ImageCodec.h"

// Holds ASCII 32..126, the Latin-1 and Latin Extended-A letters, the 64 basic Cyrillic letters,
// then punctuation extras: 95 + 190 + 64 + 17 = 366 codes. × and ÷ are skipped in the Latin range;
// × comes back among the extras, while ÷ is left out.
std::u32string FontCharacters() {
    std::u32string set;
    for (char32_t c = 32; c < 127; ++c)
        set.push_back(c);
    // The accented letters of Latin-1 and Latin Extended-A, which players use in their names.
    for (char32_t c = 0xC0; c <= 0x17F; ++c)
        if (c != U'×' && c != U'÷') set.push_back(c);
    for (char32_t c = 0x410; c <= 0x44F; ++c)
        set.push_back(c);
    for (char32_t c : {U'Ё', U'ё', U'№', U'«', U'»', U'—', U'–', U'…', U'°', U'‘', U'’', U'“', U'”', U'•',
                       U'×', U'·', U'©'})
        set.push_back(c);
    return set;
}

namespace {
struct CELL {
    char32_t code;
    int x = 0, y = 0, w = 0;
    GLYPH_IMAGE glyph;
};
} // namespace

FONT_FILES MakeBitmapFont(const FONT_STYLE& style) {
    TEXT_PAINTER& painter = TEXT_PAINTER::ForThisThread();
    // The line height is the font's size in every layout: DejaVu's ascent plus descent and
    // the outline, nothing more, so a label plate sized from it holds the text snugly.
    int pad = int(std::ceil(style.outline));
    float asc = painter.Ascender(style.face, style.pixelSize);
    // For example, size 14 with no outline gives ceil(16.38) = 17 px, and size 30 with a 2 px
    // outline gives 36 + 4 = 40 px.
    int lineHeight = int(std::ceil(style.pixelSize * 1.17f)) + 2 * pad;
    int baseline = pad + int(std::lround(asc));
    int extra = -style.spacing + style.slack; // the game pulls every glyph this much closer

    std::vector<CELL> cells;
    for (char32_t c : FontCharacters()) {
        CELL cell;
        cell.code = c;
        cell.glyph = painter.Glyph(style.face, style.pixelSize, c);
        // A wide word space, so words stay apart where a screen tightens the spacing.
        float advance =
            c == U' ' ? std::max(cell.glyph.advance, 0.45f * style.pixelSize) : cell.glyph.advance;
        // Cells are widened by extra, and the description's xadvance adds spacing back. The
        // advance the game sees is therefore the rounded glyph advance plus slack, with widths
        // below 1 raised to 1.
        cell.w = std::max(1, int(std::lround(advance)) + extra);
        cells.push_back(cell);
    }

    // Rows fill left to right with a 1 px gutter after each cell; a cell that would cross the page
    // width starts a new row lineHeight + 1 lower.
    int pageW = style.pixelSize > 24 ? 1024 : 512;
    int x = 0, y = 0;
    for (CELL& c : cells) {
        if (x + c.w + 1 > pageW) {
            x = 0;
            y += lineHeight + 1;
        }
        c.x = x;
        c.y = y;
        x += c.w + 1;
    }
    // The height doubles from 64 until the last row and its gutter fit.
    int pageH = 64;
    while (pageH < y + lineHeight + 1)
        pageH *= 2;

    CANVAS page(pageW, pageH);
    RGBA rim = Rgb(0x3B1E08);
    for (const CELL& c : cells) {
        // extra / 2 centres the glyph in its widened cell; left and top place the bitmap against
        // the pen position and the baseline.
        int ox = c.x + extra / 2 + c.glyph.left;
        int oy = c.y + baseline - c.glyph.top;
        // Golden fonts shade from pale yellow at the top of the text to orange at its bottom,
        // measured inside the padding; other fonts are plain white.
        auto fill = [&](int gy) {
            if (!style.golden) return RGBA{1, 1, 1, 1};
            float t = Clamp01(float(gy - c.y - pad) / float(lineHeight - 2 * pad));
            return Mix(Rgb(0xFFF6B0), Rgb(0xF0A020), SmoothStep(0.1f, 0.9f, t));
        };
        // The outline is a dilation: each pixel takes the strongest glyph coverage within a disc
        // of radius outline, softened over the last half pixel, and is drawn in the dark rim
        // colour before the fill goes on top. Both passes are clipped to the cell, so glyphs never
        // bleed into their neighbours.
        if (style.outline > 0) {
            int r = int(std::ceil(style.outline));
            for (int gy = -r; gy < c.glyph.height + r; ++gy)
                for (int gx = -r; gx < c.glyph.width + r; ++gx) {
                    float best = 0;
                    for (int dy = -r; dy <= r; ++dy)
                        for (int dx = -r; dx <= r; ++dx) {
                            int sx = gx + dx, sy = gy + dy;
                            if (sx < 0 || sy < 0 || sx >= c.glyph.width || sy >= c.glyph.height) continue;
                            float k = Clamp01(style.outline + 0.5f - std::hypot(float(dx), float(dy)));
                            best = std::max(best, c.glyph.coverage[size_t(sy) * c.glyph.width + sx] * k);
                        }
                    int px = ox + gx, py = oy + gy;
                    if (best > 0 && px >= c.x && px < c.x + c.w && py >= c.y && py < c.y + lineHeight)
                        page.Blend(px, py, rim, best);
                }
        }
        for (int gy = 0; gy < c.glyph.height; ++gy)
            for (int gx = 0; gx < c.glyph.width; ++gx) {
                int px = ox + gx, py = oy + gy;
                if (px >= c.x && px < c.x + c.w && py >= c.y && py < c.y + lineHeight)
                    page.Blend(px, py, fill(py), c.glyph.coverage[size_t(gy) * c.glyph.width + gx]);
            }
    }

    FONT_FILES files;
    std::string& d = files.description;
    char line[256];
    d += "<?xml version=\"1.0\"?>\n<font>\n";
    std::snprintf(line, sizeof line,
                  "  <info face=\"DejaVu\" size=\"%d\" bold=\"1\" italic=\"0\" charset=\"\" unicode=\"1\" "
                  "stretchH=\"100\" smooth=\"1\" aa=\"1\" padding=\"0,0,0,0\" spacing=\"1,1\"/>\n",
                  lineHeight);
    d += line;
    std::snprintf(
        line, sizeof line,
        "  <common lineHeight=\"%d\" base=\"%d\" scaleW=\"%d\" scaleH=\"%d\" pages=\"1\" packed=\"0\"/>\n",
        lineHeight, baseline, pageW, pageH);
    d += line;
    d += "  <pages>\n    <page id=\"0\" file=\"" + style.pageName + "\"/>\n  </pages>\n";
    std::snprintf(line, sizeof line, "  <chars count=\"%zu\">\n", cells.size());
    d += line;
    // Every char uses its whole cell at full line height with zero offsets, because the glyph was
    // already placed inside the cell on the page.
    for (const CELL& c : cells) {
        std::snprintf(line, sizeof line,
                      "    <char id=\"%u\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" xoffset=\"0\" "
                      "yoffset=\"0\" xadvance=\"%d\" page=\"0\" chnl=\"15\"/>\n",
                      unsigned(c.code), c.x, c.y, c.w, lineHeight, c.w + style.spacing);
        d += line;
    }
    d += "  </chars>\n</font>\n";
    files.page = EncodePng(page);
    // The canvas is returned as well, after being encoded.
    files.pageCanvas = std::move(page);
    return files;
}
