#include "ST/TileMap9.h"

#include <memory>
#include <string>

#include "engine/WidgetFixture.h"

namespace {

class TileMap9Test : public WidgetFixture {
protected:
    // Corners `corner` square, edges and centre 64 x 64; every tile its own colour so that
    // draw records tell the tiles apart by texture.
    std::unique_ptr<GAME::ZTILE_MAP_9> Make(int corner = 32, int corner13 = 0) {
        std::string n[9];
        const int codes[9] = {11, 12, 13, 21, 22, 23, 31, 32, 33};
        for (int i = 0; i < 9; ++i) {
            bool isCorner = codes[i] % 2 == 1 && codes[i] != 22 && codes[i] / 10 != 2;
            int s = isCorner ? (codes[i] == 13 && corner13 ? corner13 : corner) : 64;
            n[i] = Strip("t" + std::to_string(codes[i]) + ".png", s, s, {0xFF000000u + codes[i]});
        }
        return std::make_unique<GAME::ZTILE_MAP_9>(n[0].c_str(), n[1].c_str(), n[2].c_str(), n[3].c_str(),
                                                   n[4].c_str(), n[5].c_str(), n[6].c_str(), n[7].c_str(),
                                                   n[8].c_str());
    }
};

TEST_F(TileMap9Test, SizesUVsAndPlacesTheTiles) {
    auto f = Make();
    f->SetSize(200, 100);
    f->SetPosition(400, 300);
    ZSPRITE* c = f->Tile(22);
    EXPECT_EQ(c->Width(), 136);
    EXPECT_EQ(c->Height(), 36);
    EXPECT_FLOAT_EQ(c->x, 400);
    EXPECT_FLOAT_EQ(c->y, 300);
    EXPECT_EQ(c->pivotX, 68);
    // The centre keeps its pixel scale: texture coordinates run to size / texture size.
    EXPECT_FLOAT_EQ(c->quad.corners[2].u, 136.0f / 64);
    EXPECT_FLOAT_EQ(c->quad.corners[2].v, 36.0f / 64);
    // Outer tiles are pulled in from exact 0 and 1.
    EXPECT_FLOAT_EQ(f->Tile(11)->quad.corners[0].u, 0.005f);
    EXPECT_FLOAT_EQ(f->Tile(11)->quad.corners[2].u, 0.995f);
    EXPECT_FLOAT_EQ(f->Tile(12)->quad.corners[2].u, 136.0f / 64);
    EXPECT_EQ(f->Tile(12)->Width(), 136);
    EXPECT_EQ(f->Tile(12)->Height(), 64);
    EXPECT_EQ(f->Tile(21)->Height(), 36);

    EXPECT_FLOAT_EQ(f->Tile(11)->x, 316);
    EXPECT_FLOAT_EQ(f->Tile(11)->y, 266);
    EXPECT_FLOAT_EQ(f->Tile(33)->x, 484);
    EXPECT_FLOAT_EQ(f->Tile(33)->y, 334);
    EXPECT_FLOAT_EQ(f->Tile(12)->x, 400);
    EXPECT_FLOAT_EQ(f->Tile(21)->y, 300);

    // Drawn bottom row first; the corners span the outer box (300, 250)-(500, 350). (These
    // edges are thicker than the corners, so they stick out.)
    BeginDraw();
    f->Draw(0);
    ASSERT_EQ(Records().size(), 9u);
    const uint32_t order[9] = {31, 32, 33, 11, 12, 13, 21, 22, 23};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 9; ++i) {
        const DRAW_RECORD& r = Records()[i];
        EXPECT_EQ(r.texture->pixels[0], 0xFF000000u + order[i]);
        if (order[i] / 10 == 2 || order[i] % 10 == 2) continue;
        x0 = std::min(x0, r.corners[0].x), y0 = std::min(y0, r.corners[0].y);
        x1 = std::max(x1, r.corners[2].x), y1 = std::max(y1, r.corners[2].y);
    }
    EXPECT_FLOAT_EQ(x0, 300);
    EXPECT_FLOAT_EQ(y0, 250);
    EXPECT_FLOAT_EQ(x1, 500);
    EXPECT_FLOAT_EQ(y1, 350);
}

TEST_F(TileMap9Test, NeverSmallerThanItsCornersAndNeverNegative) {
    auto f = Make();
    f->SetSize(10, 10);
    EXPECT_EQ(f->Tile(22)->Width(), 0);
    EXPECT_EQ(f->Tile(22)->Height(), 0);
    f->SetPosition(100, 100);
    EXPECT_FLOAT_EQ(f->Tile(11)->x - 16, 68); // outer 64 x 64 around (100, 100)
    EXPECT_FLOAT_EQ(f->Tile(33)->x + 16, 132);

    // A top-right corner wider than the bottom-right one: the centre is 0 wide, not negative.
    auto g = Make(32, 48);
    g->SetSize(10, 10);
    EXPECT_EQ(g->Tile(22)->Width(), 0);
    EXPECT_EQ(g->Tile(12)->Width(), 0);
}

TEST_F(TileMap9Test, ReleasedTileIsNoLongerDrawn) {
    auto f = Make();
    f->SetSize(200, 100);
    f->SetPosition(400, 300);
    f->ReleaseTileTexture(14);
    f->ReleaseTileTexture(33);
    EXPECT_EQ(f->Tile(33)->quad.texture, nullptr);
    BeginDraw();
    f->Draw(0);
    ASSERT_EQ(Records().size(), 8u);
    for (const DRAW_RECORD& r : Records())
        EXPECT_NE(r.texture->pixels[0], 0xFF000000u + 33);
}

} // namespace
