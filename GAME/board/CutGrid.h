#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "GAME/board/CutRaster.h"

namespace GAME {

// The cutting grid of one picture: its size in cells, the jittered vertices, the 24-point
// outline of every piece and the inner edges with their tabs. A pure function of the
// picture size, the piece count and the distortion, so it is the same on every run.
struct CUT_GRID {
    static constexpr int OUTLINE_POINTS = 24;

    // Sizes the grid. pieceCount is the number of pieces along the shorter side; a grid
    // of a single piece could never be finished, so the longer side then gets two.
    void Setup(int width, int height, int pieceCount, float distortion);

    // Computes the vertices and outlines; with pixels (width x height ARGB) every inner
    // edge is drawn into them in colour.
    void Build(uint32_t* pixels, uint32_t colour);

    // The inner edges: vertical ones column by column, then horizontal ones row by row.
    // Edge e runs from start to end and draws its tab with the flip RandBit(e) = 0.
    int EdgeCount() const;
    void EdgeEnds(int e, CUT_POINT& start, CUT_POINT& end) const;
    void PlaceEdgeTab(int e, CUT_POINT t[7]) const;
    void DrawEdge(int e, uint32_t* pixels, uint32_t colour) const;

    // Every pixel of colour sets its four neighbours of another colour to 0x77FFFFFF.
    void AddHalo(uint32_t* pixels, uint32_t colour) const;

    // Grid vertex (c, r), c = 0..cols, r = 0..rows.
    CUT_POINT Vertex(int c, int r) const { return vertices[static_cast<size_t>(r) * (cols + 1) + c]; }
    // Outline point i of the piece in row r, column c, relative to its cell centre.
    CUT_POINT OutlinePoint(int c, int r, int i) const {
        size_t at = (static_cast<size_t>(r) * cols + c) * OUTLINE_POINTS * 2 + i * 2;
        return {outlines[at], outlines[at + 1]};
    }
    // The flood seed of a piece: the middle of its distorted cell, in picture pixels.
    CUT_POINT Seed(int c, int r) const;

    int width = 0, height = 0;
    int pieceCount = 0;
    float distortion = 0.0f; // min(distortion, 1), never below 0
    int cols = 0, rows = 0;
    int cellW = 0, cellH = 0;
    // Piece texture margins: the largest vertex jitter and room for a tab head.
    int marginW = 0, marginH = 0;
    int texW = 0, texH = 0; // the piece textures are (texW + 1) x (texH + 1)
    std::vector<CUT_POINT> vertices;
    // rows x cols x 24 points, two ints each, row-major piece order.
    std::vector<int> outlines;

private:
    void SetPoint(int c, int r, int i, int x, int y);
    void SetPointAbs(int c, int r, int i, CUT_POINT p);
};

} // namespace GAME
