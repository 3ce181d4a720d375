#include <algorithm>
#include <cmath>
#include "BoardPlayFixture.h"
#include "engine/FontFixture.h"
#include "GAME/board/ScoreCounter.h"
#include "GAME/players/PuzzlePlayerProfile.h"

using namespace GAME;

namespace {

// The pocket as a test sets it: over the cursor or not, open or closed.
class FAKE_FEATURES : public BOARD_FEATURES {
public:
    bool MouseOverPocket(PUZZLE_PIECES_SYSTEM&) override { return over; }
    bool PocketOpen() override { return open; }
    void PocketSize(int& w, int& h) override {
        w = 614;
        h = 460;
    }
    void StartRubberBand(PUZZLE_PIECES_SYSTEM& board) override {
        auto& b = static_cast<BOARD_UNDER_TEST&>(board); // every board here is the fixture's
        bands++;
        b.bandActive = 1;
        b.bandX0 = b.bandX1 = b.input->mouseX;
        b.bandY0 = b.bandY1 = b.input->mouseY;
    }
    bool over = false, open = false;
    int bands = 0;
};

// A dialog that answers what the test tells it.
class FAKE_DIALOG : public ZSPRITE {
public:
    explicit FAKE_DIALOG(int* answer) : ZSPRITE(ZINNAME->DefaultTexture()), answer(answer) {}
    int Update(int, int) override { return *answer; }
    int* answer;
};

using BoardPlayTest = BoardPlayFixture;

TEST_F(BoardPlayTest, PickTakesTheFrontmostOverlappingPieceAndDragsIt) {
    MakeBoard();
    PIECE* back = Grid(2, 3);
    PIECE* front = Grid(0, 0);
    Place(back, 500, 400);
    Place(front, 510, 400);
    ASSERT_LT(IndexOf(front), IndexOf(back));
    EXPECT_EQ(board->HitTest(505, 400), IndexOf(front) + 1);
    EXPECT_EQ(board->curPiece, front);
    Mouse(505, 400);
    PressLeft();
    EXPECT_EQ(board->grabbed, 1);
    EXPECT_EQ(board->drawOrder[0], front);
    EXPECT_EQ(front->liftDir, 1);
    Mouse(545, 430);
    Frame();
    EXPECT_EQ(front->sprite->x, 550.0f);
    EXPECT_EQ(front->sprite->y, 430.0f);
    EXPECT_EQ(back->sprite->x, 500.0f);
    ReleaseLeft();
    EXPECT_EQ(board->grabbed, 0);
    EXPECT_EQ(front->liftDir, -1);
    // Nothing under the cursor: no pick.
    Mouse(20, 20);
    PressLeft();
    EXPECT_EQ(board->grabbed, 0);
}

TEST_F(BoardPlayTest, BorderModeSkipsFadedInnerPieces) {
    MakeBoard();
    PIECE* inner = Grid(1, 1);
    PIECE* edge = Grid(0, 0);
    Place(edge, 500, 400);
    Place(inner, 505, 400);
    board->drawOrder.erase(board->drawOrder.begin() + IndexOf(inner));
    board->drawOrder.push_front(inner);
    board->borderToolOn = 1;
    EXPECT_EQ(board->HitTest(502, 400), IndexOf(edge) + 1);
    board->borderToolOn = 0;
    EXPECT_EQ(board->HitTest(502, 400), 1);
}

TEST_F(BoardPlayTest, MagnifierTakesOnlyTheClick) {
    MakeBoard();
    PIECE* p = Grid(0, 0);
    Mouse(static_cast<int>(p->sprite->x), static_cast<int>(p->sprite->y));
    board->magnifierOn = 1;
    EXPECT_EQ(PressLeft(), 1007);
    EXPECT_EQ(board->grabbed, 0);
    EXPECT_EQ(board->magnifierOn, 0);
    ReleaseLeft();
    board->rotationOn = 1;
    board->magnifierOn = 1;
    EXPECT_EQ(PressRight(), 1007);
    EXPECT_EQ(p->turnProgress, 0.0f);
}

TEST_F(BoardPlayTest, RightButtonTurnsAPieceEvenWhileItIsDragged) {
    MakeBoard(400, 320, 4, 1);
    PIECE* p = Grid(1, 1);
    Place(p, 500, 400);
    Mouse(500, 400);
    PressLeft();
    Mouse(520, 400);
    Frame();
    EXPECT_EQ(PressRight(), 1004); // not a hinted cell: the hint button goes back to normal
    EXPECT_GT(p->turnProgress, 0.0f);
    EXPECT_EQ(board->grabbed, 1);
    EXPECT_EQ(p->pivotX, 520.0f);
    for (int n = 0; n < 10; n++)
        Frame();
    EXPECT_EQ(p->turns, 1);
    EXPECT_EQ(board->grabbed, 1);
    ReleaseLeft();
    // Turning is refused when the puzzle has no rotation.
    board->rotationOn = 0;
    Mouse(520, 400);
    PressRight();
    EXPECT_EQ(p->turns, 1);
    EXPECT_EQ(p->turnProgress, 0.0f);
}

TEST_F(BoardPlayTest, LockedPieceAndAnchoredFrameStartTheBandInstead) {
    MakeBoard();
    FAKE_FEATURES f;
    board->features = &f;
    PIECE* p = Grid(1, 1);
    p->locked = 1;
    Mouse(static_cast<int>(p->sprite->x), static_cast<int>(p->sprite->y));
    EXPECT_EQ(PressLeft(), 0);
    EXPECT_EQ(board->grabbed, 0);
    EXPECT_EQ(f.bands, 1);
    EXPECT_EQ(board->bandActive, 1);
    Mouse(static_cast<int>(p->sprite->x) + 30, static_cast<int>(p->sprite->y) + 20);
    Frame();
    EXPECT_EQ(board->bandSprite->Width(), 30);
    EXPECT_EQ(board->bandSprite->Height(), 20);
    ReleaseLeft();
    EXPECT_EQ(board->bandActive, 0);
    EXPECT_EQ(board->bandSprite->Width(), 0);
}

TEST_F(BoardPlayTest, DropOnTheClosedPocketButtonLandsAtARandomSpotInside) {
    MakeBoard();
    FAKE_FEATURES f;
    board->features = &f;
    PIECE* p = Grid(2, 2);
    Place(p, 500, 400);
    Mouse(500, 400);
    PressLeft();
    Mouse(30, 30);
    f.over = true;
    Frame();
    EXPECT_EQ(ReleaseLeft(), 1004);
    EXPECT_EQ(p->inPocket, 1);
    EXPECT_GE(p->sprite->x, 0.0f);
    EXPECT_LE(p->sprite->x, 614.0f - CELL);
    EXPECT_GE(p->sprite->y, 0.0f);
    EXPECT_LE(p->sprite->y, 460.0f - CELL);
    EXPECT_EQ(p->targetX, static_cast<int>(p->sprite->x));
    // A closed pocket hides its pieces from the mouse.
    EXPECT_EQ(board->HitTest(static_cast<int>(p->sprite->x), static_cast<int>(p->sprite->y)) - 1 ==
                  IndexOf(p),
              false);
}

TEST_F(BoardPlayTest, DroppedSelectionStaysSelectedAndNeverJoins) {
    MakeBoard();
    PIECE* a = Grid(0, 0);
    PIECE* b = Grid(0, 1);
    PIECE* c = Grid(3, 4);
    Place(b, 500, 400);
    a->selected = c->selected = 1;
    EXPECT_EQ(Drag(a, 500 - CELL, 400), 0);
    EXPECT_EQ(a->group, 0);
    EXPECT_TRUE(a->selected && c->selected);
    EXPECT_EQ(a->liftDir, -1);
    EXPECT_EQ(a->sprite->x, 500.0f - CELL);
    // The rest of the selection moved along.
    EXPECT_EQ(c->sprite->x, 150.0f + 4 * 170 + (500 - CELL - 150));
}

TEST_F(BoardPlayTest, ResultCodesOfTheFinaleTheWinDialogAndTheMessage) {
    MakeBoard();
    int answer = 0;
    host.dialog = std::make_unique<FAKE_DIALOG>(&answer);
    board->partsLeft = 1;
    EXPECT_EQ(Frame(), 1); // solved, the finale runs
    board->gridFlashIndex = PUZZLE_PIECES_SYSTEM::GRID_FLASHED;
    EXPECT_EQ(Frame(), 54);
    EXPECT_EQ(host.levelWins, 1);
    ASSERT_TRUE(board->winDialog);
    // While the dialog is open the table takes no clicks.
    PIECE* p = Grid(0, 0);
    Mouse(static_cast<int>(p->sprite->x), static_cast<int>(p->sprite->y));
    EXPECT_EQ(PressLeft(), 1);
    EXPECT_EQ(board->grabbed, 0);
    answer = -1;
    EXPECT_EQ(Frame(), -8);

    // The resolution message freezes the board until it answers.
    MakeBoard();
    int msg = 0;
    board->message = std::make_unique<FAKE_DIALOG>(&msg);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(board->playTime, 0.0f);
    msg = 1;
    EXPECT_EQ(Frame(), 0);
    EXPECT_FALSE(board->message);
    Frame();
    EXPECT_GT(board->playTime, 0.0f);
    board->message = std::make_unique<FAKE_DIALOG>(&msg);
    msg = -1;
    EXPECT_EQ(Frame(), -8);
}

TEST_F(BoardPlayTest, PressOnAPieceAsksForThePocketHelpOnce) {
    MakeBoard();
    PUZZLE_PLAYER_PROFILE record{};
    record.showHelp = 1;
    board->settings = &record;
    board->introClosed = 1;
    PIECE* p = Grid(0, 0);
    Mouse(static_cast<int>(p->sprite->x), static_cast<int>(p->sprite->y));
    EXPECT_EQ(PressLeft(), 126);
    EXPECT_NE(board->grabbed, 0);
}

TEST_F(BoardPlayTest, PushBackOnlyActsOnRestingPieces) {
    MakeBoard();
    PIECE* p = Grid(0, 0);
    Place(p, 990, 400);
    p->targetX = 1000; // still gliding outward
    p->velX = 100;
    Frame(0.01f);
    EXPECT_FLOAT_EQ(p->sprite->x, 991.0f);
    Place(p, 990, 400);
    Frame(0.01f);
    EXPECT_FLOAT_EQ(p->sprite->x, 980.0f); // 1000 px/s back toward the table
}

TEST_F(BoardPlayTest, APartPushedBackInsideGoesNoFurtherThanItSticksOut) {
    // Bounds of the centres on the 1024 x 768 table with 80 px cells: 90..934 and 90..678;
    // the pocket keeps its pieces' centres left of 614 - 80 / 1.2.
    const float pocketRight = 614.0f - CELL / 1.2f;
    const float row = 4 * CELL, column = 3 * CELL; // from the first piece to the last
    const struct {
        const char* what;
        float dt;
        int pieces;   // a row going right, a column going down (1: a loose piece)
        bool across;  // a row
        float x, y;   // where its first piece rests
        float x1, y1; // after one frame
        float x2, y2; // once at rest
        bool inPocket = false;
    } cases[] = {
        {"a row 2 px past the right bound, 24 ms frames", 0.024f, 5, true, 936 - row, 400, 934 - row, 400,
         934 - row, 400},
        {"a row 2 px past the right bound, 4 ms frames", 0.004f, 5, true, 936 - row, 400, 934 - row, 400,
         934 - row, 400},
        {"a row 1.5 px past the left bound, 100 ms frames", 0.1f, 5, true, 88.5f, 400, 90, 400, 90, 400},
        {"a column 3 px above the top bound, 50 ms frames", 0.05f, 4, false, 500, 87, 500, 90, 500, 90},
        {"a column 5 px below the bottom bound, 16 ms frames", 0.016f, 4, false, 500, 683 - column, 500,
         678 - column, 500, 678 - column},
        {"a row 30 px past the right bound, 16 ms frames: 1000 px/s", 0.016f, 5, true, 964 - row, 400,
         948 - row, 400, 934 - row, 400},
        {"a pocket piece 2 px past the pocket's side, 33 ms frames", 0.033f, 1, true, pocketRight + 2, 300,
         pocketRight, 300, pocketRight, 300, true},
    };
    for (const auto& c : cases) {
        MakeBoard();
        std::vector<PIECE*> part;
        for (int k = 0; k < c.pieces; k++)
            part.push_back(c.across ? Grid(0, k) : Grid(k, 0));
        const int g = c.pieces > 1 ? ++board->groupCounter : 0;
        for (int k = 0; k < c.pieces; k++) {
            const float step = static_cast<float>(k * CELL);
            Place(part[k], c.x + (c.across ? step : 0.0f), c.y + (c.across ? 0.0f : step));
            part[k]->group = g;
            part[k]->inPocket = c.inPocket;
        }
        Mouse(1000, 740);
        Frame(c.dt);
        EXPECT_FLOAT_EQ(part[0]->sprite->x, c.x1) << c.what;
        EXPECT_FLOAT_EQ(part[0]->sprite->y, c.y1) << c.what;
        for (int n = 0; n < 20; n++)
            Frame(c.dt);
        EXPECT_FLOAT_EQ(part[0]->sprite->x, c.x2) << c.what;
        EXPECT_FLOAT_EQ(part[0]->sprite->y, c.y2) << c.what;
    }
}

TEST_F(BoardPlayTest, RestingPiecesArePushedClearOfTheToolBarAndTheScorePlate) {
    MakeBoard();
    // The score plate 360 x 96 at the top centre, a tool bar along the bottom.
    const std::string plate = dir + "/plate.png";
    ASSERT_TRUE(fixture::WriteSolidPng(plate, 360, 96, 0xFFF0E0C0));
    board->scorePanel = std::make_unique<ZSPRITE>(plate.c_str());
    board->scorePanel->SetPivot(ZSPRITE::PIVOT_TOP_CENTRE);
    board->scorePanel->x = 512.0f;
    board->toolBar = {112, 650, 912, 787}; // reaching well above the lower bound
    for (PIECE* q : board->grid)
        Place(q, 900, 400); // out of the way
    auto clearOfAll = [](const PIECE* p) {
        // The middle half of its cell as it shows.
        const bool upright = p->turns % 2 == 0;
        const float x = p->sprite->x, y = p->sprite->y;
        const float w = (upright ? p->cellW : p->cellH) / 4.0f, h = (upright ? p->cellH : p->cellW) / 4.0f;
        const bool plate = x + w > 332 && x - w < 692 && y - h < 96;
        const bool bar = x + w > 112 && x - w < 912 && y + h > 650;
        return !plate && !bar;
    };
    const struct {
        const char* what;
        float x, y;   // where it rests
        float wx, wy; // where it ends up
        int cellH = CELL, turns = 0;
    } cases[] = {
        {"dropped past the top edge under the plate", 512, 30, 512, 116},
        {"beside the plate: the shorter way out is sideways", 700, 100, 712, 100},
        {"under the tool bar", 300, 660, 300, 630},
        {"below the screen, from a save of a larger screen", 600, 1000, 600, 630},
        {"clear already", 200, 200, 200, 200},
        {"a cell twice as tall as wide, its middle half under the plate", 512, 120, 512, 136, 2 * CELL},
        {"the same cell turned on its side, clear", 512, 120, 512, 120, 2 * CELL, 1},
    };
    for (const auto& c : cases) {
        PIECE* p = Grid(1, 1);
        Place(p, c.x, c.y);
        p->cellH = c.cellH;
        p->turns = c.turns;
        for (int n = 0; n < 40; n++)
            Frame();
        EXPECT_FLOAT_EQ(p->sprite->x, c.wx) << c.what;
        EXPECT_FLOAT_EQ(p->sprite->y, c.wy) << c.what;
        EXPECT_TRUE(clearOfAll(p)) << c.what;
        Place(p, 900, 400);
        p->cellH = CELL;
        p->turns = 0;
    }

    // A piece laid on its home stays, and a group is taken by any clear piece: only a
    // group with none clear moves, until one is.
    PIECE* locked = Grid(2, 2);
    Place(locked, 400, 670);
    locked->locked = 1;
    PIECE* a = Grid(0, 0);
    PIECE* b = Grid(1, 0);
    Place(a, 600, 590); // clear
    Place(b, 600, 590 + CELL);
    a->group = b->group = ++board->groupCounter;
    PIECE* c = Grid(0, 3);
    PIECE* d = Grid(0, 4);
    Place(c, 300, 675);
    Place(d, 300 + CELL, 675);
    c->group = d->group = ++board->groupCounter;
    for (int n = 0; n < 40; n++)
        Frame();
    EXPECT_FLOAT_EQ(locked->sprite->y, 670.0f);
    EXPECT_FLOAT_EQ(a->sprite->y, 590.0f);
    EXPECT_FLOAT_EQ(b->sprite->y, 590.0f + CELL);
    EXPECT_FLOAT_EQ(c->sprite->y, 630.0f);
    EXPECT_FLOAT_EQ(d->sprite->y, 630.0f);
}

TEST_F(BoardPlayTest, AtRestTheReachOfAGroupCostsOnePieceHoweverLarge) {
    MakeBoard(800, 640, 8); // 10 columns, 8 rows
    board->toolBar = {112, 650, 912, 787};
    // Two groups laid out in place, clear of the bar: a row of 3 and a block of the rest.
    const int small = ++board->groupCounter, large = ++board->groupCounter;
    for (int r = 0; r < board->rows; r++)
        for (int c = 0; c < board->cols; c++) {
            PIECE* p = Grid(r, c);
            const bool inSmall = r == 0 && c < 3;
            p->group = inSmall ? small : large;
            Place(p, inSmall ? 300.0f + c * CELL : 60.0f + c * CELL / 2,
                  inSmall ? 500.0f : 40.0f + r * CELL / 2);
        }
    // Only the large group's back-most piece lies clear: a walk of the group looks at every
    // piece in front of it first.
    PIECE* back = nullptr;
    for (PIECE* p : board->drawOrder)
        if (p->group == large) back = p;
    for (PIECE* p : board->drawOrder)
        if (p->group == large && p != back) {
            p->sprite->x = 500.0f;
            p->sprite->y = 700.0f;
        }
    for (int n = 0; n < 3; n++)
        Frame();
    EXPECT_EQ(board->ReachChecked(), 2); // one piece a group, not every piece in front
    EXPECT_FLOAT_EQ(Grid(0, 0)->sprite->y, 500.0f);

    // Laid under the bar behind the board's back (as a load would): the look at the group's
    // piece finds it covered, the group is walked again and pushed clear.
    for (int c = 0; c < 3; c++)
        Grid(0, c)->sprite->y = 700.0f;
    for (int n = 0; n < 40; n++)
        Frame();
    const float clear = 650.0f - static_cast<float>(Grid(0, 0)->cellW / 4); // the cell's middle half out
    EXPECT_FLOAT_EQ(Grid(0, 0)->sprite->y, clear);
    EXPECT_FLOAT_EQ(Grid(0, 2)->sprite->y, clear);
    EXPECT_EQ(board->ReachChecked(), 2);

    // A join makes a new group of the two: one piece looked at again.
    auto at = [&](const PIECE* p) {
        return static_cast<int>(std::find(board->drawOrder.begin(), board->drawOrder.end(), p) -
                                board->drawOrder.begin());
    };
    board->JoinPieces(at(Grid(0, 0)), at(Grid(5, 5)));
    for (int n = 0; n < 60; n++)
        Frame();
    EXPECT_EQ(board->ReachChecked(), 1);
}

TEST_F(BoardPlayTest, APartInThePocketComesToRestAtOnePlace) {
    MakeBoard(560, 400, 5); // 7 columns, 5 rows
    FAKE_FEATURES f;
    f.open = true;
    board->features = &f;
    const float bound = 50 + CELL / 2, limitX = 614 - CELL / 1.2f, limitY = 460 - CELL / 1.2f;
    enum REST { INSIDE, ON_TOP, ON_LEFT };
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> cells; // row, column
        float x, y;                             // where its first piece rests
        REST rest;
        bool selected = false;
    } cases[] = {
        {"a pair below the pocket's limit", {{0, 0}, {1, 0}}, 300, 380, INSIDE},
        {"a column too tall for the pocket", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 300, 150, ON_TOP},
        {"an L with two pieces along the bottom",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}},
         300,
         150,
         ON_TOP},
        {"a column dropped above the table", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 300, 60, ON_TOP},
        {"a selected column too tall", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 300, 150, ON_TOP, true},
        {"a row too wide for the pocket",
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}},
         150,
         200,
         ON_LEFT},
    };
    // After steady frames, frames of uneven length, as the real clock gives them.
    const float times[] = {0.016f, 0.002f, 0.05f, 0.001f, 0.004f};
    for (const auto& c : cases) {
        for (bool firstInFront : {true, false}) {
            const std::string what = std::string(c.what) + (firstInFront ? ", first piece in front" : "");
            for (PIECE* q : board->grid) {
                Place(q, 900, 400);
                q->group = 0;
                q->inPocket = 0;
                q->selected = 0;
            }
            std::vector<PIECE*> part;
            const int g = ++board->groupCounter;
            for (const auto& [row, col] : c.cells) {
                PIECE* q = Grid(row, col);
                Place(q, c.x + (col - c.cells[0].second) * CELL, c.y + (row - c.cells[0].first) * CELL);
                q->group = g;
                q->inPocket = 1;
                q->selected = c.selected;
                part.push_back(q);
            }
            for (size_t k = 0; k < part.size(); k++) {
                PIECE* q = part[firstInFront ? part.size() - 1 - k : k];
                board->drawOrder.erase(board->drawOrder.begin() + IndexOf(q));
                board->drawOrder.push_front(q);
            }
            for (int n = 0; n < 60; n++)
                Frame(0.033f);
            std::vector<std::pair<float, float>> rest;
            float top = 1e9f, left = 1e9f, bottom = 0, right = 0;
            for (const PIECE* q : part) {
                rest.emplace_back(q->sprite->x, q->sprite->y);
                top = std::min(top, q->sprite->y);
                left = std::min(left, q->sprite->x);
                bottom = std::max(bottom, q->sprite->y);
                right = std::max(right, q->sprite->x);
            }
            // The table's bounds hold; the pocket's hold wherever the part fits.
            EXPECT_GE(top, bound) << what;
            EXPECT_GE(left, bound) << what;
            EXPECT_EQ(c.rest == ON_TOP ? top : bound, bound) << what;
            EXPECT_EQ(c.rest == ON_LEFT ? left : bound, bound) << what;
            EXPECT_LE(c.rest == ON_TOP ? 0 : bottom, limitY) << what;
            EXPECT_LE(c.rest == ON_LEFT ? 0 : right, limitX) << what;
            // And it stays there whatever the frames' lengths.
            int moved = -1;
            for (int n = 0; n < 50 && moved < 0; n++) {
                Frame(times[n % 5]);
                for (size_t k = 0; k < part.size(); k++)
                    if (std::make_pair(part[k]->sprite->x, part[k]->sprite->y) != rest[k]) moved = n;
            }
            EXPECT_EQ(moved, -1) << what << ": moved in that frame";
        }
    }
}

