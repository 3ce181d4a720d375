/*
 * Renders text with FreeType. FacesReadable tests up front that every face file opens. A thread's
 * painter opens each face on first use and keeps it. Glyph rasterises one character into float
 * coverage and records the first character a face lacks. Draw measures a line, stamps its glyphs
 * into a coverage mask, widens the mask into an outline when asked, adds a shadow, and composites
 * the result centred on the canvas.
 */
#include "tools/mkdata/TextPainter.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {
// Each face's file and the Debian package that installs it.
struct FACE_FILE {
    const char* name;
    const char* package;
};
// Indexed by the TYPEFACE value, so the entries must follow the enumerator order; the
// static_assert checks only their count.
const FACE_FILE FACE_FILES[] = {
    {"DejaVuSans.ttf", "fonts-dejavu-core"},
    {"DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
    {"DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-extra"},
    {"DejaVuSerif-Bold.ttf", "fonts-dejavu-core"},
    {"DejaVuSerifCondensed-Bold.ttf", "fonts-dejavu-extra"},
};
static_assert(std::size(FACE_FILES) == TYPEFACES);

std::string FacePath(TYPEFACE face) {
    // An empty KOLVARO_FONT_DIR counts as unset.
    const char* folder = std::getenv("KOLVARO_FONT_DIR");
    return std::string(folder && *folder ? folder : "/usr/share/fonts/truetype/dejavu") + "/" +
           FACE_FILES[size_t(face)].name;
}
} // namespace

bool FacesReadable() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        std::fprintf(stderr, "mkdata: cannot start FreeType\n");
        return false;
    }
    bool ok = true;
    // Stops at the first face that fails to open, so only that one is reported.
    for (size_t i = 0; i < TYPEFACES && ok; ++i) {
        const std::string path = FacePath(TYPEFACE(i));
        FT_Face f = nullptr;
        ok = FT_New_Face(lib, path.c_str(), 0, &f) == 0;
        if (ok)
            FT_Done_Face(f);
        else
            std::fprintf(stderr, "mkdata: cannot read the font %s (Debian package %s)\n", path.c_str(),
                         FACE_FILES[i].package);
    }
    FT_Done_FreeType(lib);
    return ok;
}

TEXT_PAINTER::TEXT_PAINTER() : faces(TYPEFACES, nullptr) {
    FT_Library lib = nullptr;
    ok = FT_Init_FreeType(&lib) == 0;
    library = lib;
}

TEXT_PAINTER::~TEXT_PAINTER() {
    for (void* f : faces)
        if (f) FT_Done_Face(static_cast<FT_Face>(f));
    if (library) FT_Done_FreeType(static_cast<FT_Library>(library));
}

TEXT_PAINTER& TEXT_PAINTER::ForThisThread() {
    thread_local TEXT_PAINTER painter;
    return painter;
}

// Each face is opened once and cached in its slot. The pixel size is set again on every call
// because one cached face serves all sizes. If a file fails to open, nothing is cached and the
// next call tries again.
void* TEXT_PAINTER::FaceFor(TYPEFACE face, int pixelSize) {
    if (!ok) return nullptr;
    void*& slot = faces[size_t(face)];
    if (!slot) {
        FT_Face f = nullptr;
        if (FT_New_Face(static_cast<FT_Library>(library), FacePath(face).c_str(), 0, &f) != 0) return nullptr;
        slot = f;
    }
    FT_Set_Pixel_Sizes(static_cast<FT_Face>(slot), 0, FT_UInt(pixelSize));
    return slot;
}

char32_t TEXT_PAINTER::TakeLacking() {
    const char32_t c = lacking;
    lacking = 0;
    return c;
}

GLYPH_IMAGE TEXT_PAINTER::Glyph(TYPEFACE face, int pixelSize, char32_t code) {
    GLYPH_IMAGE g;
    FT_Face f = static_cast<FT_Face>(FaceFor(face, pixelSize));
    // A face without the letter would draw its empty box or nothing: the file is not made.
    if (!f || FT_Get_Char_Index(f, FT_ULong(code)) == 0 ||
        FT_Load_Char(f, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
        // Keeps only the first missing character until TakeLacking clears it. The glyph returned
        // is empty, with an advance of 0.
        if (!lacking) lacking = code;
        return g;
    }
    FT_GlyphSlot s = f->glyph;
    // Outline faces render a byte a pixel; a bitmap face may give a bit a pixel.
    const bool mono = s->bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && s->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        if (!lacking) lacking = code;
        return g;
    }
    g.width = int(s->bitmap.width);
    g.height = int(s->bitmap.rows);
    g.left = s->bitmap_left;
    g.top = s->bitmap_top;
    // FreeType advances are 26.6 fixed point, so dividing by 64 gives pixels.
    g.advance = s->advance.x / 64.0f;
    g.coverage.resize(size_t(g.width) * g.height);
    for (int y = 0; y < g.height; ++y) {
        // Rows are pitch bytes apart, which may exceed the pixel width.
        const unsigned char* row = s->bitmap.buffer + y * s->bitmap.pitch;
        for (int x = 0; x < g.width; ++x)
            g.coverage[size_t(y) * g.width + x] =
                mono ? float((row[x >> 3] >> (7 - (x & 7))) & 1) : row[x] / 255.0f;
    }
    return g;
}

