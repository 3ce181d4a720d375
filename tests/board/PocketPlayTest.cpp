// A quick player and the pocket, played through the board's frame: a pair joined in the
// pocket while the panel slides out and the first piece still lands, at every frame length,
// stays in the pocket, shows above the panel and is taken wherever it shows, its end
// hanging out below the panel included. What shows on top is what a hover lights, a click
// leaves a part where it lay, and nothing let go comes to rest hidden under the open panel.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>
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
    void OpenPocket(PUZZLE_PIECES_SYSTEM& b) {
        Mouse(30, 30);
        Press();
        Frame(b);
        Release();
        Frame(b);
        Mouse(900, 700);
        Frames(b, 15);
        ASSERT_TRUE(b.PocketOpen());
        ASSERT_EQ(b.pocket->slide, 0);
    }
    // Makes the pieces at the cells one part, each resting at (x, y) moved by its cell from
    // the first, in the pocket or on the table; every other piece lies far right.
    std::vector<PIECE*> Part(BOARD_UNDER_TEST& b, const std::vector<std::pair<int, int>>& cells, int x, int y,
                             bool inPocket) {
        for (PIECE* q : b.grid)
            Rest(q, 900, 650);
        std::vector<PIECE*> part;
        const int g = cells.size() > 1 ? ++b.groupCounter : 0;
        for (const auto& [row, col] : cells) {
            PIECE* q = b.grid[static_cast<size_t>(row * b.cols + col)];
            Rest(q, x + (col - cells[0].second) * q->cellW, y + (row - cells[0].first) * q->cellH);
            q->group = g;
            q->inPocket = inPocket;
            part.push_back(q);
        }
        return part;
    }
    // A press at (x, y), the pointer moved by (dx, dy) over `held` frames (and brought back
    // in the last one), the release, and the frames for everything to land.
    void Click(PUZZLE_PIECES_SYSTEM& b, int x, int y, int held = 0, int dx = 0, int dy = 0,
               bool back = false) {
        PressAt(b, x, y);
        for (int k = 1; k <= held; k++) {
            if (back && k == held)
                Mouse(x, y);
            else
                Mouse(x + dx * k / held, y + dy * k / held);
            Frame(b);
        }
        Release();
        Frame(b);
        Mouse(900, 700);
        Frames(b, 40);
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

TEST_F(PocketPlayTest, AClickLeavesAPartWhereItLayAndADropBesideThePanelKeepsItInThePocket) {
    // Cells of 120: a column of four is taller than the 460 px pocket and hangs out below it.
    const std::vector<std::pair<int, int>> column = {{0, 2}, {1, 2}, {2, 2}, {3, 2}};
    const std::vector<std::pair<int, int>> pair = {{0, 1}, {0, 2}};
    const struct {
        const char* what;
        bool pairOnTable; // else the column parked in the pocket
        int x, y;         // the press
        int held, dx, dy; // frames held, and how far the pointer goes meanwhile
        bool back;        // and comes back to the press
        bool inPocket, stays;
    } cases[] = {
        {"a quick click on the column's hanging end", false, 250, 510, 0, 0, 0, false, true, true},
        {"a slow click on the column's hanging end", false, 250, 510, 12, 0, 0, false, true, true},
        {"the column's end moved along below the panel", false, 250, 510, 4, 60, 20, false, true, false},
        {"the column moved and brought back", false, 250, 510, 4, 40, 30, true, true, true},
        // Lying on the table when the pocket opened, half under the panel: a click is no drop.
        {"a click on the shown half of a table pair", true, 700, 300, 0, 0, 0, false, false, true},
        {"a slow click on the shown half of a table pair", true, 700, 300, 12, 0, 0, false, false, true},
    };
    for (const auto& c : cases) {
        auto b = Board(360, 480, 3);
        ASSERT_EQ(b->cols, 3);
        ASSERT_EQ(b->grid[0]->cellH, 120);
        const int top = b->boardTop + 60;
        const std::vector<PIECE*> part =
            c.pairOnTable ? Part(*b, pair, 580, 300, false) : Part(*b, column, 250, top, true);
        PIECE* under = b->grid[0]; // a table piece under the column's end
        Rest(under, 250, 560);
        OpenPocket(*b);
        std::vector<std::pair<float, float>> was;
        for (const PIECE* q : part)
            was.emplace_back(q->sprite->x, q->sprite->y);
        Click(*b, c.x, c.y, c.held, c.dx, c.dy, c.back);
        EXPECT_EQ(under->inPocket, 0) << c.what;
        EXPECT_EQ(under->sprite->y, 560.0f) << c.what;
        for (size_t k = 0; k < part.size(); k++) {
            EXPECT_EQ(part[k]->inPocket, c.inPocket) << c.what << ", piece " << k;
            if (c.inPocket) {
                EXPECT_TRUE(DrawnAbovePanel(*b, part[k])) << c.what << ", piece " << k;
            }
            if (c.stays) {
                EXPECT_EQ(std::make_pair(part[k]->sprite->x, part[k]->sprite->y), was[k])
                    << c.what << ", piece " << k;
            }
        }
        // The shown end is the column's still: the next press takes it, not the piece under it.
        if (!c.pairOnTable) {
            const PIECE* held = PressAt(*b, static_cast<int>(part[3]->sprite->x), 515);
            EXPECT_TRUE(held && held->group == part[0]->group) << c.what;
            Release();
            Frame(*b);
        }
    }
}

TEST_F(PocketPlayTest, APieceJoinedBelowThePanelToAPartInThePocketLeavesThePartInIt) {
    auto b = Board(360, 480, 3);
    const int top = b->boardTop + 60;
    std::vector<PIECE*> part = Part(*b, {{0, 2}, {1, 2}, {2, 2}}, 250, top, true);
    PIECE* end = b->grid[11]; // row 3, column 2
    Rest(end, 800, 600);
    OpenPocket(*b);
    // Let go with the pointer and the piece below the panel, right under the column's end.
    ASSERT_GT(top + 3 * 120, 460);
    Drag(*b, end, 250, top + 3 * 120);
    Mouse(900, 700);
    Frames(*b, 40);
    ASSERT_EQ(end->group, part[0]->group);
    part.push_back(end);
    for (const PIECE* q : part) {
        EXPECT_EQ(q->inPocket, 1) << q->row;
        EXPECT_TRUE(DrawnAbovePanel(*b, q)) << q->row;
    }
}

TEST_F(PocketPlayTest, APartLetGoPastAWindowEdgeNeverRestsUnderTheOpenPanel) {
    const std::vector<std::pair<int, int>> piece = {{0, 0}}, pair = {{0, 0}, {0, 1}},
                                           column = {{0, 0}, {1, 0}};
    const struct {
        const char* what;
        const std::vector<std::pair<int, int>>& cells;
    } parts[] = {{"a piece", piece}, {"a pair", pair}, {"a column", column}};
    // The pointer past each edge of the 1024 x 768 window, beside the panel and clear of it.
    const struct {
        int x, y;
    } drops[] = {{-60, 277}, {297, -59},  {-60, -60}, {-60, 650},
                 {800, -59}, {1084, 277}, {297, 828}, {1084, -59}};
    for (const auto& part : parts) {
        for (bool fromPocket : {true, false}) {
            for (const auto& d : drops) {
                const std::string what = std::string(part.what) +
                                         (fromPocket ? " from the pocket" : " from the table") +
                                         " let go at " + std::to_string(d.x) + " " + std::to_string(d.y);
                auto b = Board(360, 480, 3);
                const std::vector<PIECE*> p =
                    fromPocket ? Part(*b, part.cells, 200, 250, true) : Part(*b, part.cells, 700, 300, false);
                OpenPocket(*b);
                Drag(*b, p[0], d.x, d.y);
                Mouse(900, 700);
                Frames(*b, 40);
                for (const PIECE* q : p) {
                    if (q->inPocket) {
                        EXPECT_TRUE(DrawnAbovePanel(*b, q)) << what;
                    } else {
                        EXPECT_FALSE(b->pocket->OpenAreaHolds(q->sprite->x, q->sprite->y))
                            << what << ": rests at " << q->sprite->x << " " << q->sprite->y;
                    }
                    // Inside the window.
                    EXPECT_GT(q->sprite->x, 0.0f) << what;
                    EXPECT_GT(q->sprite->y, 0.0f) << what;
                    EXPECT_LT(q->sprite->x, 1024.0f) << what;
                    EXPECT_LT(q->sprite->y, 768.0f) << what;
                }
            }
        }
    }
}

TEST_F(PocketPlayTest, HoverOnThePartsHangingEndLightsThePartAndNotThePieceUnderIt) {
    auto b = Board(360, 480, 3);
    const std::vector<PIECE*> column =
        Part(*b, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}, 250, b->boardTop + 60, true);
    PIECE* under = b->grid[0];
    Rest(under, 250, 560);
    OpenPocket(*b);
    Mouse(250, 510);
    Frames(*b, 2);
    for (const PIECE* q : column)
        EXPECT_EQ(q->hover, 1);
    EXPECT_EQ(under->hover, 0);
    // Below the column's end the table piece shows, and lights.
    Mouse(250, 600);
    Frames(*b, 2);
    EXPECT_EQ(under->hover, 1);
    EXPECT_EQ(column[0]->hover, 0);
}

