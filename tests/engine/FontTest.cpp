/*
 * Tests loading a bitmap-font description and its page image, the fallbacks for broken input,
 * glyph drawing, measuring, alignment, formatting and UTF-8 conversion. Each test writes a .fnt
 * text with fixture::FntXml into its own temporary folder, constructs a FONT from that file, and
 * checks either the font's fields or the DRAW_RECORD list that the null renderer's recorder
 * collects. For the span of each test the fixture points the global ZINNAME at its own null
 * renderer, and it restores the previous one in TearDown.
 */
#include "ST/Font.h"

#include <gtest/gtest.h>
#include <climits>

#include <fstream>
#include <iterator>

#include <memory>
#include <string>
#include <vector>

#include "ST/Render.h"
#include "ST/PackWriter.h"
#include "ST/Sprite.h"
#include "ST/SystemServices.h"
#include "ST/platform/NullDevice.h"
#include "engine/FontFixture.h"

namespace {

using fixture::GLYPH_DEF;

// Page 64 x 32. Glyph 'a' 10 wide, 'b' 20 wide with yoffset 3, 'Ж' 12 wide; the file's last
// glyph is 'z', 7 wide.
const std::vector<GLYPH_DEF> GLYPHS = {
    {'a', 0, 0, 10, 16, 1, 0},
    {'b', 16, 8, 20, 12, 0, 3},
    {0x416, 40, 0, 12, 16, 0, 0},
    {'z', 56, 16, 7, 8, 0, 2},
};

// Each test gets a fresh temporary folder holding a 64 x 32 white page.png, which the GLYPHS table
// indexes into.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        render = std::make_unique<RENDER>();
        ASSERT_EQ(render->InitNull(800, 600), 0);
        render->ChangeMiddleScreen(800, 600);
        keptRender = ZINNAME;
        ZINNAME = render.get();
        pagePath = dir.File("page.png");
        // The page is written after the renderer swap, and only its size matters: glyph texture
        // coordinates are fractions of it.
        ASSERT_TRUE(fixture::WriteSolidPng(pagePath, 64, 32, 0xFFFFFFFF));
    }
    // Other fixtures draw through the game object's renderer: give it back.
    void TearDown() override { ZINNAME = keptRender; }

    // Always writes to the same f.fnt, so a second Load in one test overwrites the first
    // description; the FONT reads the file in its constructor.
    std::unique_ptr<FONT> Load(const std::string& xml) {
        std::string file = dir.File("f.fnt");
        fixture::WriteText(file, xml);
        return std::make_unique<FONT>(file.c_str());
    }
    // FntXml writes this size both as the info size and as the line height.
    std::unique_ptr<FONT> Standard(int size = 32) { return Load(fixture::FntXml(size, pagePath, GLYPHS)); }

    std::vector<DRAW_RECORD>& Records() { return render->Recorder()->records; }
    // Clearing after BeginFrame leaves only the draws of the test itself in the recorder.
    void Begin() {
        ASSERT_EQ(render->BeginFrame(), 0);
        Records().clear();
    }

    fixture::TEMP_DIR dir;
    std::string pagePath;
    std::unique_ptr<RENDER> render;
    RENDER* keptRender = nullptr;
};

