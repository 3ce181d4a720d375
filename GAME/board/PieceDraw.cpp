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

void PIECE::DrawHighlightOn(float x, float y, bool glowLocked) {
    sprite->quad.blend = 1;
    sprite->quad.colour = OpacityByte(alpha) << 24 | (selected ? 0x8C8CFFu : 0xFFFFFFu);
    sprite->DrawAt(x, y);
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
    sprite->DrawAt(x, y);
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
    sprite->DrawAt(sx, sy);
    sprite->quad.colour = 0xFFFFFFFF;
}

void PIECE::DrawShadow() {
    DrawShadowAt(sprite->x, sprite->y);
}

} // namespace GAME
