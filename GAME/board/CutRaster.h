#pragma once
#include <cstdint>

namespace GAME {

// Integer point of the cut drawing, in picture pixels.
struct CUT_POINT {
    int x, y;
};

// The rasterisers that draw the cut lines into a W x H ARGB buffer. Every write stays
// inside the buffer; every line is 8-connected, so a 4-neighbour flood cannot cross it.

// One straight run; the start pixel is written, then one pixel per step.
void DrawLineInBuffer(int x0, int y0, int x1, int y1, int w, int h, uint32_t* pixels, uint32_t value);

// Quadratic Bezier point, and the same through the midpoints of the outer legs (so
// consecutive triples join smoothly). Fractions truncate.
CUT_POINT BezierQuadPoint(CUT_POINT p0, CUT_POINT p1, CUT_POINT p2, float t);
CUT_POINT SplineMidPoint(CUT_POINT p0, CUT_POINT p1, CUT_POINT p2, float t);

// A curve as 100 line pieces: the spline through the midpoints, or the plain Bezier.
void DrawSplineInBuffer(CUT_POINT p0, CUT_POINT p1, CUT_POINT p2, int w, int h, uint32_t* pixels,
                        uint32_t value);
void DrawQuadCurveInBuffer(CUT_POINT p0, CUT_POINT p1, CUT_POINT p2, int w, int h, uint32_t* pixels,
                           uint32_t value);

// The seven tab points (along, across) in percent of an edge.
void GetTabTemplate(CUT_POINT points[7]);
// The template placed along the edge (x0, y0) -> (x1, y1); flip puts the head on the other side.
void PlaceTabTemplate(int x0, int y0, int x1, int y1, CUT_POINT points[7], bool flip);

// One inner edge with its tab. The tab body is sampled with the step pieceCount x 0.002;
// where two samples lie more than a pixel apart (large cells), samples of the same curve
// are added between them so the edge stays a closed barrier.
void DrawTabEdge(int x0, int y0, int x1, int y1, const CUT_POINT t[7], int w, int h, uint32_t* pixels,
                 uint32_t colour, int pieceCount);

} // namespace GAME
