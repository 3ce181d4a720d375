/*
 * Paints the interface art procedurally. Shapes are signed-distance functions handed to CANVAS
 * fills, and surfaces take their colour from noise-based wood, paper and grain functions. DrawIcon
 * builds each ICON from discs, rings, segments, rectangles and polygons laid out in a unit square
 * around a centre. The strip builders paint four frames of equal width and composite them side by
 * side into one canvas; other builders make check boxes, slider parts, panels, windows and
 * plaques. Most parts are drawn on their own canvas and get their drop shadow there before
 * compositing, so a shadow falls only from that part.
 */
#include "tools/mkdata/InterfaceArt.h"
#include <algorithm>
#include <cmath>
#include "GAME/tables/ResourceTable.h"
#include "tools/mkdata/Noise.h"
#include "tools/mkdata/TextPainter.h"

namespace {

const float PI = 3.14159265f;
const RGBA INK = Rgb(0x4A2A10);
const RGBA CREAM = Rgb(0xFFF4D6);
const RGBA BRASS = Rgb(0xD9A441);
const RGBA WOOD = Rgb(0x9A6233);
const RGBA DARK_WOOD = Rgb(0x5C3A1E);

// Wood grain: a sine of y gives bands running along x, bent by a noise warp and a second noise
// phase. Fine noise that changes much faster across x than along y is added on top. The shade
// offsets stay within about ±0.11 from the bands and ±0.09 from the fine noise. Only the first Fbm
// gets a fourth argument: period divided by 64, the same divisor as its x. Callers in this file
// leave period at 0.
RGBA WoodAt(const NOISE& n, float x, float y, RGBA base, int period = 0) {
    float p = period > 0 ? float(period) : 0;
    float warp = n.Fbm(x / 64, y / 16, 3, period > 0 ? int(p / 64) : 0) * 10;
    float grain = 0.5f + 0.5f * std::sin((y + warp * 3) * 0.35f + n.Fbm(x / 128, y / 8, 2) * 6);
    float fine = n.Fbm(x / 3, y / 24, 2);
    return Shade(base, (grain - 0.5f) * 0.22f + (fine - 0.5f) * 0.18f);
}

// Paper: broad blotches at a 64 px scale plus fine speckle at 1.5 px, shading the base by at most
// about ±0.06 and ±0.025. Any period is divided by each term's own divisor.
RGBA PaperAt(const NOISE& n, float x, float y, RGBA base, int period = 0) {
    float big = n.Fbm(x / 64, y / 64, 4, period > 0 ? period / 64 : 0);
    float fine = n.Value(x / 1.5f, y / 1.5f, period > 0 ? int(period / 1.5f) : 0);
    return Shade(base, (big - 0.5f) * 0.12f + (fine - 0.5f) * 0.05f);
}

// Signed distance to a gear, negative inside. The cosine of teeth times the angle is stretched by
// 2.5 and clamped, which gives flat-topped teeth, so the rim radius switches between 0.64r and r.
// The max with the hole term cuts out a central disc of radius 0.32r.
float SdGear(float x, float y, float cx, float cy, float r, int teeth) {
    float a = std::atan2(y - cy, x - cx);
    float t = std::clamp(std::cos(a * teeth) * 2.5f, -1.0f, 1.0f);
    float outer = std::hypot(x - cx, y - cy) - (r * 0.82f + r * 0.18f * t);
    float hole = r * 0.32f - std::hypot(x - cx, y - cy);
    return std::max(outer, hole);
}

// A rounded square of half-size 0.36s. Two round tabs of radius 0.13s are joined with min, on the
// right and above, 0.47s from the centre. Two round notches of the same radius are cut with a max
// against the negated distance, on the left and below, 0.28s from the centre.
float SdPiece(float x, float y, float cx, float cy, float s) {
    float body = SdRoundRect(x, y, cx, cy, s * 0.36f, s * 0.36f, s * 0.04f);
    float tabR = s * 0.13f;
    float d = std::min(body, SdCircle(x, y, cx + s * 0.47f, cy, tabR));
    d = std::min(d, SdCircle(x, y, cx, cy - s * 0.47f, tabR));
    d = std::max(d, -SdCircle(x, y, cx - s * 0.28f, cy, tabR));
    d = std::max(d, -SdCircle(x, y, cx, cy + s * 0.28f, tabR));
    return d;
}

} // namespace

