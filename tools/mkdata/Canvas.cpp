/*
 * Float RGBA painting for the data set's art: colour helpers, signed-distance functions for
 * circles, rounded rectangles, segments, ellipses and polygons, and a canvas that turns any
 * distance function into an antialiased fill. Shape samples each pixel centre, maps the distance
 * to coverage and hands it to Blend, which does straight-alpha source-over compositing. Body and
 * ShapeColour build on that path. Blurs, glows and shadows work on the alpha channel through
 * BoxBlur and Composite. Resized, Crop, ToRGBA8 and ToRGB8 turn a finished canvas into sized 8-bit
 * pixels for encoding.
 */
#include "tools/mkdata/Canvas.h"
#include <algorithm>
#include <cmath>

// Unpacks 0xRRGGBB into 0..1 channels: 0xFF8000 gives r 1, g 128/255 ≈ 0.502, b 0.
RGBA Rgb(uint32_t rgb, float a) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

RGBA Mix(const RGBA& x, const RGBA& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Positive amounts move each channel toward white by that fraction (0.5 turns 0.2 into 0.6);
// negative amounts scale toward black (−0.25 multiplies by 0.75). Alpha is kept.
RGBA Shade(const RGBA& c, float amount) {
    if (amount >= 0)
        return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
    float k = 1 + amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Hermite ease of x between e0 and e1: 0 below e0, 1 above e1, 0.5 at the midpoint. e0 must differ
// from e1.
float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

float SdCircle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// Distance to a box of half-size hw × hh centred at (cx, cy) with corners rounded by r: the box is
// shrunk by r, measured as a sharp box, then inflated by r. Outside, only the positive overshoots
// count; inside, the smaller negative margin does.
float SdRoundRect(float x, float y, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(x - cx) - hw + r;
    float qy = std::fabs(y - cy) - hh + r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Distance to a capsule: the point is projected onto segment a–b with t clamped to the ends, and r
// thickens the line. A zero-length segment becomes a circle of radius r at a.
float SdSegment(float x, float y, float ax, float ay, float bx, float by, float r) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? Clamp01((px * dx + py * dy) / len2) : 0;
    return std::hypot(px - dx * t, py - dy * t) - r;
}

float SdEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    // Scaled circle distance corrected by the local gradient: exact enough for antialiasing.
    float nx = (x - cx) / rx, ny = (y - cy) / ry;
    float k = std::hypot(nx, ny);
    float gx = nx / rx, gy = ny / ry;
    float g = std::hypot(gx, gy);
    // At the centre the gradient vanishes, so the shorter radius is returned as the depth instead.
    if (g < 1e-6f) return -std::min(rx, ry);
    return (k - 1) * k / g;
}

// The unsigned distance is the minimum over all edges (j trails i, so the last edge closes the
// ring back to the first vertex). The sign comes from an even-odd ray cast to the right, flipping
// inside on each edge that the horizontal line through y crosses left of x. xy holds x, y pairs.
float SdPolygon(float x, float y, const std::vector<float>& xy) {
    size_t n = xy.size() / 2;
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
        float len2 = ex * ex + ey * ey;
        float t = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0;
        d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
        if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) inside = !inside;
    }
    return inside ? -d : d;
}

// Pixels are stored row by row at index y × w + x; the default fill is transparent black.
CANVAS::CANVAS(int w_, int h_, RGBA fill) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}

void CANVAS::Fill(const RGBA& c) {
    std::fill(px.begin(), px.end(), c);
}

// Samples the paint at pixel centres and overwrites, without blending.
void CANVAS::FillPaint(const PAINT& paint) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            At(x, y) = paint(x + 0.5f, y + 0.5f);
}

// Straight-alpha source-over: the source weight sa is colour alpha times coverage, the destination
// keeps da = d.a × (1 − sa), and colour is the alpha-weighted average. Painting 50 % over an
// opaque pixel gives oa = 1 and the mean of both colours. Out-of-range coordinates are ignored, so
// callers may draw past the edges.
void CANVAS::Blend(int x, int y, const RGBA& c, float coverage) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    float sa = Clamp01(c.a * coverage);
    if (sa <= 0) return;
    RGBA& d = At(x, y);
    float da = d.a * (1 - sa);
    float oa = sa + da;
    if (oa <= 0) {
        d = {};
        return;
    }
    d.r = (c.r * sa + d.r * da) / oa;
    d.g = (c.g * sa + d.g * da) / oa;
    d.b = (c.b * sa + d.b * da) / oa;
    d.a = oa;
}