float TEXT_PAINTER::Ascender(TYPEFACE face, int pixelSize) {
    FT_Face f = static_cast<FT_Face>(FaceFor(face, pixelSize));
    return f ? f->size->metrics.ascender / 64.0f : 0;
}

// The lead byte gives the payload bits and the number of continuation bytes. Each continuation
// byte adds six bits: C3 A9 gives (3<<6)|0x29 = 0xE9. A byte in 0x80–0xBF outside a sequence
// passes through as its own value. A sequence cut short at the end keeps the bits it has.
std::u32string TEXT_PAINTER::Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        int extra = 0;
        if (c >= 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        }
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}

float TEXT_PAINTER::Measure(TYPEFACE face, int pixelSize, const std::string& utf8) {
    float w = 0;
    // Sums advances with no kerning; a missing character adds nothing.
    for (char32_t c : Decode(utf8))
        w += Glyph(face, pixelSize, c).advance;
    return w;
}

void TEXT_PAINTER::Draw(CANVAS& canvas, TYPEFACE face, int pixelSize, const std::string& utf8, float cx,
                        float baseline, const RGBA& colour, float outline, RGBA outlineColour, float shadow) {
    float width = Measure(face, pixelSize, utf8);
    // The padding leaves room for the outline, the shadow offset and 4 more pixels. The mask is
    // two pixel sizes tall, and any glyph pixel outside it is dropped by the bounds check below.
    int pad = int(std::ceil(outline + shadow)) + 4;
    int mw = int(std::ceil(width)) + 2 * pad, mh = pixelSize * 2 + 2 * pad;
    float asc = Ascender(face, pixelSize);
    std::vector<float> mask(size_t(mw) * mh, 0.0f);
    float pen = pad;
    for (char32_t c : Decode(utf8)) {
        GLYPH_IMAGE g = Glyph(face, pixelSize, c);
        // The baseline sits at pad + ascender in the mask. The glyph's top bearing lifts its rows
        // above the baseline.
        int ox = int(std::lround(pen)) + g.left, oy = pad + int(std::lround(asc)) - g.top;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                int mx = ox + x, my = oy + y;
                if (mx >= 0 && my >= 0 && mx < mw && my < mh) {
                    float& m = mask[size_t(my) * mw + mx];
                    // Taking the maximum keeps overlapping glyph edges from adding up past full
                    // coverage.
                    m = std::max(m, g.coverage[size_t(y) * g.width + x]);
                }
            }
        pen += g.advance;
    }
    // Centres the line on cx and places the mask so its baseline lands on the requested baseline.
    int left = int(std::lround(cx - width / 2)) - pad;
    int top = int(std::lround(baseline - asc)) - pad;
    CANVAS layer(mw, mh);
    if (outline > 0) {
        // Dilate the coverage with a disc for the outline.
        int r = int(std::ceil(outline));
        for (int y = 0; y < mh; ++y)
            for (int x = 0; x < mw; ++x) {
                float best = 0;
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= mw || sy >= mh) continue;
                        float d = std::hypot(float(dx), float(dy));
                        // Full weight out to the outline radius, then a one-pixel fade: with
                        // outline 2, the weight is 1 at d=1.5, 0.5 at d=2 and 0 at d=2.5.
                        float k = Clamp01(outline + 0.5f - d);
                        best = std::max(best, mask[size_t(sy) * mw + sx] * k);
                    }
                if (best > 0) layer.Blend(x, y, outlineColour, best);
            }
    }
    // The fill is blended after the outline, so the letters sit on top of it.
    for (int y = 0; y < mh; ++y)
        for (int x = 0; x < mw; ++x)
            layer.Blend(x, y, colour, mask[size_t(y) * mw + x]);
    if (shadow > 0)
        layer.DropShadow(shadow * 0.6f, shadow, int(std::ceil(shadow * 0.7f)),
                         RGBA{0.1f, 0.05f, 0.0f, 0.55f});
    canvas.Composite(layer, left, top);
}