// Icon coordinates run from −1 to 1 on each axis and are scaled by u, half of s, around (cx, cy);
// the helper lambdas take those units and fill their SDF in col. Every fill gets the same bounds,
// 1.1 units around the centre, so parts that reach to about ±1 still fit. NONE draws nothing.
void DrawIcon(CANVAS& c, ICON icon, float cx, float cy, float s, const RGBA& col) {
    float u = s / 2;
    float bx0 = cx - u * 1.1f, by0 = cy - u * 1.1f, bx1 = cx + u * 1.1f, by1 = cy + u * 1.1f;
    auto fill = [&](const SDF& f) { c.ShapeColour(f, col, bx0, by0, bx1, by1); };
    auto seg = [&](float ax, float ay, float bx, float by, float w) {
        fill([=](float x, float y) {
            return SdSegment(x, y, cx + ax * u, cy + ay * u, cx + bx * u, cy + by * u, w * u);
        });
    };
    // Takes the points by value and maps them to pixels in place; the fill's closure then holds
    // its own copy.
    auto poly = [&](std::vector<float> p) {
        for (size_t i = 0; i < p.size(); i += 2) {
            p[i] = cx + p[i] * u;
            p[i + 1] = cy + p[i + 1] * u;
        }
        fill([p](float x, float y) { return SdPolygon(x, y, p); });
    };
    // The absolute signed distance minus a width gives a band of half-width w around the circle's
    // edge.
    auto ring = [&](float ox, float oy, float r, float w) {
        fill([=](float x, float y) {
            return std::fabs(SdCircle(x, y, cx + ox * u, cy + oy * u, r * u)) - w * u;
        });
    };
    auto disc = [&](float ox, float oy, float r) {
        fill([=](float x, float y) { return SdCircle(x, y, cx + ox * u, cy + oy * u, r * u); });
    };
    auto rect = [&](float ox, float oy, float hw, float hh, float r) {
        fill([=](float x, float y) {
            return SdRoundRect(x, y, cx + ox * u, cy + oy * u, hw * u, hh * u, r * u);
        });
    };
    // The y position is lowered by 0.36 of the text size, the same factor ButtonStrip uses for its
    // captions.
    auto text = [&](const char* t, float size) {
        TEXT_PAINTER::ForThisThread().Draw(c, TYPEFACE::SANS_BOLD, int(u * size), t, cx,
                                           cy + u * size * 0.36f, col);
    };
    switch (icon) {
    case ICON::NONE:
        break;
    case ICON::PLAY:
        poly({-0.5f, -0.75f, 0.8f, 0.0f, -0.5f, 0.75f});
        break;
    case ICON::TROPHY:
        poly({-0.62f, -0.75f, 0.62f, -0.75f, 0.5f, -0.2f, 0.2f, 0.12f, -0.2f, 0.12f, -0.5f, -0.2f});
        rect(0, 0.3f, 0.1f, 0.25f, 0.02f);
        rect(0, 0.7f, 0.42f, 0.12f, 0.05f);
        ring(-0.62f, -0.42f, 0.22f, 0.07f);
        ring(0.62f, -0.42f, 0.22f, 0.07f);
        break;
    case ICON::CROWN:
        poly(
            {-0.8f, 0.5f, -0.85f, -0.45f, -0.42f, 0.0f, 0.0f, -0.7f, 0.42f, 0.0f, 0.85f, -0.45f, 0.8f, 0.5f});
        rect(0, 0.65f, 0.8f, 0.1f, 0.04f);
        disc(0, -0.78f, 0.12f);
        disc(-0.87f, -0.52f, 0.1f);
        disc(0.87f, -0.52f, 0.1f);
        break;
    case ICON::MEDAL:
        poly({-0.45f, -0.85f, -0.15f, -0.85f, 0.1f, -0.1f, -0.2f, -0.1f});
        poly({0.45f, -0.85f, 0.15f, -0.85f, -0.1f, -0.1f, 0.2f, -0.1f});
        ring(0, 0.3f, 0.48f, 0.08f);
        {
            std::vector<float> star;
            for (int i = 0; i < 10; ++i) {
                // Ten points 36 degrees apart, starting at the top, alternating between outer
                // radius 0.34 and inner 0.14, centred on the ring at y 0.3.
                float a = -PI / 2 + i * PI / 5, r = i % 2 ? 0.14f : 0.34f;
                star.push_back(std::cos(a) * r);
                star.push_back(0.3f + std::sin(a) * r);
            }
            poly(star);
        }
        break;
    case ICON::SCISSORS:
        ring(-0.42f, 0.52f, 0.24f, 0.08f);
        ring(0.42f, 0.52f, 0.24f, 0.08f);
        seg(-0.25f, 0.35f, 0.45f, -0.85f, 0.1f);
        seg(0.25f, 0.35f, -0.45f, -0.85f, 0.1f);
        disc(0, -0.06f, 0.07f);
        break;
    case ICON::DOOR:
        // The frame is an outline, the outer rectangle minus one 0.15 units smaller on each side,
        // set 0.25 left of centre so the arrow fits to its right.
        fill([=](float x, float y) {
            float outer = SdRoundRect(x, y, cx - 0.25f * u, cy, 0.45f * u, 0.8f * u, 0.08f * u);
            return std::max(outer, -SdRoundRect(x, y, cx - 0.25f * u, cy, 0.3f * u, 0.65f * u, 0.04f * u));
        });
        seg(0.0f, 0, 0.75f, 0, 0.1f);
        poly({0.55f, -0.32f, 0.95f, 0, 0.55f, 0.32f});
        break;
    case ICON::GEAR:
        // Eight teeth, outer radius 0.85 units.
        fill([=](float x, float y) { return SdGear(x, y, cx, cy, 0.85f * u, 8); });
        break;
    case ICON::CHECK:
        seg(-0.65f, 0.0f, -0.15f, 0.5f, 0.16f);
        seg(-0.15f, 0.5f, 0.7f, -0.55f, 0.16f);
        break;
    case ICON::CROSS:
        seg(-0.55f, -0.55f, 0.55f, 0.55f, 0.16f);
        seg(0.55f, -0.55f, -0.55f, 0.55f, 0.16f);
        break;
    case ICON::ARROW_LEFT:
        poly({0.55f, -0.7f, -0.55f, 0.0f, 0.55f, 0.7f, 0.3f, 0.0f});
        break;
    case ICON::ARROW_RIGHT:
        poly({-0.55f, -0.7f, 0.55f, 0.0f, -0.55f, 0.7f, -0.3f, 0.0f});
        break;
    case ICON::TRASH:
        rect(0, -0.62f, 0.62f, 0.08f, 0.04f);
        rect(0, -0.76f, 0.2f, 0.08f, 0.04f);
        // A trapezoid, wider at the top, with three vertical slots cut out of it.
        fill([=](float x, float y) {
            float body = SdPolygon(x, y,
                                   {cx - 0.5f * u, cy - 0.45f * u, cx + 0.5f * u, cy - 0.45f * u,
                                    cx + 0.4f * u, cy + 0.8f * u, cx - 0.4f * u, cy + 0.8f * u});
            float slots =
                std::min({SdRoundRect(x, y, cx - 0.2f * u, cy + 0.15f * u, 0.05f * u, 0.45f * u, 0.05f * u),
                          SdRoundRect(x, y, cx, cy + 0.15f * u, 0.05f * u, 0.45f * u, 0.05f * u),
                          SdRoundRect(x, y, cx + 0.2f * u, cy + 0.15f * u, 0.05f * u, 0.45f * u, 0.05f * u)});
            return std::max(body, -slots);
        });
        break;
    case ICON::MINUS:
        rect(0, 0, 0.6f, 0.14f, 0.06f);
        break;
    case ICON::PLUS:
        rect(0, 0, 0.6f, 0.14f, 0.06f);
        rect(0, 0, 0.14f, 0.6f, 0.06f);
        break;
    case ICON::EYE:
        fill([=](float x, float y) {
            float outer = SdEllipse(x, y, cx, cy, 0.9f * u, 0.5f * u);
            return std::max(outer, -SdEllipse(x, y, cx, cy, 0.75f * u, 0.37f * u));
        });
        disc(0, 0, 0.3f);
        break;
    case ICON::BULB:
        disc(0, -0.25f, 0.5f);
        rect(0, 0.42f, 0.25f, 0.16f, 0.04f);
        rect(0, 0.68f, 0.17f, 0.07f, 0.04f);
        break;
    case ICON::PICTURE:
        fill([=](float x, float y) {
            return std::max(SdRoundRect(x, y, cx, cy, 0.85f * u, 0.65f * u, 0.06f * u),
                            -SdRoundRect(x, y, cx, cy, 0.68f * u, 0.48f * u, 0.02f * u));
        });
        poly({-0.6f, 0.4f, -0.2f, -0.15f, 0.1f, 0.2f, 0.3f, 0.0f, 0.62f, 0.4f});
        disc(0.35f, -0.22f, 0.12f);
        break;
    case ICON::SORT:
        for (int i = 0; i < 4; ++i)
            rect(i % 2 ? 0.4f : -0.4f, i / 2 ? 0.4f : -0.4f, 0.3f, 0.3f, 0.06f);
        break;
    case ICON::MAGNIFIER:
        ring(-0.15f, -0.15f, 0.48f, 0.11f);
        seg(0.22f, 0.22f, 0.75f, 0.75f, 0.14f);
        break;
    case ICON::BORDER:
        fill([=](float x, float y) {
            return std::max(SdRoundRect(x, y, cx, cy, 0.8f * u, 0.8f * u, 0.08f * u),
                            -SdRoundRect(x, y, cx, cy, 0.48f * u, 0.48f * u, 0.02f * u));
        });
        break;
    case ICON::POCKET:
        fill([=](float x, float y) {
            return SdPolygon(x, y,
                             {cx - 0.8f * u, cy - 0.5f * u, cx + 0.8f * u, cy - 0.5f * u, cx + 0.65f * u,
                              cy + 0.6f * u, cx, cy + 0.85f * u, cx - 0.65f * u, cy + 0.6f * u});
        });
        break;
    case ICON::REPLAY:
        // A ring of radius 0.58 with a wedge removed by the triangle from the centre to the right
        // edge and the upper right corner; the arrowhead is drawn beside that gap.
        fill([=](float x, float y) {
            float r = std::fabs(SdCircle(x, y, cx, cy, 0.58f * u)) - 0.13f * u;
            float gap = SdPolygon(x, y, {cx, cy, cx + u, cy - u, cx + u, cy});
            return std::max(r, -gap);
        });
        poly({0.35f, -0.85f, 0.95f, -0.45f, 0.3f, -0.2f});
        break;
    case ICON::X1:
        text("x1", 1.1f);
        break;
    case ICON::X2:
        text("x2", 1.1f);
        break;
    case ICON::X3:
        text("x3", 1.1f);
        break;
    case ICON::VIOLIN:
        fill([=](float x, float y) {
            float body = std::min(SdEllipse(x, y, cx, cy + 0.38f * u, 0.42f * u, 0.36f * u),
                                  SdEllipse(x, y, cx, cy - 0.05f * u, 0.33f * u, 0.3f * u));
            return std::max(body, -SdEllipse(x, y, cx - 0.4f * u, cy + 0.15f * u, 0.12f * u, 0.1f * u));
        });
        seg(0, -0.2f, 0, -0.85f, 0.07f);
        disc(0, -0.9f, 0.1f);
        break;
    case ICON::PIANO:
        fill([=](float x, float y) {
            return std::max(SdRoundRect(x, y, cx, cy, 0.9f * u, 0.6f * u, 0.08f * u),
                            -SdRoundRect(x, y, cx, cy + 0.12f * u, 0.78f * u, 0.38f * u, 0.0f));
        });
        // Six thin dividers 0.26 apart, from −0.65 to 0.65; the dark keys sit midway between
        // dividers, and k = 2 is skipped to leave a gap.
        for (int k = 0; k < 6; ++k)
            rect(-0.65f + k * 0.26f, 0.28f, 0.015f, 0.22f, 0.0f);
        for (int k : {0, 1, 3, 4})
            rect(-0.52f + k * 0.26f, 0.0f, 0.07f, 0.22f, 0.02f);
        break;
    case ICON::MONITOR:
        fill([=](float x, float y) {
            return std::max(SdRoundRect(x, y, cx, cy - 0.15f * u, 0.9f * u, 0.6f * u, 0.08f * u),
                            -SdRoundRect(x, y, cx, cy - 0.15f * u, 0.75f * u, 0.46f * u, 0.02f * u));
        });
        rect(0, 0.55f, 0.08f, 0.12f, 0.0f);
        rect(0, 0.72f, 0.4f, 0.07f, 0.04f);
        break;
    case ICON::MOUSE_LEFT:
    case ICON::MOUSE_RIGHT:
        // Both mouse icons share the outline and the dividing lines. The second fill is the inner
        // shape intersected with a rectangle on one side above the split, so only that button is
        // solid.
        fill([=](float x, float y) {
            float body = SdRoundRect(x, y, cx, cy + 0.1f * u, 0.5f * u, 0.78f * u, 0.48f * u);
            float inner = SdRoundRect(x, y, cx, cy + 0.1f * u, 0.4f * u, 0.68f * u, 0.4f * u);
            return std::max(body, -inner);
        });
        seg(0, -0.68f, 0, -0.15f, 0.05f);
        seg(-0.5f, -0.15f, 0.5f, -0.15f, 0.05f);
        fill([=](float x, float y) {
            // MOUSE_LEFT fills the left half; every other value that reaches here fills the right.
            float side = icon == ICON::MOUSE_LEFT ? -1.0f : 1.0f;
            float inner = SdRoundRect(x, y, cx, cy + 0.1f * u, 0.4f * u, 0.68f * u, 0.4f * u);
            float half = SdRoundRect(x, y, cx + side * 0.22f * u, cy - 0.42f * u, 0.2f * u, 0.26f * u, 0.0f);
            return std::max(inner, half);
        });
        break;
    case ICON::FLOPPY:
        fill([=](float x, float y) {
            float body =
                SdPolygon(x, y,
                          {cx - 0.8f * u, cy - 0.8f * u, cx + 0.55f * u, cy - 0.8f * u, cx + 0.8f * u,
                           cy - 0.55f * u, cx + 0.8f * u, cy + 0.8f * u, cx - 0.8f * u, cy + 0.8f * u});
            float label = SdRoundRect(x, y, cx, cy + 0.38f * u, 0.55f * u, 0.32f * u, 0.04f * u);
            float shutter = SdRoundRect(x, y, cx - 0.05f * u, cy - 0.55f * u, 0.42f * u, 0.2f * u, 0.03f * u);
            return std::max(body, -std::min(label, shutter));
        });
        break;
    case ICON::PERSON:
        disc(0, -0.42f, 0.32f);
        fill([=](float x, float y) { return SdEllipse(x, y, cx, cy + 0.55f * u, 0.65f * u, 0.45f * u); });
        break;
    case ICON::PIECE:
        fill([=](float x, float y) { return SdPiece(x, y, cx, cy, 1.5f * u); });
        break;
    case ICON::ROTATE:
        fill([=](float x, float y) { return SdPiece(x, y, cx, cy, 1.0f * u); });
        // A ring of radius 0.85 with a wedge cut from the centre toward the upper right, leaving
        // an opening where the arrowhead sits.
        fill([=](float x, float y) {
            float r = std::fabs(SdCircle(x, y, cx, cy, 0.85f * u)) - 0.07f * u;
            return std::max(r, -SdPolygon(x, y, {cx, cy, cx + u, cy - u, cx + u, cy + 0.2f * u}));
        });
        poly({0.6f, -0.85f, 1.0f, -0.35f, 0.45f, -0.3f});
        break;
    case ICON::NO_ROTATE:
        fill([=](float x, float y) { return SdPiece(x, y, cx, cy, 1.0f * u); });
        // A closed ring with a diagonal bar across it, in place of ROTATE's open ring and arrow.
        fill([=](float x, float y) { return std::fabs(SdCircle(x, y, cx, cy, 0.85f * u)) - 0.07f * u; });
        seg(-0.6f, 0.6f, 0.6f, -0.6f, 0.07f);
        break;
    case ICON::STAR: {
        std::vector<float> star;
        for (int i = 0; i < 10; ++i) {
            // Outer radius 0.9 and inner 0.38, with the whole star lowered by 0.05.
            float a = -PI / 2 + i * PI / 5, r = i % 2 ? 0.38f : 0.9f;
            star.push_back(std::cos(a) * r);
            star.push_back(std::sin(a) * r + 0.05f);
        }
        poly(star);
        break;
    }
    case ICON::HOURGLASS:
        rect(0, -0.8f, 0.55f, 0.08f, 0.04f);
        rect(0, 0.8f, 0.55f, 0.08f, 0.04f);
        poly({-0.42f, -0.7f, 0.42f, -0.7f, 0.08f, 0.0f, 0.42f, 0.7f, -0.42f, 0.7f, -0.08f, 0.0f});
        break;
    case ICON::LOTUS:
        // Five petals, each an ellipse rotated by k·0.45 radians about a point 0.5 units below the
        // centre. The ellipse sits 0.5 units from that pivot along the rotated axis, so all petals
        // fan out from one base.
        for (int k = -2; k <= 2; ++k) {
            float a = k * 0.45f;
            fill([=](float x, float y) {
                float dx = x - cx, dy = y - (cy + 0.5f * u);
                // Rotates the pixel into the petal's frame; a = 0 is the upright middle petal.
                float rx = dx * std::cos(a) + dy * std::sin(a), ry = -dx * std::sin(a) + dy * std::cos(a);
                return SdEllipse(rx, ry, 0, -0.5f * u, 0.2f * u, 0.55f * u);
            });
        }
        rect(0, 0.65f, 0.7f, 0.06f, 0.03f);
        break;
    case ICON::SHUFFLE:
        seg(-0.8f, 0.45f, 0.35f, -0.45f, 0.09f);
        seg(-0.8f, -0.45f, 0.35f, 0.45f, 0.09f);
        poly({0.3f, -0.75f, 0.9f, -0.45f, 0.3f, -0.15f});
        poly({0.3f, 0.15f, 0.9f, 0.45f, 0.3f, 0.75f});
        break;
    case ICON::OWL:
        fill([=](float x, float y) {
            float body = SdEllipse(x, y, cx, cy + 0.1f * u, 0.62f * u, 0.78f * u);
            float eyes = std::min(SdCircle(x, y, cx - 0.25f * u, cy - 0.2f * u, 0.2f * u),
                                  SdCircle(x, y, cx + 0.25f * u, cy - 0.2f * u, 0.2f * u));
            return std::max(body, -eyes);
        });
        disc(-0.25f, -0.2f, 0.08f);
        disc(0.25f, -0.2f, 0.08f);
        poly({-0.55f, -0.55f, -0.4f, -0.95f, -0.2f, -0.62f});
        poly({0.55f, -0.55f, 0.4f, -0.95f, 0.2f, -0.62f});
        break;
    case ICON::PENCIL:
        seg(-0.6f, 0.6f, 0.55f, -0.55f, 0.18f);
        poly({-0.72f, 0.45f, -0.45f, 0.72f, -0.9f, 0.9f});
        break;
    }
}

