#include "ST/platform/GameIcon.h"
#include <algorithm>
#include <cmath>

namespace {

float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

float Box(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// The piece: a body with tabs on the top and the right and a socket on the left, negative
// inside. The large drawing lays it out in a 64-unit square.
struct PIECE {
    float left = 10, right = 46, top = 18, bottom = 54, corner = 3;
    float tab = 8.5f, tabOut = 5.5f, socket = 7;

    float Distance(float x, float y) const {
        const float cx = (left + right) / 2, cy = (top + bottom) / 2;
        float d = Box(x, y, cx, cy, (right - left) / 2, (bottom - top) / 2, corner);
        d = std::min(d, Circle(x, y, cx, top - tabOut, tab));
        d = std::min(d, Circle(x, y, right + tabOut, cy, tab));
        return std::max(d, -Circle(x, y, left, cy, socket));
    }
};

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

uint32_t Argb(float a, float r, float g, float b) {
    return uint32_t(Byte(a)) << 24 | uint32_t(Byte(r)) << 16 | uint32_t(Byte(g)) << 8 | Byte(b);
}

// Gold lit from the top left (x + y in units of the 64-unit square), darkened towards the
// rim's colour by `rim`.
void Gold(float xy, float rim, float& r, float& g, float& b) {
    const float light = std::clamp(1.0f - xy / 110.0f, 0.0f, 1.0f);
    r = 0.80f + 0.20f * light;
    g = 0.52f + 0.30f * light;
    b = 0.12f + 0.18f * light;
    r = r * (1 - rim) + 0.42f * rim;
    g = g * (1 - rim) + 0.24f * rim;
    b = b * (1 - rim) + 0.06f * rim;
}

std::vector<uint32_t> DrawLarge(int size) {
    std::vector<uint32_t> px(static_cast<size_t>(size) * size, 0);
    const PIECE piece;
    const float unit = 64.0f / static_cast<float>(size);
    for (int py = 0; py < size; ++py) {
        for (int pxl = 0; pxl < size; ++pxl) {
            const float x = (pxl + 0.5f) * unit, y = (py + 0.5f) * unit;
            const float d = piece.Distance(x, y);
            const float cover = std::clamp(0.5f - d / unit, 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            // A darker rim along the edge and a soft highlight.
            float r, g, b;
            Gold(x + y, std::clamp((d + 3.0f) / 2.0f, 0.0f, 1.0f), r, g, b);
            const float glow = std::clamp(1.0f - Circle(x, y, 22, 26, 0) / 14.0f, 0.0f, 1.0f) * 0.35f;
            r += (1 - r) * glow;
            g += (1 - g) * glow;
            b += (1 - b) * glow;
            px[static_cast<size_t>(py) * size + pxl] = Argb(cover, r, g, b);
        }
    }
    return px;
}

// Scaled down, the large drawing blurs: its edges fall between pixels, its rim is less than
// a pixel wide and its highlight smudges. A small icon lays the piece out in pixels: the body's
// edges on pixel boundaries, tabs no smaller than reads, a rim one pixel wide, no highlight.
std::vector<uint32_t> DrawSmall(int size) {
    std::vector<uint32_t> px(static_cast<size_t>(size) * size, 0);
    const float s = static_cast<float>(size) / 64.0f;
    PIECE piece;
    piece.left = std::round(piece.left * s);
    piece.right = std::round(piece.right * s);
    piece.top = std::round(piece.top * s);
    piece.bottom = std::round(piece.bottom * s);
    piece.corner = 1.0f;
    // A tab reaches two pixels into the body, so that no rim runs across its neck.
    piece.tab = std::max(piece.tab * s, 2.5f);
    piece.tabOut = std::min(piece.tabOut * s, piece.tab - 2.0f);
    piece.socket = std::max(piece.socket * s, 2.0f);
    // Each pixel is sampled on a grid: the share inside the piece is its cover, and the share
    // of that within a pixel of the edge darkens it to the rim, as thick on the tabs' curves
    // as on the straight edges.
    constexpr int GRID = 5;
    for (int py = 0; py < size; ++py) {
        for (int pxl = 0; pxl < size; ++pxl) {
            int inside = 0, rim = 0;
            for (int sy = 0; sy < GRID; ++sy)
                for (int sx = 0; sx < GRID; ++sx) {
                    const float d = piece.Distance(pxl + (sx + 0.5f) / GRID, py + (sy + 0.5f) / GRID);
                    inside += d < 0.0f;
                    rim += d < 0.0f && d > -1.0f;
                }
            if (inside == 0) continue;
            const float x = pxl + 0.5f, y = py + 0.5f;
            float r, g, b;
            Gold((x + y) / s, static_cast<float>(rim) / inside, r, g, b);
            px[static_cast<size_t>(py) * size + pxl] =
                Argb(static_cast<float>(inside) / (GRID * GRID), r, g, b);
        }
    }
    return px;
}

} // namespace

std::vector<uint32_t> DrawGameIcon(int size) {
    if (size <= 0) return {};
    return size < SMALL_ICON_LIMIT ? DrawSmall(size) : DrawLarge(size);
}
