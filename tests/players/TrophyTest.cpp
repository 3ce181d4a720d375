/*
 * Tests a single trophy picture and its tooltip: the starting colours, how PackColour turns float
 * channels into packed ARGB, the fade driven by UpdateHover, the hover area, and where DrawTooltip
 * puts its box and text in either form. Each test calls UpdateHover before drawing, so the hover
 * state and faded colours are set. It then inspects the recorded draw calls.
 */
#include <algorithm>
#include "GAME/players/Trophy.h"

#include <memory>
#include <string>

#include "players/TrophyFixture.h"

namespace {

// A 40 x 30 trophy picture at (200, 200) with a tooltip.
class TrophyTest : public TrophyFixture {
protected:
    // Form 1 gives the tooltip placed at the trophy (tipAtTrophy 1); x and y are the picture's
    // centre.
    void SetUp() override {
        TrophyFixture::SetUp();
        font = MakeFont();
        const std::string file = dir.File("cup.png");
        ASSERT_TRUE(fixture::WriteSolidPng(file, 40, 30, 0xFFFFFFFF));
        trophy = std::make_unique<TROFEI>(file.c_str(), 1);
        trophy->x = 200;
        trophy->y = 200;
        trophy->text = "Sage";
        trophy->font = font.get();
    }
    // The untextured quad of the tooltip box, if one was drawn.
    const DRAW_RECORD* Box() {
        for (const DRAW_RECORD& r : Records())
            if (r.kind == DRAW_RECORD::QUAD && r.texture == nullptr) return &r;
        return nullptr;
    }

