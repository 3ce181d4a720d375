#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>
#include "GAME/tables/ResourceTable.h"
#include "tools/mkdata/InterfaceArt.h"
#include "tools/mkdata/Noise.h"
#include "tools/mkdata/TextPainter.h"

namespace {

std::string Utf8Of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

const RGBA CREAM = Rgb(0xFFF4D6);
const RGBA BRASS = Rgb(0xD9A441);
const RGBA INK = Rgb(0x4A2A10);
const RGBA LEATHER = Rgb(0x7A2E1E);
const RGBA GREEN = Rgb(0x3E7A3A);
const RGBA RED = Rgb(0xA8352A);
const RGBA BLUE = Rgb(0x2E5A8A);
const RGBA WOOD_BUTTON = Rgb(0x8A552A);
// The greeting panel and the "choose player" plate it holds.
constexpr int UP_PANEL_W = 1000, UP_PANEL_H = 148;
constexpr int CHANGE_PLAYER_W = 280, CHANGE_PLAYER_H = 48;
// The large dialog window.
constexpr int WINDOW_W = 840, WINDOW_H = 660;
// Clear rows above the book's cover: at 1024 x 768 the page rectangle starts at 115, the
// greeting panel ends at 148.
constexpr int BOOK_TOP_BAND = 36;

// Seamless wooden planks for the table; period 512 in both directions.
CANVAS Table() {
    const int s = 512;
    NOISE n(101);
    CANVAS c(s, s);
    c.FillPaint([&](float x, float y) {
        int plank = int(y / 128);
        float v = y - plank * 128;
        RGBA base = Mix(Rgb(0xA86F3C), Rgb(0x8E5A2E), (NOISE::Hash(plank, 3, 9) % 100) / 100.0f);
        float warp = n.Fbm(x / 64, y / 32, 3, 8) * 18;
        float grain = 0.5f + 0.5f * std::sin((v + warp) * 0.45f + n.Fbm(x / 128, y / 16, 2, 4) * 8);
        float fine = n.Fbm(x / 4, y / 32, 2, 128);
        RGBA col = Shade(base, (grain - 0.5f) * 0.2f + (fine - 0.5f) * 0.16f);
        float seam = std::min(v, 128 - v);
        col = Shade(col, -0.35f * (1 - SmoothStep(0, 3, seam)));
        return col;
    });
    return c;
}

// Seamless light cloth for the play table, period 256 in both directions. The board tiles it
// and tints it with the player's table colour, so it stays close to white; the colour
// chooser shows a corner of it in each colour.
CANVAS TableCloth() {
    const int s = 256;
    NOISE n(307);
    CANVAS c(s, s);
    const float twoPi = 6.2831853f;
    c.FillPaint([&](float x, float y) {
        float weave = std::sin(x * twoPi / 4) * std::sin(y * twoPi / 4); // 4 px threads
        float cloud = n.Fbm(x / 32, y / 32, 4, 8);
        float fibre = n.Fbm(x / 4, y / 4, 2, 64);
        RGBA base = Rgb(0xF2EEE6);
        return Shade(base, (cloud - 0.5f) * 0.10f + weave * 0.025f + (fibre - 0.5f) * 0.06f);
    });
    return c;
}

// One of the fifteen book tiles: column 1 and 5 are the outer cover edges, 2 and 4 the
// pages, 3 the spine; row 1 the top edge, 2 the middle (repeated), 3 the bottom edge.
CANVAS BookTile(int col, int row) {
    const int edge = 40, spine = 96, body = 256;
    // The top row starts with a clear band: the book's page rectangle begins at 15 % of the
    // screen height, where the greeting panel with its "choose player" plate still hangs,
    // so the cover starts below the panel.
    const int band = row == 1 ? BOOK_TOP_BAND : 0;
    int w = col == 1 || col == 5 ? edge : col == 3 ? spine : body;
    int h = (row == 2 ? body : edge) + band;
    NOISE n(211);
    CANVAS c(w, h);
    // Book coordinates: x from the outer cover edge, y from the top edge, in a space whose
    // page body is endless; the corner shape and the cover border come from there.
    c.FillPaint([&](float px, float py) {
        float bx = px, by = py - band;
        (void)bx;
        if (by < 0) return RGBA{0, 0, 0, 0};
        float cover = 14;
        // Distance to the outer border of the book, per column and row.
        float dx = 1e9f, dy = 1e9f;
        if (col == 1) dx = bx;
        if (col == 5) dx = w - bx;
        if (row == 1) dy = by;
        if (row == 3) dy = h - band - by;
        float d = std::min(dx, dy);
        if (dx < 1e8f && dy < 1e8f) { // corner: rounded
            float r = 18;
            float qx = r - dx, qy = r - dy;
            if (qx > 0 && qy > 0) d = r - std::hypot(qx, qy);
        }
        RGBA leather = Shade(LEATHER, (n.Fbm(px / 5 + col * 50, py / 5 + row * 50, 3) - 0.5f) * 0.35f);
        if (d < 0) return RGBA{0, 0, 0, 0};
        if (d < cover) {
            RGBA l = Shade(leather, d < 2 ? -0.3f : (d > cover - 3 ? -0.25f : 0.05f));
            l.a = Clamp01(d + 0.5f);
            return l;
        }
        // Paper with the page stack lines near the border and the gutter shade at the spine.
        float paperPeriod = 256;
        RGBA p = Shade(Rgb(0xF7EDD3),
                       (n.Fbm(px / 64 + col * 16, py / 64, 4, int(paperPeriod / 64)) - 0.5f) * 0.08f);
        float inner = d - cover;
        if (inner < 8 && (dx < 1e8f || dy < 1e8f)) p = Shade(p, int(inner) % 2 ? -0.12f : 0.02f);
        p = Shade(p, -0.12f * (1 - SmoothStep(0, 24, inner)));
        if (col == 3) {
            float g = std::fabs(px - spine / 2.0f);
            p = Shade(p, -0.45f * (1 - SmoothStep(0, spine / 2.0f, g)));
            if (g < 1.5f) p = Shade(p, -0.3f);
        }
        return p;
    });
    return c;
}

CANVAS GlowDot(int s, RGBA colour, bool star) {
    CANVAS c(s, s);
    float h = s / 2.0f;
    c.FillPaint([&](float x, float y) {
        float d = std::hypot(x - h, y - h) / h;
        float a = std::pow(Clamp01(1 - d), 2.0f);
        if (star) {
            float ang = std::atan2(y - h, x - h);
            float ray = std::pow(std::fabs(std::cos(ang * 2)), 40.0f) * Clamp01(1 - d) * 0.9f;
            a = std::max(a * 0.8f, ray);
        }
        RGBA col = Mix(colour, RGBA{1, 1, 1, 1}, Clamp01(1 - d * 2));
        col.a = a;
        return col;
    });
    return c;
}

CANVAS Shadow(int s) {
    CANVAS c(s, s);
    c.FillPaint([&](float x, float y) {
        float e = std::min({x, y, s - x, s - y});
        return RGBA{0, 0, 0, 0.45f * SmoothStep(0, s * 0.2f, e)};
    });
    return c;
}

CANVAS Cursor() {
    CANVAS c(40, 40);
    std::vector<float> p = {2, 2, 2, 30, 9, 23, 14, 34, 19, 32, 14, 21, 24, 21};
    c.Body([&](float x, float y) { return SdPolygon(x, y, p); },
           [&](float, float y) { return Mix(Rgb(0xFFF6D8), Rgb(0xF0C060), y / 36); }, 0, 0, 40, 40, 3, 0.3f,
           1.6f, Rgb(0x4A2A10));
    c.DropShadow(2, 2, 1, RGBA{0, 0, 0, 0.45f});
    return c;
}

CANVAS Trophy(int level, int levels, ICON icon) {
    const int s = 128;
    CANVAS c(s, s);
    static const uint32_t metals[] = {0xB87333, 0xC0C0C8, 0xE6B422, 0x9AD0E8, 0xE070A0, 0x8FE08F};
    RGBA metal = Rgb(metals[std::min(level - 1, 5)]);
    float cx = s / 2.0f, cy = s / 2.0f - 4;
    // Laurel ring, medal and the trophy's own sign.
    c.Body([=](float x, float y) { return SdCircle(x, y, cx, cy, 50); },
           [&](float x, float y) {
               float t = std::hypot(x - cx + 18, y - cy + 18) / 90;
               return Shade(metal, 0.35f - t * 0.7f);
           },
           0, 0, s, s, 10, 0.45f, 2, Shade(metal, -0.55f));
    c.Body([=](float x, float y) { return SdCircle(x, y, cx, cy, 38); },
           [&](float, float y) { return Shade(metal, -0.15f + (cy - y) / 150); }, 0, 0, s, s, 5, -0.4f, 0,
           {});
    CANVAS sign(s, s);
    DrawIcon(sign, icon, cx, cy, 48, Shade(metal, -0.6f));
    sign.DropShadow(1, 1, 1, RGBA{1, 1, 1, 0.4f});
    c.Composite(sign, 0, 0);
    // Stars below tell the level.
    for (int k = 0; k < levels && level > 0; ++k) {
        float sx = cx + (k - (level - 1) / 2.0f) * 15;
        if (k >= level) break;
        CANVAS star(s, s);
        DrawIcon(star, ICON::STAR, sx, s - 12.0f, 14, Rgb(0xFFE066));
        star.DropShadow(1, 1, 1, RGBA{0.2f, 0.1f, 0, 0.7f});
        c.Composite(star, 0, 0);
    }
    c.DropShadow(2, 3, 3, RGBA{0.1f, 0.05f, 0, 0.5f});
    return c;
}

CANVAS LoadingPlate() {
    CANVAS c = Window(520, 340);
    TEXT_PAINTER& t = TEXT_PAINTER::ForThisThread();
    t.Draw(c, TYPEFACE::SERIF_BOLD, 54, "Kolvaro 2", 260, 110, Rgb(0x7A2E1E), 0, {}, 2.5f);
    t.Draw(c, TYPEFACE::CONDENSED_BOLD, 26, "Загрузка...", 260, 170, INK);
    CANVAS piece(520, 340);
    DrawIcon(piece, ICON::PIECE, 70, 230, 70, Rgb(0x3E7A3A));
    DrawIcon(piece, ICON::PIECE, 450, 230, 70, Rgb(0x2E5A8A));
    piece.DropShadow(2, 2, 2, RGBA{0, 0, 0, 0.4f});
    c.Composite(piece, 0, 0);
    // A recessed field under the percentage (drawn 130 px below the centre).
    c.Body([](float x, float y) { return SdRoundRect(x, y, 260, 300, 90, 26, 12); },
           [](float, float) { return Rgb(0x5C3A1E); }, 160, 270, 360, 330, 5, -0.4f, 1.2f, Rgb(0x3A2410));
    return c;
}

} // namespace