TEST_F(PocketPlayTest, ThePanelSlidingShutStillHidesTheTablePiecesUnderIt) {
    auto b = Board(360, 480, 3);
    for (PIECE* q : b->grid)
        Rest(q, 900, 650);
    PIECE* hidden = b->grid[0];
    Rest(hidden, 300, 300);
    OpenPocket(*b);
    Mouse(30, 30);
    Press();
    Frame(*b);
    Release();
    Frame(*b);
    ASSERT_EQ(b->pocket->slide, -1);
    ASSERT_GT(b->pocket->x + 40.0f, 400.0f) << "the panel still covers the piece";
    EXPECT_EQ(PressAt(*b, 300, 300), nullptr);
    EXPECT_EQ(hidden->liftDir, 0);
    Release();
    Frame(*b);
    // Shut, the piece shows and is taken.
    Mouse(900, 700);
    Frames(*b, 15);
    ASSERT_EQ(b->pocket->slide, 0);
    EXPECT_EQ(PressAt(*b, 300, 300), hidden);
    Release();
    Frame(*b);
}

TEST_F(PocketPlayTest, NothingAnyPathLaysDownRestsWhereTheOpenPanelHidesIt) {
    // Cells of 120; the open panel hides the table's 0..614 x 0..460. Every piece lies in
    // view when the pocket opens, unless a case puts it under the panel first.
    using BOARD = BOARD_UNDER_TEST;
    auto at = [](BOARD& b, int row, int col) { return b.grid[static_cast<size_t>(row * b.cols + col)]; };
    auto hidden = [](BOARD& b, const PIECE* q) {
        return !q->inPocket && q->lift == 0.0f && b.pocket->OpenAreaHolds(q->sprite->x, q->sprite->y);
    };
    const int top = 110; // a column parked at the pocket's top: rows at 110, 230, 350
    const struct {
        const char* what;
        std::function<void(BOARD&)> before; // with the pocket closed
        std::function<void(BOARD&)> play;   // with the pocket open
    } cases[] = {
        {"a piece held off its middle, let go beside the panel with its middle under it",
         [&](BOARD& b) { Rest(at(b, 1, 1), 800, 340); },
         [&](BOARD& b) {
             PressAt(b, 840, 340);
             Mouse(700, 340);
             Frame(b);
             Mouse(634, 340);
             Frame(b);
             Release();
             Frame(b);
         }},
        {"a click on a table piece", [&](BOARD& b) { Rest(at(b, 1, 1), 700, 340); },
         [&](BOARD& b) { Click(b, 700, 340); }},
        {"a click on the next piece of a column in the pocket, lying just below its end",
         [&](BOARD& b) {
             Part(b, {{0, 2}, {1, 2}, {2, 2}}, 250, top, true);
             Rest(at(b, 3, 2), 250, top + 3 * 120);
         },
         [&](BOARD& b) {
             Click(b, 250, top + 3 * 120 + 30);
             ASSERT_EQ(at(b, 3, 2)->group, at(b, 0, 2)->group);
         }},
        {"a click on a pair lying just below the end of a column in the pocket",
         [&](BOARD& b) {
             Part(b, {{0, 2}, {1, 2}}, 250, top + 120, true);
             const int g = ++b.groupCounter;
             for (PIECE* q : {at(b, 2, 1), at(b, 2, 2)})
                 q->group = g;
             Rest(at(b, 2, 1), 130, top + 3 * 120);
             Rest(at(b, 2, 2), 250, top + 3 * 120);
         },
         [&](BOARD& b) {
             Click(b, 130, top + 3 * 120 + 30);
             ASSERT_EQ(at(b, 2, 1)->group, at(b, 0, 2)->group);
         }},
        {"a pair let go past the window's left edge beside the panel",
         [&](BOARD& b) {
             Part(b, {{0, 0}, {0, 1}}, 700, 600, false);
         },
         [&](BOARD& b) { Drag(b, at(b, 0, 0), -60, 420); }},
        {"the sort", [](BOARD&) {}, [&](BOARD& b) { b.SortPieces(); }},
        {"the sort in border mode",
         [&](BOARD& b) {
             b.borderToolOn = 1;
             Frames(b, 25);
         },
         [&](BOARD& b) { b.SortPieces(); }},
        {"two pieces and a pair band-selected and let go on the panel",
         [&](BOARD& b) {
             Part(b, {{0, 0}, {0, 1}}, 720, 660, false);
             for (PIECE* q : b.grid)
                 if (q->group == 0) Rest(q, 940, 130);
             Rest(at(b, 1, 0), 720, 540);
             Rest(at(b, 3, 2), 900, 540);
         },
         [&](BOARD& b) {
             Click(b, 630, 470, 2, 370, 260);
             ASSERT_TRUE(at(b, 0, 0)->selected && at(b, 1, 0)->selected && at(b, 3, 2)->selected);
             Drag(b, at(b, 1, 0), 300, 200);
         }},
        {"an edge piece in border mode let go beside the panel with its middle under it",
         [&](BOARD& b) {
             Rest(at(b, 0, 0), 800, 340);
             b.borderToolOn = 1;
         },
         [&](BOARD& b) {
             PressAt(b, 840, 340);
             Mouse(634, 340);
             Frame(b);
             Release();
             Frame(b);
         }},
        {"a piece gliding in to a place under the panel", [&](BOARD& b) { Rest(at(b, 2, 1), 800, 600); },
         [&](BOARD& b) {
             PIECE* q = at(b, 2, 1);
             q->targetX = 300;
             q->targetY = 300;
             q->velX = -500;
             q->velY = -300;
         }},
        {"hints, with table pieces lying under the panel since it opened",
         [&](BOARD& b) {
             for (PIECE* q : b.grid)
                 Rest(q, q->row < 2 ? 100 + 150 * q->col : 700 + 110 * q->col,
                      q->row < 2 ? 100 + 150 * q->row : 480 + 120 * (q->row - 2));
         },
         [&](BOARD& b) {
             int shown = 0;
             for (int n = 0; n < 40; n++) {
                 if (!b.Hint()) continue;
                 shown++;
                 for (const PIECE* q : b.grid)
                     EXPECT_FALSE(q->hinted && hidden(b, q))
                         << "hint " << n << ": " << q->row << " " << q->col;
                 b.ClearHint();
             }
             EXPECT_GT(shown, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = Board(360, 480, 3);
        ASSERT_EQ(b->grid.size(), 12u);
        // In view and far from each other, the top-right of the table.
        for (PIECE* q : b->grid)
            Rest(q, 660 + 60 * (q->col + 3 * (q->row % 2)), 110 + 110 * (q->row / 2));
        c.before(*b);
        Mouse(900, 700);
        Frames(*b, 25);
        std::vector<std::pair<float, float>> was;
        std::vector<bool> wasHidden;
        for (const PIECE* q : b->grid) {
            was.emplace_back(q->sprite->x, q->sprite->y);
            wasHidden.push_back(hidden(*b, q));
        }
        OpenPocket(*b);
        c.play(*b);
        Mouse(900, 700);
        Frames(*b, 60);
        for (size_t k = 0; k < b->grid.size(); k++) {
            const PIECE* q = b->grid[k];
            if (!hidden(*b, q)) continue;
            EXPECT_TRUE(wasHidden[k] && std::make_pair(q->sprite->x, q->sprite->y) == was[k])
                << "piece " << q->row << " " << q->col << " rests under the panel at " << q->sprite->x << " "
                << q->sprite->y;
        }
        for (const PIECE* q : b->grid)
            if (q->inPocket) {
                EXPECT_TRUE(DrawnAbovePanel(*b, q)) << q->row << " " << q->col;
            }
    }
}

} // namespace
