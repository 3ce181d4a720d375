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

// The piece in a 64-unit square: a body with tabs on the top and the right and a socket on
// the left; negative inside.
float Piece(float x, float y) {
    float d = Box(x, y, 28, 36, 18, 18, 3);
    d = std::min(d, Circle(x, y, 28, 12.5f, 8.5f));
    d = std::min(d, Circle(x, y, 51.5f, 36, 8.5f));
    return std::max(d, -Circle(x, y, 10, 36, 7));
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

std::vector<uint32_t> DrawGameIcon(int size) {
    std::vector<uint32_t> px(static_cast<size_t>(std::max(size, 0)) * std::max(size, 0), 0);
    const float unit = 64.0f / static_cast<float>(size);
    for (int py = 0; py < size; ++py) {
        for (int pxl = 0; pxl < size; ++pxl) {
            const float x = (pxl + 0.5f) * unit, y = (py + 0.5f) * unit;
            const float d = Piece(x, y);
            const float cover = std::clamp(0.5f - d / unit, 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            // Gold lit from the top left, a darker rim along the edge, a soft highlight.
            const float light = std::clamp(1.0f - (x + y) / 110.0f, 0.0f, 1.0f);
            float r = 0.80f + 0.20f * light, g = 0.52f + 0.30f * light, b = 0.12f + 0.18f * light;
            const float rim = std::clamp((d + 3.0f) / 2.0f, 0.0f, 1.0f);
            r = r * (1 - rim) + 0.42f * rim;
            g = g * (1 - rim) + 0.24f * rim;
            b = b * (1 - rim) + 0.06f * rim;
            const float glow = std::clamp(1.0f - Circle(x, y, 22, 26, 0) / 14.0f, 0.0f, 1.0f) * 0.35f;
            r += (1 - r) * glow;
            g += (1 - g) * glow;
            b += (1 - b) * glow;
            px[static_cast<size_t>(py) * size + pxl] =
                uint32_t(Byte(cover)) << 24 | uint32_t(Byte(r)) << 16 | uint32_t(Byte(g)) << 8 | Byte(b);
        }
    }
    return px;
}
