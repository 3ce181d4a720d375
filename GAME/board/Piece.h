#pragma once
#include <cstdint>
#include <memory>

// Only handles to textures: the platform's texture stays out of the board's headers.
struct TEXTURE;
typedef TEXTURE* ZINTEX;

class ZSPRITE;
class SCENE_KEY;

namespace GAME {

// One point of a piece outline, in the piece's own frame.
struct SHAPE_POINT {
    int index = 0;
    float x = 0.0f, y = 0.0f;
    std::unique_ptr<SHAPE_POINT> next;
};

// The outline polygon of a piece: 24 points relative to the centre of the piece's
// undistorted cell, turned with the piece. A singly linked list, last point first.
struct PIECE_SHAPE {
    PIECE_SHAPE() = default;
    ~PIECE_SHAPE();
    PIECE_SHAPE(const PIECE_SHAPE&) = delete;
    PIECE_SHAPE& operator=(const PIECE_SHAPE&) = delete;

    // Pushes {index, x, y} at the head.
    void Push(int index, float x, float y);
    int Count() const;

    std::unique_ptr<SHAPE_POINT> head;
    // The farthest point's distance from the centre: turns keep it, so a hit test can turn
    // a point away without walking the outline.
    float reach = 0.0f;
};

// Pushes count points (x, y pairs) at the head of the shape's list.
void BuildShapeList(const int* points, PIECE_SHAPE* shape, int count);

// One piece of the puzzle: its grid cell, its sprite on its own texture, its outline for
// hit tests, its group, flags and the small animations (lift, quarter turn, fade, glide).
struct PIECE {
    PIECE();
    ~PIECE();
    PIECE(const PIECE&) = delete;
    PIECE& operator=(const PIECE&) = delete;

    void SetShape(PIECE_SHAPE* s);
    // Fills a fresh piece: the sprite takes the texture and starts at (startX, startY),
    // gliding toward the target at a random fraction of the distance per second (one
    // draw on the game's seed).
    void Init(ZINTEX texture, int col, int row, int targetX, int targetY, int cellW, int cellH, int startX,
              int startY, int turns, int edge);

    // Drag: the sprite, the glide target, the turn pivot and start all move together.
    void MoveBy(float dx, float dy);
    // A quarter turn clockwise about (x, y); the outline turns at once. Locked pieces stay.
    void StartTurn(float x, float y);
    void StepTurn();
    // One frame of lift, turn, fade and glide; dt is the frame time in seconds.
    void Update(int borderMode, float dt);
    // Whether Update would change nothing: no lift, turn, fade or glide under way. Most of a
    // large board rests, and is then not stepped.
    bool AtRest(int borderMode) const;

    // Fully opaque and strictly inside the rectangle of the two corners.
    bool IsInsideRect(float x0, float y0, float x1, float y1) const;
    // Point-in-outline with the outline placed at (px, py), integer even-odd rule.
    bool ContainsPoint(int px, int py, int x, int y) const;

    // Drawing on the piece's own sprite, its colour, preset and place restored where it
    // matters. Highlight: tinted blue when selected, glowing when hinted or hovered (only at
    // full opacity). Shadow: only at full opacity, further away the higher the lift. Glow:
    // the sprite once more, additive, at 0.4 x strength.
    void DrawHighlight();
    void DrawHighlightAt(float x, float y);
    void DrawShadow();
    void DrawShadowAt(float x, float y);
    void DrawGlow(float strength);
    // Everything those read of the piece, for the scene key; a hinted glow follows the clock.
    void Describe(SCENE_KEY& key) const;

    // The part of the sprite holding every texel that is not fully transparent, from the
    // texture's pixels (tw x th) as the cutter left them, with room for the filter around
    // it. Pieces, shadows and glows paint this part only: the rest blends to nothing.
    void SetOpaqueBounds(const uint32_t* pixels, int tw, int th);

    int row = 0, col = 0;
    int cellW = 0, cellH = 0;
    int turns = 0;
    int group = 0;
    uint8_t selected = 0;
    uint8_t edge = 0;
    uint8_t hover = 0;
    int inPocket = 0;
    float lift = 0.0f;
    int liftDir = 0;
    float turnProgress = 0.0f;
    std::unique_ptr<PIECE_SHAPE> shape;
    uint8_t hinted = 0;
    float alpha = 0.0f;
    float pivotX = 0.0f, pivotY = 0.0f;
    float turnStartX = 0.0f, turnStartY = 0.0f;
    int velX = 0, velY = 0;
    uint8_t locked = 0;
    int targetX = 0, targetY = 0;
    std::unique_ptr<ZSPRITE> sprite;
    // Opaque bounds in the sprite's own pixels, right and bottom exclusive; an empty
    // rectangle draws the whole sprite.
    int opaqueX0 = 0, opaqueY0 = 0, opaqueX1 = 0, opaqueY1 = 0;

    // The part to draw at (x, y) so that the piece and its shadow are clipped to the same
    // whole screen pixels: the software rasteriser stores its whole drawing state (some
    // 30 KB a time) anew at every change of clip, and a piece and its shadow, drawn one after
    // the other from one texture, then share one. The widened part adds only texels that
    // blend to nothing. False (part untouched) when the sprite is scaled or turned other
    // than by quarter turns.
    bool SharedPart(float x, float y, float pieceX, float pieceY, int part[4]) const;

private:
    void DrawHighlightOn(float x, float y, bool glowLocked);
    void DrawGlowOn(float x, float y, float strength);
    // The sprite's opaque part at (x, y) with its own scale, angle, colour and preset, for
    // the piece standing at (pieceX, pieceY) (x, y is its shadow's place when they differ).
    void DrawOpaqueAt(float x, float y, float pieceX, float pieceY);
    bool ComputeSharedPart(float x, float y, float pieceX, float pieceY, int part[4]) const;

    // The last two answers of SharedPart (the shadow's and the piece's): a piece at rest
    // asks the same each frame.
    struct PART_KEY {
        float x, y, pieceX, pieceY, lift, angle, scaleX, scaleY;
        int pivotX, pivotY, own[4];
    };
    struct PART_MEMO {
        PART_KEY key;
        bool valid = false, shared = false;
        int part[4];
    };
    mutable PART_MEMO partMemo[2];
    mutable uint8_t partMemoNext = 0;
};

// The alpha byte of an opacity: 0 at or below 0, 255 at or above 1, else rounded.
uint32_t OpacityByte(float a);

// After loading: turns the outline by the stored quarter turns.
void ApplyPieceRotation(PIECE* piece);

// The walks over every piece a frame chase two pointers a piece (the piece, then its sprite
// or outline), scattered over the heap: on a large board the cache misses are most of the
// walk. Fetching a few pieces ahead hides them.
inline void Fetch(const void* p, size_t bytes) {
    for (size_t at = 0; p && at < bytes; at += 64) {
        const char* line = static_cast<const char*>(p) + at;
#if defined(__x86_64__)
        // GCC drops __builtin_prefetch of an address read from a deque.
        asm volatile("prefetcht0 (%0)" : : "r"(line));
#else
        __builtin_prefetch(line);
#endif
    }
}
template <class ORDER> inline __attribute__((always_inline)) void FetchAhead(const ORDER& order, size_t i) {
    // A piece's fields up to its sprite's box and the whole sprite are read.
    if (i + 16 < order.size()) Fetch(order[i + 16], 160);
    if (i + 8 < order.size()) {
        const PIECE* next = order[i + 8];
        Fetch(next->sprite.get(), 144);
        Fetch(next->shape.get(), 1);
    }
}

} // namespace GAME
