/*
 * Loads a bitmap font from an XML description: the line height, the page image's file name and one
 * rectangle per glyph, turned into texture fractions using the page texture's own size. Text is
 * drawn by moving, cropping and resizing the single page sprite once per glyph. DrawText works out
 * an offset from `alignment`, walks UTF-16 text line by line and then resets `alignment` to 1.
 * Printf and DrawTextUtf8 reach DrawText through the UTF-8 conversion. LineWidth measures with the
 * same advance rule as DrawGlyph.
 */
#include "ST/Font.h"
#include "ST/SystemServices.h"
#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>
#include "ST/Sprite.h"
#include "ST/XmlValues.h"

FONT* fontLoading = nullptr;
FONT* fontMain = nullptr;
FONT* fontBig = nullptr;
FONT* fontExpense = nullptr;

namespace {

// Pixel values of a font description beyond the largest page are not a font's: held to it, so
// that the glyph arithmetic cannot overflow.
constexpr int MAX_FONT_PIXELS = 16384;

// Out-of-range values are logged and pinned to the nearer bound: Clamped(-3, 0, "x") gives 0, and
// Clamped(20000, 0, "x") gives 16384.
int Clamped(int v, int low, const char* name) {
    if (v >= low && v <= MAX_FONT_PIXELS) return v;
    std::printf("font: %s %d clamped\n", name, v);
    return v < low ? low : MAX_FONT_PIXELS;
}

} // namespace

FONT::FONT(const char* fileName) : renderer(ZINNAME) {
    // A null name is treated as an empty one, so the logging and loading below always get a
    // string.
    if (!fileName) fileName = "";
    spacing = 5;
    std::printf("loading font %s\n", LogText(fileName).c_str());

    pugi::xml_document doc;
    pugi::xml_parse_result parsed = XmlLoadFile(doc, fileName, MAX_FILE_BYTES);
    // A failed parse is only logged; construction goes on with the empty document rather than
    // stopping.
    if (!parsed) std::printf("Cant open file %sFont not loaded \n", LogText(fileName).c_str());

    pugi::xml_node root = doc.first_child();
    size = Clamped(XmlAttrInt(root.first_child(), "size"), 0, "size");
    if (size == 0) std::printf("size==0!!!\n");
    // The default spacing is a quarter of the line height, with integer division: a size of 32
    // gives 8, and a size of 3 gives 0.
    spacing = size / 4;

    const char* pageName = XmlAttrText(root.child("pages").first_child(), "file");
    page = std::make_unique<ZSPRITE>(pageName);
    page->quad.blend = BLEND_ALPHA;

    // The page's own size, not the renderer's last-texture fields: another thread may have
    // loaded a texture in between.
    float texW = 1.0f, texH = 1.0f;
    // With no renderer, no texture or a non-positive size, the divisors stay 1: no division by
    // zero happens, and the coordinates come out in pixels.
    if (renderer && page->quad.texture) {
        std::pair<int, int> ts = renderer->TextureSize(page->quad.texture);
        if (ts.first > 0) texW = static_cast<float>(ts.first);
        if (ts.second > 0) texH = static_cast<float>(ts.second);
    }

    glyphs.clear();
    glyphCount = 0;
    pugi::xml_node chars = root.child("chars");
    // The first child is taken whatever its name; after it, only siblings named "char" are
    // visited.
    for (pugi::xml_node c = chars.first_child(); c; c = c.next_sibling("char")) {
        GLYPH g;
        int gx = Clamped(XmlAttrInt(c, "x"), 0, "x");
        int gy = Clamped(XmlAttrInt(c, "y"), 0, "y");
        g.code = XmlAttrInt(c, "id");
        g.width = Clamped(XmlAttrInt(c, "width"), 0, "width");
        g.height = Clamped(XmlAttrInt(c, "height"), 0, "height");
        g.xoffset = Clamped(XmlAttrInt(c, "xoffset"), -MAX_FONT_PIXELS, "xoffset");
        g.yoffset = Clamped(XmlAttrInt(c, "yoffset"), -MAX_FONT_PIXELS, "yoffset");
        // For example, x 64 and width 16 on a 256-pixel-wide page give uLeft 0.25 and uRight
        // 0.3125.
        g.uLeft = gx / texW;
        g.vTop = gy / texH;
        g.uRight = (gx + g.width) / texW;
        g.vBottom = (gy + g.height) / texH;
        glyphs.push_back(g);
        ++glyphCount;
    }
    // A mismatch with the declared count is only logged; the glyphs actually read are kept.
    if (XmlAttrInt(chars, "count") != glyphCount)
        std::printf("Count chars %d not concide with chars count\n", glyphCount);

    // A pivot of (0, 0) makes the sprite's x and y its top-left corner, which DrawGlyph relies on.
    page->SetSize(size, size);
    page->SetPivotXY(0, 0);
    page->quad.layer = 100;
    alignment = 1;
    std::printf("fontLoaded\n");
}

FONT::~FONT() = default;

// A linear search from the back, so when two glyphs share an id, the one read later wins.
const GLYPH* FONT::Find(int code) const {
    for (auto it = glyphs.rbegin(); it != glyphs.rend(); ++it)
        if (it->code == code) return &*it;
    return nullptr;
}

int FONT::DrawGlyph(int code, int x, int y) {
    const GLYPH* g = Find(code);
    if (!g) {
        // A missing character advances like the file's last glyph; a font without glyphs
        // (failed to load) advances by nothing.
        return glyphs.empty() ? 0 : glyphs.back().width;
    }
    // Every field a previous glyph set on the shared sprite is overwritten here before drawing.
    page->x = static_cast<float>(x);
    page->y = static_cast<float>(y + g->yoffset);
    page->SetUV(g->uLeft, g->vTop, g->uRight, g->vBottom);
    page->SetSize(g->width, g->height);
    page->Draw(0);
    return g->width;
}

