/*
 * Paints the four picture themes procedurally, one function per theme, each taking a variant
 * number and a size. Every function seeds its own NOISE, and sometimes a RANDOM_STREAM, from the
 * variant, so a given variant and size give the same picture on every run. Each function fills a
 * base image per pixel with FillPaint, then stamps shapes through Body, Shape or ShapeColour in
 * draw order, so later shapes cover earlier ones. Each ends with AddGrain. PaintPicture picks the
 * painter by theme.
 */
#include "tools/mkdata/PictureArt.h"
#include <algorithm>
#include <cmath>
#include "tools/mkdata/Noise.h"

namespace {

const float PI = 3.14159265f;

// Converts hue, saturation and value, each in 0..1, to RGB. The hue wraps, so -0.1 acts as 0.9.
// For example h=0.5, s=1, v=1 gives sector i=3 and f=0, so p=0, q=1 and the result is {0,1,1}.
RGBA Hsv(float h, float s, float v) {
    h = std::fmod(h, 1.0f);
    if (h < 0) h += 1;
    float i = std::floor(h * 6), f = h * 6 - i;
    float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    // A tiny negative hue plus 1 can round to exactly 1.0, which makes i=6. The % 6 sends that
    // case back to sector 0.
    switch (int(i) % 6) {
    case 0:
        return {v, t, p, 1};
    case 1:
        return {q, v, p, 1};
    case 2:
        return {p, v, t, 1};
    case 3:
        return {p, q, v, 1};
    case 4:
        return {t, p, v, 1};
    default:
        return {v, p, q, 1};
    }
}

// Adds two zero-centred noise layers to every pixel: a fine one at about 1.7 px and a coarse one
// at 40 px. Each layer spans ±amount/2, so together they shade a pixel by at most ±amount.
void AddGrain(CANVAS& c, uint32_t seed, float amount) {
    NOISE n(seed);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            float g = (n.Value(x / 1.7f, y / 1.7f) - 0.5f) * amount +
                      (n.Fbm(x / 40.0f, y / 40.0f, 3) - 0.5f) * amount;
            c.At(x, y) = Shade(c.At(x, y), g);
        }
}