namespace {

// Luminance with weights 0.3, 0.59 and 0.11, written to all three channels; alpha is kept.
RGBA Grey(const RGBA& c) {
    float l = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
    return {l, l, l, c.a};
}

// The icon goes on an empty layer as large as the target, so its drop shadow comes only from the
// icon and not from what the target already holds.
void IconWithShadow(CANVAS& target, ICON icon, float cx, float cy, float size, const RGBA& colour) {
    CANVAS layer(target.Width(), target.Height());
    DrawIcon(layer, icon, cx, cy, size, colour);
    layer.DropShadow(1.0f, 1.5f, 1, RGBA{0.15f, 0.07f, 0.0f, 0.7f});
    target.Composite(layer, 0, 0);
}

} // namespace

// Four fw×fh frames side by side. Frame 0 has the base colour, 1 is lightened by 0.18 and glows,
// and 2 is darkened by 0.2 and lowered 1.5 px. Frame 3 is either a glowing brass mix
// (activeFourth) or a greyed, partly transparent look with a grey rim. The body is a circle or a
// rounded rectangle, inset 4 px across and 5 px down, lifted 1 px.
CANVAS ButtonStrip(int fw, int fh, ICON icon, RGBA base, bool round, bool activeFourth,
                   const std::string& caption) {
    CANVAS strip(fw * 4, fh);
    // One noise serves all frames; the x offset f·31 gives each frame different grain.
    NOISE n(17);
    for (int f = 0; f < 4; ++f) {
        CANVAS frame(fw, fh);
        float cx = fw / 2.0f, cy = fh / 2.0f - 1;
        float hw = fw / 2.0f - 4, hh = fh / 2.0f - 5;
        RGBA body = base;
        RGBA iconColour = CREAM;
        float press = 0;
        if (f == 1) body = Shade(base, 0.18f);
        if (f == 2) {
            body = Shade(base, -0.2f);
            press = 1.5f;
        }
        if (f == 3) {
            if (activeFourth) {
                body = Shade(Mix(base, BRASS, 0.45f), 0.1f);
                iconColour = Rgb(0xFFFFF0);
            } else {
                body = Grey(Shade(base, 0.1f));
                body.a = 0.75f;
                iconColour = Rgb(0xE8E8E8, 0.8f);
            }
        }
        SDF shape =
            round ? SDF([=](float x, float y) { return SdCircle(x, y, cx, cy + press, std::min(hw, hh)); })
                  : SDF([=](float x, float y) {
                        return SdRoundRect(x, y, cx, cy + press, hw, hh, std::min(hw, hh) * 0.45f);
                    });
        RGBA rim = f == 3 && !activeFourth ? Rgb(0x9A9A9A, 0.8f) : BRASS;
        frame.Body(
            shape,
            [&](float x, float y) {
                // Vertical gradient from +0.175 at the top to −0.175 at the bottom.
                RGBA c = Shade(body, (0.5f - y / fh) * 0.35f);
                return Shade(c, (n.Fbm(x / 6 + f * 31, y / 6, 2) - 0.5f) * 0.08f);
            },
            0, 0, float(fw), float(fh), std::min(hw, hh) * 0.35f, 0.35f, 2.2f, Shade(rim, -0.1f));
        // A glossy highlight on the upper half.
        frame.Shape(
            [=](float x, float y) {
                return round ? SdEllipse(x, y, cx, cy + press - hh * 0.45f, hw * 0.6f, hh * 0.35f)
                             : SdRoundRect(x, y, cx, cy + press - hh * 0.5f, hw - 6, hh * 0.32f, hh * 0.3f);
            },
            [&](float, float y) {
                // Highlight alpha is 0.22 at y = 2 and fades linearly to 0 at 0.45 of the height
                // below that.
                return RGBA{1, 1, 1, 0.22f * Clamp01(1 - (y - 2) / (fh * 0.45f))};
            },
            0, 0, float(fw), float(fh));
        if (f == 1 || (f == 3 && activeFourth)) {
            // The glow is made from the frame and the frame is composited over it, so the halo
            // lies behind the button.
            CANVAS glow = frame.Glow(3, RGBA{1.0f, 0.85f, 0.4f, 0.55f});
            glow.Composite(frame, 0, 0);
            frame = glow;
        }
        if (icon != ICON::NONE) {
            // With a caption the icon shrinks to 0.8 of the smaller half-size and moves to the
            // left end. For fw 200 and fh 48: hw 96, hh 19, size 15.2, ix 19.4, and the size 17
            // caption is centred at 109.5.
            float size = std::min(hw, hh) * (caption.empty() ? 1.15f : 0.8f);
            float ix = caption.empty() ? cx : cx - hw + size * 0.75f + 4;
            IconWithShadow(frame, icon, ix, cy + press, size, iconColour);
        }
        if (!caption.empty()) {
            int ts = int(fh * 0.36f);
            float tx = icon == ICON::NONE ? cx : cx + std::min(hw, hh) * 0.5f;
            TEXT_PAINTER::ForThisThread().Draw(frame, TYPEFACE::CONDENSED_BOLD, ts, caption, tx,
                                               cy + press + ts * 0.36f, iconColour, 0, {}, 1.2f);
        }
        // Each frame casts its own shadow before it is placed at f·fw.
        frame.DropShadow(1, 2, 2, RGBA{0.1f, 0.05f, 0.0f, 0.45f});
        strip.Composite(frame, f * fw, 0);
    }
    return strip;
}

