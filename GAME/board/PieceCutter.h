#pragma once
#include <cstdint>
#include <vector>
#include "GAME/board/CutGrid.h"

namespace GAME {

// Cuts the pixels of each piece out of a picture along a drawn cut map: a flood fill from
// the piece's seed that stops at the cut lines, then a bevel and soft edges. Works on
// plain ARGB buffers, so it runs without a renderer; the board hands it locked textures.
class PIECE_CUTTER {
public:
    // picture and cutMap are grid.width x grid.height and outlive the cutter. The picture
    // is only read: taken pixels are marked in a byte per pixel rather than in a copy of
    // it. The cut map's border alpha is cleared so no flood leaves the picture.
    PIECE_CUTTER(const CUT_GRID& grid, const uint32_t* picture, uint32_t* cutMap);

    int TextureWidth() const { return grid.texW + 1; }
    int TextureHeight() const { return grid.texH + 1; }

    // Fills a zeroed TextureWidth() x TextureHeight() buffer with the piece in column c,
    // row r: its pixels opaque, bevelled and feathered.
    void MakePieceTexture(int seedX, int seedY, uint32_t* texture, int c, int r);

    // Floods from the seed into the piece texture; (cx, cy) is the cell centre.
    void FloodFillPiece(int seedX, int seedY, uint32_t* texture, int tw, int th, int cx, int cy);

    // Light top and left edge, dark bottom and right edge.
    static void Bevel(uint32_t* texture, int w, int h);
    // Soft staircase along diagonal steps of the outline.
    static void FeatherEdges(uint32_t* texture, int w, int h);
    static void ShadePixel(uint32_t* texture, int w, int h, int x, int y, int amount);
    // How many of the four neighbours inside the texture have exactly this alpha.
    static int CountAlphaNeighbours(const uint32_t* texture, int w, int h, int x, int y, uint32_t alpha);
    // A four-neighbour with alpha 255 (left, right, up, down; the last one found wins), or 0.
    static uint32_t OpaqueNeighbourColour(const uint32_t* texture, int w, int h, int x, int y);

private:
    void ClearMapBorder();

    const CUT_GRID& grid;
    const uint32_t* picture;
    std::vector<uint8_t> taken; // pixels already flooded into a piece
    uint32_t* cutMap;
    std::vector<CUT_POINT> frontA, frontB;
};

} // namespace GAME