void FONT::DrawText(int x, int y, const char16_t* text) {
    // Even a null text resets `alignment`, so a stale value never carries over to the next call.
    if (!text) {
        alignment = 1;
        return;
    }
    const float sx = page->scaleX;
    const float sy = page->scaleY;
    int shiftX = 0, shiftY = 0;
    // For example, centre alignment with a line width of 100, size 32 and scale 1 gives shiftX 50
    // and shiftY 16. Only the first line's width is used for every line.
    switch (alignment) {
    case 0:
        shiftX = static_cast<int>((LineWidth(text) / 2) * sx);
        shiftY = static_cast<int>(size * 0.5f * sy);
        break;
    case 2:
        shiftX = LineWidth(text);
        shiftY = static_cast<int>(sy);
        break;
    case 4:
        shiftX = LineWidth(text);
        shiftY = static_cast<int>(size * sy);
        break;
    case 7:
        shiftY = static_cast<int>(size * 0.5f * sy);
        break;
    case 8:
        shiftX = LineWidth(text);
        shiftY = static_cast<int>(size * 0.5f * sy);
        break;
    default:
        break;
    }

    // Column is kept in unscaled pixels and multiplied by the scale when placing; a newline
    // restarts the column and moves down by size times scaleY.
    int column = 0, line = 0;
    for (const char16_t* p = text; *p; ++p) {
        if (*p == u'\n') {
            column = 0;
            ++line;
            continue;
        }
        int gx = static_cast<int>(column * sx + x - shiftX);
        int gy = static_cast<int>(line * size * sy + y - shiftY);
        // The advance includes spacing: a glyph 10 wide with spacing 8 puts the next one 18
        // unscaled pixels later.
        column += spacing + DrawGlyph(*p, gx, gy);
    }
    alignment = 1;
}

// Code points above the BMP become surrogate pairs: U+1F600 minus 0x10000 is 0xF600, giving 0xD83D
// and then 0xDE00.
std::u16string FONT::Utf8ToUtf16(const char* text) {
    std::u16string out;
    if (!text) return out;
    // pugixml decides what invalid UTF-8 becomes; wchar_t is UTF-32 here.
    std::wstring wide = pugi::as_wide(text);
    out.reserve(wide.size());
    for (wchar_t wc : wide) {
        uint32_t c = static_cast<uint32_t>(wc);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

void FONT::DrawTextUtf8(int x, int y, const char* text) {
    std::u16string wide = Utf8ToUtf16(text);
    DrawText(x, y, wide.c_str());
}

// Cuts a text that vsnprintf truncated back to its last whole UTF-8 character.
static void TrimPartialUtf8(char* buffer, size_t length) {
    if (length == 0) return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte. For example, with length 10,
    // a lead byte 0xE2 at index 8 and a single continuation byte after it, 3 bytes are needed but
    // only 2 remain, so index 8 becomes the terminator.
    size_t start = length - 1;
    while (start > 0 && (static_cast<unsigned char>(buffer[start]) & 0xC0) == 0x80)
        --start;
    unsigned char lead = static_cast<unsigned char>(buffer[start]);
    size_t need = 1;
    if (lead >= 0xF0)
        need = 4;
    else if (lead >= 0xE0)
        need = 3;
    else if (lead >= 0xC0)
        need = 2;
    if (start + need > length) buffer[start] = 0;
}

void FONT::Printf(int x, int y, const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    // vsnprintf returns the length it wanted. A result of 596 or more means only 595 bytes plus
    // the terminator were kept, so the tail may end inside a character. A negative result leaves
    // an empty text.
    int n = std::vsnprintf(formatBuffer, sizeof formatBuffer, format, args);
    va_end(args);
    if (n < 0) {
        formatBuffer[0] = 0;
    } else if (static_cast<size_t>(n) >= sizeof formatBuffer) {
        TrimPartialUtf8(formatBuffer, sizeof formatBuffer - 1);
    }
    DrawTextUtf8(x, y, formatBuffer);
}

int FONT::LineWidth(const char16_t* text) {
    long long width = 0;
    // A font that failed to load measures nothing, whatever its spacing.
    if (!text || glyphs.empty()) return 0;
    // Counting stops at the first newline. Widths 10 and 12 with spacing 8 give 38, trailing
    // spacing included.
    for (const char16_t* p = text; *p && *p != u'\n'; ++p) {
        const GLYPH* g = Find(*p);
        // Same advance as DrawGlyph, so measured and drawn widths agree.
        int advance = g ? g->width : glyphs.back().width;
        width += static_cast<long long>(advance) + spacing;
    }
    // Summed in 64 bits and clamped, so a very long line cannot overflow the int result.
    return static_cast<int>(std::clamp<long long>(width, INT_MIN, INT_MAX));
}

int FONT::TextWidth(const char* text) {
    std::u16string wide = Utf8ToUtf16(text);
    return LineWidth(wide.c_str());
}

int FONT::GlyphAdvance(int code) {
    const GLYPH* g = Find(code);
    // Unlike drawing, a missing glyph advances by 0 here.
    return g ? g->width : 0;
}

int FONT::TextHeight(const char* text) {
    // A null text counts as one line. A '\n' byte never occurs inside a multi-byte UTF-8
    // character, so bytes can be scanned: "a\nb" at size 32 gives 64.
    int lines = 1;
    if (text)
        for (const char* p = text; *p; ++p)
            if (*p == '\n') ++lines;
    return lines * size;
}