namespace {
// Looks of the plates the game writes captions on: the normal one light for the dark
// caption colour, hovered, pressed and the fourth look nearly black for the orange one.
const RGBA CAPTION_PLATES[4] = {Rgb(0xEBD6A8), Rgb(0x1D0F06), Rgb(0x140A04), Rgb(0x15100D)};

// Grain that scales the colour, so a dark plate stays dark.
RGBA GrainAt(const NOISE& n, float x, float y, RGBA base) {
    const float grain = n.Fbm(x / 48, y / 5, 3) - 0.5f;
    const float fine = n.Value(x / 1.5f, y / 1.5f) - 0.5f;
    // k stays within about 0.89 to 1.11.
    const float k = 1 + grain * 0.16f + fine * 0.06f;
    return {base.r * k, base.g * k, base.b * k, base.a};
}
} // namespace

// Captionless plates in the same four-frame layout, coloured from CAPTION_PLATES. Frame 2 is
// lowered 1.5 px, only frame 1 glows, and the fourth frame gets a grey rim instead of brass.
CANVAS TextButtonStrip(int fw, int fh) {
    CANVAS strip(fw * 4, fh);
    NOISE n(19);
    for (int f = 0; f < 4; ++f) {
        CANVAS frame(fw, fh);
        const float cx = fw / 2.0f, cy = fh / 2.0f - 1 + (f == 2 ? 1.5f : 0.0f);
        const float hw = fw / 2.0f - 4, hh = fh / 2.0f - 5;
        const RGBA base = CAPTION_PLATES[f];
        frame.Body([=](float x, float y) { return SdRoundRect(x, y, cx, cy, hw, hh, hh * 0.45f); },
                   [&](float x, float y) { return GrainAt(n, x + f * 97, y, base); }, 0, 0, float(fw),
                   float(fh), 3, 0.3f, 2.2f, f == 3 ? Rgb(0x6A6A6A) : Shade(BRASS, -0.1f));
        if (f == 1) {
            CANVAS glow = frame.Glow(3, RGBA{1.0f, 0.85f, 0.4f, 0.55f});
            glow.Composite(frame, 0, 0);
            frame = glow;
        }
        frame.DropShadow(1, 2, 2, RGBA{0.1f, 0.05f, 0.0f, 0.45f});
        strip.Composite(frame, f * fw, 0);
    }
    return strip;
}