    std::unique_ptr<FONT> font;
    std::unique_ptr<TROFEI> trophy;
};

TEST_F(TrophyTest, StartsWithTheTooltipColours) {
    // Colours pack as ARGB: the fill is opaque 0xFFCC00 and the line is white at alpha 0x88 before
    // any fade.
    EXPECT_EQ(TROFEI::PackColour(trophy->lineColour), 0x88FFFFFFu);
    EXPECT_EQ(TROFEI::PackColour(trophy->fillColour), 0xFFFFCC00u);
    EXPECT_EQ(TROFEI::PackColour(trophy->textColour), 0xFF2E4577u);
    EXPECT_FALSE(trophy->hovered);
    EXPECT_EQ(trophy->tipAtTrophy, 1);
    EXPECT_EQ(trophy->Width(), 40);
}

// Each channel is clamped to 0..1, scaled by 255 and rounded. Alpha 0.25 gives 63.75, which rounds
// to 0x40; 0.5 gives 127.5, which rounds up to 0x80; 0.002 gives 0.51, which rounds to 1.
TEST_F(TrophyTest, PackColourClampsAndRoundsEachChannel) {
    struct CASE {
        TROFEI::COLOUR c;
        uint32_t packed;
    } cases[] = {
        {{1.0f, 0.8f, 0.0f, 0.25f}, 0x40FFCC00u},
        {{2.0f, -1.0f, 0.5f, 1.5f}, 0xFFFF0080u},
        {{0.001f, 0.002f, 0.999f, 0.0f}, 0x000001FFu},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(TROFEI::PackColour(c.c), c.packed);
}

// The expected alphas fit a linear fade over FADE_TIME. After 0.15 s the text is at half and the
// box at a quarter; after 0.3 s they reach 1 and 0.5. Further time changes nothing, because
// hoverTime stops at FADE_TIME. Leaving the picture clears hoverTime and the text alpha at once.
TEST_F(TrophyTest, TooltipFadesInWhileResting) {
    Mouse(200, 200);
    struct STEP {
        float dt;
        float box, text;
    } steps[] = {{0.15f, 0.25f, 0.5f}, {0.15f, 0.5f, 1.0f}, {0.2f, 0.5f, 1.0f}};
    for (const STEP& s : steps) {
        trophy->UpdateHover(s.dt);
        EXPECT_TRUE(trophy->hovered);
        EXPECT_NEAR(trophy->fillColour.a, s.box, 1e-5);
        EXPECT_NEAR(trophy->lineColour.a, s.box, 1e-5);
        EXPECT_NEAR(trophy->textColour.a, s.text, 1e-5);
    }
    EXPECT_FLOAT_EQ(trophy->hoverTime, TROFEI::FADE_TIME);

    Mouse(300, 300);
    trophy->UpdateHover(0.01f);
    EXPECT_FALSE(trophy->hovered);
    EXPECT_EQ(trophy->hoverTime, 0.0f);
    EXPECT_EQ(trophy->textColour.a, 0.0f);

    // Coming back starts the fade again.
    Mouse(200, 200);
    trophy->UpdateHover(0.15f);
    EXPECT_NEAR(trophy->textColour.a, 0.5f, 1e-5);
}

// The 2x scale does not enlarge the area: only points strictly inside the 40 x 30 picture count, x
// 181 to 219 and y 186 to 214.
TEST_F(TrophyTest, HoverAreaIsTheUnscaledPictureInsideItsEdges) {
    trophy->SetScale(2.0f, 2.0f);
    struct CASE {
        int mx, my;
        bool in;
    } cases[] = {
        {200, 200, true},  {181, 186, true}, {180, 200, false}, {219, 200, true},  {220, 200, false},
        {200, 185, false}, {200, 214, true}, {200, 215, false}, {230, 200, false}, {200, 225, false},
    };
    for (const CASE& c : cases) {
        Mouse(c.mx, c.my);
        trophy->UpdateHover(0.05f);
        EXPECT_EQ(trophy->hovered, c.in) << c.mx << "," << c.my;
    }
}

// Without text or without a font the trophy never becomes hovered, and DrawTooltip records
// nothing.
TEST_F(TrophyTest, WithoutTextOrFontThereIsNoTooltip) {
    Mouse(200, 200);
    trophy->text.clear();
    trophy->UpdateHover(0.1f);
    EXPECT_FALSE(trophy->hovered);
    trophy->text = "Sage";
    trophy->font = nullptr;
    trophy->UpdateHover(0.1f);
    EXPECT_FALSE(trophy->hovered);
    BeginDraw();
    trophy->DrawTooltip();
    EXPECT_TRUE(Records().empty());
}

// After 0.3 s the box and border have faded in to alpha 0x80 and the text is opaque. The four
// lines are the border, and the font page's colour is restored after drawing.
TEST_F(TrophyTest, TooltipSitsJustBelowThePicture) {
    trophy->SetScale(2.0f, 2.0f);
    Mouse(200, 200);
    trophy->UpdateHover(0.3f);
    const uint32_t pageColour = font->page->quad.colour;
    BeginDraw();
    trophy->DrawTooltip();

    // "Sage": 4 glyphs of 20 + spacing 4; the picture ends at 200 + 30 * 2 / 2 = 230; line
    // height 16, so the box is 2 * trunc(9.6) high.
    const int top = 230 + TROFEI::TIP_GAP;
    // Half of the 96-wide text is 48; the right edge reaches 8 further than the left.
    EXPECT_EQ(trophy->tipLeft, 200 - 48);
    EXPECT_EQ(trophy->tipRight, 200 + 48 + 8);
    EXPECT_EQ(trophy->tipTop, top);
    EXPECT_EQ(trophy->tipBottom, top + 18);
    const DRAW_RECORD* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->corners[0].colour, 0x80FFCC00u);
    EXPECT_FLOAT_EQ(box->corners[0].x, 152.0f);
    EXPECT_FLOAT_EQ(box->corners[0].y, static_cast<float>(top));
    EXPECT_FLOAT_EQ(box->corners[2].x, 256.0f);
    EXPECT_FLOAT_EQ(box->corners[2].y, static_cast<float>(top + 18));
    int lines = 0, glyphs = 0;
    for (const DRAW_RECORD& r : Records()) {
        if (r.kind == DRAW_RECORD::LINE) {
            ++lines;
            EXPECT_EQ(r.corners[0].colour, 0x80FFFFFFu);
        }
        if (r.kind == DRAW_RECORD::QUAD && r.texture) {
            ++glyphs;
            EXPECT_EQ(r.corners[0].colour, 0xFF2E4577u);
        }
    }
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(glyphs, 4);
    EXPECT_EQ(font->page->quad.colour, pageColour);
}

// Both forms, a 128-pixel picture anywhere on the smallest and a big screen, a text wider
// than the picture: the box never covers the picture and never leaves the screen.
TEST_F(TrophyTest, TooltipKeepsClearOfThePictureAndOnTheScreen) {
    // Start restarts the test at each screen size. The picture's quad is found by its texture, and
    // the box must lie wholly above or below it and inside the screen.
    const std::string file = dir.File("medal.png");
    ASSERT_TRUE(fixture::WriteSolidPng(file, 128, 128, 0xFFFFFFFF));
    const int screens[2][2] = {{1024, 768}, {1920, 1080}};
    for (const auto& screen : screens) {
        const int W = screen[0], H = screen[1];
        ASSERT_NO_FATAL_FAILURE(Start(W, H));
        const int xs[] = {64, W / 2, W - 64}, ys[] = {64, H / 2, H / 2 + 200, H - 64};
        for (int form = 0; form < 2; ++form)
            for (int px : xs)
                for (int py : ys) {
                    SCOPED_TRACE(testing::Message()
                                 << W << "x" << H << " form " << form << " at " << px << "," << py);
                    TROFEI medal(file.c_str(), form);
                    medal.x = static_cast<float>(px);
                    medal.y = static_cast<float>(py);
                    medal.text = form ? "Collector of every piece" : "Lord\nof all";
                    medal.font = font.get();
                    Mouse(px, py);
                    medal.UpdateHover(0.3f);
                    BeginDraw();
                    medal.Draw(0);
                    medal.DrawTooltip();
                    const DRAW_RECORD* picture = nullptr;
                    for (const DRAW_RECORD& r : Records())
                        if (r.kind == DRAW_RECORD::QUAD && r.texture == medal.quad.texture) picture = &r;
                    const DRAW_RECORD* box = Box();
                    ASSERT_NE(picture, nullptr);
                    ASSERT_NE(box, nullptr);
                    const float pictureTop = std::min(picture->corners[0].y, picture->corners[2].y);
                    const float pictureBottom = std::max(picture->corners[0].y, picture->corners[2].y);
                    const float boxTop = std::min(box->corners[0].y, box->corners[2].y);
                    const float boxBottom = std::max(box->corners[0].y, box->corners[2].y);
                    EXPECT_TRUE(boxBottom <= pictureTop || boxTop >= pictureBottom)
                        << "box " << boxTop << ".." << boxBottom << ", picture " << pictureTop << ".."
                        << pictureBottom;
                    EXPECT_GE(std::min(box->corners[0].x, box->corners[2].x), 0.0f);
                    EXPECT_LE(std::max(box->corners[0].x, box->corners[2].x), static_cast<float>(W));
                    EXPECT_GE(boxTop, 0.0f);
                    EXPECT_LE(boxBottom, static_cast<float>(H));
                }
    }
}

// Form 0 centres the tooltip on the screen, 180 below centre. "of all" is 6 glyphs of 12, so the
// half width is 36, and the text starts one margin inside the box. Afterwards the font is back to
// size 16 and spacing 4.
TEST_F(TrophyTest, WindowTooltipGoesBelowTheCentreInLooserLines) {
    trophy->tipAtTrophy = 0;
    trophy->text = "Lord\nof all";
    Mouse(200, 200);
    trophy->UpdateHover(0.3f);
    BeginDraw();
    trophy->DrawTooltip();
    // Spacing -8 gives 12 per glyph; the wider second line sets the box, two lines of
    // 1.5 x 16 its height, and the margins keep the text off its edges.
    const int mx = TROFEI::TIP_MARGIN_X, my = TROFEI::TIP_MARGIN_Y;
    EXPECT_EQ(trophy->tipLeft, 512 - 36 - mx);
    EXPECT_EQ(trophy->tipRight, 512 + 36 + mx);
    EXPECT_EQ(trophy->tipTop, 384 + 180);
    EXPECT_EQ(trophy->tipBottom, 384 + 180 + 48 + 2 * my);
    int firstGlyphY = -1, leftmost = 9999;
    for (const DRAW_RECORD& r : Records())
        if (r.kind == DRAW_RECORD::QUAD && r.texture) {
            if (firstGlyphY < 0) firstGlyphY = static_cast<int>(r.corners[0].y);
            leftmost = std::min(leftmost, static_cast<int>(r.corners[0].x));
        }
    EXPECT_EQ(firstGlyphY, 384 + 180 + my);
    EXPECT_EQ(leftmost, 512 - 36); // both lines start at the block's left edge
    EXPECT_EQ(font->size, 16);
    EXPECT_EQ(font->spacing, 4);
}

} // namespace
