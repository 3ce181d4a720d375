#include <cmath>
#include "BoardPlayFixture.h"
#include "GAME/board/Pocket.h"
#include "ST/platform/NullDevice.h"

using namespace GAME;

namespace {

class BoardDrawTest : public BoardPlayFixture {
protected:
    // The first two pieces of the top row joined at (500 - CELL, 400), the join settled and
    // the mouse away; returns the group's first piece.
    PIECE* RestingPair() {
        MakeBoard();
        Place(Grid(0, 1), 500, 400);
        EXPECT_EQ(Drag(Grid(0, 0), 500 - CELL, 400), 1004);
        Mouse(20, 20);
        Settle();
        return Grid(0, 0);
    }
};

std::vector<const DRAW_RECORD*> QuadsOf(const std::vector<DRAW_RECORD>& records, ZINTEX t) {
    std::vector<const DRAW_RECORD*> out;
    for (const DRAW_RECORD& r : records)
        if (r.kind == DRAW_RECORD::QUAD && r.texture == t) out.push_back(&r);
    return out;
}

size_t FirstIndex(const std::vector<DRAW_RECORD>& records, ZINTEX t) {
    for (size_t i = 0; i < records.size(); i++)
        if (records[i].texture == t) return i;
    return records.size();
}

// Shadows, tints, fades and glows of the pieces, in stacking order, and the band outline.
TEST_F(BoardDrawTest, PiecesDrawInStackingOrderWithShadowsTintsAndGlows) {
    PIECE* a = RestingPair();
    PIECE* b = Grid(0, 1);
    // The join pulse has its own test; here the group rests unlit.
    board->pulseGroup = -1;
    PIECE* selected = Grid(3, 4);
    selected->selected = 1;
    PIECE* faded = Grid(2, 2);
    faded->alpha = 0.5f;
    PIECE* hidden = Grid(2, 3);
    hidden->alpha = 0.0f;
    PIECE* hovered = Grid(1, 1);
    hovered->hover = 1;
    ASSERT_EQ(game->render.BeginFrame(), 0);
    Records().clear();
    board->Draw(0);
    const auto& rec = Records();

    // The backdrop first; every piece after it.
    const size_t bg = FirstIndex(rec, board->background->quad.texture);
    ASSERT_LT(bg, rec.size());
    for (PIECE* p : board->grid)
        EXPECT_GT(FirstIndex(rec, p->sprite->quad.texture), bg);
    // The group's shadows lie under both of its pieces.
    auto qa = QuadsOf(rec, a->sprite->quad.texture), qb = QuadsOf(rec, b->sprite->quad.texture);
    ASSERT_EQ(qa.size(), 2u);
    ASSERT_EQ(qb.size(), 2u);
    EXPECT_EQ(qa[0]->corners[0].colour, 0xCC000000u); // resting shadow at 0.8
    EXPECT_LT(std::max(qa[0], qb[0]), std::min(qa[1], qb[1]));
    EXPECT_EQ(qa[1]->corners[0].colour, 0xFFFFFFFFu);
    // The group is behind every loose piece.
    EXPECT_LT(qa[1], QuadsOf(rec, selected->sprite->quad.texture)[0]);
    // Tints, fades, glows.
    auto qs = QuadsOf(rec, selected->sprite->quad.texture);
    ASSERT_EQ(qs.size(), 2u);
    EXPECT_EQ(qs[1]->corners[0].colour, 0xFF8C8CFFu);
    auto qf = QuadsOf(rec, faded->sprite->quad.texture);
    ASSERT_EQ(qf.size(), 1u); // no shadow, no glow
    EXPECT_EQ(qf[0]->corners[0].colour, 0x80FFFFFFu);
    auto qh = QuadsOf(rec, hidden->sprite->quad.texture);
    ASSERT_EQ(qh.size(), 1u);
    EXPECT_EQ(qh[0]->corners[0].colour >> 24, 0u);
    auto qv = QuadsOf(rec, hovered->sprite->quad.texture);
    ASSERT_EQ(qv.size(), 3u);
    EXPECT_EQ(qv[2]->preset, BLEND_ADDITIVE_BRIGHT);
    EXPECT_EQ(qv[2]->corners[0].colour, 0x14FFFFFFu); // 0.4 x 0.2
    // No band, no outline.
    for (const DRAW_RECORD& r : rec)
        EXPECT_NE(r.kind, DRAW_RECORD::LINE);

    Records().clear();
    board->bandActive = 1;
    board->Draw(0);
    int lines = 0;
    for (const DRAW_RECORD& r : Records())
        lines += r.kind == DRAW_RECORD::LINE;
    EXPECT_EQ(lines, 4);
}

TEST_F(BoardDrawTest, LiftedPiecesDrawAfterTheRestingOnes) {
    MakeBoard();
    PIECE* lifted = Grid(3, 4); // at the back of the order
    lifted->lift = 0.5f;
    // Without its textures the pocket draws the default texture, like the score panel here.
    board->pocket.reset();
    ASSERT_EQ(game->render.BeginFrame(), 0);
    Records().clear();
    board->Draw(0);
    auto ql = QuadsOf(Records(), lifted->sprite->quad.texture);
    ASSERT_EQ(ql.size(), 2u);
    EXPECT_EQ(ql[0]->corners[0].colour, 0x99000000u); // shadow at 0.6
    EXPECT_GT(ql[0], QuadsOf(Records(), Grid(0, 0)->sprite->quad.texture).back());
    EXPECT_GT(ql[0], QuadsOf(Records(), board->scorePanel->quad.texture).back());
}

// A held group's draws, and only they, go in a layer the device may paint once; never while
// the magnifier shows the scene target, which would then lack the group.
TEST_F(BoardDrawTest, OnlyAHeldGroupIsDrawnAsALayerAndNotUnderTheMagnifier) {
    PIECE* a = RestingPair();
    PIECE* b = Grid(0, 1);
    PIECE* loose = Grid(3, 4);
    struct CASE {
        const char* what;
        float groupLift, looseLift;
        bool magnifier;
        bool layer;
    } cases[] = {
        {"group held", 1.0f, 0.0f, false, true},
        {"group held, a loose piece lifted too", 1.0f, 0.5f, false, true},
        {"group held under the magnifier", 1.0f, 0.0f, true, false},
        {"group resting", 0.0f, 0.0f, false, false},
        {"a loose piece lifted", 0.0f, 1.0f, false, false},
    };
    NULL_DEVICE* device = game->render.Recorder();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        a->lift = b->lift = c.groupLift;
        loose->lift = c.looseLift;
        board->magnifierOn = c.magnifier ? 1 : 0;
        ASSERT_EQ(game->render.BeginFrame(), 0);
        Records().clear();
        device->layers.clear();
        board->Draw(0);
        game->render.EndScenePass();
        game->render.BeginCompositePass();
        game->render.EndFrame();
        if (!c.layer) {
            EXPECT_TRUE(device->layers.empty());
            continue;
        }
        ASSERT_EQ(device->layers.size(), 1u);
        // Both pieces' shadows and pieces, nothing else.
        const auto& span = device->layers[0];
        size_t inside = 0;
        for (size_t i = span.first; i < span.end; ++i) {
            const ZINTEX t = Records()[i].texture;
            EXPECT_TRUE(t == a->sprite->quad.texture || t == b->sprite->quad.texture) << i;
            ++inside;
        }
        EXPECT_EQ(inside, QuadsOf(Records(), a->sprite->quad.texture).size() +
                              QuadsOf(Records(), b->sprite->quad.texture).size());
    }
}