// Four tab looks from CAPTION_PLATES side by side. The body runs from x 14 to fw − 18 and stays 6
// px from top and bottom; its grain is lightened 5% at the top and darkened 5% at the bottom.
// Frame 0 gets a rim darker than its own plate, the others a brass rim.
CANVAS TabStrip(int fw, int fh) {
    CANVAS strip(fw * 4, fh);
    NOISE n(23);
    const RGBA* looks = CAPTION_PLATES;
    for (int f = 0; f < 4; ++f) {
        CANVAS frame(fw, fh);
        RGBA base = looks[f];
        frame.Body(
            [=](float x, float y) {
                // Whole inside its frame, with room on the right for the book's first
                // column of thumbnails beside it.
                return SdRoundRect(x, y, fw * 0.5f - 2, fh * 0.5f, fw * 0.5f - 16, fh * 0.5f - 6, 14);
            },
            [&](float x, float y) {
                const RGBA c = GrainAt(n, x, y, base);
                const float k = 1 + (0.5f - y / fh) * 0.1f;
                return RGBA{c.r * k, c.g * k, c.b * k, c.a};
            },
            0, 0, float(fw), float(fh), 8, 0.3f, 2.0f, f == 0 ? Shade(base, -0.45f) : Shade(BRASS, -0.2f));
        // Stitches along the edge.
        for (float x = 22; x < fw - 30; x += 9)
            frame.ShapeColour(
                [=](float px, float py) { return SdSegment(px, py, x, 9.5f, x + 4, 9.5f, 0.8f); },
                RGBA{1, 0.95f, 0.8f, f == 3 ? 0.0f : 0.55f}, 0, 0, float(fw), 14);
        frame.DropShadow(2, 2, 2, RGBA{0.1f, 0.05f, 0, 0.45f});
        strip.Composite(frame, f * fw, 0);
    }
    return strip;
}