CANVAS InterfaceTexture(const std::string& pack, const std::string& name, bool& jpeg) {
    jpeg = false;
    auto is = [&](const char* p, const char* n) { return pack == p && name == n; };
    TEXT_PAINTER& text = TEXT_PAINTER::ForThisThread();

    // Loading pack.
    if (is(chLoadingPack, chLoadingBackground)) return LoadingPlate();
    if (is(chLoadingPack, chLoadingGear)) return IconPicture(128, 128, ICON::GEAR, BRASS);

    // Menu pack.
    if (is(chMenuPack, chLinoleum)) {
        jpeg = true;
        return Table();
    }
    if (is(chMenuPack, chUpPanel)) {
        // The panel is a button as large as its picture, and the "choose player" plate
        // hangs 360 px right of and 50 px below its centre: the wood fills the whole
        // rectangle and holds the plate, so the plate answers wherever it is drawn. The
        // greeting is written centred at 0.32 of the height, on a plaque wide enough for the
        // welcome with a name as long as the name box takes (22 letters of the main font).
        const float w = UP_PANEL_W, h = UP_PANEL_H, gy = std::floor(0.4f * h) * 0.8f;
        const float half = 420;
        CANVAS c = WoodPanel(UP_PANEL_W, UP_PANEL_H, 14, false);
        c.Body([=](float x, float y) { return SdRoundRect(x, y, w / 2, gy, half, 22, 11); },
               [=](float, float y) { return Shade(Rgb(0xF6E9C9), (gy - y) / 120); }, w / 2 - half - 10,
               gy - 30, w / 2 + half + 10, gy + 30, 4, -0.3f, 1, Rgb(0x6A4424));
        return c;
    }
    if (is(chMenuPack, chMenuPanel)) return WoodPanel(720, 116, 40, true);
    if (is(chMenuPack, chButtonTop)) return ButtonStrip(96, 96, ICON::CROWN, BLUE, true, false);
    if (is(chMenuPack, chButtonTrophy)) return ButtonStrip(96, 96, ICON::TROPHY, Rgb(0x8A5A9A), true, false);
    if (is(chMenuPack, chButtonCompleat)) return ButtonStrip(96, 96, ICON::MEDAL, Rgb(0x2E7A7A), true, false);
    if (is(chMenuPack, chButtonPlay)) return ButtonStrip(96, 96, ICON::PLAY, GREEN, true, false);
    if (is(chMenuPack, chButtonCut)) return ButtonStrip(96, 96, ICON::SCISSORS, Rgb(0xB8782A), true, false);
    if (is(chMenuPack, chButtonExit)) return ButtonStrip(96, 96, ICON::DOOR, RED, true, false);
    if (is(chMenuPack, chButtonSettings)) return ButtonStrip(96, 96, ICON::GEAR, Rgb(0x6A6A5A), true, false);
    if (is(chMenuPack, chBorder)) {
        CANVAS c(64, 64);
        c.FillPaint([](float x, float) {
            return RGBA{0.12f, 0.06f, 0.02f, 0.55f * std::pow(Clamp01(1 - x / 32), 1.6f)};
        });
        return c;
    }
    if (is(chMenuPack, chPencils)) {
        CANVAS c(300, 260);
        const uint32_t colours[] = {0xC0392B, 0x2E86C1, 0x27AE60, 0xF1C40F};
        for (int k = 0; k < 4; ++k) {
            CANVAS p(300, 260);
            float ox = 30 + k * 34.0f, oy = 250 - k * 8.0f;
            float ex = ox + 170, ey = oy - 190 + k * 12;
            p.Body([=](float x, float y) { return SdSegment(x, y, ox, oy, ex, ey, 11); },
                   [&](float x, float y) {
                       float t = ((x - ox) * (ex - ox) + (y - oy) * (ey - oy)) /
                                 ((ex - ox) * (ex - ox) + (ey - oy) * (ey - oy));
                       if (t > 0.88f) return Rgb(t > 0.97f ? 0x333333 : 0xE8C89A);
                       return Rgb(colours[k]);
                   },
                   0, 0, 300, 260, 6, 0.4f, 1, Rgb(0x3A2410));
            p.DropShadow(4, 5, 3, RGBA{0, 0, 0, 0.45f});
            c.Composite(p, 0, 0);
        }
        return c;
    }
    if (is(chMenuPack, chUSBFlashDrive)) {
        CANVAS c(260, 230);
        CANVAS d(260, 230);
        d.Body([](float x, float y) { return SdRoundRect(x, y, 150, 140, 70, 32, 14); },
               [](float, float y) { return Shade(Rgb(0x2E5A8A), (140 - y) / 120); }, 60, 90, 240, 190, 8,
               0.4f, 1.5f, Rgb(0x1A2A40));
        d.Body([](float x, float y) { return SdRoundRect(x, y, 62, 140, 22, 20, 3); },
               [](float, float) { return Rgb(0xC8C8D0); }, 30, 110, 90, 170, 4, 0.5f, 1, Rgb(0x707080));
        DrawIcon(d, ICON::PIECE, 160, 140, 40, CREAM);
        DrawIcon(d, ICON::PIECE, 200, 60, 70, Rgb(0xE0A030));
        d.DropShadow(5, 6, 4, RGBA{0, 0, 0, 0.45f});
        c.Composite(d, 0, 0);
        return c;
    }
    if (is(chMenuPack, chWhitePlain)) return CANVAS(64, 64, RGBA{1, 1, 1, 1});
    if (is(chMenuPack, chQShadow)) return Shadow(128);
    if (is(chMenuPack, chSaveDelete)) return ButtonStrip(64, 64, ICON::TRASH, RED, true, false);
    if (is(chMenuPack, chNextPage)) return ButtonStrip(64, 64, ICON::ARROW_RIGHT, WOOD_BUTTON, true, false);
    if (is(chMenuPack, chPrevPage)) return ButtonStrip(64, 64, ICON::ARROW_LEFT, WOOD_BUTTON, true, false);
    if (is(chMenuPack, chCursor)) return Cursor();
    if (is(chMenuPack, chGalleryButton)) return TabStrip(180, 60);
    if (is(chMenuPack, chROT_YES) || is(chMenuPack, chROT_NO)) {
        // A clear rim of 8 px all round: the win dialog writes the piece count right-aligned
        // up to the badge's left edge, and the last letter's ink reaches a few pixels past it.
        CANVAS c(64, 64);
        c.Body(
            [](float x, float y) { return SdCircle(x, y, 32, 32, 24); },
            [&](float, float y) { return Shade(name == chROT_YES ? GREEN : Rgb(0x8A7A6A), (32 - y) / 70); },
            0, 0, 64, 64, 6, 0.35f, 1.5f, BRASS);
        DrawIcon(c, name == chROT_YES ? ICON::ROTATE : ICON::NO_ROTATE, 32, 32, 32, CREAM);
        return c;
    }
    if (is(chMenuPack, chChangePlayer)) {
        // The caption is written from 43 px left of the centre, its middle 9 px below it:
        // the wood sits low in the picture and the light plate stands around the caption with
        // room on every side.
        CANVAS c(CHANGE_PLAYER_W, CHANGE_PLAYER_H);
        c.Composite(WoodPanel(CHANGE_PLAYER_W, CHANGE_PLAYER_H - 6, 14, true), 0, 6);
        CANVAS icon(CHANGE_PLAYER_W, CHANGE_PLAYER_H);
        DrawIcon(icon, ICON::PERSON, 58, 28, 28, CREAM);
        icon.DropShadow(1, 1, 1, RGBA{0, 0, 0, 0.5f});
        c.Composite(icon, 0, 0);
        c.Body([](float x, float y) { return SdRoundRect(x, y, 178, 33, 88, 11, 7); },
               [](float, float) { return Rgb(0xF6E9C9); }, 88, 20, 276, 46, 3, -0.3f, 0, {});
        return c;
    }

    // Book pack: chBookC_K is column C, row K of the nine-slice frames.
    const char** book[5][3] = {{&chBook1_1, &chBook1_2, &chBook1_3},
                               {&chBook2_1, &chBook2_2, &chBook2_3},
                               {&chBook3_1, &chBook3_2, &chBook3_3},
                               {&chBook4_1, &chBook4_2, &chBook4_3},
                               {&chBook5_1, &chBook5_2, &chBook5_3}};
    for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 3; ++row)
            if (is(chBookPack, *book[col][row])) return BookTile(col + 1, row + 1);

    // Level pack.
    if (is(chLevelPack, chPlayPanel)) return WoodPanel(800, 88, 30, false);
    const struct {
        const char** name;
        ICON icon;
        RGBA colour;
    } tools[] = {{&chPlayExit, ICON::DOOR, RED},
                 {&chPlayFrame, ICON::EYE, BLUE},
                 {&chPlayHint, ICON::BULB, Rgb(0xC08A20)},
                 {&chPlayImage, ICON::PICTURE, GREEN},
                 {&chPlaySort, ICON::SORT, Rgb(0x2E7A7A)},
                 {&chPlayMagnifer, ICON::MAGNIFIER, Rgb(0x6A4A8A)},
                 {&chPlayBorder, ICON::BORDER, Rgb(0xB8782A)},
                 {&chPlaySettings, ICON::GEAR, Rgb(0x6A6A5A)}};
    for (const auto& t : tools)
        if (is(chLevelPack, *t.name)) return ButtonStrip(64, 64, t.icon, t.colour, true, true);
    if (is(chLevelPack, chUpScorePunel)) {
        CANVAS c = WoodPanel(360, 96, 28, true);
        // The score is written in black, centred a third of the way down.
        c.Body([](float x, float y) { return SdRoundRect(x, y, 180, 32, 150, 22, 11); },
               [](float, float y) { return Shade(Rgb(0xF6E9C9), (32 - y) / 120); }, 20, 6, 340, 60, 4, -0.3f,
               1, Rgb(0x6A4424));
        return c;
    }
    if (is(chLevelPack, chFlyFrameX1)) return ButtonStrip(40, 40, ICON::X1, WOOD_BUTTON, false, true);
    if (is(chLevelPack, chFlyFrameX2)) return ButtonStrip(40, 40, ICON::X2, WOOD_BUTTON, false, true);
    if (is(chLevelPack, chFlyFrameX3)) return ButtonStrip(40, 40, ICON::X3, WOOD_BUTTON, false, true);
    if (is(chLevelPack, chFlyFrameClose)) return ButtonStrip(40, 40, ICON::CROSS, RED, true, true);

    // Pocket pack: felt with a stitched leather rim 32 px wide.
    if (is(chPocketPack, chPocketButton)) return ButtonStrip(80, 80, ICON::POCKET, Rgb(0x2F6B4A), true, true);
    if (pack == chPocketPack) {
        NOISE n(303);
        auto felt = [&](float x, float y) {
            return Shade(Rgb(0x2F5D3A), (n.Fbm(x / 3, y / 3, 3, 256 / 3) - 0.5f) * 0.25f);
        };
        auto rim = [&](float across, float along) {
            RGBA l = Shade(Rgb(0x6B3A1E), (n.Fbm(along / 5, across / 5, 3) - 0.5f) * 0.3f);
            l = Shade(l, (0.5f - across / 32) * 0.3f);
            if (std::fabs(across - 12) < 1 && int(along) % 10 < 6) l = Rgb(0xE8D8B0);
            if (across > 29) l = Shade(l, -0.4f);
            return l;
        };
        CANVAS c;
        if (name == chPocket1_1) {
            c = CANVAS(256, 256);
            c.FillPaint(felt);
        } else if (name == chPocket1_2) {
            c = CANVAS(256, 32);
            c.FillPaint([&](float x, float y) { return rim(y, x); });
        } else if (name == chPocket2_1) {
            c = CANVAS(32, 256);
            c.FillPaint([&](float x, float y) { return rim(x, y); });
        } else if (name == chPocket2_2) {
            c = CANVAS(32, 32);
            c.FillPaint([&](float x, float y) {
                float d = std::hypot(x, y);
                RGBA r = rim(std::min(d, 31.9f), std::atan2(y, x) * 40);
                r.a = Clamp01(32.5f - d);
                return r;
            });
        }
        return c;
    }

    // Effects pack.
    if (is(chEffectsPack, chParticleSnow)) return GlowDot(64, Rgb(0xFFF0C0), false);
    if (is(chEffectsPack, chParticleBlow)) return GlowDot(64, Rgb(0xFFD060), true);
    if (is(chEffectsPack, chParticleBonus)) {
        CANVAS c = GlowDot(96, Rgb(0xFFE080), true);
        DrawIcon(c, ICON::STAR, 48, 48, 40, Rgb(0xFFD640));
        return c;
    }
    if (is(chEffectsPack, chParticleIce)) return GlowDot(64, Rgb(0xA8E0FF), true);

    // Gui pack.
    if (is(chGuiPack, chOkButton)) return ButtonStrip(64, 64, ICON::CHECK, GREEN, true, false);
    if (is(chGuiPack, chCancelButton)) return ButtonStrip(64, 64, ICON::CROSS, RED, true, false);
    if (is(chGuiPack, chGuiFlat)) return TextButtonStrip(200, 52);
    if (is(chGuiPack, chSliderPlus)) return ButtonStrip(32, 32, ICON::PLUS, WOOD_BUTTON, true, false);
    if (is(chGuiPack, chSliderMinus)) return ButtonStrip(32, 32, ICON::MINUS, WOOD_BUTTON, true, false);
    // The options screen writes each slider's caption from 0.75 x this height above the
    // track's centre line: 40 px keeps a 17 px caption clear of the groove and the knob.
    if (is(chGuiPack, chSlider)) return SliderTrack(32, 40);
    if (is(chGuiPack, chCheckBox)) return CheckBox(40, false);
    if (is(chGuiPack, chChangePuzzleScreen)) return CheckBox(56, true);
    if (is(chGuiPack, chGuiWindowMini)) return Window(800, 400);
    // Tall enough for the player list, which is square from the width (0.5 W, starting
    // 0.2 W below the top): it ends above the OK row instead of on the frame.
    if (is(chGuiPack, chGuiWindow)) return Window(WINDOW_W, WINDOW_H);
    if (is(chGuiPack, FAST_COLLECTOR_CAPTION)) {
        // The settings dialog's fast-collector caption, in the interface text colour and
        // laid out letter by letter as the main font draws its labels (each glyph one
        // rounded advance and a pixel of slack on, a wide word space), so that it reads as
        // one more label beside them; the dialog right-aligns it beside the box.
        const std::string text = "Быстрая сборка";
        TEXT_PAINTER& painter = TEXT_PAINTER::ForThisThread();
        const int size = 14, slack = 1;
        std::vector<std::pair<std::string, float>> cells;
        float w = 4;
        for (char32_t c : TEXT_PAINTER::Decode(text)) {
            const float advance = painter.Glyph(TYPEFACE::CONDENSED_BOLD, size, c).advance;
            const float cell =
                float(std::lround(c == U' ' ? std::max(advance, 0.45f * size) : advance) + slack);
            cells.push_back({Utf8Of(c), cell});
            w += cell;
        }
        CANVAS c(int(std::ceil(w)), 28);
        float pen = 2;
        for (const auto& [letter, cell] : cells) {
            if (letter != " ")
                painter.Draw(c, TYPEFACE::CONDENSED_BOLD, size, letter,
                             pen + painter.Measure(TYPEFACE::CONDENSED_BOLD, size, letter) / 2.0f,
                             14 + size * 0.36f, Rgb(0x2E4577));
            pen += cell;
        }
        return c;
    }
    if (is(chGuiPack, chChoiceColorBack)) return TableCloth();
    if (is(chGuiPack, chWindowChangeResolution)) return IconPicture(200, 160, ICON::MONITOR, BLUE);
    if (is(chGuiPack, chRotationText)) {
        CANVAS c = Parchment(220, 110, 14);
        CANVAS arrow(220, 110);
        DrawIcon(arrow, ICON::ARROW_RIGHT, 185, 80, 34, Rgb(0xB8782A));
        c.Composite(arrow, 0, 0);
        c.DropShadow(2, 3, 2, RGBA{0, 0, 0, 0.4f});
        return c;
    }
    if (is(chGuiPack, chExitQuestion)) return IconPicture(180, 180, ICON::DOOR, RED);
    if (is(chGuiPack, chSaveQuestion)) return IconPicture(180, 180, ICON::FLOPPY, BLUE);
    if (is(chGuiPack, chSettingsGear)) return IconPicture(72, 72, ICON::GEAR, Rgb(0x8A7A5A));
    if (is(chGuiPack, chSettingsViolin)) return IconPicture(72, 72, ICON::VIOLIN, Rgb(0xA0522D));
    if (is(chGuiPack, chSettingsFortepiano)) return IconPicture(72, 72, ICON::PIANO, Rgb(0x3A3A3A));
    if (is(chGuiPack, chFaqMouse)) return IconPicture(180, 170, ICON::MOUSE_RIGHT, BLUE);
    if (is(chGuiPack, chFaqMouse2)) return IconPicture(180, 170, ICON::MOUSE_LEFT, GREEN);
    if (is(chGuiPack, chFaqPocket)) return IconPicture(180, 170, ICON::POCKET, Rgb(0x2F6B4A));
    if (is(chGuiPack, chAuthorBluePic)) {
        CANVAS c(160, 300);
        CANVAS p(160, 300);
        DrawIcon(p, ICON::PIECE, 80, 60, 90, Rgb(0xC0392B));
        DrawIcon(p, ICON::PIECE, 80, 150, 90, Rgb(0x2E86C1));
        DrawIcon(p, ICON::PIECE, 80, 240, 90, Rgb(0x27AE60));
        p.DropShadow(3, 4, 3, RGBA{0, 0, 0, 0.45f});
        c.Composite(p, 0, 0);
        return c;
    }
    if (is(chGuiPack, chLevelWinComplit)) {
        // The win dialog hangs this from its top centre and writes on it: the piece count and
        // the score, each under its caption, in the two upper cells; the play time, with its
        // caption below it, on the lower card (value 175 px and caption 230 px down).
        CANVAS c(460, 262);
        CANVAS top = Parchment(460, 130, 16);
        top.ShapeColour([](float x, float y) { return SdSegment(x, y, 230, 18, 230, 112, 1.2f); },
                        RGBA{0.45f, 0.3f, 0.15f, 0.5f}, 225, 10, 235, 120);
        c.Composite(top, 0, 0);
        CANVAS time = Parchment(240, 112, 16);
        c.Composite(time, 110, 144);
        c.DropShadow(2, 3, 3, RGBA{0, 0, 0, 0.35f});
        return c;
    }
    if (is(chGuiPack, chLevelWinReplay)) return ButtonStrip(64, 64, ICON::REPLAY, GREEN, true, false);
    // The trophy window writes its title 25 px above this sprite's centre.
    if (is(chGuiPack, chTrophyBack)) return TitlePlaque(420, 80, 0, -25);
    if (is(chGuiPack, chTrophyMagnifer)) {
        // Centred 60 px above the window's bottom edge, left of the middle, where the
        // trophy tooltips' lines come down to: the glass keeps to the lower part.
        CANVAS c(96, 96);
        c.Composite(IconPicture(60, 60, ICON::MAGNIFIER, Rgb(0x6A4A2A)), 18, 36);
        return c;
    }
    if (is(chGuiPack, chLidersTable)) {
        // One row of the leader board; the board stacks five of them 5 px apart.
        CANVAS c = Parchment(600, 56, 12);
        c.DropShadow(1, 2, 2, RGBA{0, 0, 0, 0.3f});
        return c;
    }
    // The score board centres this beside its header, above the slider: a medal badge.
    if (is(chGuiPack, chWindowScores)) return IconPicture(110, 80, ICON::MEDAL, Rgb(0x2E7A7A));
    // The leader board places this sprite 55 px right of its title and 10 px below it; the
    // player selection 30 px below (5 % of the large window's height).
    if (is(chGuiPack, chLidersBack)) return TitlePlaque(420, 80, -55, -10);
    // The player selection writes its title 0.05 x the window's height above this sprite.
    if (is(chGuiPack, chChangePlayerBack)) return TitlePlaque(420, 80, 0, -WINDOW_H / 20);
    if (is(chGuiPack, chLidersUnderTable)) {
        // The golden glow behind the first three rows, a little larger than a row.
        CANVAS c(616, 68);
        c.Body([](float x, float y) { return SdRoundRect(x, y, 308, 34, 304, 30, 16); },
               [](float, float) { return Rgb(0xF0C860, 0.75f); }, 0, 0, 616, 68, 6, 0.2f, 0, {});
        return c;
    }
    if (is(chGuiPack, chChangePlayerItem)) {
        // The list draws this centred 35 px below a row's top and writes the name, in the big
        // font, centred 40 px below it: the bar sits 5 px low in a picture as tall as a row,
        // high enough for the name's descenders.
        // The number is written in the interface's dark blue from 35 px into the picture, the
        // selected name in orange from 90 px: gold under the number, nearly black under the
        // name, so that each reads.
        CANVAS c(400, 60);
        c.Body([](float x, float y) { return SdRoundRect(x, y, 200, 35, 196, 24, 12); },
               [](float x, float y) {
                   if (x < 84) return Shade(Rgb(0xF0C860, 0.75f), (35 - y) / 100);
                   const float k = 1 + (35 - y) / 150;
                   return RGBA{0.11f * k, 0.06f * k, 0.025f * k, 1.0f};
               },
               0, 0, 400, 60, 4, 0.2f, 1, Rgb(0xB8782A, 0.8f));
        return c;
    }
    if (is(chGuiPack, chChangePlayerListBack)) {
        jpeg = true;
        CANVAS c = Parchment(512, 512, 0);
        return c;
    }
    if (is(chGuiPack, chChangePlayerEditBox)) {
        CANVAS c(400, 38);
        c.Body([](float x, float y) { return SdRoundRect(x, y, 200, 19, 198, 17, 8); },
               [](float, float) { return Rgb(0xFFFBEF); }, 0, 0, 400, 38, 4, -0.3f, 1.5f, Rgb(0x8A5A2A));
        return c;
    }

    // Trophies pack: base name + level + extension, and the lord's complete name.
    const struct {
        const char** base;
        int levels;
        ICON icon;
    } trophies[] = {{&chTrophyCollector, 5, ICON::PIECE},     {&chTrophyJigsawMaster, 3, ICON::CROWN},
                    {&chTrophyEndurence, 4, ICON::HOURGLASS}, {&chTrophyMeditation, 4, ICON::LOTUS},
                    {&chTrophyInconstancy, 4, ICON::SHUFFLE}, {&chTrophySage, 6, ICON::OWL}};
    for (const auto& t : trophies)
        for (int level = 1; level <= t.levels; ++level)
            if (is(chTrofeiPack,
                   (std::string(*t.base) + std::to_string(level) + chTrophyFileExtemsion).c_str()))
                return Trophy(level, t.levels, t.icon);
    if (is(chTrofeiPack, chTrophyLord)) return Trophy(3, 3, ICON::STAR);

    (void)text;
    return CANVAS(8, 8, RGBA{1, 0, 1, 1});
}
