#pragma once
#include <cstdint>
#include <vector>

// The game's icon, a golden puzzle piece on a clear ground, drawn at any size: the window's
// own icon and the desktop's icon files (made by the data set builder) are the same picture.
// Pixels are 0xAARRGGBB words with straight alpha, row by row from the top. Sizes below
// SMALL_ICON_LIMIT are drawn on the pixel grid with a one-pixel rim, not scaled down.
constexpr int SMALL_ICON_LIMIT = 48;
std::vector<uint32_t> DrawGameIcon(int size);
