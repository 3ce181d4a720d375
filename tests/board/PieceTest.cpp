/*
 * Unit tests for a single PIECE, driven without a display. The fixture initializes rendering and
 * zeroes the game seed so that Init's one random draw is repeatable. Make builds each piece around
 * a 20 x 10 rectangular outline. The tests cover the outline's point order, the fly-in speed and
 * starting turn, hit tests on turned outlines, and SharedPart's kept answers checked against a
 * fresh piece. They also cover the quarter-turn animation, the rectangle test, gliding and fading
 * in Update, and whether AtRest matches what one Update step actually changes.
 */
#include "GAME/board/Piece.h"
#include <algorithm>
#include <gtest/gtest.h>
#include "ST/Game.h"
#include "ST/Random.h"
#include "ST/Sprite.h"

using namespace GAME;

namespace {

// A 20 x 10 rectangle outline (24 points, every side's middle points on the side).
std::unique_ptr<PIECE_SHAPE> Rectangle() {
    // Interleaved x, y pairs for 24 points: point i's x goes to pts[2i] and its y to pts[2i+1].
    int pts[48];
    for (int i = 0; i < 24; i++) {
        // Side 0 is the top edge, then right, bottom and left, running clockwise from the top-left
        // corner (-10, -5). Integer division rounds the in-between points down: top k=1 gives x =
        // -10 + 20/6 = -7, and right k=1 gives y = -5 + 10/6 = -4.
        int side = i / 6, k = i % 6;
        int x = 0, y = 0;
        if (side == 0) x = -10 + k * 20 / 6, y = -5;
        if (side == 1) x = 10, y = -5 + k * 10 / 6;
        if (side == 2) x = 10 - k * 20 / 6, y = 5;
        if (side == 3) x = -10, y = 5 - k * 10 / 6;
        pts[2 * i] = x;
        pts[2 * i + 1] = y;
    }
    auto s = std::make_unique<PIECE_SHAPE>();
    BuildShapeList(pts, s.get(), 24);
    return s;
}

class PieceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed must be zero here because the Init test replays its one draw from a local seed
        // that also starts at 0.
        ZGAMENAME->render.InitNull(640, 480);
        ZGAMENAME->seed = 0;
    }
    // The piece starts at (startX, startY) and heads for (300, 200); from the default start that
    // is a gap of (200, 100), which the velocity scales. release() passes the raw shape to
    // SetShape, and the unique_ptr gives up ownership.
    std::unique_ptr<PIECE> Make(int turns, int startX = 100, int startY = 100) {
        auto p = std::make_unique<PIECE>();
        p->SetShape(Rectangle().release());
        p->Init(ZINNAME->TextureCreate(8, 8), 1, 2, 300, 200, 20, 10, startX, startY, turns, 0);
        return p;
    }
};

TEST_F(PieceTest, ShapeListRunsFromTheLastPointBack) {
    auto s = Rectangle();
    EXPECT_EQ(s->Count(), 24);
    // The list head is the last point built, so following next walks back toward point 0.
    EXPECT_EQ(s->head->index, 23);
    EXPECT_EQ(s->head->next->index, 22);
}

TEST_F(PieceTest, InitFliesInTowardTheTargetAndTurnsTheOutline) {
    auto p = Make(2);
    // One draw on the seed: 0.5 + h x c x 0.3 with the seed word after one step.
    uint32_t seed = 0;
    float f = RandomFloat(&seed, 0.5f, 0.8f);
    EXPECT_EQ(ZGAMENAME->seed, seed);
    // Velocity is the draw f times the gap to the target, truncated: f = 0.65 gives (130, 65).
    EXPECT_EQ(p->velX, static_cast<int>(f * 200));
    EXPECT_EQ(p->velY, static_cast<int>(f * 100));
    // Two turns give pi, so each turn adds a quarter turn of pi/2.
    EXPECT_FLOAT_EQ(p->sprite->angle, 3.14159265f);
    EXPECT_EQ(p->alpha, 1.0f);
    EXPECT_EQ(p->row, 2);
    EXPECT_EQ(p->col, 1);
    // A half turn: the top-left corner (point 0) is now bottom-right.
    const SHAPE_POINT* last = p->shape->head.get();
    while (last->next)
        last = last->next.get();
    EXPECT_NEAR(last->x, 10.0f, 1e-4);
    EXPECT_NEAR(last->y, 5.0f, 1e-4);
    // (8, 3) from the centre lies within the half sizes 10 x 5, while 12 across is past the 10 px
    // half width.
    EXPECT_TRUE(p->ContainsPoint(100, 100, 108, 103));
    EXPECT_FALSE(p->ContainsPoint(100, 100, 112, 100));
}