// A picture two cells wide. With rotationLook both cells are round buttons: the first brown with
// NO_ROTATE, the second green with ROTATE. Otherwise the first cell is an empty cream box and the
// second holds only the green tick on a transparent cell.
CANVAS CheckBox(int size, bool rotationLook) {
    CANVAS c(size * 2, size);
    float s = size;
    if (rotationLook) {
        for (int half = 0; half < 2; ++half) {
            CANVAS f(size, size);
            f.Body([=](float x, float y) { return SdCircle(x, y, s / 2, s / 2, s / 2 - 3); },
                   [&](float, float y) {
                       return Shade(half ? Rgb(0x6E8F3A) : Rgb(0x9A6233), (0.5f - y / s) * 0.3f);
                   },
                   0, 0, s, s, s * 0.15f, 0.35f, 2, BRASS);
            IconWithShadow(f, half ? ICON::ROTATE : ICON::NO_ROTATE, s / 2, s / 2, s * 0.55f, CREAM);
            f.DropShadow(1, 2, 2, RGBA{0.1f, 0.05f, 0, 0.4f});
            c.Composite(f, half * size, 0);
        }
        return c;
    }
    CANVAS box(size, size);
    box.Body([=](float x, float y) { return SdRoundRect(x, y, s / 2, s / 2, s / 2 - 5, s / 2 - 5, 6); },
             [&](float, float y) { return Shade(CREAM, -0.05f - y / s * 0.1f); }, 0, 0, s, s, 5, -0.3f, 2.0f,
             Rgb(0x7A4A22));
    box.DropShadow(1, 1.5f, 1, RGBA{0.1f, 0.05f, 0, 0.4f});
    c.Composite(box, 0, 0);
    CANVAS tick(size, size);
    // The tick is moved 2 px right and 2 px up from the cell's centre.
    DrawIcon(tick, ICON::CHECK, s / 2 + 2, s / 2 - 2, s * 0.8f, Rgb(0x2E7D32));
    tick.DropShadow(1, 1.5f, 1, RGBA{0.1f, 0.05f, 0, 0.5f});
    c.Composite(tick, size, 0);
    return c;
}

