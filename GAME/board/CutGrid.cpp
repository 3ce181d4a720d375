/*
 * Builds the cut of one picture in two steps. Setup fixes the grid and cell sizes, and then Build
 * jitters the vertices, gives every piece a straight 24-point outline and replaces the inner sides
 * with tab curves, optionally drawing each inner edge into a buffer. Build numbers the edges in
 * the same order as EdgeEnds, and both place tabs through PlaceEdgeTab, so DrawEdge(e) redraws
 * exactly the edge that Build made as number e. Outline points are kept relative to the
 * undistorted cell centre.
 */
#include "GAME/board/CutGrid.h"
#include <algorithm>
#include "ST/Random.h"

namespace GAME {

// The shorter side gets pieceCount cells and the longer side a rounded proportional count. For
// example, 800 x 600 with 4 gives cols = int(4 * 800 / 600 + 0.5) = 5, rows = 4 and cells of 160 x
// 150.
void CUT_GRID::Setup(int w, int h, int count, float dist) {
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
    pieceCount = count > 0 ? count : 1;
    distortion = std::max(0.0f, std::min(dist, 1.0f));
    double ratio = static_cast<double>(width) / height;
    if (ratio > 1) {
        cols = static_cast<int>(static_cast<double>(pieceCount) * width / height + 0.5);
        rows = pieceCount;
    } else {
        cols = pieceCount;
        rows = static_cast<int>(static_cast<double>(pieceCount) * height / width + 0.5);
    }
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    // Only a 1 x 1 grid reaches this, as with a square picture and a count of 1; the side that is
    // wider or equal then gets 2.
    if (cols * rows < 2) {
        if (width >= height)
            cols = 2;
        else
            rows = 2;
    }
    cellW = static_cast<int>(static_cast<double>(width) / cols + 0.5);
    cellH = static_cast<int>(static_cast<double>(height) / rows + 0.5);
    // Continuing the example at distortion 0.5: marginW = 0.1 * 160 = 16, marginH = 45, and the
    // texture is 282 x 272.
    marginW = static_cast<int>(distortion / 5.0f * cellW);
    marginH = static_cast<int>(0.3 * cellH);
    texW = cellW + 2 * marginW + 2 * marginH;
    texH = cellH + 2 * marginW + 2 * marginH;
}

void CUT_GRID::SetPoint(int c, int r, int i, int x, int y) {
    size_t at = (static_cast<size_t>(r) * cols + c) * OUTLINE_POINTS * 2 + i * 2;
    outlines[at] = x;
    outlines[at + 1] = y;
}

void CUT_GRID::SetPointAbs(int c, int r, int i, CUT_POINT p) {
    SetPoint(c, r, i, p.x - (c * cellW + cellW / 2), p.y - (r * cellH + cellH / 2));
}

// x averages a right-side and a left-side point, and y averages a top-side and a bottom-side
// point; the undistorted cell centre is then added back.
CUT_POINT CUT_GRID::Seed(int c, int r) const {
    CUT_POINT p7 = OutlinePoint(c, r, 7), p23 = OutlinePoint(c, r, 23);
    CUT_POINT p1 = OutlinePoint(c, r, 1), p13 = OutlinePoint(c, r, 13);
    return {(p7.x + p23.x) / 2 + cellW / 2 + c * cellW, (p13.y + p1.y) / 2 + cellH / 2 + r * cellH};
}

// For 5 x 4 cells there are 4 * 4 vertical edges plus 3 * 5 horizontal ones, 31 in all.
int CUT_GRID::EdgeCount() const {
    return (cols - 1) * rows + (rows - 1) * cols;
}

void CUT_GRID::EdgeEnds(int e, CUT_POINT& start, CUT_POINT& end) const {
    int vertical = (cols - 1) * rows;
    if (e < vertical) {
        // Vertical edges run down each inner column line in turn. With rows = 4, e = 5 gives c =
        // 2, r = 2, the edge from Vertex(2, 1) to Vertex(2, 2).
        int c = 1 + e / rows, r = 1 + e % rows;
        start = Vertex(c, r - 1);
        end = Vertex(c, r);
    } else {
        e -= vertical;
        int r = 1 + e / cols, c = 1 + e % cols;
        start = Vertex(c - 1, r);
        end = Vertex(c, r);
    }
}

void CUT_GRID::PlaceEdgeTab(int e, CUT_POINT t[7]) const {
    CUT_POINT s, f;
    EdgeEnds(e, s, f);
    GetTabTemplate(t);
    PlaceTabTemplate(s.x, s.y, f.x, f.y, t, RandBit(e) == 0);
}

void CUT_GRID::DrawEdge(int e, uint32_t* pixels, uint32_t colour) const {
    CUT_POINT s, f, t[7];
    EdgeEnds(e, s, f);
    PlaceEdgeTab(e, t);
    DrawTabEdge(s.x, s.y, f.x, f.y, t, width, height, pixels, colour, pieceCount);
}

void CUT_GRID::Build(uint32_t* pixels, uint32_t colour) {
    float dm = distortion / 5.0f;
    vertices.assign(static_cast<size_t>(cols + 1) * (rows + 1), CUT_POINT{0, 0});
    for (int r = 0; r <= rows; r++) {
        for (int c = 0; c <= cols; c++) {
            int g = r * (cols + 1) + c;
            float m = 0.0f;
            // The jitter m stays below dm * cellW. With a cellW of 160 and a distortion of 0.5 it
            // stays under 16, the marginW that Setup reserved.
            if (dm != 0.0f) m = static_cast<float>(Rand15(g) % 10000) * 0.0001f * (dm * cellW);
            // Both axes move by the same amount: the vertex slides along the diagonal.
            bool back = RandBit(g) == 1;
            int x = static_cast<int>(back ? c * cellW - m : c * cellW + m);
            int y = static_cast<int>(back ? r * cellH - m : r * cellH + m);
            // Border vertices are pinned to the picture edge, so they move only along the border.
            // The right and bottom ones take the full width and height, not cols * cellW.
            if (c == cols) x = width;
            if (r == rows) y = height;
            if (c == 0) x = 0;
            if (r == 0) y = 0;
            vertices[g] = {x, y};
        }
    }

    // Every side starts straight; the edge passes below give the inner sides their tabs.
    // With two or more cells each way they overwrite every point, and a single row or
    // column still gets a closed outline.
    outlines.assign(static_cast<size_t>(cols) * rows * OUTLINE_POINTS * 2, 0);
    int hw = cellW / 2, hh = cellH / 2;
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < cols; c++) {
            SetPointAbs(c, r, 0, Vertex(c, r));
            SetPointAbs(c, r, 6, Vertex(c + 1, r));
            SetPointAbs(c, r, 12, Vertex(c + 1, r + 1));
            SetPointAbs(c, r, 18, Vertex(c, r + 1));
            for (int i = 1; i <= 5; i++) {
                SetPoint(c, r, i, 0, -hh);
                SetPoint(c, r, 6 + i, hw, 0);
                SetPoint(c, r, 12 + i, 0, hh);
                SetPoint(c, r, 18 + i, -hw, 0);
            }
        }
    }
    // Outer corners take the cell edge ±hw, not the vertex x. With a width of 801 and 5 columns of
    // 160, the right border lies 81 from the last centre, but the outline uses 80.
    for (int r = 0; r < rows; r++) {
        SetPoint(0, r, 0, -hw, OutlinePoint(0, r, 0).y);
        SetPoint(0, r, 18, -hw, OutlinePoint(0, r, 18).y);
        SetPoint(cols - 1, r, 6, hw, OutlinePoint(cols - 1, r, 6).y);
        SetPoint(cols - 1, r, 12, hw, OutlinePoint(cols - 1, r, 12).y);
    }

    int e = 0;
    CUT_POINT t[7];
    if (cols > 1) {
        for (int c = 1; c <= cols - 1; c++) {
            for (int r = 1; r <= rows; r++) {
                CUT_POINT s = Vertex(c, r - 1), f = Vertex(c, r);
                PlaceEdgeTab(e, t);
                int pr = r - 1;
                // The left cell takes the edge as its right side. The right cell takes it as its
                // left side, which runs upward, so the tab points go into 23 down to 19.
                SetPointAbs(c - 1, pr, 6, s);
                SetPointAbs(c - 1, pr, 12, f);
                SetPointAbs(c, pr, 0, s);
                SetPointAbs(c, pr, 18, f);
                for (int i = 1; i <= 5; i++) {
                    SetPointAbs(c - 1, pr, 6 + i, t[i]);
                    SetPointAbs(c, pr, 24 - i, t[i]);
                }
                // Column 0's outer left side in this row, and below it the last column's right
                // side, are restated straight at ±hw with the border vertices' y.
                if (c == 1) {
                    int cy = pr * cellH + hh;
                    for (int i = 18; i <= 23; i++)
                        SetPoint(0, pr, i, -hw, 0);
                    SetPoint(0, pr, 0, -hw, Vertex(0, r - 1).y - cy);
                    SetPoint(0, pr, 18, -hw, Vertex(0, r).y - cy);
                }
                if (c == cols - 1) {
                    int cy = pr * cellH + hh;
                    for (int i = 6; i <= 12; i++)
                        SetPoint(c, pr, i, hw, 0);
                    SetPoint(c, pr, 6, hw, Vertex(cols, r - 1).y - cy);
                    SetPoint(c, pr, 12, hw, Vertex(cols, r).y - cy);
                }
                // With a null buffer, only the geometry is built.
                if (pixels) DrawTabEdge(s.x, s.y, f.x, f.y, t, width, height, pixels, colour, pieceCount);
                e++;
            }
        }
    }
    if (rows > 1) {
        for (int r = 1; r <= rows - 1; r++) {
            for (int c = 1; c <= cols; c++) {
                CUT_POINT s = Vertex(c - 1, r), f = Vertex(c, r);
                PlaceEdgeTab(e, t);
                int pc = c - 1;
                // The upper cell's bottom runs right to left, so its points go into 17 down to 13.
                // Corner points keep the values set earlier.
                for (int i = 1; i <= 5; i++) {
                    SetPointAbs(pc, r - 1, 18 - i, t[i]);
                    SetPointAbs(pc, r, i, t[i]);
                }
                if (r == 1)
                    for (int i = 1; i <= 5; i++)
                        SetPoint(pc, 0, i, 0, -hh);
                if (r == rows - 1)
                    for (int i = 13; i <= 17; i++)
                        SetPoint(pc, r, i, 0, hh);
                if (pixels) DrawTabEdge(s.x, s.y, f.x, f.y, t, width, height, pixels, colour, pieceCount);
                e++;
            }
        }
    }
}

// Works in place in one pass. A halo pixel no longer equals colour, so the halo never spreads, and
// pixels of colour are never overwritten.
void CUT_GRID::AddHalo(uint32_t* pixels, uint32_t colour) const {
    const int w = width, h = height;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            if (pixels[static_cast<size_t>(y) * w + x] != colour) continue;
            const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
            for (int i = 0; i < 4; i++) {
                if (nx[i] < 0 || ny[i] < 0 || nx[i] >= w || ny[i] >= h) continue;
                uint32_t& p = pixels[static_cast<size_t>(ny[i]) * w + nx[i]];
                if (p != colour) p = 0x77FFFFFF;
            }
        }
    }
}

} // namespace GAME
