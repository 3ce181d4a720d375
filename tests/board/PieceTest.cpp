#include "GAME/board/Piece.h"
#include <gtest/gtest.h>
#include "ST/Game.h"
#include "ST/Random.h"
#include "ST/Sprite.h"

using namespace GAME;

namespace {

// A 20 x 10 rectangle outline (24 points, every side's middle points on the side).
std::unique_ptr<PIECE_SHAPE> Rectangle() {
    int pts[48];
    for (int i = 0; i < 24; i++) {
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
        ZGAMENAME->render.InitNull(640, 480);
        ZGAMENAME->seed = 0;
    }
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
    EXPECT_EQ(s->head->index, 23);
    EXPECT_EQ(s->head->next->index, 22);
}

TEST_F(PieceTest, InitFliesInTowardTheTargetAndTurnsTheOutline) {
    auto p = Make(2);
    // One draw on the seed: 0.5 + h x c x 0.3 with the seed word after one step.
    uint32_t seed = 0;
    float f = RandomFloat(&seed, 0.5f, 0.8f);
    EXPECT_EQ(ZGAMENAME->seed, seed);
    EXPECT_EQ(p->velX, static_cast<int>(f * 200));
    EXPECT_EQ(p->velY, static_cast<int>(f * 100));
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
    EXPECT_TRUE(p->ContainsPoint(100, 100, 108, 103));
    EXPECT_FALSE(p->ContainsPoint(100, 100, 112, 100));
}

TEST_F(PieceTest, QuarterTurnAnimatesAboutThePivotAndEndsExactly) {
    auto p = Make(3);
    p->sprite->x = 110;
    p->sprite->y = 100;
    p->StartTurn(100, 100);
    EXPECT_FLOAT_EQ(p->turnProgress, 0.001f);
    for (int i = 0; i < 20 && p->turnProgress > 0; i++) {
        p->turnProgress += 0.1f;
        p->StepTurn();
    }
    EXPECT_EQ(p->turnProgress, 0.0f);
    EXPECT_EQ(p->turns, 0);
    EXPECT_EQ(p->sprite->angle, 0.0f);
    EXPECT_EQ(p->sprite->x, 100.0f); // (110, 100) turned a quarter clockwise about (100, 100)
    EXPECT_EQ(p->sprite->y, 110.0f);
    EXPECT_EQ(p->targetX, 100);
    EXPECT_EQ(p->targetY, 110);

    auto locked = Make(0);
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
    EXPECT_FALSE(p->IsInsideRect(50, 40, 60, 60));
    p->alpha = 0.99f;
    EXPECT_FALSE(p->IsInsideRect(40, 40, 60, 60));
}

TEST_F(PieceTest, GlideStopsOnTheTargetWithoutOvershoot) {
    auto p = Make(0, 100, 100);
    p->velX = 1000;
    p->velY = 0;
    p->targetX = 150;
    p->targetY = 100;
    p->Update(0, 0.04f);
    EXPECT_EQ(p->sprite->x, 140.0f);
    p->Update(0, 0.04f); // would reach 180: lands on the target
    EXPECT_EQ(p->sprite->x, 150.0f);
    EXPECT_EQ(p->velX, 0);
    // Fading: only loose inner pieces fade in border mode.
    p->Update(1, 0.25f);
    EXPECT_FLOAT_EQ(p->alpha, 0.75f);
    p->edge = 1;
    p->Update(1, 0.25f);
    EXPECT_FLOAT_EQ(p->alpha, 0.75f);
}

} // namespace