TEST_F(BoardPlayTest, FastCollectorLaysAPieceOnItsHomeAndLocksIt) {
    MakeBoard();
    PUZZLE_PLAYER_PROFILE record{};
    record.fastCollector = 1;
    board->settings = &record;
    // The picture (400 x 320) centred on the screen: cell (1, 2) is centred at (512, 344).
    PIECE* p = Grid(1, 2);
    EXPECT_EQ(Drag(p, 512 + 20, 344 - 10), 0);
    EXPECT_EQ(p->sprite->x, 512.0f);
    EXPECT_EQ(p->sprite->y, 344.0f);
    EXPECT_EQ(p->locked, 1);
    EXPECT_EQ(IndexOf(p), 19); // the back-most loose piece: no groups yet
    // Turned pieces are never laid.
    PIECE* q = Grid(3, 0);
    q->turns = 1;
    Drag(q, 352 + 5, 504);
    EXPECT_EQ(q->locked, 0);
}

TEST_F(BoardPlayTest, ScoreCounterRunsUpInTwoSeconds) {
    SCORE_COUNTER counter(nullptr);
    counter.SetTarget(13);
    EXPECT_FLOAT_EQ(counter.speed, 6.5f);
    game->timer.delta = 0.1f;
    int last = 0;
    for (int n = 0; n < 30; n++) {
        counter.Update();
        const int shown = static_cast<int>(counter.shown);
        EXPECT_GE(shown, last);
        EXPECT_LE(shown, 13);
        last = shown;
        if (n == 9) {
            EXPECT_EQ(shown, 6); // half way after one second
        }
    }
    EXPECT_EQ(static_cast<int>(counter.shown), 13);
    counter.SetTarget(0);
    counter.SetTarget(-5);
    EXPECT_EQ(counter.target, 13);
}

