/*
 * Checks CUT_GRID, the geometry behind the jigsaw cut. Setup derives cell, margin and texture
 * sizes from the picture size, piece count and distortion. Build, which must follow Setup, moves
 * the grid vertices, fills the per-piece outlines and, when given a map, draws the cut lines into
 * it. Outlines are read through OutlinePoint relative to each cell centre, 24 points per piece:
 * corners at 0, 6, 12 and 18, with five side points between each pair. Golden cases pin exact
 * numbers, and a flood walk proves each drawn edge is closed.
 */
#include "GAME/board/CutGrid.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include "CutFixture.h"
#include "ST/Random.h"

using namespace GAME;

namespace {

// The table bears out these rules. Rows follow the shorter side. Cols is the longer side over the
// cell size, rounded. marginW is 0.2 × cellW × distortion and marginH is 0.3 × cellH, both
// truncated. Each texture side adds 2 × (marginW + marginH) to its cell. For 1024x768 with three:
// cellH 256, cols 4, marginW 51, marginH 76, so texW is 256 + 2 × 127 = 510. Distortion 0 zeroes
// only marginW.
TEST(CutGridSetupTest, SizesTheGridFromTheShorterSide) {
    struct CASE {
        int w, h, n;
        float dist;
        int cols, rows, cellW, cellH, marginW, marginH, texW, texH;
    } cases[] = {
        {1024, 768, 3, 1.0f, 4, 3, 256, 256, 51, 76, 510, 510},
        {1200, 800, 3, 1.0f, 5, 3, 240, 267, 48, 80, 496, 523}, // 4.5 + 0.5 truncates to 5
        {600, 600, 3, 1.0f, 3, 3, 200, 200, 40, 60, 400, 400},
        {768, 1024, 3, 1.0f, 3, 4, 256, 256, 51, 76, 510, 510},
        {1024, 768, 3, 0.0f, 4, 3, 256, 256, 0, 76, 408, 408},
        {1024, 768, 3, 2.0f, 4, 3, 256, 256, 51, 76, 510, 510}, // distortion caps at 1
        {1920, 1080, 22, 1.0f, 39, 22, 49, 49, 9, 14, 95, 95},  // 858 pieces
        {8, 8, 3, 1.0f, 3, 3, 3, 3, 0, 0, 3, 3},                // the 8 x 8 default texture
        // A single piece could never be finished: the longer side gets a second.
        {1024, 768, 1, 1.0f, 2, 1, 512, 768, 102, 230, 1176, 1432},
        {600, 600, 1, 1.0f, 2, 1, 300, 600, 60, 180, 780, 1080},
        {300, 600, 0, 1.0f, 1, 2, 300, 300, 60, 90, 600, 600},
    };
    for (const CASE& c : cases) {
        CUT_GRID g;
        g.Setup(c.w, c.h, c.n, c.dist);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " n=" << c.n << " d=" << c.dist);
        EXPECT_EQ(g.cols, c.cols);
        EXPECT_EQ(g.rows, c.rows);
        EXPECT_EQ(g.cellW, c.cellW);
        EXPECT_EQ(g.cellH, c.cellH);
        EXPECT_EQ(g.marginW, c.marginW);
        EXPECT_EQ(g.marginH, c.marginH);
        EXPECT_EQ(g.texW, c.texW);
        EXPECT_EQ(g.texH, c.texH);
    }
}

// When a map is wanted it is sized w × h, widened to size_t so the product can't overflow int, and
// filled with 0xFFFFFFFF before Build draws the 0x00FFFFFF lines.
CUT_GRID Built(int w, int h, int n, float d, std::vector<uint32_t>* map = nullptr) {
    CUT_GRID g;
    g.Setup(w, h, n, d);
    if (map) map->assign(static_cast<size_t>(w) * h, 0xFFFFFFFF);
    g.Build(map ? map->data() : nullptr, 0x00FFFFFF);
    return g;
}

// For 1000x700 with three rows, cellH is 233 and 3 × 233 = 699, yet the last row is expected at
// 700. The last row and column are pinned to the picture's own size, not to a multiple of the
// cell.
TEST(CutGridBuildTest, WithoutDistortionTheVerticesSitOnTheCellCorners) {
    CUT_GRID g = Built(1000, 700, 3, 0.0f);
    for (int r = 0; r <= g.rows; r++)
        for (int c = 0; c <= g.cols; c++) {
            EXPECT_EQ(g.Vertex(c, r).x, c == g.cols ? 1000 : c * g.cellW) << c << "," << r;
            EXPECT_EQ(g.Vertex(c, r).y, r == g.rows ? 700 : r * g.cellH) << c << "," << r;
        }
}