// The hit test turns far points away before walking the outline: points just inside the
// corners still hit, whichever way the piece is turned, and just outside they miss.
TEST_F(PieceTest, HitTestReachesTheCornersOfTheTurnedOutline) {
    for (int turns = 0; turns < 5; turns++) {
        auto p = Make(turns % 4);
        if (turns == 4) p->StartTurn(100, 100); // a fifth case: turned once more at once
        // Turns 0 and 2 keep the 20 px side horizontal. The fifth case starts at 0 but StartTurn
        // has already turned the outline once, so the != flips it to a 10 x 20 shape.
        const bool upright = (turns % 4 == 0 || turns % 4 == 2) != (turns == 4);
        const int hw = upright ? 10 : 5, hh = upright ? 5 : 10;
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                EXPECT_TRUE(p->ContainsPoint(100, 100, 100 + sx * (hw - 2), 100 + sy * (hh - 2)))
                    << "turns " << turns << " corner " << sx << "," << sy;
                // Each miss moves out by 2 px on a single axis, so it lands just past one side and
                // not past a corner.
                EXPECT_FALSE(p->ContainsPoint(100, 100, 100 + sx * (hw + 2), 100 + sy * (hh - 2)));
                EXPECT_FALSE(p->ContainsPoint(100, 100, 100 + sx * (hw - 2), 100 + sy * (hh + 2)));
            }
        EXPECT_FALSE(p->ContainsPoint(100, 100, 400, 300));
    }
}

// A piece keeps its last answers for the piece and its shadow; after a move, a lift or a
// turn it must answer as a piece that never answered before.
TEST_F(PieceTest, SharedPartFollowsEveryChangeOfThePiece) {
    struct STATE {
        float x, y, lift, angle;
    } states[] = {
        {100, 100, 0, 0},         {100, 100, 0.75f, 0},
        {100.37f, 100, 0.75f, 0}, {100.37f, 100.61f, 0.75f, 1.5707963f},
        {100, 100, 0, 0},
    };
    // Both pieces get the same opaque box (1..7, 2..6) and pivot, so only answers kept from
    // earlier calls can make them differ.
    auto Prepared = [](std::unique_ptr<PIECE> p, const STATE& s) {
        p->opaqueX0 = 1;
        p->opaqueY0 = 2;
        p->opaqueX1 = 7;
        p->opaqueY1 = 6;
        p->sprite->pivotX = 4;
        p->sprite->pivotY = 4;
        p->lift = s.lift;
        p->sprite->angle = s.angle;
        return p;
    };
    // kept lives through every state and carries whatever it remembered, while fresh is rebuilt
    // for each state.
    auto kept = Make(0);
    for (const STATE& s : states) {
        kept = Prepared(std::move(kept), s);
        auto fresh = Prepared(Make(0), s);
        for (float shadow : {0.0f, 5.5f}) { // the piece's own call, then its shadow's
            // Both arrays start equal, so any mismatch comes from SharedPart alone.
            int a[4] = {1, 2, 7, 6}, b[4] = {1, 2, 7, 6};
            const bool sharedA = kept->SharedPart(s.x + shadow, s.y + shadow, s.x, s.y, a);
            const bool sharedB = fresh->SharedPart(s.x + shadow, s.y + shadow, s.x, s.y, b);
            EXPECT_EQ(sharedA, sharedB);
            EXPECT_TRUE(std::equal(a, a + 4, b))
                << "x " << s.x << " lift " << s.lift << " angle " << s.angle << " shadow " << shadow << ": "
                << a[0] << "," << a[1] << "," << a[2] << "," << a[3] << " against " << b[0] << "," << b[1]
                << "," << b[2] << "," << b[3];
        }
    }
}

TEST_F(PieceTest, QuarterTurnAnimatesAboutThePivotAndEndsExactly) {
    auto p = Make(3);
    p->sprite->x = 110;
    p->sprite->y = 100;
    // The sprite sits 10 px right of the pivot (100, 100); turning from 3 wraps the count to 0.
    p->StartTurn(100, 100);
    EXPECT_FLOAT_EQ(p->turnProgress, 0.001f);
    // Each pass adds 0.1 and steps; StepTurn ends the turn by setting progress back to 0, and the
    // cap of 20 stops a turn that never ends.
    for (int i = 0; i < 20 && p->turnProgress > 0; i++) {
        p->turnProgress += 0.1f;
        p->StepTurn();
    }
    EXPECT_EQ(p->turnProgress, 0.0f);
    EXPECT_EQ(p->turns, 0);
    EXPECT_EQ(p->sprite->angle, 0.0f);
    EXPECT_EQ(p->sprite->x, 100.0f); // (110, 100) turned a quarter clockwise about (100, 100)
    EXPECT_EQ(p->sprite->y, 110.0f);
    // The target moves with the turned position, so the piece does not glide back afterwards.
    EXPECT_EQ(p->targetX, 100);
    EXPECT_EQ(p->targetY, 110);

    auto locked = Make(0);
    // A locked piece ignores StartTurn: no progress starts and its outline keeps its points.
    locked->locked = 1;
    float x0 = locked->shape->head->x;
    locked->StartTurn(0, 0);
    EXPECT_EQ(locked->turnProgress, 0.0f);
    EXPECT_EQ(locked->shape->head->x, x0);
}