// Builds a landscape from back to front: the sky with haze, sun and clouds; three hill ridges; a
// grass band; then trees. The water below the water line is a mirrored copy of everything above
// it. A grassy bank and flowers come last, then grain. The random stream is drawn in a fixed
// order, so adding or moving a draw shifts every later tree and flower.
CANVAS Landscape(int v, int w, int h) {
    NOISE n(1000 + v);
    RANDOM_STREAM r(77 + v);
    struct PAL {
        uint32_t skyTop, skyLow, sun, far, mid, nearHill, grass;
    } pals[] = {{0x3B6FB6, 0xF6C88A, 0xFFF2B0, 0x7E8FB8, 0x4F7A5A, 0x3E6B2E, 0x6FA03A},
                {0x1E3A7A, 0xF08A5A, 0xFFD080, 0x6A5A8A, 0x5A4A6A, 0x3A5A3A, 0x8A9A3A},
                {0x6FA8DC, 0xDDEEFF, 0xFFFFFF, 0x9AB0C8, 0x7A9AAA, 0xC8D8E8, 0xEEF4FA},
                {0x4A7AB8, 0xF4D9A0, 0xFFF0C0, 0x9A8A7A, 0xA0622A, 0xB8782A, 0xD8A040},
                {0x2A4A8A, 0xA8C8F0, 0xFFFFE0, 0x6A8AAA, 0x3A6A5A, 0x2E5A3A, 0x5A9A4A},
                {0x5A3A7A, 0xF8B070, 0xFFE0A0, 0x8A5A7A, 0x6A3A5A, 0x4A3A3A, 0x7A6A3A}};
    // Six palettes; consecutive variants cycle through them.
    PAL p = pals[v % 6];
    // The horizon sits at 55% of the height. The water line sits at 66%, 70% or 74%, depending on
    // v % 3.
    float horizon = h * 0.55f, water = h * (0.66f + 0.04f * (v % 3));
    // The sun's centre falls in 20–80% of the width and 18–33% of the height.
    float sunX = w * (0.2f + 0.6f * r.Unit()), sunY = h * (0.18f + 0.15f * r.Unit());
    // Image y grows downwards, so subtracting the noise raises the ridge above its base. The layer
    // number shifts the noise sample, so each ridge gets its own outline.
    auto ridge = [&](float x, float base, float amp, float scale, int layer) {
        return base - amp * n.Fbm(x / scale + layer * 13.7f, layer * 3.1f, 5);
    };
    CANVAS c(w, h);
    c.FillPaint([&](float x, float y) {
        float t = Clamp01(y / horizon);
        RGBA col = Mix(Rgb(p.skyTop), Rgb(p.skyLow), std::pow(t, 1.3f));
        // Streaks of haze, so that every patch of the sky differs from the next.
        col = Shade(col, (n.Fbm(x / 45 + 3, y / 7, 4) - 0.5f) * 0.6f);
        // The distance to the sun is in units of the height. The glow weight 0.5−2.2·sd reaches
        // zero at about sd=0.23.
        float sd = std::hypot(x - sunX, y - sunY) / h;
        col = Mix(col, Rgb(p.sun), Clamp01(0.5f - sd * 2.2f));
        // Inside the disc, sd²/0.0036 equals (sd/0.06)². It runs from 0 at the centre to 1 at the
        // rim, darkening the disc towards its edge.
        if (sd < 0.06f) // a darker limb and a few spots on the disc
            col = Shade(Mix(Rgb(p.sun), Shade(Rgb(p.sun), -0.35f), sd * sd / 0.0036f),
                        (n.Fbm(x / 6, y / 6, 2) - 0.5f) * 0.5f);
        float cloud = n.Fbm(x / 170 + 5, y / 65, 6);
        // Clouds appear only where the noise passes about 0.5. The factor 1.2−t thins them towards
        // the horizon, down to 0.2 at t=1.
        float cloudA = SmoothStep(0.5f, 0.68f, cloud) * Clamp01(1.2f - t);
        col = Mix(col, Shade(Rgb(0xFFFFFF), (n.Fbm(x / 20, y / 20, 3) - 0.6f) * 0.8f - (1 - cloudA) * 0.2f),
                  cloudA * 0.9f);
        const uint32_t layers[3] = {p.far, p.mid, p.nearHill};
        for (int l = 0; l < 3; ++l) {
            // Layer 0, 1 and 2 have a base of horizon + 0, 0.05h and 0.1h. Their amplitudes are
            // 0.32h, 0.24h and 0.16h, and their scales are 420, 310 and 200 px, so nearer ridges
            // sit lower, lower in relief and more finely detailed. The loop runs far to near, so
            // each nearer ridge paints over the farther ones.
            float top = ridge(x, horizon + l * h * 0.05f, h * (0.32f - l * 0.08f), 420.0f - l * 110, l);
            if (y > top) {
                float depth = (y - top) / h;
                RGBA lc =
                    Shade(Rgb(layers[l]), -depth * 0.8f + (n.Fbm(x / 25, y / 25 + l * 9, 4) - 0.5f) * 0.6f +
                                              (n.Fbm(x / 8, y / 8 + l * 5, 3) - 0.5f) * 0.3f);
                // Snow on the far ridge, for every palette but the fourth. The weight is full
                // within 0.02h below the ridge line and falls to zero at 0.04h.
                if (l == 0 && v % 6 != 3)
                    lc = Mix(lc, Shade(Rgb(0xFFFFFF), (n.Fbm(x / 7, y / 7, 3) - 0.6f) * 0.5f),
                             SmoothStep(0.0f, 0.02f, 0.04f - (y - top) / h) * 0.7f);
                // The far ridge keeps 0.15 of the colour behind it as haze; nearer ridges are
                // opaque.
                col = Mix(lc, col, l == 0 ? 0.15f : 0.0f);
            }
        }
        // The grass band starts 0.16h below the horizon, with its own ridge (layer 7) of amplitude
        // 0.08h.
        if (y > ridge(x, horizon + h * 0.16f, h * 0.08f, 300, 7)) {
            float g = n.Fbm(x / 14, y / 14, 4);
            col = Shade(Rgb(p.grass), (g - 0.5f) * 0.5f - (y - horizon) / h * 0.3f);
        }
        return col;
    });
    // Trees on the near hills.
    for (int k = 0; k < 70; ++k) {
        // Tree bases fall between 0.1h and 0.2h below the horizon.
        float tx = r.Range(0, w), ty = horizon + h * 0.1f + r.Range(0, h * 0.1f);
        // Trees lower in the picture grow larger: the factor 1 + 2·(ty−horizon)/h runs from 1.2 to
        // 1.4.
        float s = h * r.Range(0.025f, 0.06f) * (1 + (ty - horizon) / h * 2);
        RGBA leaf =
            Hsv(r.Range(0.22f, 0.38f) + (v % 6 == 3 ? -0.18f : 0), r.Range(0.5f, 0.8f), r.Range(0.25f, 0.5f));
        bool pine = r.Unit() < 0.5f;
        c.Body(
            [=](float x, float y) {
                // Each tree is the minimum of the trunk and crown distances, so they join into one
                // shape. A pine has a triangular crown and any other tree a round one.
                float trunk = SdRoundRect(x, y, tx, ty, s * 0.08f, s * 0.5f, 0);
                float crown = pine ? SdPolygon(x, y,
                                               {tx, ty - s * 2.2f, tx + s * 0.7f, ty - s * 0.2f,
                                                tx - s * 0.7f, ty - s * 0.2f})
                                   : SdCircle(x, y, tx, ty - s * 0.9f, s * 0.75f);
                return std::min(trunk, crown);
            },
            [&](float x, float y) {
                // Below 0.25s above the base, the tree is painted trunk brown; above that, leaf
                // colour.
                if (y > ty - s * 0.25f) return Rgb(0x5A3A1E);
                return Shade(leaf, (n.Fbm(x / 5, y / 5, 2) - 0.5f) * 0.5f);
            },
            tx - s, ty - s * 2.4f, tx + s, ty + s * 0.6f, s * 0.3f, 0.4f);
    }
    // Water reflecting everything above it.
    CANVAS above = c;
    for (int y = int(water); y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A sideways ripple of about 2 px that grows by 0.02 px per row below the water line.
            float ripple = std::sin(y * 0.35f + n.Value(x / 30.0f, y / 6.0f) * 6) * (2 + (y - water) * 0.02f);
            int sx = std::clamp(int(x + ripple), 0, w - 1);
            // Mirrors about the water line: with water at 300, row 310 reads row 290.
            int sy = std::clamp(int(2 * water - y), 0, h - 1);
            RGBA refl = Shade(above.At(sx, sy), -0.2f - (y - water) / h * 0.6f);
            refl = Mix(refl, Rgb(0x2A5A7A), 0.25f);
            // About one fine-noise sample in fifteen, those above 0.93, lightens into a glint.
            float sparkle = n.Value(x / 3.0f, y / 1.5f);
            if (sparkle > 0.93f) refl = Shade(refl, 0.4f);
            c.At(x, y) = refl;
        }
    // A grassy bank in the foreground and flowers along both shores.
    float bank = h * 0.9f;
    for (int y = int(bank - h * 0.04f); y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The bank's top edge depends on x only (the noise's y is fixed at 50). It lies
            // between bank−0.03h and bank, and the loop starts 0.04h above bank to cover it.
            float top = bank - h * 0.03f * n.Fbm(x / 200.0f, 50, 4);
            if (y < top) continue;
            float g = n.Fbm(x / 9.0f, y / 9.0f, 4);
            RGBA grass = Shade(Rgb(p.grass), (g - 0.5f) * 0.6f - 0.15f + (y - top) / h * 0.6f);
            // Alpha y−top, clamped to 0..1, gives a one-pixel soft edge along the bank's top.
            c.Blend(x, y, grass, Clamp01(y - top));
        }
    for (int k = 0; k < 500; ++k) {
        // Even k places a flower on the foreground bank and odd k in the 0.05h band just above the
        // water line. Front flowers are 1.4 times larger.
        bool front = k % 2 == 0;
        float fx = r.Range(0, w), fy = front ? r.Range(bank, h) : r.Range(water - h * 0.05f, water);
        float s = h * r.Range(0.002f, 0.005f) * (front ? 1.4f : 1.0f);
        // Every fifth flower turns its hue by 0.6, away from the warm base range.
        RGBA fc = Hsv(r.Range(-0.1f, 0.2f) + (k % 5 == 0 ? 0.6f : 0.0f), r.Range(0.35f, 0.75f),
                      r.Range(0.8f, 1.0f));
        c.Body([=](float x, float y) { return SdCircle(x, y, fx, fy, s); }, [&](float, float) { return fc; },
               fx - s, fy - s, fx + s, fy + s, s * 0.6f, 0.4f);
    }
    AddGrain(c, 9 + v, 0.06f);
    return c;
}