// Border vertices stay on their picture edge, while each inner vertex shifts by the same amount on
// both axes, at most about a fifth of a cell. The second half shows that distortion 2 builds
// exactly the vertices of distortion 1, so the factor is capped.
TEST(CutGridBuildTest, InnerVerticesSlideAlongTheDiagonalAndTheBorderStaysStraight) {
    CUT_GRID g = Built(1024, 768, 5, 1.0f);
    bool moved = false;
    for (int r = 0; r <= g.rows; r++)
        for (int c = 0; c <= g.cols; c++) {
            CUT_POINT v = g.Vertex(c, r);
            if (c == 0) {
                EXPECT_EQ(v.x, 0);
            }
            if (r == 0) {
                EXPECT_EQ(v.y, 0);
            }
            if (c == g.cols) {
                EXPECT_EQ(v.x, 1024);
            }
            if (r == g.rows) {
                EXPECT_EQ(v.y, 768);
            }
            if (c == 0 || r == 0 || c == g.cols || r == g.rows) continue;
            int dx = v.x - c * g.cellW, dy = v.y - r * g.cellH;
            EXPECT_LE(std::abs(dx - dy), 1) << c << "," << r; // each axis truncates on its own
            EXPECT_LE(std::abs(dx), g.cellW / 5 + 1);
            moved |= dx != 0;
        }
    EXPECT_TRUE(moved);
    CUT_GRID capped = Built(1024, 768, 5, 2.0f);
    EXPECT_EQ(capped.vertices.size(), g.vertices.size());
    for (size_t i = 0; i < g.vertices.size(); i++) {
        EXPECT_EQ(capped.vertices[i].x, g.vertices[i].x);
        EXPECT_EQ(capped.vertices[i].y, g.vertices[i].y);
    }
}

// Outline points are relative to the cell centre, found with integer halves. Adding c × cellW +
// cellW / 2, and likewise for y, gives picture coordinates in which neighbouring pieces can be
// compared.
CUT_POINT Abs(const CUT_GRID& g, int c, int r, int i) {
    CUT_POINT p = g.OutlinePoint(c, r, i);
    return {p.x + c * g.cellW + g.cellW / 2, p.y + r * g.cellH + g.cellH / 2};
}

// A shared side is walked in opposite directions by its two pieces. The right side of (c, r),
// points 7 to 11 going down, is the left side of (c + 1, r), points 23 to 19, so 6 + i matches 24
// − i. The bottom side, 17 to 13, matches the next row's top, 1 to 5.
TEST(CutGridBuildTest, NeighbouringOutlinesShareTheirEdges) {
    CUT_GRID g = Built(1200, 800, 4, 1.0f);
    for (int r = 0; r < g.rows; r++)
        for (int c = 0; c < g.cols; c++) {
            SCOPED_TRACE(testing::Message() << "piece " << c << "," << r);
            if (c + 1 < g.cols) {
                for (int i = 1; i <= 5; i++) {
                    EXPECT_EQ(Abs(g, c, r, 6 + i).x, Abs(g, c + 1, r, 24 - i).x);
                    EXPECT_EQ(Abs(g, c, r, 6 + i).y, Abs(g, c + 1, r, 24 - i).y);
                }
                // For corners only the coordinate that fixes the shared side is compared: x for
                // corners 6 and 0, y for corners 12 and 18.
                EXPECT_EQ(Abs(g, c, r, 6).x, Abs(g, c + 1, r, 0).x);
                EXPECT_EQ(Abs(g, c, r, 12).y, Abs(g, c + 1, r, 18).y);
            }
            if (r + 1 < g.rows)
                for (int i = 1; i <= 5; i++) {
                    EXPECT_EQ(Abs(g, c, r, 18 - i).x, Abs(g, c, r + 1, i).x);
                    EXPECT_EQ(Abs(g, c, r, 18 - i).y, Abs(g, c, r + 1, i).y);
                }
        }
}

