#pragma once
#include <string>
#include <vector>
#include "tools/mkdata/Canvas.h"

// The DejaVu faces the data set draws with.
enum class TYPEFACE { SANS, SANS_BOLD, CONDENSED_BOLD, SERIF_BOLD, SERIF_CONDENSED_BOLD };
constexpr size_t TYPEFACES = 5;

// True when FreeType reads every face's file. Otherwise one line on stderr names the first
// file that it cannot read and the Debian package that holds it. The faces are read from
// KOLVARO_FONT_DIR when it is set, else from the system's DejaVu folder.
bool FacesReadable();

// One rendered glyph: coverage bitmap and its FreeType metrics in pixels.
struct GLYPH_IMAGE {
    int width = 0, height = 0;
    int left = 0, top = 0; // bitmap offset from the pen position and above the baseline
    float advance = 0;
    std::vector<float> coverage;
};

// Renders text with FreeType. Each thread uses its own painter (FreeType libraries are
// not shared between threads).
class TEXT_PAINTER {
public:
    TEXT_PAINTER();
    ~TEXT_PAINTER();
    TEXT_PAINTER(const TEXT_PAINTER&) = delete;
    TEXT_PAINTER& operator=(const TEXT_PAINTER&) = delete;

    static TEXT_PAINTER& ForThisThread();

    bool Ok() const { return ok; }
    GLYPH_IMAGE Glyph(TYPEFACE face, int pixelSize, char32_t code);
    // The first character asked of Glyph (and so of Measure and Draw) that its face lacks
    // since the last call, or 0; resets it.
    char32_t TakeLacking();
    float Ascender(TYPEFACE face, int pixelSize);
    float Measure(TYPEFACE face, int pixelSize, const std::string& utf8);

    // Draws one line centred on (cx, baseline); an outline and a shadow when asked.
    void Draw(CANVAS& canvas, TYPEFACE face, int pixelSize, const std::string& utf8, float cx, float baseline,
              const RGBA& colour, float outline = 0, RGBA outlineColour = {}, float shadow = 0);

    static std::u32string Decode(const std::string& utf8);

private:
    void* FaceFor(TYPEFACE face, int pixelSize);
    void* library = nullptr;
    std::vector<void*> faces;
    bool ok = false;
    char32_t lacking = 0;
};
