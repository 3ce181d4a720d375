#include <gtest/gtest.h>
#include <algorithm>
#include "GAME/board/FluingFrame.h"
#include "GAME/board/Pocket.h"
#include "ST/SharedSprites.h"
#include "ToolFixture.h"

using namespace GAME;

namespace {

class ToolsTest : public ToolFixture {
protected:
    // A left drag through the board's frame from (x0, y0) to (x1, y1).
    void Drag(PUZZLE_PIECES_SYSTEM& b, int x0, int y0, int x1, int y1) {
        Mouse(x0, y0);
        Press();
        b.Update(0, 0);
        NextFrame();
        Mouse(x1, y1);
        b.Update(0, 0);
        NextFrame();
        Release();
        b.Update(0, 0);
        NextFrame();
    }
    // A click on the pocket button at (30, 30), then the mouse away while the panel slides
    // to its end; the result of the press frame.
    int ClickPocketButton(PUZZLE_PIECES_SYSTEM& b) {
        Mouse(30, 30);
        Press();
        const int pressed = b.Update(0, 0);
        NextFrame();
        Release();
        b.Update(0, 0);
        NextFrame();
        Mouse(900, 700);
        for (int i = 0; i < 15; i++) {
            b.Update(0, 0);
            NextFrame();
        }
        return pressed;
    }
    static int Selected(const PUZZLE_PIECES_SYSTEM& b) {
        return static_cast<int>(
            std::count_if(b.grid.begin(), b.grid.end(), [](PIECE* p) { return p->selected; }));
    }
};

TEST_F(ToolsTest, SortDealsNineLoosePiecesThreeThreeThreeAndNoneIntoTheLastQuarter) {
    auto b = Board(300, 300, 3); // 3 x 3 cells of 100
    ASSERT_EQ(b->grid.size(), 9u);
    b->SortPieces();
    EXPECT_EQ(b->sortUsed, 1);
    const int cw = 100, cx = 512, cy = 384;
    auto quarter = [&](const PIECE* p) {
        const bool right = p->targetX > cx, bottom = p->targetY > cy;
        return (bottom ? 2 : 0) + (right ? 1 : 0);
    };
    // Grid pieces 1 | 3 4 5 | 7 by quarter; the corners go to the table's corners.
    EXPECT_EQ(quarter(b->grid[1]), 0);
    for (int i : {3, 4, 5})
        EXPECT_EQ(quarter(b->grid[i]), 1) << i;
    EXPECT_EQ(quarter(b->grid[7]), 2);
    EXPECT_EQ(b->grid[0]->targetX, 50 + cw);
    EXPECT_EQ(b->grid[0]->targetY, 50 + cw);
    EXPECT_EQ(b->grid[2]->targetX, 974 - cw);
    EXPECT_EQ(b->grid[6]->targetY, 718 - cw);
    EXPECT_EQ(b->grid[8]->targetX, 974 - cw);
    EXPECT_EQ(b->grid[8]->targetY, 718 - cw);
    for (PIECE* p : b->grid) {
        EXPECT_GE(p->targetX, 50 + cw);
        EXPECT_LE(p->targetX, 974 - cw);
        // One second of glide.
        EXPECT_EQ(p->velX, static_cast<int>(p->targetX - p->sprite->x));
    }
    game->timer.delta = 0.05f;
    for (int i = 0; i < 22; i++)
        b->UpdatePieces();
    for (PIECE* p : b->grid) {
        EXPECT_EQ(p->velX, 0);
        EXPECT_NEAR(p->sprite->x, p->targetX, 6.0f);
    }
}

TEST_F(ToolsTest, SortLeavesGroupsPocketPiecesAndHiddenPiecesAlone) {
    auto b = Board(300, 300, 3);
    b->grid[1]->group = b->grid[2]->group = 1;
    b->grid[4]->inPocket = 1;
    b->grid[5]->alpha = 0.0f;
    b->grid[7]->velX = 300; // on its way somewhere: redirected
    std::vector<std::pair<int, int>> before;
    for (PIECE* p : b->grid)
        before.emplace_back(p->targetX, p->targetY);
    b->SortPieces();
    for (int i : {1, 2, 4, 5}) {
        EXPECT_EQ(b->grid[i]->targetX, before[i].first) << i;
        EXPECT_EQ(b->grid[i]->velX, 0) << i;
    }
    EXPECT_EQ(b->grid[7]->velX, static_cast<int>(b->grid[7]->targetX - b->grid[7]->sprite->x));
    // Only groups on the table: nothing moves.
    for (PIECE* p : b->grid) {
        p->group = 1;
        p->velX = p->velY = 0;
    }
    b->SortPieces();
    for (PIECE* p : b->grid)
        EXPECT_EQ(p->velX, 0);
}

TEST_F(ToolsTest, SortWithThePocketOpenDealsTheQuartersOfTheTableInView) {
    auto b = Board(600, 450, 15); // 20 x 15 cells of 30
    ASSERT_EQ(b->grid.size(), 300u);
    const int cw = 30, pw = 614, ph = 460; // the open panel hides 0..614 x 0..460
    // A few parked pieces, which the sort leaves where they are.
    std::vector<PIECE*> parked = {b->grid[21], b->grid[150], b->grid[299]};
    for (PIECE* p : parked) {
        Rest(p, 300, 200);
        p->inPocket = 1;
    }
    ClickPocketButton(*b);
    ASSERT_TRUE(b->PocketOpen());
    b->SortPieces();
    std::vector<PIECE*> list;
    for (PIECE* p : b->grid)
        if (!p->inPocket) list.push_back(p);
    const size_t q = list.size() / 4 + 1;
    // The upper quarters beside the panel, the lower two below it; each run keeps its place.
    float maxX[4] = {0, 0, 0, 0}, minX[4] = {1e9f, 1e9f, 1e9f, 1e9f};
    for (size_t k = 0; k < list.size(); k++) {
        const PIECE* p = list[k];
        if (p == b->grid[0] || p == b->grid[19] || p == b->grid[280] || p == b->grid[299]) continue;
        const size_t run = k / q;
        if (run < 2) {
            EXPECT_GE(p->targetX, pw + cw / 2) << k;
            EXPECT_LT(p->targetY, ph) << k;
        } else {
            EXPECT_GE(p->targetY, ph + cw / 2) << k;
        }
        maxX[run] = std::max(maxX[run], static_cast<float>(p->targetX));
        minX[run] = std::min(minX[run], static_cast<float>(p->targetX));
    }
    EXPECT_LT(maxX[0], minX[1]);
    EXPECT_LT(maxX[2], minX[3]);
    EXPECT_LT(minX[2], pw) << "the band below the panel is used from the table's left";
    // The corners at the corners of the table in view.
    EXPECT_EQ(std::make_pair(b->grid[0]->targetX, b->grid[0]->targetY), std::make_pair(pw + cw, 50 + cw));
    EXPECT_EQ(std::make_pair(b->grid[19]->targetX, b->grid[19]->targetY), std::make_pair(974 - cw, 50 + cw));
    EXPECT_EQ(std::make_pair(b->grid[280]->targetX, b->grid[280]->targetY),
              std::make_pair(50 + cw, 718 - cw));
    // Glided there, every piece rests on the table in view.
    for (int n = 0; n < 30; n++) {
        b->Update(0, 0);
        NextFrame();
    }
    for (const PIECE* p : list) {
        EXPECT_EQ(p->inPocket, 0) << p->row << " " << p->col;
        EXPECT_FALSE(b->pocket->OpenAreaHolds(p->sprite->x, p->sprite->y)) << p->row << " " << p->col;
    }
    for (const PIECE* p : parked)
        EXPECT_EQ(std::make_pair(p->sprite->x, p->sprite->y), std::make_pair(300.0f, 200.0f));
}

TEST_F(ToolsTest, BandKeepsTwoPartsAndDropsASinglePart) {
    auto b = Board(300, 300, 3);
    // Loose pieces 0 and 1 side by side, the rest far away.
    for (size_t i = 0; i < b->grid.size(); i++)
        Rest(b->grid[i], 800, 150 + 50 * static_cast<int>(i));
    Rest(b->grid[0], 300, 400);
    Rest(b->grid[1], 420, 400);
    Mouse(900, 700);
    b->Update(0, 0);
    NextFrame();

    // A band around piece 0 only: selected while drawn, dropped on release.
    Mouse(250, 350);
    Press();
    b->Update(0, 0);
    EXPECT_EQ(b->bandActive, 1);
    NextFrame();
    Mouse(350, 450);
    b->Update(0, 0);
    b->Update(0, 0);
    EXPECT_EQ(b->grid[0]->selected, 1);
    NextFrame();
    Release();
    b->Update(0, 0);
    NextFrame();
    EXPECT_EQ(b->bandActive, 0);
    EXPECT_EQ(Selected(*b), 0);

    // Both loose pieces: kept.
    Drag(*b, 250, 350, 470, 450);
    EXPECT_EQ(Selected(*b), 2);

    // Pieces of one group only: dropped.
    b->grid[0]->group = b->grid[1]->group = 1;
    Drag(*b, 250, 350, 470, 450);
    EXPECT_EQ(Selected(*b), 0);
}

TEST_F(ToolsTest, HintMarksNeighboursOfDifferentPartsAndNeverLiftsTheFinishedFrame) {
    auto b = Board(400, 400, 4); // 4 x 4
    // The finished frame: every edge piece and the inner piece (1, 1) in group 7, at the back.
    for (PIECE* p : b->grid)
        if (p->edge || (p->row == 1 && p->col == 1)) p->group = 7;
    b->groupCounter = 7;
    b->borderParts = 1;
    b->partsLeft = 4;
    b->borderGroupSize = 13;
    b->SendGroupToBack(7, 0);
    for (PIECE* p : b->drawOrder)
        p->liftDir = 0;
    for (int round = 0; round < 20; round++) {
        b->hintRowA = b->hintColA = b->hintRowB = b->hintColB = 0;
        ASSERT_EQ(b->Hint(), 1);
        std::vector<PIECE*> marked;
        for (PIECE* p : b->grid)
            if (p->hinted) marked.push_back(p);
        ASSERT_EQ(marked.size(), 2u);
        EXPECT_TRUE(marked[0]->group == 0 || marked[0]->group != marked[1]->group);
        EXPECT_EQ(std::abs(marked[0]->row - marked[1]->row) + std::abs(marked[0]->col - marked[1]->col), 1);
        for (size_t i = 3; i < b->drawOrder.size(); i++) {
            EXPECT_EQ(b->drawOrder[i]->group, 7) << "round " << round << " index " << i;
            EXPECT_EQ(b->drawOrder[i]->liftDir, 0);
        }
    }
    EXPECT_EQ(b->hintsUsed, 20);
    // One part left: nothing, and no count.
    b->partsLeft = 1;
    b->ClearHint();
    EXPECT_EQ(b->Hint(), 0);
    EXPECT_EQ(b->hintsUsed, 20);
}

// A hint sparkles on with nothing else going on: each sparkle is a change on the game's
// clock, so a loop idle for lack of events still shows it.
TEST_F(ToolsTest, AHintsSparkleIsAChangeOnTheClock) {
    auto b = Board(300, 300, 3);
    Mouse(900, 700);
    for (const bool hinted : {false, true}) {
        if (hinted) {
            ASSERT_EQ(b->Hint(), 1);
        }
        bool changed = false;
        for (int i = 0; i < 4; i++) {
            game->timedChange = false;
            b->Update(0, 0);
            NextFrame();
            changed = changed || game->timedChange;
        }
        EXPECT_EQ(changed, hinted) << (hinted ? "hinted" : "no hint");
    }
}

TEST_F(ToolsTest, PocketParksPiecesAndTakesThemOut) {
    auto b = Board(300, 300, 3);
    for (PIECE* p : b->grid)
        Rest(p, 900, 150);
    Rest(b->grid[4], 750, 600);
    Mouse(900, 700);
    b->Update(0, 0);
    NextFrame();
    // Open the pocket with its button.
    EXPECT_EQ(ClickPocketButton(*b), 0);
    EXPECT_EQ(b->pocketUsed, 1);
    EXPECT_TRUE(b->PocketOpen());
    EXPECT_EQ(b->pocket->slide, 0);
    // A table piece under the open panel cannot be taken; one dragged onto it is parked.
    Drag(*b, 750, 600, 200, 200);
    EXPECT_EQ(b->grid[4]->inPocket, 1);
    // Close the pocket: the piece rides out of sight with the panel, and cannot be hit.
    ClickPocketButton(*b);
    EXPECT_FALSE(b->PocketOpen());
    EXPECT_LT(b->pocket->ShiftX(), -500.0f);
    EXPECT_EQ(b->HitTest(200, 200), 0);
    // Open again and drag it out onto the table.
    ClickPocketButton(*b);
    const int x = static_cast<int>(b->grid[4]->sprite->x), y = static_cast<int>(b->grid[4]->sprite->y);
    Drag(*b, x, y, 800, 300);
    EXPECT_EQ(b->grid[4]->inPocket, 0);
}

TEST_F(ToolsTest, BandCornerOnTheStartsRowOrColumnKeepsTheLastRectangle) {
    auto b = Board(300, 300, 3);
    for (PIECE* p : b->grid)
        Rest(p, 900, 150);
    Mouse(200, 300);
    Press();
    b->Update(0, 0);
    NextFrame();
    Mouse(260, 340);
    b->Update(0, 0);
    NextFrame();
    ASSERT_EQ(b->bandSprite->Width(), 60);
    const struct { int x, y; } onLine[] = {{200, 380}, {280, 300}, {200, 300}};
    for (const auto& c : onLine) {
        Mouse(c.x, c.y);
        b->Update(0, 0);
        NextFrame();
        EXPECT_EQ(b->bandSprite->x, 200.0f) << c.x << ", " << c.y;
        EXPECT_EQ(b->bandSprite->y, 300.0f);
        EXPECT_EQ(b->bandSprite->Width(), 60);
        EXPECT_EQ(b->bandSprite->Height(), 40);
    }
    Mouse(150, 250); // off the lines again: the rectangle follows
    b->Update(0, 0);
    EXPECT_EQ(b->bandSprite->x, 150.0f);
    EXPECT_EQ(b->bandSprite->Width(), 50);
    Release();
    b->Update(0, 0);
}

TEST_F(ToolsTest, APairJoinedInTheOpenPocketStaysInItAndCanBeTakenOut) {
    auto b = Board(300, 300, 3);
    for (PIECE* p : b->grid)
        Rest(p, 900, 150);
    Mouse(30, 30); // open the pocket
    Press();
    b->Update(0, 0);
    NextFrame();
    Release();
    b->Update(0, 0);
    NextFrame();
    Mouse(900, 700);
    for (int i = 0; i < 15; i++) {
        b->Update(0, 0);
        NextFrame();
    }
    ASSERT_TRUE(b->PocketOpen());
    PIECE* left = b->grid[0];
    PIECE* right = b->grid[1];
    left->inPocket = right->inPocket = 1;
    Rest(left, 150, 200);
    Rest(right, 400, 200);
    // A table piece hidden under the panel, right where the pair will lie.
    const int seam = 150 + right->cellW / 2;
    Rest(b->grid[8], seam, 200);
    Drag(*b, 400, 200, 150 + right->cellW, 200);
    ASSERT_NE(left->group, 0);
    ASSERT_EQ(left->group, right->group);
    EXPECT_EQ(left->inPocket, 1);
    EXPECT_EQ(right->inPocket, 1);
    auto settle = [&] {
        for (int i = 0; i < 30; i++) {
            b->Update(0, 0);
            NextFrame();
        }
    };
    settle(); // the settled pair goes behind the loose pieces, the hidden one included

    // Taken wherever it shows, as a group, not a band; put back where it was.
    for (int x : {150, seam, 150 + right->cellW}) {
        Mouse(x, 200);
        Press();
        b->Update(0, 0);
        NextFrame();
        EXPECT_EQ(b->bandActive, 0) << x;
        EXPECT_TRUE(b->grabbed != 0 && b->drawOrder[b->grabbed - 1]->group == left->group) << x;
        Release();
        b->Update(0, 0);
        NextFrame();
        EXPECT_EQ(left->inPocket, 1);
        settle();
    }
    EXPECT_EQ(b->grid[8]->inPocket, 0);
    Mouse(static_cast<int>(left->sprite->x), static_cast<int>(left->sprite->y));
    Press();
    b->Update(0, 0);
    NextFrame();
    EXPECT_EQ(b->bandActive, 0);
    EXPECT_NE(b->grabbed, 0);
    Mouse(700, 500); // dropped on the table it leaves the pocket
    b->Update(0, 0);
    NextFrame();
    Release();
    b->Update(0, 0);
    NextFrame();
    EXPECT_EQ(left->inPocket, 0);
    EXPECT_EQ(right->inPocket, 0);
    EXPECT_GT(left->sprite->x, 614.0f);
}

TEST_F(ToolsTest, TheBoardsPocketDrawsTheSharedShadowUnderItsPanel) {
    const std::string plate = dir.File("shadow.png");
    Solid(plate, 8, 8, 0x80000000);
    ZSPRITE shadow(plate.c_str());
    ZSPRITE* kept = shadowSplain;
    shadowSplain = &shadow;
    auto b = Board(300, 300, 3);
    EXPECT_EQ(b->pocket->shadow, &shadow);
    b->pocket->isOpen = 1; // the panel shows only when not closed at rest
    b->pocket->slide = 1;
    BeginDraw();
    b->Draw(0);
    int shadowAt = -1, cornerAt = -1;
    for (size_t i = 0; i < Records().size(); i++) {
        if (Records()[i].texture == shadow.quad.texture && shadowAt < 0) shadowAt = static_cast<int>(i);
        if (Records()[i].texture == b->pocket->cornerTile->quad.texture) cornerAt = static_cast<int>(i);
    }
    EXPECT_GE(shadowAt, 0);
    EXPECT_LT(shadowAt, cornerAt);
    shadowSplain = kept;
}

} // namespace

namespace {

// A quick click on the picture window: the pointer jumps there and presses in one frame.
// The jump is no drag; holding and moving on drags the window with the pointer.
TEST_F(ToolsTest, PictureWindowTakesNoJumpOfThePointerInThePressFrameForADrag) {
    auto b = Board(300, 300, 3);
    b->previewOn = 1;
    GAME::FLUING_FRAME& window = *b->preview;
    window.SetPosition(300, 300);
    const float x0 = window.x, y0 = window.y;
    Mouse(900, 700);
    b->Update(0, 0);
    NextFrame();
    Mouse(static_cast<int>(x0) + 50, static_cast<int>(y0) + 60);
    Press();
    b->Update(0, 0);
    NextFrame();
    EXPECT_EQ(window.x, x0);
    EXPECT_EQ(window.y, y0);
    Mouse(static_cast<int>(x0) + 60, static_cast<int>(y0) + 75);
    b->Update(0, 0);
    NextFrame();
    EXPECT_EQ(window.x, x0 + 10);
    EXPECT_EQ(window.y, y0 + 15);
    Release();
    b->Update(0, 0);
}

} // namespace