// On a border side all five side points collapse onto the side's midpoint, making it a straight
// line between its corners.
TEST(CutGridBuildTest, BorderSidesAreStraightAndTabsPointToTheirSide) {
    CUT_GRID g = Built(1024, 768, 3, 1.0f);
    const int hw = g.cellW / 2, hh = g.cellH / 2;
    // Top-left corner piece: straight top and left side.
    for (int i = 1; i <= 5; i++) {
        EXPECT_EQ(g.OutlinePoint(0, 0, i).x, 0);
        EXPECT_EQ(g.OutlinePoint(0, 0, i).y, -hh);
        EXPECT_EQ(g.OutlinePoint(0, 0, 18 + i).x, -hw);
        EXPECT_EQ(g.OutlinePoint(0, 0, 18 + i).y, 0);
    }
    EXPECT_EQ(g.OutlinePoint(0, 0, 0).x, -hw);
    EXPECT_EQ(g.OutlinePoint(0, 0, 0).y, -hh);
    // Bottom-right corner piece: straight right and bottom, corners at the border.
    int c = g.cols - 1, r = g.rows - 1;
    for (int i = 1; i <= 5; i++) {
        EXPECT_EQ(g.OutlinePoint(c, r, 6 + i).x, hw);
        EXPECT_EQ(g.OutlinePoint(c, r, 6 + i).y, 0);
        EXPECT_EQ(g.OutlinePoint(c, r, 12 + i).x, 0);
        EXPECT_EQ(g.OutlinePoint(c, r, 12 + i).y, hh);
    }
    EXPECT_EQ(g.OutlinePoint(c, r, 12).x, hw);
    EXPECT_EQ(Abs(g, c, r, 12).y, 768);
    // A vertical edge with RandBit(e) = 1 is not flipped: its head lies in the left piece.
    for (int e = 0; e < (g.cols - 1) * g.rows; e++) {
        CUT_POINT s, f, t[7];
        g.EdgeEnds(e, s, f);
        g.PlaceEdgeTab(e, t);
        int line = (s.x + f.x) / 2;
        if (RandBit(e) == 1) {
            EXPECT_LT(t[3].x, line - g.cellH / 8) << e;
        } else {
            EXPECT_GT(t[3].x, line + g.cellH / 8) << e;
        }
    }
}

// One piece on 1024x768 becomes two cells side by side, so both pieces have top and bottom on the
// border. Side midpoints 3 and 15 lie on the cell's top and bottom, and corners 0 and 18 reach
// rows 0 and 768.
TEST(CutGridBuildTest, OneRowGridStillGetsClosedOutlines) {
    CUT_GRID g = Built(1024, 768, 1, 1.0f);
    ASSERT_EQ(g.cols * g.rows, 2);
    for (int c = 0; c < 2; c++) {
        EXPECT_EQ(g.OutlinePoint(c, 0, 3).y, -g.cellH / 2);
        EXPECT_EQ(g.OutlinePoint(c, 0, 15).y, g.cellH / 2);
        EXPECT_EQ(Abs(g, c, 0, 0).y, 0);
        EXPECT_EQ(Abs(g, c, 0, 18).y, 768);
    }
}

// With four columns, the 20 vertices are stored row by row as (x, y) pairs. Piece (1, 1) is piece
// 5, whose 24 points start at int offset 5 × 48.
TEST(CutGridBuildTest, GoldenCutOfA1024x768Picture) {
    std::vector<uint32_t> map;
    CUT_GRID g = Built(1024, 768, 3, 1.0f, &map);
    // Vertex (1, 1) is g = 6: Rand15 2727, RandBit 1, m = 0.2727 x 51.2 = 13.96, so 256 - 13.96.
    const int vertices[] = {0,    0,   291, 0,   507,  0,   807, 0,   1024, 0,   0,    211, 242, 242,
                            463,  207, 786, 274, 1024, 258, 0,   535, 263,  519, 484,  484, 779, 523,
                            1024, 479, 0,   768, 218,  768, 490, 768, 809,  768, 1024, 768};
    ASSERT_EQ(g.vertices.size(), 20u);
    for (size_t i = 0; i < g.vertices.size(); i++) {
        EXPECT_EQ(g.vertices[i].x, vertices[2 * i]) << i;
        EXPECT_EQ(g.vertices[i].y, vertices[2 * i + 1]) << i;
    }
    // Row 1, column 1, relative to its cell centre (384, 384).
    const int outline[] = {-142, -142, -36,  -159, -71, -190, -41, -215, -4,  -201, -28,  -161,
                           79,   -177, 89,   -45,  42,  -77,  20,  -34,  48,  6,    89,   -33,
                           100,  100,  -7,   116,  28,  147,  -2,  172,  -39, 158,  -15,  118,
                           -121, 135,  -132, 2,    -85, 34,   -63, -9,   -91, -49,  -132, -10};
    for (int i = 0; i < 48; i++)
        EXPECT_EQ(g.outlines[5 * 48 + i], outline[i]) << i;
    EXPECT_EQ(cutfix::Hash(map), 2097878736813753219ull);
    // The cut map holds only the two values: untouched and the line colour.
    EXPECT_EQ(std::count(map.begin(), map.end(), 0xFFFFFFFFu) +
                  std::count(map.begin(), map.end(), 0x00FFFFFFu),
              static_cast<long>(map.size()));
}

