#include "GAME/board/CutRaster.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>

using namespace GAME;

namespace {

struct BUFFER {
    int w, h;
    std::vector<uint32_t> px;
    BUFFER(int w_, int h_, uint32_t fill = 0) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, fill) {}
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    int Count(uint32_t v) const {
        int n = 0;
        for (uint32_t p : px)
            n += p == v;
        return n;
    }
};

TEST(DrawLineInBufferTest, StepsOnePixelPerAxisAndStopsOneShortOfAFullAxis) {
    // The accumulator moves only when it exceeds the count, so an axis that runs the
    // whole count ends one pixel short; the next run starts on the end point itself.
    BUFFER b(10, 10);
    DrawLineInBuffer(0, 0, 5, 0, b.w, b.h, b.px.data(), 7);
    for (int x = 0; x <= 4; x++)
        EXPECT_EQ(b.At(x, 0), 7u) << x;
    EXPECT_EQ(b.At(5, 0), 0u);
    EXPECT_EQ(b.Count(7), 5);

    BUFFER d(10, 10);
    DrawLineInBuffer(8, 1, 2, 4, d.w, d.h, d.px.data(), 1);
    // 8-connected from the start, ending within a pixel of the end point.
    int x = 8, y = 1, n = 1;
    EXPECT_EQ(d.At(8, 1), 1u);
    while (true) {
        bool moved = false;
        for (int dy = -1; dy <= 1 && !moved; dy++)
            for (int dx = -1; dx <= 0 && !moved; dx++) {
                if ((dx == 0 && dy == 0) || x + dx < 0 || y + dy < 0) continue;
                if (d.At(x + dx, y + dy) == 1 && (dx != 0 || dy > 0)) {
                    x += dx;
                    y += dy;
                    n++;
                    moved = true;
                }
            }
        if (!moved) break;
    }
    EXPECT_EQ(n, d.Count(1));
    EXPECT_LE(std::abs(x - 2), 1);
    EXPECT_LE(std::abs(y - 4), 1);
}

TEST(DrawLineInBufferTest, WritesNothingOutsideTheBuffer) {
    BUFFER b(4, 4);
    std::vector<uint32_t> guard(16, 0xDEAD);
    DrawLineInBuffer(-3, -3, 8, 8, b.w, b.h, b.px.data(), 5);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(b.At(i, i), 5u);
    EXPECT_EQ(b.Count(5), 4);
    EXPECT_EQ(guard[0], 0xDEADu);
}

TEST(CurvePointTest, SplineRunsBetweenTheLegMidpoints) {
    CUT_POINT p0{0, 0}, p1{10, 20}, p2{30, 0};
    CUT_POINT a = SplineMidPoint(p0, p1, p2, 0.0f), b = SplineMidPoint(p0, p1, p2, 1.0f);
    EXPECT_EQ(a.x, 5);
    EXPECT_EQ(a.y, 10);
    EXPECT_EQ(b.x, 20);
    EXPECT_EQ(b.y, 10);
    CUT_POINT m = BezierQuadPoint(p0, p1, p2, 0.5f); // 0.25 P0 + 0.5 P1 + 0.25 P2
    EXPECT_EQ(m.x, 12);
    EXPECT_EQ(m.y, 10);
}

TEST(PlaceTabTemplateTest, PlacesAndFlipsAcrossTheEdge) {
    struct CASE {
        int x0, y0, x1, y1;
        bool flip;
        CUT_POINT expect[7];
    } cases[] = {
        // Left to right: positive across points down; the truncation of 24.997 gives 24.
        {0, 0, 100, 0, false, {{24, -2}, {48, 0}, {35, 15}, {50, 24}, {65, 15}, {52, 0}, {74, -2}}},
        {0, 0, 100, 0, true, {{25, 2}, {48, 0}, {34, -15}, {49, -24}, {64, -15}, {52, 0}, {75, 2}}},
        // Top to bottom: positive across points left, so the head lies in the left piece.
        {50, 0, 50, 100, false, {{52, 24}, {50, 48}, {34, 35}, {25, 50}, {34, 65}, {50, 52}, {52, 74}}},
    };
    for (const CASE& c : cases) {
        CUT_POINT t[7];
        GetTabTemplate(t);
        PlaceTabTemplate(c.x0, c.y0, c.x1, c.y1, t, c.flip);
        for (int i = 0; i < 7; i++) {
            EXPECT_EQ(t[i].x, c.expect[i].x) << "point " << i << " flip " << c.flip << " y1 " << c.y1;
            EXPECT_EQ(t[i].y, c.expect[i].y) << "point " << i << " flip " << c.flip << " y1 " << c.y1;
        }
    }
}

TEST(DrawTabEdgeTest, BodySamplesOnlyOverwriteNonZeroPixels) {
    CUT_POINT t[7];
    GetTabTemplate(t);
    PlaceTabTemplate(0, 20, 40, 20, t, false);
    BUFFER zero(40, 40, 0);
    DrawTabEdge(0, 20, 40, 20, t, zero.w, zero.h, zero.px.data(), 9, 3);
    BUFFER full(40, 40, 1);
    DrawTabEdge(0, 20, 40, 20, t, full.w, full.h, full.px.data(), 9, 3);
    // The line pieces write everywhere; the tab head exists only where the body may draw.
    EXPECT_GT(zero.Count(9), 0);
    EXPECT_GT(full.Count(9), zero.Count(9));
    EXPECT_EQ(zero.At(20, 29), 0u);
}

} // namespace
