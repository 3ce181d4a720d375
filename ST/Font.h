#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RENDER;
class ZSPRITE;

// One glyph of a bitmap font: its rectangle on the page as texture fractions and its
// size and offsets in pixels.
struct GLYPH {
    int32_t code = 0; // UTF-16 value
    float uLeft = 0, vTop = 0, uRight = 0, vBottom = 0;
    int32_t width = 0, height = 0;
    int32_t xoffset = 0, yoffset = 0;
};

// A bitmap font: an XML .fnt description from the working directory and its page image
// from the selected pack (or the loose file). Each glyph is drawn as a piece of the page
// sprite, so the page's scale scales the text and its colour colours it.
class FONT {
public:
    // A font description of every glyph of the game's alphabets is under 50 KB; a larger one
    // is not loaded, as an unreadable one.
    static constexpr size_t MAX_FILE_BYTES = 4 << 20;

    explicit FONT(const char* fileName);
    ~FONT();
    FONT(const FONT&) = delete;
    FONT& operator=(const FONT&) = delete;

    // Drawing. Every draw uses `alignment` and then resets it to 1 (top-left).
    void Printf(int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void DrawTextUtf8(int x, int y, const char* text);
    void DrawText(int x, int y, const char16_t* text);
    // Draws one glyph with its top-left at (x, y + yoffset); returns the advance.
    int DrawGlyph(int code, int x, int y);

    // Measuring, in unscaled pixels; only the first line counts for widths.
    int TextWidth(const char* text);
    int LineWidth(const char16_t* text);
    int GlyphAdvance(int code);
    int TextHeight(const char* text);
    bool HasGlyph(int code) const { return Find(code) != nullptr; }

    // UTF-8 to UTF-16 (surrogate pairs for characters beyond the BMP).
    static std::u16string Utf8ToUtf16(const char* text);

    // Alignment values callers set before a draw.
    enum {
        ALIGN_CENTRE = 0,
        ALIGN_TOP_LEFT = 1,
        ALIGN_RIGHT = 2,
        ALIGN_RIGHT_BOTTOM = 4,
        ALIGN_LEFT_MIDDLE = 7,
        ALIGN_RIGHT_MIDDLE = 8
    };
    static constexpr int FORMAT_BUFFER_SIZE = 596;

    RENDER* renderer = nullptr;
    int32_t size = 0; // line height in unscaled pixels
    int32_t glyphCount = 0;
    int32_t spacing = 5; // extra pixels after each glyph; owners overwrite it
    std::unique_ptr<ZSPRITE> page;
    // In reading order; lookups run from the back so the glyph read last wins.
    std::vector<GLYPH> glyphs;
    char formatBuffer[FORMAT_BUFFER_SIZE] = {};
    int32_t alignment = 1;

private:
    const GLYPH* Find(int code) const;
};

// The game's shared fonts, made by the loading thread.
extern FONT* fontLoading;
extern FONT* fontMain;
extern FONT* fontBig;
extern FONT* fontExpense;
