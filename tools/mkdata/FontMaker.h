#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/TextPainter.h"

// How one bitmap font looks. `spacing` is the letter spacing the game sets after loading
// (negative: glyph cells overlap), so each cell is that much wider than the pen advance.
struct FONT_STYLE {
    std::string descriptionName; // the .fnt file in the working folder
    std::string pageName;        // the page image entry in the fonts pack
    TYPEFACE face = TYPEFACE::SANS;
    int pixelSize = 20;
    int spacing = 0;
    float outline = 0;
    bool golden = false; // gradient fill with a dark rim instead of plain white
    // Pixels each cell keeps beyond what `spacing` takes back: some screens draw with a
    // tighter spacing than the table's and would glue the letters together.
    int slack = 0;
};

struct FONT_FILES {
    std::string description;   // XML text of the .fnt file
    std::vector<uint8_t> page; // PNG of the page image
    CANVAS pageCanvas;
};

// Renders a font description and its page image: Latin, Cyrillic, digits, punctuation.
FONT_FILES MakeBitmapFont(const FONT_STYLE& style);
std::u32string FontCharacters();