TEST_F(FontTest, LoadsGlyphsWithTexCoordsOfThePage) {
    testing::internal::CaptureStdout();
    auto font = Standard(32);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("loading font "), std::string::npos);
    EXPECT_NE(log.find("fontLoaded\n"), std::string::npos);
    // No "Count chars" line means the count attribute matched the number of glyphs read.
    EXPECT_EQ(log.find("Count chars"), std::string::npos);

    EXPECT_EQ(font->size, 32);
    EXPECT_EQ(font->spacing, 8);
    EXPECT_EQ(font->glyphCount, 4);
    EXPECT_EQ(font->alignment, 1);
    EXPECT_EQ(font->page->quad.layer, 100);
    EXPECT_EQ(font->page->quad.blend, BLEND_ALPHA);
    EXPECT_EQ(font->page->pivotX, 0);
    EXPECT_EQ(font->page->pivotY, 0);

    const GLYPH* b = nullptr;
    for (const GLYPH& g : font->glyphs)
        if (g.code == 'b') b = &g;
    ASSERT_NE(b, nullptr);
    // Worked numbers for 'b': x 16 and width 20 give u from 16/64 to 36/64; y 8 and height 12 give
    // v from 8/32 to 20/32.
    EXPECT_FLOAT_EQ(b->uLeft, 16.0f / 64);
    EXPECT_FLOAT_EQ(b->vTop, 8.0f / 32);
    EXPECT_FLOAT_EQ(b->uRight, 36.0f / 64);
    EXPECT_FLOAT_EQ(b->vBottom, 20.0f / 32);
}

TEST_F(FontTest, BrokenDescriptionsLogAndDrawNothing) {
    struct CASE {
        const char* name;
        std::string xml; // empty: no file at all
        bool write;
        const char* logLine;
    };
    // All three cases leave the same log line, so an empty or non-XML file is treated as an
    // unopenable one.
    const std::vector<CASE> cases = {
        {"missing", "", false, "Cant open file "},
        {"empty", "", true, "Cant open file "},
        {"not xml", "this is not a font", true, "Cant open file "},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = dir.File(std::string(c.name) + ".fnt");
        if (c.write) fixture::WriteText(file, c.xml);
        testing::internal::CaptureStdout();
        FONT font(file.c_str());
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(std::string(c.logLine) + file + "Font not loaded "), std::string::npos) << log;
        EXPECT_NE(log.find("size==0!!!"), std::string::npos);
        EXPECT_EQ(font.glyphCount, 0);
        EXPECT_EQ(font.page->quad.texture, render->DefaultTexture());

        font.spacing = -8; // owners set spacings after construction
        Begin();
        // With no glyphs loaded, each draw and measure returns zero and records nothing.
        EXPECT_EQ(font.DrawGlyph('a', 10, 10), 0);
        font.Printf(10, 10, "abc %d", 5);
        EXPECT_TRUE(Records().empty());
        EXPECT_EQ(font.TextWidth("abc"), 0);
        EXPECT_EQ(font.GlyphAdvance('a'), 0);
        // The frame is closed in the order the other tests use before the next case's Begin opens
        // a new one.
        render->EndScenePass();
        render->BeginCompositePass();
        render->EndFrame();
    }
}

TEST_F(FontTest, CountMismatchIsLoggedAndGlyphsReadAreUsed) {
    testing::internal::CaptureStdout();
    // The count attribute claims 9 chars while only the 4 GLYPHS are written.
    auto font = Load(fixture::FntXml(32, pagePath, GLYPHS, 9));
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Count chars 4 not concide with chars count\n"), std::string::npos) << log;
    EXPECT_EQ(font->glyphCount, 4);
    // FntXml writes xadvance equal to width, so the advance of 'b' is its width of 20.
    EXPECT_EQ(font->GlyphAdvance('b'), 20);
}

TEST_F(FontTest, MissingPageImageFallsBackToDefaultTexture) {
    // A failed load leaves the renderer's last-texture fields at this 128 x 128 texture;
    // the glyphs must still be fractions of the page actually shown, the 8 x 8 default.
    ZINTEX other = render->TextureCreate(128, 128);
    auto font = Load(fixture::FntXml(32, dir.File("nope.png"), GLYPHS));
    EXPECT_EQ(font->page->quad.texture, render->DefaultTexture());
    EXPECT_EQ(font->glyphCount, 4);
    // Worked numbers on the 8 x 8 default: 'b' at x 16 gives 16 / 8 = 2.0, and its bottom at 8 +
    // 12 = 20 gives 20 / 8 = 2.5.
    EXPECT_FLOAT_EQ(font->glyphs[1].uLeft, 2.0f);
    EXPECT_FLOAT_EQ(font->glyphs[1].vBottom, 2.5f);
    render->ReleaseTexture(other);
}

