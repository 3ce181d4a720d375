#include "ST/Font.h"

#include <memory>
#include <string>

#include "RenderFixture.h"
#include "ST/Sprite.h"
#include "engine/FontFixture.h"

namespace {

// Page 32 x 16: left half red ('a'), right half green ('b'). Each glyph must show its own
// part of the page, at its cell, tinted by the page colour.
TEST_F(RenderFixture, GlyphsShowTheirPartOfThePage) {
    OpenDevice(320, 240);
    fixture::TEMP_DIR dir;
    std::string page = dir.File("page.png");
    ASSERT_TRUE(
        fixture::WritePng(page, 32, 16, [](int x, int) { return x < 16 ? 0xFFFF0000u : 0xFF00FF00u; }));
    std::string fnt = dir.File("f.fnt");
    fixture::WriteText(fnt,
                       fixture::FntXml(16, page, {{'a', 0, 0, 16, 16, 0, 0}, {'b', 16, 0, 16, 16, 0, 4}}));
    FONT font(fnt.c_str());
    font.spacing = 4;

    BeginInterface(0xFF000000);
    font.DrawTextUtf8(20, 20, "ab\nba");
    font.page->quad.colour = 0xFF808080; // half-grey tint
    font.alignment = 0;
    font.DrawTextUtf8(200, 150, "a");
    Finish();

    EXPECT_TRUE(Near(Pixel(28, 28), 0xFFFF0000)) << std::hex << Pixel(28, 28);
    EXPECT_TRUE(Near(Pixel(48, 32), 0xFF00FF00)) << std::hex << Pixel(48, 32); // 20 + 16 + 4, 4 lower
    EXPECT_TRUE(Near(Pixel(48, 21), 0xFF000000));                              // above b's offset
    EXPECT_TRUE(Near(Pixel(38, 28), 0xFF000000));                              // the spacing gap
    EXPECT_TRUE(Near(Pixel(28, 46), 0xFF00FF00));                              // second line
    EXPECT_TRUE(Near(Pixel(48, 42), 0xFFFF0000));
    // Centred on (200, 150): shifted by (20 / 2, 16 / 2), tinted.
    EXPECT_TRUE(Near(Pixel(198, 150), 0xFF800000, 6)) << std::hex << Pixel(198, 150);
    EXPECT_TRUE(Near(Pixel(188, 150), 0xFF000000));
}

} // namespace