// Visits the box widened by one pixel and clipped to the canvas. Coverage is 0.5 − distance,
// clamped: a centre 0.5 px inside is fully covered, one on the edge is half covered, one 0.5 px
// outside is not covered at all. The paint is only evaluated where coverage is positive.
void CANVAS::Shape(const SDF& sdf, const PAINT& paint, float x0, float y0, float x1, float y1) {
    int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
    int ix1 = std::min(w - 1, int(std::ceil(x1)) + 1), iy1 = std::min(h - 1, int(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float cov = Clamp01(0.5f - sdf(fx, fy));
            if (cov > 0) Blend(x, y, paint(fx, fy), cov);
        }
}

void CANVAS::ShapeColour(const SDF& sdf, const RGBA& c, float x0, float y0, float x1, float y1) {
    // The lambda captures c by reference; it is only called inside Shape, while c is still alive.
    Shape(
        sdf, [&](float, float) { return c; }, x0, y0, x1, y1);
}

void CANVAS::Body(const SDF& sdf, const PAINT& paint, float x0, float y0, float x1, float y1, float bevel,
                  float strength, float outline, RGBA outlineColour) {
    auto lit = [&](float x, float y) {
        RGBA c = paint(x, y);
        float d = sdf(x, y);
        // Everything within outline pixels of the edge takes the outline colour outright; the
        // bevel starts at its inner side.
        if (outline > 0 && d > -outline) return outlineColour;
        float depth = -d - outline;
        if (bevel > 0 && depth < bevel) {
            // Central differences of the distance give the outward normal.
            float gx = sdf(x + 0.5f, y) - sdf(x - 0.5f, y);
            float gy = sdf(x, y + 0.5f) - sdf(x, y - 0.5f);
            float g = std::hypot(gx, gy);
            if (g > 1e-6f) {
                // light is the cosine between the normal and the lower-right direction (0.6, 0.8):
                // −1 on edges facing up-left, which strength then lightens, and +1 on edges facing
                // down-right, which it darkens.
                float light = -(gx * -0.6f + gy * -0.8f) / g;
                // t is 1 at the inner edge of the outline and falls to 0 at bevel pixels deeper.
                float t = 1 - Clamp01(depth / bevel);
                c = Shade(c, -light * strength * t);
            }
        }
        return c;
    };
    Shape(sdf, lit, x0, y0, x1, y1);
}

// src is laid over with its top-left corner at (dx, dy); opacity scales each source alpha, and
// Blend drops pixels that fall off this canvas.
void CANVAS::Composite(const CANVAS& src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            Blend(x + dx, y + dy, src.At(x, y), opacity);
}

// Runs three horizontal-then-vertical box passes, which approximate a Gaussian blur. Each line is
// copied premultiplied into buf so transparent pixels add no colour. A running sum over 2 × radius
// + 1 samples moves one step per pixel, with the edge pixels repeated past the ends.
void CANVAS::BoxBlur(int radius) {
    if (radius <= 0) return;
    std::vector<float> buf(size_t(std::max(w, h)) * 4);
    auto pass = [&](bool horizontal) {
        int len = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> RGBA& { return horizontal ? At(i, l) : At(l, i); };
            for (int i = 0; i < len; ++i) {
                const RGBA& c = at(i);
                buf[4 * i] = c.r * c.a;
                buf[4 * i + 1] = c.g * c.a;
                buf[4 * i + 2] = c.b * c.a;
                buf[4 * i + 3] = c.a;
            }
            float s[4] = {0, 0, 0, 0};
            int n = 2 * radius + 1;
            auto clampAt = [&](int k) { return std::clamp(k, 0, len - 1); };
            // Primes the window of position −1 (from −radius − 1 to radius − 1), so the first
            // step, which adds i + radius and drops i − radius − 1, yields the window of position
            // 0.
            for (int k = -radius - 1; k <= radius - 1; ++k)
                for (int c = 0; c < 4; ++c)
                    s[c] += buf[4 * clampAt(k) + c];
            for (int i = 0; i < len; ++i) {
                int add = clampAt(i + radius), sub = clampAt(i - radius - 1);
                for (int c = 0; c < 4; ++c)
                    s[c] += buf[4 * add + c] - buf[4 * sub + c];
                float a = s[3] / n;
                RGBA& o = at(i);
                o.a = a;
                // Where the blurred alpha is almost zero, the old colour is kept rather than
                // divided by zero.
                if (a > 1e-6f) {
                    o.r = s[0] / n / a;
                    o.g = s[1] / n / a;
                    o.b = s[2] / n / a;
                }
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}

// Copies alpha only, giving every pixel the tint with alpha scaled by its own, then blurs. The
// result has this canvas's size, so a glow reaching past the edge is cut.
CANVAS CANVAS::Glow(int blur, const RGBA& colour) const {
    CANVAS g(w, h);
    for (size_t i = 0; i < px.size(); ++i)
        g.px[i] = {colour.r, colour.g, colour.b, px[i].a * colour.a};
    g.BoxBlur(blur);
    return g;
}

// Builds a new transparent canvas holding the blurred tint shifted by the offset, rounded to whole
// pixels, with the original drawn over it, and replaces this canvas with it.
void CANVAS::DropShadow(float dx, float dy, int blur, const RGBA& colour) {
    CANVAS g = Glow(blur, colour);
    CANVAS out(w, h);
    out.Composite(g, int(std::lround(dx)), int(std::lround(dy)));
    out.Composite(*this, 0, 0);
    *this = std::move(out);
}

// Multiplies the colour channels only; alpha is untouched, so shapes keep their outline.
void CANVAS::Multiply(const PAINT& paint) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            RGBA m = paint(x + 0.5f, y + 0.5f);
            RGBA& c = At(x, y);
            c.r *= m.r;
            c.g *= m.g;
            c.b *= m.b;
        }
}

// When both axes grow (scale factors below 1), each output pixel is bilinear between the four
// nearest source pixels, with pixel centres aligned. Otherwise it averages the source area it
// covers, weighted by overlap and premultiplied by alpha. Shrinking 768 to 240 gives sx = 3.2, so
// output pixel 0 covers source 0..3.2: three whole pixels and a fifth of the fourth.
CANVAS CANVAS::Resized(int nw, int nh) const {
    CANVAS out(nw, nh);
    float sx = float(w) / nw, sy = float(h) / nh;
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            float fx0 = x * sx, fx1 = (x + 1) * sx, fy0 = y * sy, fy1 = (y + 1) * sy;
            if (sx < 1 && sy < 1) {
                float cx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, w - 1.0f);
                float cy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, h - 1.0f);
                // ix stops at w − 2 so that ix + 1 stays inside; a one-pixel-wide source gives 0,
                // and the clamps below reuse that pixel.
                int ix = std::min(int(cx), w - 2 < 0 ? 0 : w - 2),
                    iy = std::min(int(cy), h - 2 < 0 ? 0 : h - 2);
                float tx = cx - ix, ty = cy - iy;
                const RGBA& a = At(ix, iy);
                const RGBA& b = At(std::min(ix + 1, w - 1), iy);
                const RGBA& c = At(ix, std::min(iy + 1, h - 1));
                const RGBA& d = At(std::min(ix + 1, w - 1), std::min(iy + 1, h - 1));
                out.At(x, y) = Mix(Mix(a, b, tx), Mix(c, d, tx), ty);
                continue;
            }
            float s[4] = {0, 0, 0, 0}, wsum = 0;
            for (int yy = int(fy0); yy < int(std::ceil(fy1)) && yy < h; ++yy)
                for (int xx = int(fx0); xx < int(std::ceil(fx1)) && xx < w; ++xx) {
                    float wx = std::min(fx1, xx + 1.0f) - std::max(fx0, float(xx));
                    float wy = std::min(fy1, yy + 1.0f) - std::max(fy0, float(yy));
                    float wt = std::max(0.0f, wx) * std::max(0.0f, wy);
                    const RGBA& c = At(xx, yy);
                    s[0] += c.r * c.a * wt;
                    s[1] += c.g * c.a * wt;
                    s[2] += c.b * c.a * wt;
                    s[3] += c.a * wt;
                    wsum += wt;
                }
            RGBA& o = out.At(x, y);
            // Colour is divided by the summed alpha and alpha by the summed area; a fully
            // transparent area leaves the output pixel transparent.
            if (wsum > 0 && s[3] > 1e-6f) o = {s[0] / s[3], s[1] / s[3], s[2] / s[3], s[3] / wsum};
        }
    return out;
}