// Four quarters, each q wide: start cap, stretchable track, end cap and knob. The groove is drawn
// in three Body calls: a rounded groove centred at q with bounds 0..2q, a square-ended bar with
// bounds q..2q, and a rounded groove centred at 2q with bounds 2q..3q. Each is 10 px high.
CANVAS SliderTrack(int q, int h) {
    CANVAS c(q * 4, h);
    float cy = h / 2.0f;
    RGBA groove = Rgb(0x5C3A1E);
    // Start cap, track and end cap meet seamlessly: a rounded groove split in three.
    c.Body([=](float x, float y) { return SdRoundRect(x, y, q, cy, q - 6, 5, 5); },
           [&](float, float) { return groove; }, 0, 0, float(2 * q), float(h), 4, -0.4f, 1.2f, Rgb(0x3A2410));
    c.Body([=](float x, float y) { return SdRoundRect(x, y, q * 1.5f, cy, q, 5, 0); },
           [&](float, float) { return groove; }, float(q), 0, float(2 * q), float(h), 4, -0.4f, 0, {});
    c.Body([=](float x, float y) { return SdRoundRect(x, y, q * 2, cy, q - 6, 5, 5); },
           [&](float, float) { return groove; }, float(2 * q), 0, float(3 * q), float(h), 4, -0.4f, 1.2f,
           Rgb(0x3A2410));
    // Re-cut the track quarter so its ends are open and tile when stretched.
    for (int y = 0; y < h; ++y) {
        // Each row of the track quarter takes its middle pixel, so the quarter is constant across
        // x and a horizontal stretch repeats it without seams.
        RGBA mid = c.At(q + q / 2, y);
        for (int x = q; x < 2 * q; ++x)
            c.At(x, y) = mid;
    }
    CANVAS knob(q * 4, h);
    // The knob stays well inside the strip's height: captions sit just above the strip.
    knob.Body([=](float x, float y) { return SdCircle(x, y, q * 3.5f, cy, std::min(q, h) / 2.0f - 5); },
              [&](float, float y) { return Shade(BRASS, (0.5f - y / h) * 0.5f); }, float(3 * q), 0,
              float(4 * q), float(h), q * 0.25f, 0.45f, 1.5f, Rgb(0x7A4A12));
    // The knob is on its own canvas, so the shadow falls only from the knob and not from the
    // groove.
    knob.DropShadow(1, 2, 2, RGBA{0.1f, 0.05f, 0, 0.5f});
    c.Composite(knob, 0, 0);
    return c;
}

// Paper filling the whole picture with rounded corners, darkened toward its sides. edge is the
// distance to the nearest side, and SmoothStep over 40 px takes the darkening from −0.18 at the
// side to 0; at 20 px it is −0.09.
CANVAS Parchment(int w, int h, float radius) {
    CANVAS c(w, h);
    NOISE n(5);
    c.Shape(
        [=](float x, float y) { return SdRoundRect(x, y, w / 2.0f, h / 2.0f, w / 2.0f, h / 2.0f, radius); },
        [&](float x, float y) {
            RGBA p = PaperAt(n, x, y, Rgb(0xF4E6C4));
            float edge = std::min({x, y, w - x, h - y});
            return Shade(p, -0.18f * (1 - SmoothStep(0, 40, edge)));
        },
        0, 0, float(w), float(h));
    return c;
}

