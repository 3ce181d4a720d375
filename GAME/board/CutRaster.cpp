/*
 * Rasterises the cut lines into an ARGB buffer. A stepping line drawer underlies the curves drawn
 * as 100 chords, while a tab body is sampled along its spline, with gaps between samples bisected
 * until neighbouring samples touch. PlaceTabTemplate scales and turns the seven template points
 * onto an edge, and DrawTabEdge chains the lead-in, five body curves and the lead-out. Writes
 * outside the buffer are dropped.
 */
#include "GAME/board/CutRaster.h"
#include <cstdlib>

namespace GAME {

static inline void Put(int x, int y, int w, int h, uint32_t* pixels, uint32_t value) {
    if (x >= 0 && y >= 0 && x < w && y < h) pixels[static_cast<size_t>(y) * w + x] = value;
}

// Each axis adds its distance to an accumulator per step and moves one pixel once the sum passes
// count. With at most one move per axis per step, consecutive pixels are 8-neighbours. Equal end
// points write a single pixel.
void DrawLineInBuffer(int x0, int y0, int x1, int y1, int w, int h, uint32_t* pixels, uint32_t value) {
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    int count = dx > dy ? dx : dy;
    int x = x0, y = y0, ax = 0, ay = 0;
    Put(x, y, w, h, pixels, value);
    for (int i = 0; i < count; i++) {
        ax += dx;
        if (ax > count) {
            ax -= count;
            x += sx;
        }
        ay += dy;
        if (ay > count) {
            ay -= count;
            y += sy;
        }
        Put(x, y, w, h, pixels, value);
    }
}

// The weights are (1-t)^2, 2t(1-t) and t^2. For example, (0, 0), (10, 10), (20, 0) at t = 0.5 give
// (10, 5).
CUT_POINT BezierQuadPoint(CUT_POINT p0, CUT_POINT p1, CUT_POINT p2, float t) {
    float u = 1.0f - t;
    float a = u * u, b = 2.0f * t * u, c = t * t;
    return {static_cast<int>(a * p0.x + b * p1.x + c * p2.x),
            static_cast<int>(a * p0.y + b * p1.y + c * p2.y)};
}

static inline CUT_POINT Mid(CUT_POINT a, CUT_POINT b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The curve runs from Mid(p0, p1) to Mid(p1, p2), so triples t[i..i+2] and t[i+1..i+3] meet at
// Mid(t[i+1], t[i+2]).
CUT_POINT SplineMidPoint(CUT_POINT p0, CUT_POINT p1, CUT_POINT p2, float t) {
    return BezierQuadPoint(Mid(p0, p1), p1, Mid(p1, p2), t);
}

template <CUT_POINT (*Curve)(CUT_POINT, CUT_POINT, CUT_POINT, float)>
static void DrawCurve(CUT_POINT p0, CUT_POINT p1, CUT_POINT p2, int w, int h, uint32_t* pixels,
                      uint32_t value) {
    CUT_POINT prev = Curve(p0, p1, p2, 0.0f);
    for (int k = 1; k <= 100; k++) {
        // t from k rather than summed steps: a hundred float steps of 0.01 stop short of
        // 1, the curve then misses its end point and the cut line has a hole.
        CUT_POINT cur = Curve(p0, p1, p2, static_cast<float>(k) / 100.0f);
        DrawLineInBuffer(prev.x, prev.y, cur.x, cur.y, w, h, pixels, value);
        prev = cur;
    }
}

void DrawSplineInBuffer(CUT_POINT p0, CUT_POINT p1, CUT_POINT p2, int w, int h, uint32_t* pixels,
                        uint32_t value) {
    DrawCurve<SplineMidPoint>(p0, p1, p2, w, h, pixels, value);
}

void DrawQuadCurveInBuffer(CUT_POINT p0, CUT_POINT p1, CUT_POINT p2, int w, int h, uint32_t* pixels,
                           uint32_t value) {
    DrawCurve<BezierQuadPoint>(p0, p1, p2, w, h, pixels, value);
}

void GetTabTemplate(CUT_POINT points[7]) {
    static const CUT_POINT tab[7] = {{25, -3}, {48, 0}, {35, 16}, {50, 25}, {65, 16}, {52, 0}, {75, -3}};
    for (int i = 0; i < 7; i++)
        points[i] = tab[i];
}

void PlaceTabTemplate(int x0, int y0, int x1, int y1, CUT_POINT points[7], bool flip) {
    double dx = x1 - x0, dy = y1 - y0;
    // The edge direction turned by 1.57 rad.
    double px = dx * 0.0007963267 - dy * 0.9999996829;
    double py = dx * 0.9999996829 + dy * 0.0007963267;
    for (int i = 0; i < 7; i++) {
        double a = points[i].x, c = flip ? -points[i].y : points[i].y;
        points[i].x = static_cast<int>(x0 + px * c / 100 + dx * a / 100);
        points[i].y = static_cast<int>(y0 + py * c / 100 + dy * a / 100);
    }
}

namespace {

// Plots the samples of one body curve. Samples keep their own pixels; only where two of
// them are not 8-neighbours are points of the same curve added in between.
struct BODY_SAMPLER {
    CUT_POINT p0, p1, p2;
    int w, h;
    uint32_t* pixels;
    uint32_t colour;

    void Plot(CUT_POINT p) const {
        if (p.x >= 0 && p.y >= 0 && p.x < w && p.y < h) {
            uint32_t& px = pixels[static_cast<size_t>(p.y) * w + p.x];
            // Pixels holding 0 are left as they are.
            if (px != 0) px = colour;
        }
    }
    static bool Touching(CUT_POINT a, CUT_POINT b) {
        return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
    }

    void Fill(float ua, CUT_POINT a, float ub, CUT_POINT b, int depth) const {
        // Each level halves the parameter interval. The depth limit and the midpoint check end the
        // recursion once an interval is too small to split in float.
        if (Touching(a, b) || depth > 24) return;
        float um = (ua + ub) * 0.5f;
        if (um <= ua || um >= ub) return;
        CUT_POINT m = SplineMidPoint(p0, p1, p2, um);
        Plot(m);
        Fill(ua, a, um, m, depth + 1);
        Fill(um, m, ub, b, depth + 1);
    }

    void Draw(float step) const {
        float u = 0.0f, lastU = 0.0f;
        CUT_POINT last{};
        bool first = true;
        // u accumulates the step, so the last sample may fall short of 1. With 10 pieces the step
        // is 0.02, which gives about 51 samples; a count over 500 leaves only the sample at 0 plus
        // the closing fill.
        for (; u <= 1.0f; u += step) {
            CUT_POINT p = SplineMidPoint(p0, p1, p2, u);
            Plot(p);
            if (!first) Fill(lastU, last, u, p, 0);
            first = false;
            last = p;
            lastU = u;
        }
        // Up to the curve's end, which the next piece of the edge draws itself.
        if (!first) Fill(lastU, last, 1.0f, SplineMidPoint(p0, p1, p2, 1.0f), 0);
    }
};

} // namespace

void DrawTabEdge(int x0, int y0, int x1, int y1, const CUT_POINT t[7], int w, int h, uint32_t* pixels,
                 uint32_t colour, int pieceCount) {
    CUT_POINT start{x0, y0}, end{x1, y1};
    float step = pieceCount * 0.002f;
    if (step <= 0.0f) step = 0.002f; // a count below one would never end the sampling
    for (int i = 0; i <= 4; i++)
        BODY_SAMPLER{t[i], t[i + 1], t[i + 2], w, h, pixels, colour}.Draw(step);
    // The splines join the body to Mid(start, t[0]) and Mid(t[6], end). The quadratics, whose
    // control point is the middle of their ends, are straight runs to start and end.
    DrawSplineInBuffer(start, t[0], t[1], w, h, pixels, colour);
    DrawSplineInBuffer(t[5], t[6], end, w, h, pixels, colour);
    CUT_POINT tail = Mid(t[6], end);
    DrawQuadCurveInBuffer(tail, Mid(tail, end), end, w, h, pixels, colour);
    CUT_POINT head = Mid(start, t[0]);
    DrawQuadCurveInBuffer(start, Mid(start, head), head, w, h, pixels, colour);
}

} // namespace GAME
