#include <algorithm>
#include <cmath>
#include "GAME/board/Piece.h"
#include "ST/Game.h"
#include "ST/Sprite.h"

namespace GAME {

uint32_t OpacityByte(float a) {
    if (a <= 0.0f) return 0;
    if (a >= 1.0f) return 255;
    return static_cast<uint32_t>(a * 255.0f + 0.5f);
}

void PIECE::SetOpaqueBounds(const uint32_t* pixels, int tw, int th) {
    opaqueX0 = opaqueY0 = opaqueX1 = opaqueY1 = 0;
    if (!pixels || !sprite || tw <= 0 || th <= 0) return;
    int x0 = tw, y0 = th, x1 = -1, y1 = -1;
    for (int y = 0; y < th; y++) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * tw;
        for (int x = 0; x < tw; x++)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return;
    // Texel t lies at sprite pixel (t / tw - u0) / (u3 - u0) x width. A texel of margin
    // keeps every pixel whose filtered sample reaches an opaque texel inside the part.
    const SPRITE_QUAD::CORNER* c = sprite->quad.corners;
    const float w = c[3].x - c[0].x, h = c[1].y - c[0].y;
    const float du = c[3].u - c[0].u, dv = c[1].v - c[0].v;
    if (w <= 0.0f || h <= 0.0f || du <= 0.0f || dv <= 0.0f) return;
    auto toX = [&](float t) { return (t / static_cast<float>(tw) - c[0].u) / du * w; };
    auto toY = [&](float t) { return (t / static_cast<float>(th) - c[0].v) / dv * h; };
    const int iw = static_cast<int>(w), ih = static_cast<int>(h);
    opaqueX0 = std::clamp(static_cast<int>(std::floor(toX(static_cast<float>(x0 - 1)))), 0, iw);
    opaqueY0 = std::clamp(static_cast<int>(std::floor(toY(static_cast<float>(y0 - 1)))), 0, ih);
    opaqueX1 = std::clamp(static_cast<int>(std::ceil(toX(static_cast<float>(x1 + 2)))), 0, iw);
    opaqueY1 = std::clamp(static_cast<int>(std::ceil(toY(static_cast<float>(y1 + 2)))), 0, ih);
}

void PIECE::DrawOpaqueAt(float x, float y) {
    if (opaqueX1 <= opaqueX0 || opaqueY1 <= opaqueY0) {
        sprite->DrawAt(x, y);
        return;
    }
    sprite->render->DrawSpritePart(sprite->quad, x, y, sprite->scaleX, sprite->scaleY, sprite->angle,
                                   sprite->pivotX, sprite->pivotY, opaqueX0, opaqueY0, opaqueX1, opaqueY1);
}

void PIECE::DrawHighlightOn(float x, float y, bool glowLocked) {
    sprite->quad.blend = 1;
    sprite->quad.colour = OpacityByte(alpha) << 24 | (selected ? 0x8C8CFFu : 0xFFFFFFu);
    DrawOpaqueAt(x, y);
    if (alpha < 1.0f) return;
    if (hinted) {
        const float t = static_cast<float>(ZGAMENAME->timer.GetTime());
        DrawGlowOn(x, y, 1.0f - std::sin(t * 0.005f));
    } else if (hover && (glowLocked || !locked)) {
        DrawGlowOn(x, y, 0.2f);
    }
}

void PIECE::DrawHighlight() {
    DrawHighlightOn(sprite->x, sprite->y, false);
}

void PIECE::DrawHighlightAt(float x, float y) {
    DrawHighlightOn(x, y, true);
}

void PIECE::DrawGlowOn(float x, float y, float strength) {
    sprite->quad.blend = 3;
    sprite->quad.colour = OpacityByte(0.4f * strength) << 24 | 0xFFFFFFu;
    DrawOpaqueAt(x, y);
    sprite->quad.colour = 0xFFFFFFFF;
}

void PIECE::DrawGlow(float strength) {
    DrawGlowOn(sprite->x, sprite->y, strength);
}

void PIECE::DrawShadowAt(float x, float y) {
    if (alpha != 1.0f) return;
    const float sx = std::trunc(x + lift * 10.0f + 2.0f), sy = std::trunc(y + lift * 10.0f + 2.0f);
    sprite->quad.blend = 1;
    sprite->quad.colour = OpacityByte(0.4f + 0.4f * (1.0f - lift)) << 24;
    DrawOpaqueAt(sx, sy);
    sprite->quad.colour = 0xFFFFFFFF;
}

void PIECE::DrawShadow() {
    DrawShadowAt(sprite->x, sprite->y);
}

} // namespace GAME