TEST_F(PieceTest, RectangleTestSkipsFadedPiecesAndTheEdge) {
    auto p = Make(0);
    p->sprite->x = 50;
    p->sprite->y = 50;
    EXPECT_TRUE(p->IsInsideRect(60, 60, 40, 40));
    // The piece at x = 50 sits on this rectangle's left side and does not count, so the sides are
    // exclusive.
    EXPECT_FALSE(p->IsInsideRect(50, 40, 60, 60));
    p->alpha = 0.99f;
    // With alpha below 1 the piece is not counted, even though the rectangle contains it.
    EXPECT_FALSE(p->IsInsideRect(40, 40, 60, 60));
}

TEST_F(PieceTest, GlideStopsOnTheTargetWithoutOvershoot) {
    auto p = Make(0, 100, 100);
    p->velX = 1000;
    p->velY = 0;
    p->targetX = 150;
    p->targetY = 100;
    // 1000 px/s over 0.04 s moves the piece 40 px, from 100 to 140.
    p->Update(0, 0.04f);
    EXPECT_EQ(p->sprite->x, 140.0f);
    p->Update(0, 0.04f); // would reach 180: lands on the target
    EXPECT_EQ(p->sprite->x, 150.0f);
    // Landing on the target also sets the velocity to zero.
    EXPECT_EQ(p->velX, 0);
    // Fading: only loose inner pieces fade in border mode.
    p->Update(1, 0.25f);
    EXPECT_FLOAT_EQ(p->alpha, 0.75f);
    // Marked as an edge piece, it keeps its alpha under the border tool.
    p->edge = 1;
    p->Update(1, 0.25f);
    EXPECT_FLOAT_EQ(p->alpha, 0.75f);
}

// A resting piece is not stepped: AtRest must say so exactly when a step changes nothing.
TEST_F(PieceTest, AtRestExactlyWhenAStepChangesNothing) {
    struct STATE {
        const char* what;
        int borderMode, edge, group, liftDir, vel;
        float alpha, turn;
        bool rests;
    };
    const STATE states[] = {
        {"loose and shown", 0, 0, 0, 0, 0, 1.0f, 0.0f, true},
        {"loose, fading in", 0, 0, 0, 0, 0, 0.5f, 0.0f, false},
        {"loose, faded out by the border tool", 1, 0, 0, 0, 0, 0.0f, 0.0f, true},
        {"loose, still shown under the border tool", 1, 0, 0, 0, 0, 1.0f, 0.0f, false},
        {"an edge piece under the border tool", 1, 1, 0, 0, 0, 1.0f, 0.0f, true},
        {"a joined piece under the border tool", 1, 0, 3, 0, 0, 1.0f, 0.0f, true},
        {"a joined piece half faded, clamped only", 1, 0, 3, 0, 0, 0.5f, 0.0f, true},
        {"rising", 0, 0, 0, 1, 0, 1.0f, 0.0f, false},
        {"settling", 0, 0, 0, -1, 0, 1.0f, 0.0f, false},
        {"turning", 0, 0, 0, 0, 0, 1.0f, 0.2f, false},
        {"gliding", 0, 0, 0, 0, 90, 1.0f, 0.0f, false},
    };
    for (const STATE& s : states) {
        auto p = Make(0);
        p->velX = s.vel;
        p->velY = 0;
        p->edge = static_cast<uint8_t>(s.edge);
        p->group = s.group;
        p->alpha = s.alpha;
        p->liftDir = s.liftDir;
        // Settling needs some lift left to lower, so it starts at 0.5; rising starts from 0.
        p->lift = s.liftDir == -1 ? 0.5f : 0.0f;
        if (s.turn > 0.0f) {
            // The turn is centred on the piece's own position and then set partway through, so
            // only the angle should change.
            p->StartTurn(p->sprite->x, p->sprite->y);
            p->turnProgress = s.turn;
        }
        EXPECT_EQ(p->AtRest(s.borderMode), s.rests) << s.what;
        // Values taken before one 0.05 s step; AtRest's answer must equal whether the step left
        // all of them as they were.
        const float x = p->sprite->x, y = p->sprite->y, angle = p->sprite->angle, alpha = p->alpha,
                    lift = p->lift;
        p->Update(s.borderMode, 0.05f);
        const bool unchanged = p->sprite->x == x && p->sprite->y == y && p->sprite->angle == angle &&
                               p->alpha == alpha && p->lift == lift && p->velX == s.vel;
        EXPECT_EQ(unchanged, s.rests)
            << s.what << ": a step " << (unchanged ? "changed nothing" : "changed it");
    }
}

} // namespace