// Variant 2 (mod 3) is a hexagon tiling. Variants 0 and 1 are a kaleidoscope of 6, 8, 10 or 12
// wedges (by v % 4), and variant 1 adds a checker overlay. A dark ring is drawn every h/24 of
// radius.
CANVAS Pattern(int v, int w, int h) {
    NOISE n(2000 + v);
    float hue0 = v * 0.17f;
    int sym = 6 + 2 * (v % 4);
    CANVAS c(w, h);
    float cx = w / 2.0f, cy = h / 2.0f;
    c.FillPaint([&](float x, float y) {
        if (v % 3 == 2) { // hexagonal tiling with a different tile in every cell
            float s = h / 14.0f;
            // Cells are s = h/14 across. The centres sit √3·s apart in a row and 1.5·s apart
            // between rows, with odd rows shifted half a cell.
            float qx = x / (s * 1.732f), qy = y / (s * 1.5f);
            int row = int(std::floor(qy));
            float off = (row % 2) * 0.5f;
            int hc = int(std::floor(qx - off));
            float bestD = 1e9f, secondD = 1e9f;
            int bx = 0, by = 0;
            // The true centre is among the 3×3 neighbours of the estimated cell. Keeping the
            // nearest and second-nearest distances gives both the owning cell and the distance to
            // its border.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int rr = row + dy, cc = hc + dx;
                    // The parity expression (rr%2+2)%2 stays 0 or 1 for negative rows too, so
                    // their shift matches the centres.
                    float px = (cc + 0.5f + (rr % 2 + 2) % 2 * 0.5f) * s * 1.732f,
                          py = (rr + 0.5f) * s * 1.5f;
                    float d = std::hypot(x - px, y - py);
                    if (d < bestD) {
                        secondD = bestD;
                        bestD = d;
                        bx = cc;
                        by = rr;
                    } else if (d < secondD)
                        secondD = d;
                }
            // Each cell's hash sets a hue offset of up to 0.5, a saturation of 0.55–0.94 and the
            // phase of the inner rings. It also gives every third cell or so a centre dot.
            uint32_t hsh = NOISE::Hash(bx, by, v);
            RGBA base = Hsv(hue0 + (hsh % 1000) / 1000.0f * 0.5f, 0.55f + (hsh >> 10) % 40 / 100.0f, 0.85f);
            float edge = secondD - bestD;
            RGBA col = Shade(base, -bestD / s * 0.5f + (n.Fbm(x / 12, y / 12, 3) - 0.5f) * 0.3f +
                                       std::sin(bestD / s * 14 + (hsh % 100) / 16.0f) * 0.1f);
            if ((hsh >> 20) % 3 == 0)
                col = Mix(col, Hsv(hue0 + 0.5f, 0.7f, 0.95f), SmoothStep(s * 0.35f, s * 0.3f, bestD) * 0.8f);
            // The second-nearest minus the nearest distance is 0 on a border. Gaps under 1 px are
            // seam colour and gaps over 4 px are full tile colour.
            return Mix(Rgb(0x2A1A10), col, SmoothStep(1, 4, edge));
        }
        float dx = x - cx, dy = y - cy;
        float r = std::hypot(dx, dy) / h;
        float a = std::atan2(dy, dx);
        float seg = 2 * PI / sym;
        // atan2 lies in [−π, π]. Adding 10π keeps the fmod argument positive, giving an angle of
        // 0..seg within the wedge.
        float fa = std::fmod(a + 10 * PI, seg);
        // Folding at the wedge's middle mirrors each half, so the pattern repeats in 2·sym
        // mirrored slices.
        fa = std::min(fa, seg - fa);
        float fx = std::cos(fa) * r, fy = std::sin(fa) * r;
        float ring = std::sin(r * 40 + n.Fbm(fx * 6, fy * 6, 3) * 4);
        float petal = std::sin(fy * 60 + std::cos(fx * 25) * 3);
        float hue = hue0 + r * 0.9f + petal * 0.05f;
        RGBA col = Hsv(hue, 0.6f + 0.3f * ring * ring, 0.55f + 0.4f * (0.5f + 0.5f * ring));
        if (v % 3 == 1) {
            float checker = std::sin(x / h * 40) * std::sin(y / h * 40);
            col = Mix(col, Hsv(hue + 0.5f, 0.7f, 0.9f), SmoothStep(-0.1f, 0.1f, checker) * 0.35f);
        }
        col = Shade(col, (n.Fbm(x / 8, y / 8, 3) - 0.5f) * 0.25f);
        // Zero where r·24 has a fractional part of 0.5, so a dark ring falls every h/24 of radius.
        // It shades fully dark below 0.06.
        float line = std::fabs(std::fmod(r * 24 + 100, 1.0f) - 0.5f);
        return Mix(Rgb(0x20140A), col, SmoothStep(0.0f, 0.06f, line));
    });
    AddGrain(c, 30 + v, 0.05f);
    return c;
}

