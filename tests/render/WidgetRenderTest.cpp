#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "ST/Slider.h"
#include "ST/TileMap9.h"
#include "engine/FontFixture.h"

namespace {

constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, YELLOW = 0xFFFFFF00;

std::string QuarterStrip(const fixture::TEMP_DIR& dir, const std::string& name) {
    std::string file = dir.File(name);
    const uint32_t c[4] = {RED, GREEN, BLUE, YELLOW};
    EXPECT_TRUE(fixture::WritePng(file, 64, 16, [&](int x, int) { return c[x / 16]; }));
    return file;
}

template <class S> void Place(S& s, float x, float y) {
    s.minValue = 0;
    s.maxValue = 100;
    s.rv = s.v = 50;
    s.length = 200;
    s.SetPosition(x, y);
}

// Start cap red, track green, end cap blue, knob yellow, in both orientations.
TEST_F(RenderFixture, SliderPiecesInBothOrientations) {
    OpenDevice(400, 400);
    fixture::TEMP_DIR dir;
    std::string strip = QuarterStrip(dir, "slider.png");
    // The plain classes: the step variants' buttons would cover the caps.
    ZIN::ZSLIDER h(strip.c_str());
    Place(h, 100, 50);
    ZIN::ZVSLIDER v(strip.c_str());
    Place(v, 50, 100);

    BeginInterface(0xFF000000);
    h.Draw(0);
    v.Draw(0);
    Finish();

    struct PROBE {
        int x, y;
        uint32_t colour;
    };
    const PROBE probes[] = {
        {96, 50, RED},   {150, 50, GREEN},  {260, 46, GREEN},
        {300, 54, BLUE}, {200, 50, YELLOW}, {150, 60, 0xFF000000}, // below the 16-pixel band
        {50, 96, RED},   {50, 150, GREEN},  {46, 260, GREEN},
        {54, 300, BLUE}, {50, 200, YELLOW}, {60, 150, 0xFF000000},
    };
    for (const PROBE& p : probes)
        EXPECT_TRUE(Near(Pixel(p.x, p.y), p.colour))
            << p.x << "," << p.y << " " << std::hex << Pixel(p.x, p.y);
}

// A frame of one colour drawn from nine tiles covers its box without a gap at any seam.
TEST_F(RenderFixture, NineSliceFrameHasNoSeams) {
    OpenDevice(400, 300);
    fixture::TEMP_DIR dir;
    const uint32_t colour = 0xFF3366CC;
    const int codes[9] = {11, 12, 13, 21, 22, 23, 31, 32, 33};
    std::string names[9];
    for (int i = 0; i < 9; ++i) {
        int w = codes[i] % 10 == 2 ? 64 : 32;
        int hgt = codes[i] / 10 == 2 ? 64 : 32;
        names[i] = dir.File("t" + std::to_string(codes[i]).append(".png"));
        ASSERT_TRUE(fixture::WriteSolidPng(names[i], w, hgt, colour));
    }
    GAME::ZTILE_MAP_9 frame(names[0].c_str(), names[1].c_str(), names[2].c_str(), names[3].c_str(),
                            names[4].c_str(), names[5].c_str(), names[6].c_str(), names[7].c_str(),
                            names[8].c_str());
    frame.SetSize(201, 107); // odd sizes put the seams off the texel grid
    frame.SetPosition(200, 150);

    BeginInterface(0xFF000000);
    frame.Draw(0);
    Finish();

    std::vector<uint32_t> px;
    // The box spans 200 x 106 around the centre with odd sizes truncated per tile.
    ASSERT_TRUE(game->render.Device()->ReadPixels(101, 98, 198, 104, px));
    int bad = 0;
    for (uint32_t p : px)
        if (!Near(p, colour, 4)) ++bad;
    EXPECT_EQ(bad, 0);
    EXPECT_TRUE(Near(Pixel(98, 150), 0xFF000000));
    EXPECT_TRUE(Near(Pixel(200, 95), 0xFF000000));
    EXPECT_TRUE(Near(Pixel(302, 150), 0xFF000000));
    EXPECT_TRUE(Near(Pixel(200, 205), 0xFF000000));
}

} // namespace