// Source pixels outside this canvas leave the crop transparent, so x and y may be negative or
// reach past the edge.
CANVAS CANVAS::Crop(int x0, int y0, int cw, int ch) const {
    CANVAS out(cw, ch);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            if (x + x0 >= 0 && x + x0 < w && y + y0 >= 0 && y + y0 < h) out.At(x, y) = At(x + x0, y + y0);
    return out;
}

static uint8_t ToByte(float v) {
    return uint8_t(std::lround(Clamp01(v) * 255.0f));
}

std::vector<uint8_t> CANVAS::ToRGBA8() const {
    std::vector<uint8_t> out(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        const RGBA& c = px[i];
        // Alpha that rounds to 0 also zeroes the colour, so every invisible pixel encodes as 0, 0,
        // 0, 0.
        bool clear = c.a <= 0.5f / 255;
        out[4 * i] = clear ? 0 : ToByte(c.r);
        out[4 * i + 1] = clear ? 0 : ToByte(c.g);
        out[4 * i + 2] = clear ? 0 : ToByte(c.b);
        out[4 * i + 3] = ToByte(c.a);
    }
    return out;
}

std::vector<uint8_t> CANVAS::ToRGB8() const {
    std::vector<uint8_t> out(px.size() * 3);
    for (size_t i = 0; i < px.size(); ++i) {
        // Flattened onto white, so a stray transparent pixel never turns black.
        const RGBA& c = px[i];
        float a = Clamp01(c.a);
        out[3 * i] = ToByte(c.r * a + (1 - a));
        out[3 * i + 1] = ToByte(c.g * a + (1 - a));
        out[3 * i + 2] = ToByte(c.b * a + (1 - a));
    }
    return out;
}