// Paints a wall of stripes and rosettes above the table line at 0.58h. Below it is a checked cloth
// drawn in perspective. Then come a vase, nine flowers with stems, and sixteen fruits, each with
// its own shadow and stalk. Random draws happen in a fixed order, so each variant gives a fixed
// layout.
CANVAS StillLife(int v, int w, int h) {
    NOISE n(3000 + v);
    RANDOM_STREAM r(300 + v);
    float tableY = h * 0.58f;
    RGBA wall = Hsv(0.05f + v * 0.11f, 0.35f, 0.75f), cloth = Hsv(0.6f + v * 0.21f, 0.6f, 0.7f);
    CANVAS c(w, h);
    c.FillPaint([&](float x, float y) {
        if (y < tableY) {
            float stripes = std::sin(x / w * 60) * 0.5f + 0.5f;
            RGBA col = Shade(wall, (stripes - 0.5f) * 0.12f + (n.Fbm(x / 30, y / 30, 4) - 0.5f) * 0.25f);
            float flower = std::sin(x / w * 30) * std::sin(y / h * 30);
            if (flower > 0.85f) col = Shade(col, 0.2f);
            // Wallpaper rosettes, each in its own tint, about a piece apart.
            float cell = w / 26.0f, gx = x / cell, gy = y / cell;
            int ix = int(std::floor(gx)), iy = int(std::floor(gy));
            uint32_t hh = NOISE::Hash(ix, iy, 300 + v);
            float fx = gx - ix - 0.5f, fy = gy - iy - 0.5f;
            // The radius is stretched by cos(5θ + a per-cell phase of 0..6.27), which gives five
            // lobes in each rosette.
            float petals =
                std::hypot(fx, fy) * (1 + 0.3f * std::cos(5 * std::atan2(fy, fx) + (hh % 628) / 100.0f));
            RGBA tint = Hsv(0.05f + v * 0.11f + (hh % 1000) / 1000.0f * 0.3f, 0.45f, 0.85f);
            // The rosette is filled inside a radius of 0.22–0.3, outlined darker near 0.27, and
            // lit at its centre below 0.1.
            col = Mix(col, tint, SmoothStep(0.3f, 0.22f, petals) * 0.6f);
            col = Shade(col, -0.3f * SmoothStep(0.05f, 0.0f, std::fabs(petals - 0.27f)) +
                                 0.25f * SmoothStep(0.1f, 0.0f, petals));
            // A vignette that darkens with distance from a point half across and 0.3 down.
            return Shade(col, -0.3f * std::hypot(x / w - 0.5f, y / h - 0.3f));
        }
        // Dividing the offset from the centre by 1 + 1.5·depth widens the check columns lower
        // down, so the cloth looks nearer there.
        float u = (x - w / 2.0f) / (1 + (y - tableY) / h * 1.5f) + w / 2.0f;
        // Parity of column plus row, with cells w/24 wide before the perspective stretch and h/18
        // tall, alternates plain and lightened cloth.
        int check = (int(std::floor(u / (w / 24.0f))) + int(std::floor((y - tableY) / (h / 18.0f)))) & 1;
        RGBA tc = check ? cloth : Shade(cloth, 0.55f);
        RGBA col = Shade(tc, (n.Fbm(x / 6, y / 6, 3) - 0.5f) * 0.3f +
                                 (n.Fbm(x / 30, y / 30, 3) - 0.5f) * 0.4f - (y - tableY) / h * 0.2f);
        return col;
    });
    // A vase with a stripe pattern.
    float vx = w * (0.25f + 0.5f * r.Unit()), vy = tableY - h * 0.05f;
    RGBA vaseCol = Hsv(r.Unit(), 0.6f, 0.6f);
    c.Body(
        [=](float x, float y) {
            // The union of an elliptic body and a rounded neck 0.2h above its centre.
            return std::min(SdEllipse(x, y, vx, vy, h * 0.11f, h * 0.14f),
                            SdRoundRect(x, y, vx, vy - h * 0.2f, h * 0.04f, h * 0.1f, h * 0.02f));
        },
        [&](float x, float y) {
            float s = std::sin(y / h * 80) > 0.6f ? 0.25f : 0.0f;
            // Bands where the sine passes 0.6 are lightened. The horizontal term lightens the left
            // side of the vase and darkens the right.
            return Shade(Shade(vaseCol, s), (vx - x) / (h * 0.3f) * 0.5f);
        },
        vx - h * 0.15f, vy - h * 0.32f, vx + h * 0.15f, vy + h * 0.16f, h * 0.05f, 0.5f);
    // Flowers in the vase.
    for (int k = 0; k < 9; ++k) {
        float fx = vx + r.Range(-h * 0.15f, h * 0.15f), fy = vy - h * r.Range(0.32f, 0.48f);
        RGBA fc = Hsv(r.Unit(), 0.75f, 0.95f);
        // Each stem runs from the vase neck at vy−0.25h to the flower head. Its bounds are padded
        // by 9 px to cover the stroke.
        c.ShapeColour(
            [=](float x, float y) { return SdSegment(x, y, vx, vy - h * 0.25f, fx, fy, h * 0.004f); },
            Rgb(0x3A6A2A), std::min(vx, fx) - 9, fy - 9, std::max(vx, fx) + 9, vy);
        // Seven petals evenly spaced on a circle of radius 0.025h. The yellow centre is stamped
        // after them, so it covers their inner ends.
        for (int p = 0; p < 7; ++p) {
            float a = p * 2 * PI / 7;
            float px = fx + std::cos(a) * h * 0.025f, py = fy + std::sin(a) * h * 0.025f;
            c.Body([=](float x, float y) { return SdCircle(x, y, px, py, h * 0.02f); },
                   [&](float, float) { return fc; }, px - h * 0.03f, py - h * 0.03f, px + h * 0.03f,
                   py + h * 0.03f, h * 0.01f, 0.4f);
        }
        c.Body([=](float x, float y) { return SdCircle(x, y, fx, fy, h * 0.014f); },
               [](float, float) { return Rgb(0xF0C020); }, fx - 30, fy - 30, fx + 30, fy + 30, 3, 0.4f);
    }
    // Fruit on the table.
    for (int k = 0; k < 16; ++k) {
        float fx = r.Range(w * 0.08f, w * 0.92f), fy = r.Range(tableY + h * 0.08f, h * 0.92f);
        float s = h * r.Range(0.04f, 0.08f);
        RGBA fc = Hsv(r.Range(-0.05f, 0.2f), r.Range(0.6f, 0.95f), r.Range(0.7f, 0.95f));
        CANVAS shadowLayer(0, 0);
        // The shadow is drawn before the fruit, offset down and right at alpha 0.3, so the fruit
        // covers its upper part.
        c.ShapeColour(
            [=](float x, float y) {
                return SdEllipse(x, y, fx + s * 0.3f, fy + s * 0.8f, s * 1.1f, s * 0.3f);
            },
            RGBA{0, 0, 0, 0.3f}, fx - s * 2, fy, fx + s * 2, fy + s * 1.3f);
        c.Shape([=](float x, float y) { return SdCircle(x, y, fx, fy, s); },
                [&](float x, float y) {
                    // Coordinates are measured from a point 0.4s up and left of the fruit's
                    // centre. Lighting falls off with distance from that point, and the highlight
                    // spot lies within 0.18s of it.
                    float lx = (x - fx + s * 0.4f) / s, ly = (y - fy + s * 0.4f) / s;
                    float lit = 1 - std::hypot(lx, ly) * 0.6f;
                    RGBA col = Shade(fc, (lit - 0.5f) * 0.8f + (n.Fbm(x / 3, y / 3, 2) - 0.5f) * 0.15f);
                    if (std::hypot(lx, ly) < 0.18f) col = Shade(col, 0.5f);
                    return col;
                },
                fx - s, fy - s, fx + s, fy + s);
        c.ShapeColour(
            [=](float x, float y) {
                return SdSegment(x, y, fx, fy - s * 0.9f, fx + s * 0.15f, fy - s * 1.3f, s * 0.06f);
            },
            Rgb(0x4A2A10), fx - s, fy - s * 1.5f, fx + s, fy - s * 0.7f);
    }
    AddGrain(c, 50 + v, 0.05f);
    return c;
}

