/*
 * Builds a nine-tile frame. Nine sprites are made once from texture names. SetSize stretches the
 * edges and the centre to fill the gaps between the corners, then calls SetPosition. SetPosition
 * lays every tile out around the centre tile, then shifts them all so the outer box is centred on
 * (x, y). Tiles are looked up by row-and-column codes through Index.
 */
#include "ST/TileMap9.h"
#include <algorithm>

namespace GAME {

namespace {
// Code 23 is row 2, column 3, giving 1 * 3 + 2 = 5. Codes with a digit outside 1..3, such as 10 or
// 34, give -1, and Tile returns null for them.
int Index(int code) {
    int row = code / 10, col = code % 10;
    if (row < 1 || row > 3 || col < 1 || col > 3) return -1;
    return (row - 1) * 3 + (col - 1);
}
int Trunc(float f) {
    return static_cast<int>(f);
}
} // namespace

ZTILE_MAP_9::ZTILE_MAP_9(const char* t11, const char* t12, const char* t13, const char* t21, const char* t22,
                         const char* t23, const char* t31, const char* t32, const char* t33) {
    const char* names[9] = {t11, t12, t13, t21, t22, t23, t31, t32, t33};
    for (int i = 0; i < 9; ++i)
        tiles[i] = std::make_unique<ZSPRITE>(names[i]);
}

ZSPRITE* ZTILE_MAP_9::Tile(int code) const {
    int i = Index(code);
    return i < 0 ? nullptr : tiles[i].get();
}

void ZTILE_MAP_9::SetSize(int w, int h) {
    ZSPRITE& c11 = *Tile(11);
    ZSPRITE& c13 = *Tile(13);
    ZSPRITE& c31 = *Tile(31);
    ZSPRITE& c33 = *Tile(33);
    ZSPRITE& centre = *Tile(22);
    // With w 100 and 16-pixel corners, outerW is 100 and cw is 100 - 16 - 16 = 68. A w of 20 is
    // raised to 32 and leaves cw 0.
    const int outerW = std::max(w, c11.Width() + c33.Width());
    const int outerH = std::max(h, c11.Height() + c33.Height());
    // Corners of different sizes can leave less than nothing between them.
    const int cw = std::max(0, outerW - c13.Width() - c11.Width());
    const int ch = std::max(0, outerH - c31.Height() - c11.Height());
    centre.SetSize(cw, ch);
    centre.SetPivot(ZSPRITE::PIVOT_CENTRE);
    centre.UpdateUV();
    // Top and bottom edges take the centre's width and keep their own height. The side edges below
    // take its height and keep their width.
    for (int code : {12, 32}) {
        ZSPRITE& t = *Tile(code);
        t.SetSize(cw, t.Height());
        t.SetPivot(ZSPRITE::PIVOT_CENTRE);
        t.UpdateUV();
    }
    for (int code : {21, 23}) {
        ZSPRITE& t = *Tile(code);
        t.SetSize(t.Width(), ch);
        t.SetPivot(ZSPRITE::PIVOT_CENTRE);
        t.UpdateUV();
    }
    for (int code : {11, 12, 13, 21, 23, 31, 32, 33})
        Tile(code)->ClampUV();
    // The tile sizes have changed, so the layout is redone around the current centre.
    SetPosition(Trunc(x), Trunc(y));
}

void ZTILE_MAP_9::SetPosition(int px, int py) {
    x = static_cast<float>(px);
    y = static_cast<float>(py);
    ZSPRITE& c11 = *Tile(11);
    ZSPRITE& c13 = *Tile(13);
    ZSPRITE& c31 = *Tile(31);
    ZSPRITE& c33 = *Tile(33);
    ZSPRITE& centre = *Tile(22);
    const float fx = static_cast<float>(px), fy = static_cast<float>(py);
    const int hw = centre.Width() / 2, hh = centre.Height() / 2;
    auto place = [](ZSPRITE& t, float tx, float ty) {
        t.x = tx;
        t.y = ty;
    };
    place(centre, fx, fy);
    // Positions are tile centres. A 68-wide centre with a 16-wide corner puts the left column at
    // fx - (34 + 8) = fx - 42.
    const float tx11 = fx - Trunc(hw + c11.Width() / 2.0f);
    const float ty11 = fy - Trunc(hh + c11.Height() / 2.0f);
    const float tx13 = fx + Trunc(hw + c13.Width() / 2.0f);
    const float ty31 = fy + Trunc(hh + c31.Height() / 2.0f);
    place(c11, tx11, ty11);
    place(*Tile(12), fx, ty11);
    place(c13, tx13, ty11);
    place(*Tile(21), tx11, fy);
    place(*Tile(23), tx13, fy);
    place(c31, tx11, ty31);
    place(*Tile(32), fx, ty31);
    place(c33, tx13, ty31);

    // Centre the outer box on (x, y) even when opposite corners differ in size.
    const int right = Trunc(c33.x + c33.Width() / 2.0f), left = Trunc(tx11 - c11.Width() / 2.0f);
    const int bottom = Trunc(c33.y + c33.Height() / 2.0f), top = Trunc(ty11 - c11.Height() / 2.0f);
    // With a 16-wide top-left corner and a 24-wide bottom-right one, the box spans fx - 50 to fx +
    // 54. Its midpoint is fx + 2, so dx is -2. The x and y fields keep the requested centre.
    const int dx = Trunc(fx - static_cast<float>((right + left) / 2));
    const int dy = Trunc(fy - static_cast<float>((bottom + top) / 2));
    for (auto& t : tiles) {
        t->x += static_cast<float>(dx);
        t->y += static_cast<float>(dy);
    }
}

void ZTILE_MAP_9::ReleaseTileTexture(int code) {
    ZSPRITE* t = Tile(code);
    // Unknown codes and tiles that were already released are left alone.
    if (!t || !t->quad.texture) return;
    if (t->render) t->render->ReleaseTexture(t->quad.texture);
    // Cleared so that Draw skips this tile.
    t->quad.texture = nullptr;
}

int ZTILE_MAP_9::Draw(int) {
    for (int code : {31, 32, 33, 11, 12, 13, 21, 22, 23}) {
        ZSPRITE* t = Tile(code);
        if (t->quad.texture) t->Draw(0);
    }
    return 0;
}

} // namespace GAME