// The single line pixel is index 12, at (2, 2). Its direct neighbours 7, 11, 13 and 17 take alpha
// 0x77, the diagonal 6 keeps the background, and the line pixel itself is kept.
TEST(CutGridBuildTest, HaloRingsTheLines) {
    CUT_GRID g;
    g.Setup(5, 5, 1, 0.0f);
    std::vector<uint32_t> px(25, 0x00FFFFFF);
    px[12] = 0xFFFFFFFF;
    g.AddHalo(px.data(), 0xFFFFFFFF);
    EXPECT_EQ(px[11], 0x77FFFFFFu);
    EXPECT_EQ(px[13], 0x77FFFFFFu);
    EXPECT_EQ(px[7], 0x77FFFFFFu);
    EXPECT_EQ(px[17], 0x77FFFFFFu);
    EXPECT_EQ(px[6], 0x00FFFFFFu);
    EXPECT_EQ(px[12], 0xFFFFFFFFu);
}

// Draws every inner edge on its own and walks it 8-connected from its start vertex;
// the walk must end next to its end vertex, or a flood could leak through the gap.
void ExpectClosedEdges(int w, int h, int n) {
    CUT_GRID g;
    g.Setup(w, h, n, 1.0f);
    g.Build(nullptr, 0);
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0xFFFFFFFF);
    const uint32_t line = 0x00FFFFFF;
    std::vector<int> stack;
    int open = 0;
    for (int e = 0; e < g.EdgeCount(); e++) {
        CUT_POINT s, f, t[7];
        g.EdgeEnds(e, s, f);
        g.PlaceEdgeTab(e, t);
        // The walk is boxed to the edge's ends and tab points, padded by 2 and clipped, so it
        // can't stray along other lines and the box can be wiped afterwards.
        int x0 = std::min(s.x, f.x), x1 = std::max(s.x, f.x), y0 = std::min(s.y, f.y),
            y1 = std::max(s.y, f.y);
        for (const CUT_POINT& p : t) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        x0 = std::max(0, x0 - 2);
        y0 = std::max(0, y0 - 2);
        x1 = std::min(w - 1, x1 + 2);
        y1 = std::min(h - 1, y1 + 2);
        g.DrawEdge(e, px.data(), line);
        auto at = [&](int x, int y) -> uint32_t& { return px[static_cast<size_t>(y) * w + x]; };
        // Vertices on the right or bottom border lie at x = w or y = h, one past the last pixel,
        // so both ends are clamped before lookup.
        int sx = std::clamp(s.x, 0, w - 1), sy = std::clamp(s.y, 0, h - 1);
        int fx = std::clamp(f.x, 0, w - 1), fy = std::clamp(f.y, 0, h - 1);
        bool reached = false;
        stack.clear();
        // Visited pixels become 1 so none is pushed twice. If the start pixel isn't line-coloured,
        // the walk never begins and the edge counts as open.
        if (at(sx, sy) == line) {
            at(sx, sy) = 1;
            stack.push_back(sy * w + sx);
        }
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            int x = i % w, y = i / w;
            // Reaching within one pixel of the end counts, since a drawn line can stop one short
            // of its end point.
            if (std::abs(x - fx) <= 1 && std::abs(y - fy) <= 1) reached = true;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < x0 || ny < y0 || nx > x1 || ny > y1 || at(nx, ny) != line) continue;
                    at(nx, ny) = 1;
                    stack.push_back(ny * w + nx);
                }
        }
        // Every open edge is counted, but only the first three per grid are reported.
        if (!reached && open++ < 3)
            ADD_FAILURE() << w << "x" << h << " n=" << n << ": edge " << e << " is open";
        // Wiping the box keeps this edge's pixels out of the next edge's walk.
        for (int y = y0; y <= y1; y++)
            std::fill(&at(x0, y), &at(x1, y) + 1, 0xFFFFFFFF);
    }
    EXPECT_EQ(open, 0) << w << "x" << h << " n=" << n;
}

// Forty-five grids are checked, including the one-piece case that forces a second cell.
TEST(CutGridBarrierTest, EveryEdgeIsAClosedBarrierAtEverySizeAndCount) {
    const int sizes[][2] = {{800, 600}, {1024, 768}, {1920, 1080}, {2560, 1440}, {4096, 3072}};
    const int counts[] = {1, 2, 3, 5, 8, 12, 16, 22, 30};
    for (const auto& s : sizes)
        for (int n : counts)
            ExpectClosedEdges(s[0], s[1], n);
}

} // namespace