// Packs the 32 x 16 red page under the name "page.png" with a password, so the font's relative
// page name is resolved inside the pack.
TEST_F(FontTest, PageComesFromTheSelectedPack) {
    std::string png = dir.File("packed.png");
    ASSERT_TRUE(fixture::WriteSolidPng(png, 32, 16, 0xFFFF0000));
    std::ifstream in(png, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PACK_WRITER pack;
    ASSERT_TRUE(pack.Open(dir.File("fonts")));
    ASSERT_TRUE(pack.Add("page.png", bytes, "pw123"));
    ASSERT_TRUE(pack.Close());

    std::string packPath = dir.File("fonts");
    // The pack path and password are set only around this Load and reset to null afterwards, so
    // later tests read pages from disk again.
    iSys.packPath = packPath.c_str();
    iSys.packPass = "pw123";
    auto font = Load(fixture::FntXml(32, "page.png", GLYPHS));
    iSys.packPath = nullptr;
    iSys.packPass = nullptr;

    ASSERT_NE(font->page->quad.texture, render->DefaultTexture());
    EXPECT_EQ(font->page->quad.texture->width, 32);
    EXPECT_FLOAT_EQ(font->glyphs[1].uLeft, 0.5f); // x 16 of a 32-wide page
}

TEST_F(FontTest, LastGlyphOfACodeWins) {
    auto glyphs = GLYPHS;
    // A second 'a' with width 13, appended after the first.
    glyphs.push_back({'a', 0, 16, 13, 16, 0, 0});
    auto font = Load(fixture::FntXml(32, pagePath, glyphs));
    EXPECT_EQ(font->GlyphAdvance('a'), 13);
}

TEST_F(FontTest, HugeGlyphValuesAreHeldToAPageAndWidthsCannotOverflow) {
    // Beyond any page: the texture coordinates and the measured width used to overflow.
    const std::vector<GLYPH_DEF> glyphs = {{'A', INT_MAX, -5, INT_MAX, INT_MAX, INT_MIN, INT_MAX}};
    testing::internal::CaptureStdout();
    auto font = Load(fixture::FntXml(INT_MAX, pagePath, glyphs));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("font: width 2147483647 clamped"), std::string::npos) << log;
    ASSERT_EQ(font->glyphs.size(), 1u);
    // Width, offsets and size are held to 16384 in magnitude, as the log line for the width
    // reports.
    EXPECT_EQ(font->glyphs[0].width, 16384);
    EXPECT_EQ(font->glyphs[0].xoffset, -16384);
    EXPECT_EQ(font->size, 16384);
    font->spacing = INT_MAX;
    // Four advances of 16384 plus INT_MAX of spacing would overflow an int; the measured width
    // saturates at INT_MAX instead.
    EXPECT_EQ(font->LineWidth(u"AAAA"), INT_MAX);
}