// The worked values: 2 loose pieces 4 s after the last join, and a 10-piece group with a
// loose piece 0.5 s after it; the last join of the 4 x 5 puzzle adds 20 and starts the finale.
TEST_F(BoardPlayTest, PointsPerJoin) {
    MakeBoard();
    EXPECT_EQ(board->borderParts, 14);
    board->timeSinceJoin = 4.0f;
    EXPECT_EQ(board->ScoreJoin(IndexOf(Grid(1, 1)), IndexOf(Grid(1, 2))), 13);
    EXPECT_EQ(board->tempo, 0);
    EXPECT_EQ(board->timeSinceJoin, 0.0f);
    EXPECT_EQ(board->scoreCounter->target, 13);

    MakeBoard();
    for (int c = 0; c < 5; c++)
        Grid(0, c)->group = Grid(1, c)->group = 3;
    board->timeSinceJoin = 0.5f;
    board->tempo = 1;
    EXPECT_EQ(board->ScoreJoin(IndexOf(Grid(2, 0)), IndexOf(Grid(1, 0))), 56);
    EXPECT_EQ(board->tempo, 5);
    EXPECT_EQ(board->joinSize, 11);
    EXPECT_EQ(board->loosePieces, 19);
    EXPECT_EQ(board->borderParts, 13); // a loose edge piece joined a part with edge pieces

    MakeBoard();
    board->partsLeft = 2;
    board->score = 100;
    board->timeSinceJoin = 0.0f;
    EXPECT_EQ(board->ScoreJoin(IndexOf(Grid(1, 1)), IndexOf(Grid(1, 2))), 16);
    EXPECT_EQ(board->score, 100 + 16 + 20);
    EXPECT_EQ(board->partsLeft, 1);
    EXPECT_EQ(board->gridFlashIndex, 0);
}

