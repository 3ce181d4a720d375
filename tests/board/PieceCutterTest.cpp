#include "GAME/board/PieceCutter.h"
#include <gtest/gtest.h>
#include <vector>
#include "CutFixture.h"

using namespace GAME;

namespace {

uint32_t Red(uint32_t p) {
    return (p >> 16) & 0xFF;
}
uint32_t Alpha(uint32_t p) {
    return p >> 24;
}

TEST(BevelTest, RampSizeFollowsTheTextureWidth) {
    // 0.02 in single precision times the width, truncated: 100 gives 1, 250 gives 4.
    struct CASE {
        int w, k, a;
    } cases[] = {{50, 2, 20},  {100, 2, 20}, {101, 2, 12}, {150, 2, 12}, {151, 3, 18},
                 {200, 3, 18}, {201, 4, 24}, {250, 4, 24}, {251, 5, 30}, {400, 5, 30}};
    for (const CASE& c : cases) {
        const int h = 40;
        std::vector<uint32_t> t(static_cast<size_t>(c.w) * h, 0);
        for (int y = 5; y < 35; y++)
            for (int x = 0; x < c.w; x++)
                t[static_cast<size_t>(y) * c.w + x] = 0xFF808080;
        PIECE_CUTTER::Bevel(t.data(), c.w, h);
        auto at = [&](int y) { return Red(t[static_cast<size_t>(y) * c.w + c.w / 2]); };
        SCOPED_TRACE(testing::Message() << "width " << c.w);
        EXPECT_EQ(at(5), 128u + c.a);                // the light ramp starts at +a
        EXPECT_EQ(at(6), 128u + c.a - c.k);          // and falls by k per pixel
        EXPECT_EQ(at(34), 128u - (c.a - (c.k - 1))); // the dark one starts at -|a - (k - 1)|
        EXPECT_EQ(at(4 + c.k + 1), 128u);            // past the ramp the picture is untouched
    }
}

TEST(BevelTest, TheRingOfCutLinePixelsJoinsThePiece) {
    const int w = 8, h = 8;
    std::vector<uint32_t> t(w * h, 0);
    t[2 * w + 3] = 0x00405060; // a cut-line pixel: colour, alpha 0
    t[7 * w + 3] = 0x00405060; // in the last row, which the column pass skips
    t[2 * w + 5] = 0x00000000; // black and transparent: empty
    PIECE_CUTTER::Bevel(t.data(), w, h);
    EXPECT_EQ(Alpha(t[2 * w + 3]), 255u);
    EXPECT_EQ(Alpha(t[7 * w + 3]), 254u);
    EXPECT_EQ(t[2 * w + 5], 0u);
}

TEST(FeatherEdgesTest, InnerCornersCloseAndSingleStepsFadeOut) {
    const int w = 7, h = 3;
    std::vector<uint32_t> t(w * h, 0);
    for (int x = 0; x < w; x++)
        t[2 * w + x] = 0xFF000010 + x; // bottom row, each its own colour
    for (int x = 0; x < 3; x++)
        t[1 * w + x] = 0xFF000100 + x;
    PIECE_CUTTER::FeatherEdges(t.data(), w, h);
    // (3, 1) touches two opaque pixels: alpha 230 in the colour of the last one found (below).
    EXPECT_EQ(t[1 * w + 3], 0xE6000013u);
    // Then the run of one-neighbour pixels fades away from the corner.
    EXPECT_EQ(t[1 * w + 4], 0xD2000014u);
    EXPECT_EQ(t[1 * w + 5], 0xBE000015u);
    EXPECT_EQ(t[1 * w + 6], 0xAA000016u);
    // A one-neighbour pixel with no soft neighbour stays transparent.
    EXPECT_EQ(t[0 * w + 1], 0u);
}

TEST(FeatherEdgesTest, AHoleWithThreeOpaqueNeighboursIsFilled) {
    const int w = 3, h = 3;
    std::vector<uint32_t> t = {0, 0xFF0000AA, 0, 0xFF0000BB, 0, 0xFF0000CC, 0, 0xFF0000DD, 0};
    PIECE_CUTTER::FeatherEdges(t.data(), w, h);
    EXPECT_EQ(t[4], 0xFF0000DDu); // left, right, up, down: the last one found wins
}

// A 10 x 10 picture cut by one vertical line at x = 5; the flood maps pixels one to one.
struct FLOOD : ::testing::Test {
    void SetUp() override {
        picture = cutfix::Picture(10, 10);
        map.assign(100, 0xFFFFFFFF);
        for (int y = 0; y < 10; y++)
            map[y * 10 + 5] = 0x00FFFFFF;
        grid.Setup(10, 10, 1, 0.0f);
    }
    std::vector<uint32_t> picture, map;
    CUT_GRID grid;
};

TEST_F(FLOOD, StopsAtCutLinesAndThePictureBorderKeepingThemAsARing) {
    PIECE_CUTTER cutter(grid, picture.data(), map.data());
    EXPECT_EQ(Alpha(map[0]), 0u); // the border of the cut map is closed
    EXPECT_EQ(Alpha(map[99]), 0u);
    std::vector<uint32_t> left(100, 0), right(100, 0);
    cutter.FloodFillPiece(2, 5, left.data(), 10, 10, 5, 5);
    cutter.FloodFillPiece(7, 5, right.data(), 10, 10, 5, 5);
    for (int y = 1; y < 9; y++)
        for (int x = 0; x < 10; x++) {
            int i = y * 10 + x;
            uint32_t opaque = picture[i] | 0xFF000000, ring = picture[i] & 0x00FFFFFF;
            SCOPED_TRACE(testing::Message() << x << "," << y);
            if (x >= 1 && x <= 4) {
                EXPECT_EQ(left[i], opaque);
                EXPECT_EQ(right[i], 0u);
            } else if (x >= 6 && x <= 8) {
                EXPECT_EQ(right[i], opaque);
                EXPECT_EQ(left[i], 0u);
            } else if (x == 5) {
                EXPECT_EQ(left[i], ring); // the shared cut line belongs to both rings
                EXPECT_EQ(right[i], ring);
            }
        }
    // A second flood from the same seed finds every pixel taken.
    std::vector<uint32_t> again(100, 0);
    cutter.FloodFillPiece(2, 5, again.data(), 10, 10, 5, 5);
    for (int i = 0; i < 100; i++) {
        bool inLeft = i % 10 >= 1 && i % 10 <= 4 && i / 10 >= 1 && i / 10 <= 8;
        EXPECT_TRUE(!inLeft || Alpha(again[i]) == 0) << i;
    }
}

TEST_F(FLOOD, TransparentPicturePixelsLeaveHolesAndPixelsOffTheTextureStayFree) {
    picture[3 * 10 + 2] &= 0x00FFFFFF;
    PIECE_CUTTER cutter(grid, picture.data(), map.data());
    // A 4 x 4 texture whose pixel (2, 2) is picture (2, 2): it maps picture 0..3 one to one.
    std::vector<uint32_t> small(16, 0xABCDEF);
    cutter.FloodFillPiece(2, 2, small.data(), 4, 4, 2, 2);
    EXPECT_EQ(small[1 * 4 + 2], picture[1 * 10 + 2] | 0xFF000000);
    EXPECT_EQ(small[3 * 4 + 2], 0xABCDEFu); // the transparent pixel is never flooded
    // What lay beyond the small texture was not taken, so a larger one still gets it.
    std::vector<uint32_t> large(100, 0);
    cutter.FloodFillPiece(3, 6, large.data(), 10, 10, 5, 5);
    EXPECT_EQ(large[5 * 10 + 3], picture[5 * 10 + 3] | 0xFF000000);
    EXPECT_EQ(Alpha(large[1 * 10 + 2]), 0u);
}

struct CUT {
    CUT_GRID grid;
    std::vector<std::vector<uint32_t>> textures;
};

CUT CutAll(int w, int h, int n, float d) {
    CUT cut;
    std::vector<uint32_t> picture = cutfix::Picture(w, h), map(static_cast<size_t>(w) * h, 0xFFFFFFFF);
    cut.grid.Setup(w, h, n, d);
    cut.grid.Build(map.data(), 0x00FFFFFF);
    PIECE_CUTTER cutter(cut.grid, picture.data(), map.data());
    for (int r = 0; r < cut.grid.rows; r++)
        for (int c = 0; c < cut.grid.cols; c++) {
            std::vector<uint32_t> t(static_cast<size_t>(cutter.TextureWidth()) * cutter.TextureHeight(), 0);
            CUT_POINT s = cut.grid.Seed(c, r);
            cutter.MakePieceTexture(s.x, s.y, t.data(), c, r);
            cut.textures.push_back(std::move(t));
        }
    return cut;
}

TEST(PieceCutterTest, GoldenCutOfA1024x768Picture) {
    CUT cut = CutAll(1024, 768, 3, 1.0f);
    ASSERT_EQ(cut.textures.size(), 12u);
    const int tw = cut.grid.texW + 1;
    EXPECT_EQ(tw, 511);
    const std::vector<uint32_t> picture = cutfix::Picture(1024, 768);
    const uint64_t golden[12] = {4199532679696775546ull,  7824193310568355025ull,  8417835728893483530ull,
                                 14833979338821630655ull, 18219856663532822555ull, 10066643451902501159ull,
                                 3426598144390776901ull,  15767187105957193615ull, 7640850733933999100ull,
                                 9107371433993462770ull,  5279522366718603867ull,  12329743466143884690ull};
    for (int i = 0; i < 12; i++) {
        const std::vector<uint32_t>& t = cut.textures[i];
        int c = i % 4, r = i / 4;
        SCOPED_TRACE(testing::Message() << "piece " << c << "," << r);
        EXPECT_EQ(cutfix::Hash(t), golden[i]);
        // Texture pixel (ceil(tw / 2), ceil(th / 2)) is the cell centre, untouched by the bevel.
        int cx = c * 256 + 128, cy = r * 256 + 128;
        EXPECT_EQ(t[256 * tw + 256], picture[cy * 1024 + cx]);
        long opaque = 0;
        for (uint32_t p : t)
            opaque += Alpha(p) == 255;
        EXPECT_GT(opaque, 256 * 256 * 6 / 10);
        EXPECT_LT(opaque, 256 * 256 * 15 / 10);
    }
}

TEST(PieceCutterTest, EveryPictureSizeCutsWithoutLeaks) {
    // With closed cut lines each piece takes about its own cell; a leak would hand one
    // piece its neighbour's pixels and leave the neighbour nearly empty.
    const int cases[][3] = {{8, 8, 3}, {1920, 1080, 22}, {800, 600, 12}};
    for (const auto& k : cases) {
        CUT cut = CutAll(k[0], k[1], k[2], 1.0f);
        long cell = static_cast<long>(cut.grid.cellW) * cut.grid.cellH;
        for (size_t i = 0; i < cut.textures.size(); i++) {
            long opaque = 0;
            for (uint32_t p : cut.textures[i])
                opaque += Alpha(p) >= 254;
            if (cell >= 100) {
                EXPECT_GT(opaque, cell * 4 / 10) << k[0] << "x" << k[1] << " piece " << i;
                EXPECT_LT(opaque, cell * 2) << k[0] << "x" << k[1] << " piece " << i;
            }
        }
    }
}

} // namespace