// A piece and its shadow are clipped to the same whole pixels (the software rasteriser
// then keeps one drawing state for both), and each clip still holds what the opaque bounds
// alone would clip to, whatever the quarter turn, the fraction of the place or the lift.
TEST_F(BoardDrawTest, PieceAndShadowShareOneClipHoldingTheOpaqueBounds) {
    MakeBoard();
    PIECE* p = Grid(1, 2);
    const int* part = &p->opaqueX0;
    ASSERT_LT(part[0], part[2]);
    struct CASE {
        int turns;
        float step; // the quarter turn as a fresh cut or a finished turn sets it
        float x, y, lift;
    } cases[] = {
        {0, 1.570796325f, 300.0f, 200.0f, 0.0f},   {1, 1.570796325f, 300.0f, 200.0f, 0.0f},
        {2, 1.570796325f, 300.37f, 200.61f, 0.0f}, {3, 1.570796325f, 300.5f, 200.0f, 0.5f},
        {1, 1.5708f, 41.25f, 333.75f, 1.0f},       {3, 1.5708f, 700.0f, 12.0f, 0.25f},
        {2, 1.5708f, 512.0f, 384.0f, 1.0f},        {0, 1.5708f, 99.99f, 100.01f, 0.75f},
    };
    RENDER& r = game->render;
    auto rounded = [](const CLIP_RECT& c) {
        return std::vector<float>{std::floor(c.x0), std::floor(c.y0), std::ceil(c.x1), std::ceil(c.y1)};
    };
    auto holds = [](const CLIP_RECT& outer, const CLIP_RECT& inner) {
        return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.turns << " turns at " << c.x << "," << c.y << " lift " << c.lift);
        p->sprite->angle = static_cast<float>(c.turns) * c.step;
        p->lift = c.lift;
        ASSERT_NO_FATAL_FAILURE(BeginDraw());
        p->DrawShadowAt(c.x, c.y);
        p->DrawHighlightAt(c.x, c.y);
        const float sx = std::trunc(c.x + c.lift * 10.0f + 2.0f),
                    sy = std::trunc(c.y + c.lift * 10.0f + 2.0f);
        for (const float* at : {&sx, &c.x})
            r.DrawSpritePart(p->sprite->quad, *at, at == &sx ? sy : c.y, 1.0f, 1.0f, p->sprite->angle,
                             p->sprite->pivotX, p->sprite->pivotY, part[0], part[1], part[2], part[3]);
        const std::vector<DRAW_RECORD>& rec = Records();
        ASSERT_EQ(rec.size(), 4u);
        for (const DRAW_RECORD& d : rec)
            ASSERT_TRUE(d.clipped);
        EXPECT_EQ(rounded(rec[0].clip), rounded(rec[1].clip));
        EXPECT_TRUE(holds(rec[0].clip, rec[2].clip)) << "shadow";
        EXPECT_TRUE(holds(rec[1].clip, rec[3].clip)) << "piece";
    }
}

TEST_F(BoardDrawTest, OutlineRegionFringesTheKeyPixels) {
    MakeBoard();
    // The cut let go of the preview's map: the board gets one to outline.
    board->cutMap = std::make_unique<ZSPRITE>(ZINNAME->TextureCreate(40, 30));
    ZINTEX t = board->cutMap->quad.texture;
    std::fill(t->pixels.begin(), t->pixels.end(), 0u);
    const int w = t->width;
    t->pixels[static_cast<size_t>(5) * w + 5] = 0xFF123456;
    board->OutlineRegion(0xFF123456);
    EXPECT_EQ(t->pixels[static_cast<size_t>(5) * w + 4], 0x77FFFFFFu);
    EXPECT_EQ(t->pixels[static_cast<size_t>(4) * w + 5], 0x77FFFFFFu);
    EXPECT_EQ(t->pixels[static_cast<size_t>(4) * w + 4], 0u);
    EXPECT_EQ(t->pixels[static_cast<size_t>(5) * w + 5], 0xFF123456u);
}

} // namespace
