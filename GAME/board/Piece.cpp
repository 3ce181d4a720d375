/*
 * Holds a puzzle piece's outline and its per-frame animation state. The outline is a singly linked
 * list of points pushed at the head. Init fills a piece and turns the outline by its stored
 * quarter turns. StartTurn, StepTurn and Update then animate a quarter turn about a pivot, plus
 * lift, fade and a glide toward the target. Update advances the turn by calling StepTurn while
 * turnProgress is positive, and AtRest reports when another Update would change nothing.
 * ContainsPoint tests a point against the outline placed at a given position.
 */
#include "GAME/board/Piece.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
#include "ST/Game.h"
#include "ST/Random.h"
#include "ST/Sprite.h"

namespace GAME {

PIECE_SHAPE::~PIECE_SHAPE() {
    // Unlink one node at a time so a long list never recurses.
    while (head)
        head = std::move(head->next);
}

void PIECE_SHAPE::Push(int index, float x, float y) {
    auto node = std::make_unique<SHAPE_POINT>();
    node->index = index;
    node->x = x;
    node->y = y;
    node->next = std::move(head);
    head = std::move(node);
    // A turn keeps each point's distance from the centre, so reach only has to grow here and never
    // has to be recomputed after QuarterTurn.
    reach = std::max(reach, std::hypot(x, y));
}

int PIECE_SHAPE::Count() const {
    int n = 0;
    for (const SHAPE_POINT* p = head.get(); p; p = p->next.get())
        n++;
    return n;
}

// Point i takes index i. Because Push prepends, the finished list starts with point count-1 and
// ends with point 0.
void BuildShapeList(const int* points, PIECE_SHAPE* shape, int count) {
    for (int i = 0; i < count; i++)
        shape->Push(i, static_cast<float>(points[2 * i]), static_cast<float>(points[2 * i + 1]));
}

PIECE::PIECE() = default;
PIECE::~PIECE() = default;

void PIECE::SetShape(PIECE_SHAPE* s) {
    shape.reset(s);
}

void PIECE::Init(ZINTEX texture, int c, int r, int tx, int ty, int cw, int ch, int startX, int startY, int t,
                 int e) {
    // A fresh sprite is made when there is none or when the existing one already holds a texture;
    // only a texture-less sprite made ahead is reused.
    if (sprite && !sprite->quad.texture) {
        // A sprite made ahead, beside its piece (CutPieces), takes its texture now.
        sprite->TakeTexture(texture);
    } else {
        sprite = std::make_unique<ZSPRITE>(texture);
    }
    sprite->x = static_cast<float>(startX);
    sprite->y = static_cast<float>(startY);
    targetX = tx;
    targetY = ty;
    float f = RandomFloat(&ZGAMENAME->seed, 0.5f, 0.8f);
    // The velocity is f times the whole distance, in pixels per second. For example, start 0,
    // target 400 and f 0.6 give velX 240, which Glide applies as dt * vel each frame.
    velX = static_cast<int>(f * (targetX - sprite->x));
    velY = static_cast<int>(f * (targetY - sprite->y));
    row = r;
    col = c;
    cellW = cw;
    cellH = ch;
    edge = static_cast<uint8_t>(e);
    lift = 0.0f;
    group = 0;
    turnProgress = 0.0f;
    hinted = 0;
    liftDir = 0;
    selected = 0;
    hover = 0;
    locked = 0;
    inPocket = 0;
    pivotX = pivotY = 0.0f;
    alpha = 1.0f;
    turns = t;
    // The constant is a quarter turn in radians, so turns 2 gives an angle of about pi.
    sprite->angle = static_cast<float>(turns) * 1.570796325f;
    // The outline is turned by the same angle with the plain rotation matrix, so hit tests match
    // the drawn sprite.
    if (shape) {
        float a = sprite->angle, cs = std::cos(a), sn = std::sin(a);
        for (SHAPE_POINT* p = shape->head.get(); p; p = p->next.get()) {
            float x = p->x, y = p->y;
            p->x = x * cs - y * sn;
            p->y = x * sn + y * cs;
        }
    }
}

// Targets are ints, so each call keeps only the whole part of targetX + dx, while the sprite and
// pivot keep the fraction.
void PIECE::MoveBy(float dx, float dy) {
    sprite->x += dx;
    sprite->y += dy;
    targetX = static_cast<int>(targetX + dx);
    targetY = static_cast<int>(targetY + dy);
    pivotX += dx;
    pivotY += dy;
    turnStartX += dx;
    turnStartY += dy;
}

// (x, y) becomes (-y, x): with y pointing down the screen, this is a clockwise quarter turn, the
// same as angle +pi/2 in Init.
static void QuarterTurn(PIECE_SHAPE* shape) {
    if (!shape) return;
    for (SHAPE_POINT* p = shape->head.get(); p; p = p->next.get()) {
        float x = p->x;
        p->x = -p->y;
        p->y = x;
    }
}

void PIECE::StartTurn(float x, float y) {
    if (locked) return;
    pivotX = x;
    pivotY = y;
    // A tiny positive value marks a turn under way without moving the sprite yet. The outline is
    // already turned, so hit tests see the final shape.
    turnProgress = 0.001f;
    turnStartX = sprite->x;
    turnStartY = sprite->y;
    QuarterTurn(shape.get());
}

void PIECE::StepTurn() {
    if (turnProgress <= 0.0f) return;
    float a = turnProgress * 1.5708f;
    // Until a quarter turn is reached, the start position is rotated about the pivot by a and the
    // angle grows by a. On the last step, turns wraps 3 to 0 and the position is set exactly to
    // the start turned by 90 degrees.
    if (a < 1.570796f) {
        sprite->angle = turns * 1.5708f + a;
        float dx = turnStartX - pivotX, dy = turnStartY - pivotY;
        sprite->x = pivotX + dx * std::cos(a) - dy * std::sin(a);
        sprite->y = pivotY + dx * std::sin(a) + dy * std::cos(a);
    } else {
        turns = turns + 1 > 3 ? 0 : turns + 1;
        float angle = turns * 1.5708f;
        sprite->angle = angle >= 6.28319f ? 0.0f : angle;
        sprite->x = pivotX - (turnStartY - pivotY);
        sprite->y = pivotY + (turnStartX - pivotX);
        turnProgress = 0.0f;
    }
    // The glide target follows the sprite, so Glide does not pull the piece back to where it stood
    // before the turn.
    targetX = static_cast<int>(sprite->x);
    targetY = static_cast<int>(sprite->y);
}

// One axis of the glide: stops within 6 pixels, or exactly on the target when it would
// pass it.
static void Glide(float& pos, int target, int& vel, float dt) {
    // Within 6 pixels the velocity is zeroed without snapping. For example, pos 100 and target 104
    // leave the sprite at 100.
    if (std::abs(target - static_cast<int>(pos)) < 6) {
        vel = 0;
        return;
    }
    float before = target - pos;
    pos += dt * vel;
    float after = target - pos;
    // A sign change of the remaining distance means this step passed the target.
    if ((before < 0) != (after < 0)) {
        pos = static_cast<float>(target);
        vel = 0;
    }
}

void PIECE::Update(int borderMode, float dt) {
    if (liftDir == 1) {
        // Lift changes at 2 per second, so going from 0 to 1 takes half a second.
        lift += 2.0f * dt;
        if (lift > 1.0f) {
            lift = 1.0f;
            liftDir = 0;
        }
    } else if (liftDir == -1) {
        lift -= 2.0f * dt;
        if (lift < 0.0f) {
            lift = 0.0f;
            liftDir = 0;
        }
    }
    if (turnProgress > 0.0f) {
        // Progress rises 9 per second from 0.001, so a quarter turn lasts about a ninth of a
        // second.
        turnProgress += 9.0f * dt;
        StepTurn();
    }
    // In border mode a loose inner piece fades out at 1 per second, and otherwise it fades back
    // in. The clamp holds alpha in 0..1 for every piece.
    if (!edge && group == 0) alpha += borderMode ? -dt : dt;
    if (alpha < 0.0f) alpha = 0.0f;
    if (alpha > 1.0f) alpha = 1.0f;
    Glide(sprite->x, targetX, velX, dt);
    Glide(sprite->y, targetY, velY, dt);
}

bool PIECE::AtRest(int borderMode) const {
    if (liftDir != 0 || turnProgress > 0.0f || velX != 0 || velY != 0) return false;
    // Only a loose inner piece fades, toward the border mode's end; the rest only clamps.
    const bool fades = !edge && group == 0;
    const float settled = borderMode ? 0.0f : 1.0f;
    return fades ? alpha == settled : alpha >= 0.0f && alpha <= 1.0f;
}

bool PIECE::IsInsideRect(float x0, float y0, float x1, float y1) const {
    // Only pieces at exactly full opacity are caught, so a fading piece is never
    // rectangle-selected. The two corners may come in any order.
    if (alpha != 1.0f) return false;
    float l = std::min(x0, x1), r = std::max(x0, x1), t = std::min(y0, y1), b = std::max(y0, y1);
    return sprite->x > l && sprite->x < r && sprite->y > t && sprite->y < b;
}

bool PIECE::ContainsPoint(int px, int py, int x, int y) const {
    if (!shape) return false;
    // Nowhere near the outline: the points are truncated and turned with float steps, so
    // two pixels of room.
    const float far = shape->reach + 2.0f;
    if (std::fabs(static_cast<float>(x - px)) > far || std::fabs(static_cast<float>(y - py)) > far)
        return false;
    // The mouse tests every piece each frame: outlines of up to 32 points stay on the stack.
    int sx[32], sy[32];
    // The heap vectors are used only from the 33rd point on. At that point the first 32 stack
    // values are copied over, and xs/ys switch to the heap data.
    std::vector<int> hx, hy;
    int* xs = sx;
    int* ys = sy;
    int n = 0;
    for (const SHAPE_POINT* p = shape->head.get(); p; p = p->next.get()) {
        if (n == 32) {
            hx.assign(sx, sx + 32);
            hy.assign(sy, sy + 32);
        }
        if (n >= 32) {
            hx.push_back(static_cast<int>(p->x));
            hy.push_back(static_cast<int>(p->y));
            xs = hx.data();
            ys = hy.data();
        } else {
            sx[n] = static_cast<int>(p->x);
            sy[n] = static_cast<int>(p->y);
        }
        n++;
    }
    if (n < 1) return false;
    // (tx, ty) is the tested point in the outline's own frame.
    const int tx = x - px, ty = y - py;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        // Even-odd crossing test with integer division. An edge whose ends share a y fails the
        // first test, so its division never runs.
        if ((ys[i] < ty) != (ys[j] < ty) && xs[i] + (xs[i] - xs[j]) * (ys[i] - ty) / (ys[j] - ys[i]) < tx)
            inside = !inside;
    }
    return inside;
}

void ApplyPieceRotation(PIECE* piece) {
    std::printf("rottata= %d\n", piece->turns);
    // Applies turns quarter turns to the outline, printing the count and each step index to
    // standard output.
    for (int i = 0; i < piece->turns; i++) {
        std::printf("i= %d\n", i);
        QuarterTurn(piece->shape.get());
    }
}

} // namespace GAME
