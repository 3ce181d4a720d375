/*
 * Draws scene widgets into the device that RenderFixture opens and checks single pixels of the
 * result. Each test writes its pictures as PNG files into a temporary folder. It then drives the
 * shared game input, calls Update, draws between BeginInterface and Finish, and reads Pixel.
 */
#include <memory>
#include <string>
#include "RenderFixture.h"
#include "ST/ButtonMap4.h"
#include "ST/Cursor.h"
#include "ST/Partic.h"
#include "ST/Sprite.h"
#include "engine/FontFixture.h"

namespace {

class SceneWidgetRender : public RenderFixture {
protected:
    void SetUp() override { game = ZGAMENAME; }
    // Resets to a default INPUT after each test, because the tests move the mouse and press
    // buttons on the shared game object.
    void TearDown() override { game->input = INPUT(); }

    fixture::TEMP_DIR dir;
};

TEST_F(SceneWidgetRender, StripButtonShowsTheFrameOfItsState) {
    OpenDevice(320, 240);
    // Four 32 x 32 frames: red normal, green hover, blue pressed, yellow fourth look.
    const uint32_t frames[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    std::string strip = dir.File("strip.png");
    // frames[x / 32] colours each band of 32 columns, so x 0..31 is red and x 32..63 is green,
    // which gives four frames side by side in one row.
    ASSERT_TRUE(fixture::WritePng(strip, 128, 32, [&](int x, int) { return frames[x / 32]; }));
    ZBUTTONMAP4 b(strip.c_str());
    b.x = 100;
    b.y = 100;
    INPUT& in = game->input;

    struct STEP {
        int mx, my;
        char action;
        uint8_t stateLook;
        uint32_t shown;
    };
    // Each row holds the mouse position, 'p' for a left press, stateLook and the expected colour.
    // Row four keeps the mouse over the button and sends no release, so it expects the pressed
    // frame again. The last row hovers with stateLook 0 and expects the fourth frame.
    const STEP steps[] = {
        {300, 200, '-', 1, frames[0]}, {100, 100, '-', 1, frames[1]}, {100, 100, 'p', 1, frames[2]},
        {100, 100, '-', 1, frames[2]}, {300, 200, '-', 1, frames[0]}, {100, 100, '-', 0, frames[3]},
    };
    for (const STEP& s : steps) {
        in.OnMouseMove(s.mx, s.my);
        if (s.action == 'p') INPUT::ButtonDown(in.buttonLeft);
        b.stateLook = s.stateLook;
        b.Update(0, 0);
        in.Age();
        BeginInterface(0xFF202020);
        b.Draw(0);
        Finish();
        EXPECT_TRUE(Near(Pixel(100, 100), s.shown)) << std::hex << Pixel(100, 100) << " want " << s.shown;
        // One frame wide: 84..116 around the position, background beyond.
        EXPECT_TRUE(Near(Pixel(86, 86), s.shown));
        EXPECT_TRUE(Near(Pixel(113, 113), s.shown));
        EXPECT_TRUE(Near(Pixel(120, 100), 0xFF202020));
        EXPECT_TRUE(Near(Pixel(80, 100), 0xFF202020));
    }
}

TEST_F(SceneWidgetRender, CursorPaintsTheLetterboxBarsBlackInScaledFullScreen) {
    // 200 x 100 in 400 x 301: scale 2, picture 400 x 200 from row 50; the odd spare row
    // goes to the bottom bar, which must reach the window's last row.
    OpenDevice(400, 301, 200, 100);
    RENDER& r = game->render;
    ASSERT_EQ(r.offsetY, 50);
    ASSERT_EQ(r.scaledH, 200);
    std::string arrow = dir.File("cursor.png");
    ASSERT_TRUE(fixture::WriteSolidPng(arrow, 8, 8, 0xFFFF0000));
    ZMOUSEB cursor(arrow.c_str());
    cursor.SetPivot(ZSPRITE::PIVOT_TOP_LEFT);
    ZSPRITE plate(r.TextureCreate(4, 4));
    TextureFill(0xFFFFFFFF, plate.quad.texture);
    plate.SetPivot(ZSPRITE::PIVOT_TOP_LEFT);
    plate.SetSize(400, 300); // spills over every margin from (-100, -100)
    plate.x = -100;
    plate.y = -100;

    game->input.OnMouseMove(10, 20);
    cursor.Update(0, 0);
    BeginInterface(0xFF3060A0);
    plate.Draw(0);
    cursor.Draw(0);
    Finish();
    // The plate reaches past every edge, so black on these rows shows that the bars are painted
    // over whatever was drawn beyond the picture.
    for (int row : {0, 25, 49, 251, 299, 300})
        EXPECT_TRUE(Near(Pixel(200, row), 0xFF000000)) << "row " << row << " " << std::hex << Pixel(200, row);
    for (int row : {50, 150, 249})
        EXPECT_TRUE(Near(Pixel(200, row), 0xFFFFFFFF)) << "row " << row;
    // Logical (10, 20) is window (20, 90); the 8 x 8 arrow covers 16 x 16 pixels there.
    EXPECT_TRUE(Near(Pixel(21, 91), 0xFFFF0000));
    EXPECT_TRUE(Near(Pixel(34, 104), 0xFFFF0000));
    // (38, 108) lies past the arrow's window span of 20..35 by 90..105, so the white plate shows
    // there.
    EXPECT_TRUE(Near(Pixel(38, 108), 0xFFFFFFFF));
}

TEST_F(SceneWidgetRender, AdditiveParticlesAddUpWhereTheyOverlap) {
    OpenDevice(320, 240);
    std::string dot = dir.File("dot.png");
    ASSERT_TRUE(fixture::WriteSolidPng(dot, 8, 8, 0xFFFFFFFF));
    ZIN::PARTIC p(dot.c_str(), 0, 100);
    p.sizeFactor = 2.0f; // 16-pixel points
    PARTICLE& t = p.particleTemplate;
    // Zero speed and acceleration keep each particle on its emit point through Update.
    t.vx = t.vy = t.ax = t.ay = 0;
    p.startColour = p.midColour = p.endColour = 0xFF400000;
    p.Emit(2, 100, 100); // two on one spot
    p.Emit(1, 200, 100);
    game->timer.delta = 0.01f;
    p.Update(0, 0);
    // All three particles must live through one update of 0.01 s, or the overlap would not be
    // tested.
    ASSERT_EQ(p.liveCount, 3);
    BeginInterface(0xFF101010);
    p.Draw(0);
    Finish();
    // Red adds up: 0x10 + 0x40 + 0x40 = 0x90 where two particles overlap, and 0x10 + 0x40 = 0x50
    // for the single one. Green and blue stay at the background's 0x10.
    EXPECT_TRUE(Near(Pixel(100, 100), 0xFF901010, 4)) << std::hex << Pixel(100, 100);
    EXPECT_TRUE(Near(Pixel(200, 100), 0xFF501010, 4)) << std::hex << Pixel(200, 100);
    EXPECT_TRUE(Near(Pixel(150, 100), 0xFF101010));
}

} // namespace