TEST_F(BoardPlayTest, CompletingTheFrameSwitchesTheBorderToolOff) {
    MakeBoard();
    // Every edge piece but (0, 0) in one part; inner pieces loose.
    for (PIECE* p : board->grid)
        if (p->edge && p != Grid(0, 0)) p->group = 5;
    board->borderParts = 2;
    board->borderToolOn = 1;
    board->ScoreJoin(IndexOf(Grid(0, 0)), IndexOf(Grid(0, 1)));
    EXPECT_EQ(board->borderParts, 1);
    EXPECT_EQ(board->borderGroupSize, 14);
    EXPECT_EQ(board->borderToolOn, 0);
    EXPECT_EQ(host.borderButton, 1);
    EXPECT_EQ(board->ringFlashIndex, 0);
    // Joining an inner piece to the frame grows it by that part.
    for (PIECE* p : board->grid)
        if (p->edge) p->group = 6;
    board->ScoreJoin(IndexOf(Grid(1, 1)), IndexOf(Grid(0, 1)));
    EXPECT_EQ(board->borderGroupSize, 15);
    EXPECT_EQ(board->borderParts, 1);
}

TEST_F(BoardPlayTest, FinishedFrameTurnsBackAndSnapsOntoThePicture) {
    MakeBoard(400, 320, 4, 1);
    for (PIECE* p : board->grid)
        if (p->edge) {
            p->group = 9;
            p->turns = 2;
        }
    board->borderParts = 1;
    board->borderGroupSize = 14;
    for (int n = 0; n < 60; n++)
        Frame();
    EXPECT_EQ(Grid(0, 0)->turns, 0);
    // Grid piece 0 sits on its cell of the picture centred on the screen.
    EXPECT_EQ(static_cast<int>(Grid(0, 0)->sprite->x), 512 - 200 + 40);
    EXPECT_EQ(static_cast<int>(Grid(0, 0)->sprite->y), 384 - 160 + 40);
    // The frame can be neither dragged nor turned.
    Mouse(352, 264);
    EXPECT_EQ(PressLeft(), 0);
    EXPECT_EQ(board->grabbed, 0);
}

} // namespace