CANVAS WoodPanel(int w, int h, float radius, bool shadow) {
    // With shadow the body is inset 8 px and raised 2 px, leaving room inside the picture for the
    // drop shadow; without it the body fills the picture.
    int m = shadow ? 8 : 0;
    CANVAS c(w, h);
    NOISE n(11);
    c.Body(
        [=](float x, float y) {
            return SdRoundRect(x, y, w / 2.0f, h / 2.0f - m / 4.0f, w / 2.0f - m, h / 2.0f - m, radius);
        },
        [&](float x, float y) { return WoodAt(n, x, y, WOOD); }, 0, 0, float(w), float(h), 6, 0.35f, 1.5f,
        Rgb(0x3E2612));
    if (shadow) c.DropShadow(0, 3, 3, RGBA{0.1f, 0.05f, 0, 0.5f});
    return c;
}

CANVAS Window(int w, int h) {
    int m = 10;
    CANVAS c(w, h);
    NOISE n(29);
    float cx = w / 2.0f, cy = h / 2.0f - 2;
    float hw = w / 2.0f - m, hh = h / 2.0f - m;
    c.Body([=](float x, float y) { return SdRoundRect(x, y, cx, cy, hw, hh, 22); },
           [&](float x, float y) { return WoodAt(n, x, y, Rgb(0x8A552A)); }, 0, 0, float(w), float(h), 8,
           0.4f, 1.5f, Rgb(0x3E2612));
    c.Body([=](float x, float y) { return SdRoundRect(x, y, cx, cy, hw - 16, hh - 16, 12); },
           [&](float x, float y) {
               RGBA p = PaperAt(n, x, y, Rgb(0xF6E9C9));
               float edge = std::min({x - m - 16, y - m - 16, w - m - 16 - x, h - m - 16 - y});
               return Shade(p, -0.16f * (1 - SmoothStep(0, 36, edge)));
           },
           0, 0, float(w), float(h), 5, -0.35f, 0, {});
    // Brass corner pieces.
    for (int k = 0; k < 4; ++k) {
        // Studs sit 24 px in from the left and right, 22 px from the top and 26 px from the
        // bottom; each Body's bounds reach 9 px around a radius of 7.
        float px = k % 2 ? w - m - 14.0f : m + 14.0f, py = k / 2 ? h - m - 16.0f : m + 12.0f;
        c.Body([=](float x, float y) { return SdCircle(x, y, px, py, 7); },
               [&](float, float) { return BRASS; }, px - 9, py - 9, px + 9, py + 9, 3, 0.5f, 1,
               Rgb(0x6A4010));
    }
    c.DropShadow(0, 4, 4, RGBA{0.05f, 0.02f, 0, 0.55f});
    return c;
}

CANVAS Plate(int w, int h, const std::string& text, int textSize) {
    CANVAS c = WoodPanel(w, h, std::min(w, h) * 0.3f, true);
    for (int k = 0; k < 2; ++k) {
        // Studs 18 px from each end, at h/2 − 2 to match the panel's 2 px lift.
        float px = k ? w - 18.0f : 18.0f, py = h / 2.0f - 2;
        c.Body([=](float x, float y) { return SdCircle(x, y, px, py, 4.5f); },
               [&](float, float) { return BRASS; }, px - 6, py - 6, px + 6, py + 6, 2, 0.5f, 0.8f,
               Rgb(0x6A4010));
    }
    if (!text.empty())
        TEXT_PAINTER::ForThisThread().Draw(c, TYPEFACE::SERIF_BOLD, textSize, text, w / 2.0f,
                                           h / 2.0f + textSize * 0.33f, CREAM, 0, {}, 2);
    return c;
}

CANVAS TitlePlaque(int w, int h, int dx, int dy) {
    // A light paper face in a wooden rim: window titles are dark blue and need a light ground.
    // The panel's body lies 8 px inside the picture (its shadow) and 2 px above the middle.
    CANVAS plaque = WoodPanel(w, h, std::min(w, h) * 0.3f, true);
    const int inset = 16;
    CANVAS face = Parchment(w - 2 * inset, h - 2 * inset, std::min(w, h) * 0.3f - 8);
    // The face is 16 px in on each side, 2 px higher to follow the panel's lift, with a corner
    // radius 8 less than the panel's.
    plaque.Composite(face, inset, inset - 2);
    for (int k = 0; k < 2; ++k) {
        float px = k ? w - 12.0f : 12.0f, py = h / 2.0f - 2;
        plaque.Body([=](float x, float y) { return SdCircle(x, y, px, py, 2.5f); },
                    [&](float, float) { return BRASS; }, px - 4, py - 4, px + 4, py + 4, 1, 0.5f, 0.6f,
                    Rgb(0x6A4010));
    }
    // The canvas grows by |dx| and |dy| on each side and the plaque moves by dx, dy within it:
    // with dx 5 it starts at x 10, flush right; with dx −5 it starts at 0, flush left.
    CANVAS c(w + 2 * std::abs(dx), h + 2 * std::abs(dy));
    c.Composite(plaque, std::abs(dx) + dx, std::abs(dy) + dy);
    return c;
}

// The icon spans 0.85 of the shorter side, centred. Every pixel with any coverage is shaded from
// +0.2 at the top to −0.2 at the bottom before the layer gets its shadow.
CANVAS IconPicture(int w, int h, ICON icon, RGBA colour) {
    CANVAS c(w, h);
    float s = std::min(w, h) * 0.85f;
    CANVAS layer(w, h);
    DrawIcon(layer, icon, w / 2.0f, h / 2.0f, s, colour);
    CANVAS lit(w, h);
    // Lighter edge on top for a little volume.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            RGBA p = layer.At(x, y);
            if (p.a > 0) layer.At(x, y) = Shade(p, (0.5f - float(y) / h) * 0.4f);
        }
    layer.DropShadow(2, 3, 3, RGBA{0.1f, 0.05f, 0, 0.5f});
    c.Composite(layer, 0, 0);
    return c;
}
