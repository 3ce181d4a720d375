/*
 * Draws a piece's highlight, glow and shadow with its own sprite, limited to the sprite's opaque
 * bounds. SetOpaqueBounds computes those bounds from the texture pixels. Each draw passes through
 * DrawOpaqueAt, which asks SharedPart for a part giving the piece and its shadow the same screen
 * clip; the last two answers are memoised. The draw methods set the sprite's blend and colour
 * first: glow and shadow put the colour back to opaque white, while the highlight leaves its tint.
 * Describe feeds a scene key with what these draws read.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include "GAME/board/Piece.h"
#include "ST/Game.h"
#include "ST/SceneKey.h"
#include "ST/Sprite.h"

namespace GAME {

uint32_t OpacityByte(float a) {
    if (a <= 0.0f) return 0;
    if (a >= 1.0f) return 255;
    // Rounded to nearest: 0.5 gives 127.5 + 0.5, which is 128.
    return static_cast<uint32_t>(a * 255.0f + 0.5f);
}

void PIECE::SetOpaqueBounds(const uint32_t* pixels, int tw, int th) {
    // Cleared first, so every early return leaves an empty rectangle, which draws the whole
    // sprite.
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
    // No texel has any alpha.
    if (x1 < 0) return;
    // Texel t lies at sprite pixel (t / tw - u0) / (u3 - u0) x width. A texel of margin
    // keeps every pixel whose filtered sample reaches an opaque texel inside the part.
    const SPRITE_QUAD::CORNER* c = sprite->quad.corners;
    // The sprite's width and height come from corner 3 minus corner 0 in x and corner 1 minus
    // corner 0 in y, and the texture spans from the same corners. A degenerate quad keeps the
    // empty rectangle.
    const float w = c[3].x - c[0].x, h = c[1].y - c[0].y;
    const float du = c[3].u - c[0].u, dv = c[1].v - c[0].v;
    if (w <= 0.0f || h <= 0.0f || du <= 0.0f || dv <= 0.0f) return;
    auto toX = [&](float t) { return (t / static_cast<float>(tw) - c[0].u) / du * w; };
    auto toY = [&](float t) { return (t / static_cast<float>(th) - c[0].v) / dv * h; };
    const int iw = static_cast<int>(w), ih = static_cast<int>(h);
    // The low edge moves one texel out; the high edge uses x1 + 2, one past the inclusive last
    // texel plus one of margin. For example, tw 100 on a 100-pixel sprite spanning u 0..1 with
    // opaque texels 10..89 gives the part 9..91.
    opaqueX0 = std::clamp(static_cast<int>(std::floor(toX(static_cast<float>(x0 - 1)))), 0, iw);
    opaqueY0 = std::clamp(static_cast<int>(std::floor(toY(static_cast<float>(y0 - 1)))), 0, ih);
    opaqueX1 = std::clamp(static_cast<int>(std::ceil(toX(static_cast<float>(x1 + 2)))), 0, iw);
    opaqueY1 = std::clamp(static_cast<int>(std::ceil(toY(static_cast<float>(y1 + 2)))), 0, ih);
}

namespace {

// Where the shadow of a piece drawn at (x, y) lies.
void ShadowPlace(float x, float y, float lift, float& sx, float& sy) {
    // 2 pixels of offset plus 10 per unit of lift, truncated. For example, (100.7, 50) at lift 1
    // gives (112, 62).
    sx = std::trunc(x + lift * 10.0f + 2.0f);
    sy = std::trunc(y + lift * 10.0f + 2.0f);
}

using BOX = std::array<int, 4>; // x0, y0, x1, y1

// The clip of part {x0, y0, x1, y1} of an unscaled sprite turned by angle about its pivot
// and drawn at (x, y), rounded out to whole pixels: the renderer's own float steps, so that
// two draws can be handed the very same clip.
BOX ClipOf(float x, float y, float angle, int px, int py, const int part[4]) {
    float c = 1.0f, s = 0.0f;
    // At angle 0 the trigonometry is skipped, so c and s are exactly 1 and 0.
    if (angle != 0.0f) {
        c = std::cos(angle);
        s = std::sin(angle);
    }
    const float ax[2] = {static_cast<float>(part[0] - px), static_cast<float>(part[2] - px)};
    const float ay[2] = {static_cast<float>(part[1] - py), static_cast<float>(part[3] - py)};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (float a : ax)
        for (float b : ay) {
            // Each corner of the part, relative to the pivot, is rotated and then offset by (x,
            // y); the box bounds all four corners.
            const float vx = x + a * c - b * s, vy = y + a * s + b * c;
            x0 = std::min(x0, vx);
            y0 = std::min(y0, vy);
            x1 = std::max(x1, vx);
            y1 = std::max(y1, vy);
        }
    return {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
            static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))};
}

} // namespace

bool PIECE::SharedPart(float x, float y, float pieceX, float pieceY, int part[4]) const {
    // The key is compared with memcmp, so each float matches bit for bit.
    static_assert(sizeof(PART_KEY) == 14 * 4, "compared byte for byte: no padding");
    const PART_KEY key = {x,
                          y,
                          pieceX,
                          pieceY,
                          lift,
                          sprite->angle,
                          sprite->scaleX,
                          sprite->scaleY,
                          sprite->pivotX,
                          sprite->pivotY,
                          {opaqueX0, opaqueY0, opaqueX1, opaqueY1}};
    for (const PART_MEMO& m : partMemo)
        if (m.valid && std::memcmp(&m.key, &key, sizeof key) == 0) {
            if (m.shared) std::copy(m.part, m.part + 4, part);
            return m.shared;
        }
    // Two slots replaced in turn, so alternating shadow and piece queries each keep a hit. On a
    // hit that is not shared, part is left as the caller passed it.
    PART_MEMO& memo = partMemo[partMemoNext];
    partMemoNext = static_cast<uint8_t>((partMemoNext + 1) % 2);
    memo.key = key;
    memo.valid = true;
    memo.shared = ComputeSharedPart(x, y, pieceX, pieceY, part);
    std::copy(part, part + 4, memo.part);
    return memo.shared;
}

bool PIECE::ComputeSharedPart(float x, float y, float pieceX, float pieceY, int part[4]) const {
    const float quarter = 1.5707963f, angle = sprite->angle, k = std::round(angle / quarter);
    const float sy = sprite->scaleY == 0.0f ? sprite->scaleX : sprite->scaleY;
    // Only unit scale is accepted (scaleY 0 is read as scaleX), with an angle within 1e-4 of a
    // multiple of a quarter turn, at most 64 quarter turns, and finite, bounded positions.
    // Otherwise part is untouched.
    if (!(std::fabs(angle - k * quarter) <= 1e-4f) || std::fabs(k) > 64.0f || sprite->scaleX != 1.0f ||
        sy != 1.0f || !std::isfinite(x + y + pieceX + pieceY) || std::fabs(x) + std::fabs(y) > 1e6f)
        return false;
    // Folds negative turn counts into 0..3: k = -1 gives q 3.
    const int q = (static_cast<int>(k) % 4 + 4) % 4;
    const int px = sprite->pivotX, py = sprite->pivotY;
    const int own[4] = {opaqueX0, opaqueY0, opaqueX1, opaqueY1};

    // Both the piece's and its shadow's own clips, together.
    float shadowX, shadowY;
    ShadowPlace(pieceX, pieceY, lift, shadowX, shadowY);
    const BOX a = ClipOf(pieceX, pieceY, angle, px, py, own),
              b = ClipOf(shadowX, shadowY, angle, px, py, own);
    // The smallest box holding both the piece's clip and its shadow's clip.
    const BOX want = {std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[2], b[2]), std::max(a[3], b[3])};

    // Widen the part from (x, y) until its clip is that one. A quarter turn lays screen x
    // along the sprite's own x (turns 0, 2) or y (1, 3), forwards or backwards.
    const bool swap = q % 2 == 1;
    const int signX = q == 0 || q == 3 ? 1 : -1, signY = q <= 1 ? 1 : -1;
    std::copy(own, own + 4, part);
    for (int pass = 0; pass < 4; pass++) {
        const BOX got = ClipOf(x, y, angle, px, py, part);
        if (got == want) break;
        for (int axis = 0; axis < 2; axis++) {
            const int d0 = want[axis] - got[axis], d1 = want[axis + 2] - got[axis + 2];
            // lo picks which part edge (x or y) lies along this screen axis. When that axis runs
            // backwards, the part's high edge becomes the screen's low edge, so the two
            // differences swap ends and signs.
            const int lo = (axis == 0) == swap ? 1 : 0, sign = axis == 0 ? signX : signY;
            if (sign > 0) {
                part[lo] += d0;
                part[lo + 2] += d1;
            } else {
                part[lo + 2] -= d0;
                part[lo] -= d1;
            }
        }
        // The part never shrinks inside the opaque bounds. At most four passes of widening are
        // made.
        part[0] = std::min(part[0], own[0]);
        part[1] = std::min(part[1], own[1]);
        part[2] = std::max(part[2], own[2]);
        part[3] = std::max(part[3], own[3]);
    }
    return true;
}

void PIECE::DrawOpaqueAt(float x, float y, float pieceX, float pieceY) {
    // Empty bounds draw the whole sprite.
    if (opaqueX1 <= opaqueX0 || opaqueY1 <= opaqueY0) {
        sprite->DrawAt(x, y);
        return;
    }
    int part[4] = {opaqueX0, opaqueY0, opaqueX1, opaqueY1};
    // part starts as the opaque bounds, and SharedPart widens it only when the shared clip can be
    // computed.
    SharedPart(x, y, pieceX, pieceY, part);
    sprite->render->DrawSpritePart(sprite->quad, x, y, sprite->scaleX, sprite->scaleY, sprite->angle,
                                   sprite->pivotX, sprite->pivotY, part[0], part[1], part[2], part[3]);
}

void PIECE::DrawHighlightOn(float x, float y, bool glowLocked) {
    sprite->quad.blend = BLEND_ALPHA;
    // The alpha byte comes from the piece's fade; a selected piece is tinted 0x8C8CFF. This colour
    // is not restored afterwards.
    sprite->quad.colour = OpacityByte(alpha) << 24 | (selected ? 0x8C8CFFu : 0xFFFFFFu);
    DrawOpaqueAt(x, y, x, y);
    if (alpha < 1.0f) return;
    if (hinted) {
        const float t = static_cast<float>(ZGAMENAME->timer.GetTime());
        // A hinted glow's strength 1 - sin(t * 0.005) swings between 0 and 2, so its alpha reaches
        // at most 0.8.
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
    sprite->quad.blend = BLEND_ADDITIVE_BRIGHT;
    // For example, strength 0.2 gives opacity 0.08 and an alpha byte of 20.
    sprite->quad.colour = OpacityByte(0.4f * strength) << 24 | 0xFFFFFFu;
    DrawOpaqueAt(x, y, x, y);
    sprite->quad.colour = 0xFFFFFFFF;
}

void PIECE::DrawGlow(float strength) {
    DrawGlowOn(sprite->x, sprite->y, strength);
}

void PIECE::DrawShadowAt(float x, float y) {
    if (alpha != 1.0f) return;
    float sx, sy;
    ShadowPlace(x, y, lift, sx, sy);
    sprite->quad.blend = BLEND_ALPHA;
    // A black shadow: alpha 0.8 on the ground, falling to 0.4 at full lift. The piece's own place
    // is passed on, so the part matches the piece's own draw.
    sprite->quad.colour = OpacityByte(0.4f + 0.4f * (1.0f - lift)) << 24;
    DrawOpaqueAt(sx, sy, x, y);
    sprite->quad.colour = 0xFFFFFFFF;
}

void PIECE::DrawShadow() {
    DrawShadowAt(sprite->x, sprite->y);
}

void PIECE::Describe(SCENE_KEY& key) const {
    // A glowing hinted piece changes every frame, so it marks the key as moving instead of adding
    // fields.
    if (hinted && alpha >= 1.0f) return key.Moving();
    key.Add(static_cast<const void*>(this));
    key.Add(*sprite);
    for (float v : {alpha, lift})
        key.Add(v);
    // The byte flags are widened to int, so each goes in as an int like the bounds.
    for (int v : {int{selected}, int{hover}, int{locked}, opaqueX0, opaqueY0, opaqueX1, opaqueY1})
        key.Add(v);
}

} // namespace GAME