TEST_F(FontTest, DrawsGlyphQuadsAtTheirCellsAndOffsets) {
    auto font = Standard(32);
    font->spacing = 2;
    font->page->quad.colour = 0xFF102030;
    Begin();
    // 'q' is missing: it advances like the file's last glyph ('z', 7) and draws nothing.
    font->DrawTextUtf8(100, 50, "aqb\nЖ");
    ASSERT_EQ(Records().size(), 3u);

    const DRAW_RECORD& a = Records()[0];
    EXPECT_FLOAT_EQ(a.corners[0].x, 100);
    EXPECT_FLOAT_EQ(a.corners[0].y, 50);
    EXPECT_FLOAT_EQ(a.corners[2].x, 110);
    EXPECT_FLOAT_EQ(a.corners[2].y, 66);
    EXPECT_EQ(a.corners[0].colour, 0xFF102030u);
    EXPECT_EQ(a.preset, BLEND_ALPHA);

    // Worked numbers for 'b': x is 100 + 12 + 9 = 121; its top is 50 + yoffset 3 = 53 and its
    // bottom 53 + height 12 = 65.
    const DRAW_RECORD& b = Records()[1]; // after a (10 + 2) and q (7 + 2); xoffset not applied
    EXPECT_FLOAT_EQ(b.corners[0].x, 121);
    EXPECT_FLOAT_EQ(b.corners[0].y, 53);
    EXPECT_FLOAT_EQ(b.corners[2].x, 141);
    EXPECT_FLOAT_EQ(b.corners[2].y, 65);
    EXPECT_FLOAT_EQ(b.corners[0].u, 16.0f / 64);
    EXPECT_FLOAT_EQ(b.corners[2].v, 20.0f / 32);

    const DRAW_RECORD& zh = Records()[2]; // second line starts at column 0
    EXPECT_FLOAT_EQ(zh.corners[0].x, 100);
    // The second line moves down by one line height: 50 + 32 = 82.
    EXPECT_FLOAT_EQ(zh.corners[0].y, 82);
    EXPECT_FLOAT_EQ(zh.corners[0].u, 40.0f / 64);
}

TEST_F(FontTest, PageScaleScalesAdvanceAndLines) {
    auto font = Standard(32);
    font->spacing = 0;
    font->page->scaleX = 2.0f;
    font->page->scaleY = 0.5f;
    Begin();
    font->DrawTextUtf8(10, 20, "ab\na");
    ASSERT_EQ(Records().size(), 3u);
    // Advances are multiplied by scaleX, while yoffset is added unscaled (20 + 3 = 23) and the
    // line step is 32 x 0.5 = 16.
    EXPECT_FLOAT_EQ(Records()[1].corners[0].x, 30); // 10 + 10 x 2
    EXPECT_FLOAT_EQ(Records()[1].corners[2].x, 70); // 20 wide x 2
    EXPECT_FLOAT_EQ(Records()[1].corners[0].y, 23); // yoffset unscaled
    EXPECT_FLOAT_EQ(Records()[2].corners[0].y, 36); // 20 + 32 x 0.5
}

// The shifts follow the width of the first line alone, which is what TextWidth measures.
TEST_F(FontTest, AlignmentShiftsOneDrawOnly) {
    // First line "abw" with spacing 0: 10 + 20 + 71 = 101 pixels.
    auto glyphs = GLYPHS;
    glyphs.insert(glyphs.begin(), {'w', 0, 0, 71, 8, 0, 0});
    auto font = Load(fixture::FntXml(32, pagePath, glyphs));
    font->spacing = 0;
    ASSERT_EQ(font->TextWidth("abw\nbbbbbbbb"), 101);

    struct CASE {
        int alignment;
        float sx, sy;
        float dx, dy; // expected shift of the first glyph
    };
    const CASE cases[] = {
        {0, 1, 1, -50, -16},
        {1, 1, 1, 0, 0},
        {2, 1, 1, -101, -1},
        {2, 1, 2.5f, -101, -2},
        {4, 1, 1, -101, -32},
        {7, 1, 1, 0, -16},
        {8, 1, 1, -101, -16},
        {3, 1, 1, 0, 0},
        {5, 1, 1, 0, 0},
        {6, 1, 1, 0, 0},
        {99, 1, 1, 0, 0},
        {0, 2, 0.5f, -100, -8},
        {4, 1.5f, 1.5f, -101, -48},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.alignment);
        font->page->scaleX = c.sx;
        font->page->scaleY = c.sy;
        Begin();
        font->alignment = c.alignment;
        font->DrawTextUtf8(400, 300, "abw\nbbbbbbbb");
        // Drawing resets the alignment to 1, so a chosen alignment applies to a single draw.
        EXPECT_EQ(font->alignment, 1);
        ASSERT_FALSE(Records().empty());
        EXPECT_FLOAT_EQ(Records()[0].corners[0].x, 400 + c.dx);
        EXPECT_FLOAT_EQ(Records()[0].corners[0].y, 300 + c.dy);
        // The second line keeps the first line's horizontal shift.
        EXPECT_FLOAT_EQ(Records()[3].corners[0].x, 400 + c.dx);

        // The next draw without a new alignment is top-left.
        Records().clear();
        font->DrawTextUtf8(400, 300, "a");
        EXPECT_FLOAT_EQ(Records()[0].corners[0].x, 400);
        EXPECT_FLOAT_EQ(Records()[0].corners[0].y, 300);
        render->EndScenePass();
        render->BeginCompositePass();
        render->EndFrame();
    }
}

