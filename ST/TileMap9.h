#pragma once
#include <memory>
#include "ST/SceneObject.h"
#include "ST/Sprite.h"

namespace GAME {

// A resizable frame of nine pictures: corners at their own size, edges and centre cut to
// fill the space between them at their pixel scale. Only drawn; `x`, `y` are its centre.
// Tiles are known by row and column: 11 12 13 / 21 22 23 / 31 32 33.
class ZTILE_MAP_9 : public ZST::STO {
public:
    // Texture names in the order 11, 12, 13, 21, 22, 23, 31, 32, 33, under the current pack.
    ZTILE_MAP_9(const char* t11, const char* t12, const char* t13, const char* t21, const char* t22,
                const char* t23, const char* t31, const char* t32, const char* t33);

    // Outer size, never smaller than the top-left and bottom-right corners together.
    void SetSize(int w, int h);
    // Places the tiles around the centre (x, y).
    void SetPosition(int x, int y);
    // Gives one tile's texture back, so the tile is no longer drawn; unknown codes do nothing.
    void ReleaseTileTexture(int code);

    int Draw(int param) override; // bottom row, top row, middle row

    // The tile of a code, or null.
    ZSPRITE* Tile(int code) const;

    std::unique_ptr<ZSPRITE> tiles[9]; // row-major: 11, 12, 13, 21, ...
};

} // namespace GAME