// Voronoi tiles with one jittered site per grid cell. Each tile takes its colour from the motif at
// its site, so the whole tile is one colour, and light grout fills the thin gaps between tiles.
// Higher variants give smaller tiles.
CANVAS Mosaic(int v, int w, int h) {
    NOISE n(4000 + v);
    // Variant 0 gives 26 tiles down the height, and each further variant adds 3.
    float cell = h / (26.0f + v * 3);
    float hue0 = 0.08f + v * 0.13f;
    CANVAS c(w, h);
    c.FillPaint([&](float x, float y) {
        int gx = int(std::floor(x / cell)), gy = int(std::floor(y / cell));
        float best = 1e9f, second = 1e9f;
        uint32_t id = 0;
        float sx = 0, sy = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                uint32_t hh = NOISE::Hash(gx + dx, gy + dy, v * 7 + 1);
                // Each site lies in the middle 15–85% of its cell, so the 3×3 search around a
                // pixel's cell always contains its nearest site.
                float px = (gx + dx + 0.15f + 0.7f * (hh % 1000) / 1000.0f) * cell;
                float py = (gy + dy + 0.15f + 0.7f * ((hh >> 10) % 1000) / 1000.0f) * cell;
                float d = std::hypot(x - px, y - py);
                if (d < best) {
                    second = best;
                    best = d;
                    id = hh;
                    sx = px;
                    sy = py;
                } else if (d < second)
                    second = d;
            }
        // The motif decides the tile colours: rings of colour around a few centres.
        float mx = sx / w, my = sy / h;
        // The y term is scaled by h/w, so the rings stay round in pixels across a picture that is
        // not square.
        float motif = std::sin(std::hypot(mx - 0.5f, (my - 0.5f) * h / w) * (18 + v * 3)) +
                      std::sin(mx * 9 + v) * std::cos(my * 7);
        float hue = hue0 + motif * 0.12f + (id % 100) / 100.0f * 0.08f;
        // The hash bits jitter the hue by up to 0.08, the saturation over 0.55–0.94 and the value
        // over 0.6–0.94.
        RGBA tile = Hsv(hue, 0.55f + (id >> 8) % 40 / 100.0f, 0.6f + (id >> 16) % 35 / 100.0f);
        tile = Shade(tile, (n.Fbm(x / 4, y / 4, 2) - 0.5f) * 0.3f - best / cell * 0.35f);
        float grout = second - best;
        // Where the gap to the second-nearest site is under 1 px the pixel is grout; above 3 px it
        // is tile.
        return Mix(Rgb(0xD8CCB0), tile, SmoothStep(1.0f, 3.0f, grout));
    });
    AddGrain(c, 70 + v, 0.04f);
    return c;
}

} // namespace

CANVAS PaintPicture(THEME theme, int variant, int w, int h) {
    switch (theme) {
    case THEME::LANDSCAPE:
        return Landscape(variant, w, h);
    case THEME::PATTERN:
        return Pattern(variant, w, h);
    case THEME::STILL_LIFE:
        return StillLife(variant, w, h);
    case THEME::MOSAIC:
        return Mosaic(variant, w, h);
    }
    // Reached only for a theme value outside the four cases; it returns a blank canvas of the
    // requested size.
    return CANVAS(w, h);
}