TEST_F(FontTest, Measures) {
    auto font = Standard(32);
    font->spacing = 3;
    // Spacing follows every glyph, the last one included: 10 + 3 + 20 + 3 = 36.
    EXPECT_EQ(font->TextWidth("ab"), 10 + 3 + 20 + 3);
    // Only the text before the first newline is measured: the longer second line does not count,
    // and a leading newline gives 0.
    EXPECT_EQ(font->TextWidth("ab\nbbbb"), 36);
    EXPECT_EQ(font->TextWidth("\nab"), 0);
    EXPECT_EQ(font->TextWidth(""), 0);
    // The two-byte 'Ж' is measured as one glyph: 12 + 3.
    EXPECT_EQ(font->TextWidth("Ж"), 15);
    EXPECT_EQ(font->TextWidth("q"), 7 + 3); // a missing character measures as it advances
    EXPECT_EQ(font->GlyphAdvance('q'), 0);
    // The height is the number of lines times the size of 32; "\n\n" counts as three lines, 96.
    EXPECT_EQ(font->TextHeight("one"), 32);
    EXPECT_EQ(font->TextHeight("a\nb\nc"), 96);
    EXPECT_EQ(font->TextHeight("\n\n"), 96);
}

TEST_F(FontTest, PrintfFormatsAndCutsAtTheBuffer) {
    auto font = Standard(32);
    Begin();
    font->Printf(0, 0, "%d%s", 12, "ab");
    EXPECT_STREQ(font->formatBuffer, "12ab");

    std::string longText(700, 'a');
    Records().clear();
    font->Printf(0, 0, "%s", longText.c_str());
    // The formatted text is cut at 595 bytes, and each of the 595 'a' glyphs draws one quad.
    EXPECT_EQ(std::string(font->formatBuffer).size(), 595u);
    EXPECT_EQ(Records().size(), 595u);

    // 350 two-byte characters: byte 595 would split one; the cut keeps 297 whole ones.
    std::string cyr;
    for (int i = 0; i < 350; ++i)
        cyr += "Ж";
    Records().clear();
    font->Printf(0, 0, "%s", cyr.c_str());
    // The cut steps back to a character boundary: 297 two-byte characters fill 594 bytes and draw
    // 297 quads.
    EXPECT_EQ(std::string(font->formatBuffer).size(), 594u);
    EXPECT_EQ(Records().size(), 297u);

    // A three-byte character cut after its first byte.
    std::string mixed(594, 'a');
    // '№' takes three bytes, so after 594 'a's it does not fit within 595 and is dropped whole,
    // together with the 'x' after it.
    mixed += "№x";
    font->Printf(0, 0, "%s", mixed.c_str());
    EXPECT_EQ(std::string(font->formatBuffer), std::string(594, 'a'));
}

TEST_F(FontTest, Utf8ToUtf16UsesSurrogatePairs) {
    // The four-byte emoji above U+FFFF becomes the two UTF-16 units 0xD83D and 0xDE00, so the
    // string holds four units.
    std::u16string s = FONT::Utf8ToUtf16("aЖ\xF0\x9F\x98\x80");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[1], 0x416);
    EXPECT_EQ(s[2], 0xD83D);
    EXPECT_EQ(s[3], 0xDE00);
}

} // namespace
