// A quick player and the pocket, played through the board's frame: a pair joined in the
// pocket while the panel slides out and the first piece still lands, at every frame length,
// stays in the pocket, shows above the panel and is taken wherever it shows, its end
// hanging out below the panel included.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "GAME/board/Pocket.h"
#include "ToolFixture.h"

using namespace GAME;

namespace {

class PocketPlayTest : public ToolFixture {
protected:
    void Frame(PUZZLE_PIECES_SYSTEM& b) {
        b.Update(0, 0);
        NextFrame();
    }
    void Frames(PUZZLE_PIECES_SYSTEM& b, int n) {
        for (int k = 0; k < n; k++)
            Frame(b);
    }
    // A press at (x, y) held for one frame; answers the part held, null for none.
    const PIECE* PressAt(PUZZLE_PIECES_SYSTEM& b, int x, int y) {
        Mouse(x, y);
        Press();
        Frame(b);
        return b.grabbed ? b.drawOrder[b.grabbed - 1] : nullptr;
    }
    // Picks p where it shows and lets it go with the pointer at (x, y), a frame for each step.
    void Drag(PUZZLE_PIECES_SYSTEM& b, const PIECE* p, int x, int y) {
        const int px = static_cast<int>(p->sprite->x + (p->inPocket ? b.pocket->ShiftX() : 0.0f));
        const int py = static_cast<int>(p->sprite->y + (p->inPocket ? b.pocket->ShiftY() : 0.0f));
        PressAt(b, px, py);
        Mouse((px + x) / 2, (py + y) / 2);
        Frame(b);
        Mouse(x, y);
        Frame(b);
        Release();
        Frame(b);
    }
    // Whether every draw of p comes after the panel's last tile.
    bool DrawnAbovePanel(PUZZLE_PIECES_SYSTEM& b, const PIECE* p) {
        BeginDraw();
        b.Draw(0);
        int panel = -1, first = -1;
        for (size_t k = 0; k < Records().size(); k++) {
            if (Records()[k].texture == b.pocket->cornerTile->quad.texture) panel = static_cast<int>(k);
            if (Records()[k].texture == p->sprite->quad.texture && first < 0) first = static_cast<int>(k);
        }
        EndDraw();
        return panel >= 0 && first > panel;
    }
};

TEST_F(PocketPlayTest, APairJoinedInTheOpeningPocketStaysInItAndIsTakenWhereverItShows) {
    // Cells of 240 on a 1024 x 768 screen: a column of two is taller than the 460 px pocket.
    const struct {
        float dt;
        int afterClick; // frames between the pocket button's click and the first press
        int afterFirst; // frames between the first drop and the second press
    } cases[] = {
        {0.004f, 0, 0}, {0.004f, 0, 60}, {0.011f, 0, 0}, {0.011f, 2, 0},  {0.011f, 40, 0},
        {0.016f, 1, 1}, {0.033f, 0, 0},  {0.033f, 3, 0}, {0.033f, 0, 30}, {0.05f, 0, 0},
        {0.05f, 1, 0},  {0.1f, 0, 0},    {0.1f, 0, 2},   {0.2f, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string what = "frames of " + std::to_string(c.dt) + " s, first press " +
                                 std::to_string(c.afterClick) + " frames after the click, second " +
                                 std::to_string(c.afterFirst) + " after the first drop";
        auto b = Board(720, 480, 2);
        ASSERT_EQ(b->grid.size(), 6u);
        game->timer.delta = c.dt;
        PIECE* top = b->grid[0];    // row 0, column 0
        PIECE* bottom = b->grid[3]; // row 1, column 0
        const int cell = top->cellH;
        ASSERT_EQ(cell, 240);
        Rest(top, 840, 200);
        Rest(bottom, 840, 560);
        Rest(b->grid[1], 620, 560);
        Rest(b->grid[2], 620, 200);
        // Table pieces the parked pair will cover: one under the panel, one under the pair's
        // end that hangs out below it.
        PIECE* underPanel = b->grid[4];
        PIECE* underEnd = b->grid[5];
        Rest(underPanel, 300, 250);
        Rest(underEnd, 170, 560);

        Mouse(30, 30); // the pocket button
        Press();
        Frame(*b);
        Release();
        Frame(*b);
        ASSERT_TRUE(b->PocketOpen());
        Frames(*b, c.afterClick);
        Drag(*b, top, 170, 170);
        Frames(*b, c.afterFirst);
        Drag(*b, bottom, 170, 170 + cell);
        ASSERT_NE(top->group, 0) << what;
        ASSERT_EQ(top->group, bottom->group) << what;
        Mouse(900, 700);
        Frames(*b, static_cast<int>(2.0f / c.dt) + 2); // the panel out, the pair settled
        ASSERT_EQ(b->pocket->slide, 0);
        EXPECT_EQ(top->inPocket, 1) << what;
        EXPECT_EQ(bottom->inPocket, 1) << what;
        EXPECT_EQ(underPanel->inPocket, 0) << what;
        EXPECT_TRUE(DrawnAbovePanel(*b, top)) << what;
        EXPECT_TRUE(DrawnAbovePanel(*b, bottom)) << what;
        // Resting behind the loose pieces, as a settled group does.
        EXPECT_GT(std::find(b->drawOrder.begin(), b->drawOrder.end(), top) - b->drawOrder.begin(),
                  std::find(b->drawOrder.begin(), b->drawOrder.end(), underEnd) - b->drawOrder.begin());

        // Every point of it takes it: the middle of each piece, over the hidden table
        // piece, and the end hanging out below the panel over the other one.
        const int x = static_cast<int>(top->sprite->x), y = static_cast<int>(top->sprite->y);
        ASSERT_LT(y + cell + cell / 2, 768);
        ASSERT_GT(y + cell + cell / 2, 460) << "the pair hangs out of the pocket";
        const struct {
            int x, y;
        } points[] = {{x, y},   {x + 50, y + 50}, {x - 50, y - 50},
                      {x, 520}, {x, y + cell},    {x + 50, y + cell + 50}};
        for (const auto& pt : points) {
            const PIECE* held = PressAt(*b, pt.x, pt.y);
            EXPECT_TRUE(held && held->group == top->group) << what << ", pressed at " << pt.x << " " << pt.y;
            EXPECT_EQ(b->bandActive, 0) << what << ", pressed at " << pt.x << " " << pt.y;
            Mouse(pt.x, std::min(pt.y, 400)); // let go inside the pocket
            Frame(*b);
            Release();
            Frame(*b);
            Mouse(900, 700);
            Frames(*b, static_cast<int>(1.0f / c.dt) + 2);
            EXPECT_EQ(top->inPocket, 1) << what << ", pressed at " << pt.x << " " << pt.y;
        }

        // A turn goes by the same test: pressed on the hanging end, the pair turns.
        b->rotationOn = 1;
        Mouse(x, 520);
        PressRight();
        Frame(*b);
        ReleaseRight();
        Frame(*b);
        // Turning, or with a long frame turned already.
        EXPECT_TRUE(top->turnProgress > 0.0f || top->turns == 1) << what;
        EXPECT_TRUE(underEnd->turnProgress == 0.0f && underEnd->turns == 0) << what;
        Mouse(900, 700);
        Frames(*b, static_cast<int>(1.0f / c.dt) + 2);

        // Closed and opened again: while the panel slides out the pair rides with it, and
        // where it shows is where it is hit.
        for (int n = 0; n < 2; n++) {
            Mouse(30, 30);
            Press();
            Frame(*b);
            Release();
            Frame(*b);
            if (n == 0) {
                Mouse(900, 700);
                Frames(*b, static_cast<int>(1.0f / c.dt) + 2);
            }
        }
        ASSERT_EQ(b->pocket->slide, 1);
        ASSERT_LT(b->pocket->ShiftX(), 0.0f);
        BeginDraw();
        b->Draw(0);
        const DRAW_RECORD* shown = nullptr; // the piece itself, drawn after its shadow
        for (const DRAW_RECORD& r : Records())
            if (r.texture == top->sprite->quad.texture) shown = &r;
        ASSERT_NE(shown, nullptr);
        const int cx = static_cast<int>((shown->corners[0].x + shown->corners[2].x) / 2);
        const int cy = static_cast<int>((shown->corners[0].y + shown->corners[2].y) / 2);
        EndDraw();
        Mouse(cx, cy);
        const int hit = b->HitTest(cx, cy);
        EXPECT_TRUE(hit && b->drawOrder[hit - 1]->group == top->group) << what << ", at " << cx << " " << cy;
    }
}

} // namespace
