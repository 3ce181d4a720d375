/*
 * Tests joining pieces on a board in play, driven through the fixture's Place, Drag, Frame and
 * Settle helpers, which move the scripted mouse and run the board's update. The cases cover how
 * far a dropped piece may sit from its grid neighbour and still join, which screen side counts
 * once pieces are turned, when two pieces count as neighbours, and the score and tempo of a drop
 * that makes two joins. They also check where a new group goes in the draw order, how a group
 * moves and turns as one, and the stacking rules through a long seeded random play.
 */
#include <cmath>
#include <map>
#include <random>
#include <set>
#include "BoardPlayFixture.h"
#include "ST/Random.h"

using namespace GAME;

namespace {

using BoardJoinTest = BoardPlayFixture;

// Loose grid neighbours (0,1) dropped beside (0,2) at a distance and an offset across.
TEST_F(BoardJoinTest, DropJoinsWithinNinePixelsOfACellAndUnderTenAcross) {
    // along is how far a sits to the left of b's centre on x; across is its offset on y. A join
    // needs along within 9 of CELL and across under 10.
    struct CASE {
        int along, across;
        bool joins;
    } cases[] = {
        {CELL + 9, 0, true}, {CELL + 10, 0, false}, {CELL - 9, 0, true}, {CELL - 10, 0, false},
        {CELL, 9, true},     {CELL, 10, false},     {CELL, -9, true},    {CELL + 4, -7, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "along " << c.along << " across " << c.across);
        MakeBoard();
        PIECE* a = Grid(0, 1);
        PIECE* b = Grid(0, 2);
        Place(b, 500, 400);
        // The board writes log lines to stdout on each drop; they are captured so the join and
        // no-join messages can be checked below.
        testing::internal::CaptureStdout();
        const int code = Drag(a, 500 - c.along, 400 + c.across);
        const std::string log = testing::internal::GetCapturedStdout();
        if (c.joins) {
            EXPECT_EQ(code, 1004);
            EXPECT_NE(a->group, 0);
            EXPECT_EQ(a->group, b->group);
            // Snapped exactly one cell to the left of its neighbour.
            EXPECT_EQ(a->sprite->x, 500.0f - CELL);
            EXPECT_EQ(a->sprite->y, 400.0f);
            EXPECT_NE(log.find("Radius ok\nTest complete\n"), std::string::npos);
            // A join removes one part from the 20 and leaves two fewer loose pieces.
            EXPECT_EQ(board->partsLeft, 19);
            EXPECT_EQ(board->loosePieces, 18);
        } else {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(a->group, 0);
            EXPECT_EQ(a->sprite->x, static_cast<float>(500 - c.along));
            EXPECT_NE(log.find("BANZAI NO NO NO \n"), std::string::npos);
            EXPECT_EQ(board->partsLeft, 20);
        }
    }
}

// The side test against every grid relation and every quarter turn: A joins only on the
// screen side its grid offset takes once turned clockwise with the pieces.
TEST_F(BoardJoinTest, CorrectSideFollowsTheQuarterTurns) {
    MakeBoard();
    PIECE* b = Grid(1, 2);
    // For each quarter turn q, A is placed on all four screen sides of B, always at join distance,
    // so only the side test decides.
    const int rel[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // (row, col) step of A from B
    const int side[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}}; // screen steps to try
    for (int q = 0; q < 4; q++)
        for (const auto& r : rel) {
            PIECE* a = Grid(1 + r[0], 2 + r[1]);
            a->turns = b->turns = q;
            // The grid step (col, row) as a screen vector, turned q times clockwise: (x, y) -> (-y, x).
            int wx = r[1], wy = r[0];
            for (int n = 0; n < q; n++) {
                int t = wx;
                wx = -wy;
                wy = t;
            }
            for (const auto& s : side) {
                Place(b, 500, 400);
                // A horizontal step also gets 9 px across, inside the tolerance, so the side test
                // has to accept an offset that is not exact.
                Place(a, 500 + s[0] * CELL, 400 + s[1] * CELL + (s[0] ? 9 : 0));
                const int ia = IndexOf(a), ib = IndexOf(b);
                SCOPED_TRACE(testing::Message() << "q " << q << " rel " << r[0] << "," << r[1] << " side "
                                                << s[0] << "," << s[1]);
                EXPECT_TRUE(board->IsAtJoinDistance(ia, ib));
                EXPECT_NE(board->AreGridNeighbours(ia, ib), 0);
                EXPECT_EQ(board->IsOnCorrectSide(ia, ib), s[0] == wx && s[1] == wy);
            }
            // Turns go back to zero so that later relations start from upright pieces.
            a->turns = b->turns = 0;
        }
}

TEST_F(BoardJoinTest, QuarterTurnedPieceJoinsItsRightNeighbourOnlyBelowIt) {
    for (bool below : {true, false}) {
        MakeBoard();
        PIECE* a = Grid(2, 1);
        PIECE* b = Grid(2, 2); // a's right-hand neighbour
        a->turns = b->turns = 1;
        Place(b, 500, 400);
        // With one turn, a's grid step to the left of b maps to a screen step upward. "below"
        // drops a a cell above b, so b lies below it. The other drop puts a on its unturned side,
        // which is refused.
        const int code = below ? Drag(a, 500, 400 - CELL) : Drag(a, 500 - CELL, 400);
        EXPECT_EQ(code, below ? 1004 : 0);
        EXPECT_EQ(a->group != 0 && a->group == b->group, below);
    }
}

TEST_F(BoardJoinTest, NeighboursOnlyWithEqualTurnsFullOpacityAndDifferentGroups) {
    MakeBoard();
    PIECE* a = Grid(0, 0);
    PIECE* b = Grid(0, 1);
    const int ia = IndexOf(a), ib = IndexOf(b);
    // 1 for a neighbour in the same row, 2 for one in the same column, 0 for a diagonal.
    EXPECT_EQ(board->AreGridNeighbours(ia, ib), 1);
    EXPECT_EQ(board->AreGridNeighbours(ia, IndexOf(Grid(1, 0))), 2);
    EXPECT_EQ(board->AreGridNeighbours(ia, IndexOf(Grid(1, 1))), 0);
    b->turns = 2;
    EXPECT_EQ(board->AreGridNeighbours(ia, ib), 0);
    b->turns = 0;
    b->alpha = 0.99f;
    EXPECT_EQ(board->AreGridNeighbours(ia, ib), 0);
    b->alpha = 1.0f;
    a->group = b->group = 7;
    EXPECT_EQ(board->AreGridNeighbours(ia, ib), 0);
}

TEST_F(BoardJoinTest, PieceDroppedBetweenTwoNeighboursJoinsBothInOneDrop) {
    MakeBoard();
    PIECE* left = Grid(1, 0);
    PIECE* mid = Grid(1, 1);
    PIECE* right = Grid(1, 2);
    Place(left, 600, 600);
    Place(right, 600 + 2 * CELL, 600);
    // The drop lands 3 px right of and 2 px below mid's exact cell, within the join tolerance of
    // both left and right, so both joins happen in one release.
    board->timeSinceJoin = 4.0f;
    const int code = Drag(mid, 600 + CELL + 3, 602);
    EXPECT_EQ(code, 1004);
    EXPECT_EQ(board->groupCounter, 2);
    EXPECT_EQ(left->group, 2);
    EXPECT_EQ(mid->group, 2);
    EXPECT_EQ(right->group, 2);
    EXPECT_EQ(board->joins, 2);
    EXPECT_EQ(board->partsLeft, 18);
    // The clock read 4 s (plus the drag frames) for the first join and 0 for the second:
    // 2 loose pieces at f = 2 / t, then a pair and a loose piece at f = 2.
    const float t = 4.0f + 4 * 0.016f;
    const int first = static_cast<int>(2.0L / t * 2 + 12.0L);
    EXPECT_EQ(board->score, first + static_cast<int>(2.0 * 3 + 12.0));
    EXPECT_EQ(board->tempo, static_cast<int>(static_cast<int>(2.0L / t) + 2.0L));
    // Exactly in a row.
    EXPECT_EQ(mid->sprite->x, 600.0f + CELL);
    EXPECT_EQ(mid->sprite->y, 600.0f);
    // AlignGroups snaps the rest of the group, so right also ends on its exact cell.
    board->AlignGroups();
    EXPECT_EQ(right->sprite->x, 600.0f + 2 * CELL);
}

TEST_F(BoardJoinTest, JoinedGroupStaysOnTopWhileSinkingThenGoesBehindLoosePieces) {
    MakeBoard();
    PIECE* a = Grid(0, 0);
    PIECE* b = Grid(0, 1);
    Place(b, 500, 400);
    ASSERT_EQ(Drag(a, 500 - CELL, 400), 1004);
    // While the new group still carries lift, it holds the two front slots of the draw order.
    EXPECT_LT(IndexOf(a), 2);
    EXPECT_LT(IndexOf(b), 2);
    EXPECT_GT(a->lift, 0.0f);
    Settle();
    EXPECT_EQ(a->lift, 0.0f);
    EXPECT_EQ(board->lastJoinedGroup, -1);
    // Once settled it moves to the back, into the last two of the 20 slots, behind every loose
    // piece.
    EXPECT_GE(IndexOf(a), 18);
    EXPECT_GE(IndexOf(b), 18);
}

TEST_F(BoardJoinTest, GroupsMoveAndTurnTogether) {
    // This board is made with rotation on, so the right click below can turn the group.
    MakeBoard(400, 320, 4, 1);
    PIECE* a = Grid(0, 0);
    PIECE* b = Grid(0, 1);
    PIECE* c = Grid(1, 1);
    Place(b, 500, 400);
    Place(c, 500, 400 + CELL);
    ASSERT_EQ(Drag(a, 500 - CELL, 400), 1004);
    // c is dropped 4 px below its exact place under b, which is within tolerance.
    ASSERT_EQ(Drag(c, 500, 400 + CELL + 4), 1004);
    Settle();
    ASSERT_EQ(a->group, c->group);
    // Dragging one piece carries the group.
    Drag(b, 600, 300);
    Settle();
    EXPECT_EQ(b->sprite->x, 600.0f);
    EXPECT_EQ(a->sprite->x, 600.0f - CELL);
    EXPECT_EQ(c->sprite->y, 300.0f + CELL);
    // A right click turns the whole group a quarter turn about the cursor.
    Mouse(600, 300);
    Frame();
    EXPECT_EQ(PressRight(), 1004);
    Settle();
    for (PIECE* p : {a, b, c})
        EXPECT_EQ(p->turns, 1);
    // After the clockwise turn about b's centre, a (which was left of b) lies above it and c
    // (which was below b) lies left of it, one cell away.
    board->AlignGroups();
    EXPECT_NEAR(b->sprite->x, 600.0f, 1.0f);
    EXPECT_NEAR(b->sprite->y, 300.0f, 1.0f);
    EXPECT_EQ(static_cast<int>(a->sprite->y), static_cast<int>(b->sprite->y) - CELL);
    EXPECT_EQ(static_cast<int>(c->sprite->x), static_cast<int>(b->sprite->x) - CELL);
}

// The stacking invariants after every step of a long random play: every piece once, each
// group one run, and once everything rests no loose piece behind a group, the finished
// frame at the very back and every group exact on its cells.
TEST_F(BoardJoinTest, StackingInvariantsHoldThroughARandomPlay) {
    MakeBoard();
    // A fixed seed makes the random play the same on every run.
    std::mt19937 rng(12345);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const std::set<PIECE*> all(board->grid.begin(), board->grid.end());
    auto check = [&](bool resting) {
        const auto& order = board->drawOrder;
        ASSERT_EQ(order.size(), 20u);
        ASSERT_EQ(std::set<PIECE*>(order.begin(), order.end()), all);
        std::map<int, int> lastSeen;
        for (int i = 0; i < 20; i++) {
            const int g = order[i]->group;
            if (!g) continue;
            // Every piece of a group has to follow the previous one in the order; any gap means
            // the group is split.
            if (lastSeen.count(g)) {
                ASSERT_EQ(lastSeen[g], i - 1) << "group " << g << " split";
            }
            lastSeen[g] = i;
        }
        if (!resting) return;
        bool seenGroup = false;
        for (int i = 0; i < 20; i++) {
            if (order[i]->group)
                seenGroup = true;
            else
                ASSERT_FALSE(seenGroup) << "loose piece behind a group at " << i;
        }
        // While the frame is one part and the puzzle is unsolved, the frame's pieces fill the back
        // of the order. Grid piece 0 is a corner, so its group is the frame.
        if (board->borderParts == 1 && board->partsLeft > 1) {
            const int g = board->grid[0]->group;
            for (int i = 20 - board->borderGroupSize; i < 20; i++)
                ASSERT_EQ(order[i]->group, g);
        }
        for (PIECE* p : board->grid) {
            if (!p->group) continue;
            // Only the right and lower neighbours are checked, which covers each adjacent pair
            // once; sprite coordinates are truncated before the cell step is compared.
            if (p->col + 1 < 5 && Grid(p->row, p->col + 1)->group == p->group) {
                ASSERT_EQ(static_cast<int>(Grid(p->row, p->col + 1)->sprite->x) -
                              static_cast<int>(p->sprite->x),
                          CELL);
            }
            if (p->row + 1 < 4 && Grid(p->row + 1, p->col)->group == p->group) {
                ASSERT_EQ(static_cast<int>(Grid(p->row + 1, p->col)->sprite->y) -
                              static_cast<int>(p->sprite->y),
                          CELL);
            }
        }
    };
    for (int step = 0; step < 400 && board->partsLeft > 1; step++) {
        PIECE* a = board->grid[pick(20)];
        const int dirs[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        const auto& d = dirs[pick(4)];
        const int r = a->row + d[0], c = a->col + d[1];
        int x, y;
        // Two draws in three drop a beside a real grid neighbour; the rest drop it anywhere on the
        // table.
        if (r >= 0 && r < 4 && c >= 0 && c < 5 && pick(3)) {
            // Next to the neighbour, a few pixels off.
            PIECE* b = Grid(r, c);
            // b is a's neighbour one step d away, so a belongs at b minus that step. A random ±4
            // px stays inside the join tolerance.
            x = static_cast<int>(b->sprite->x) - d[1] * CELL + pick(9) - 4;
            y = static_cast<int>(b->sprite->y) - d[0] * CELL + pick(9) - 4;
        } else {
            x = 100 + pick(824);
            y = 100 + pick(568);
        }
        Drag(a, x, y);
        if (pick(4) == 0) PressRight();
        ASSERT_NO_FATAL_FAILURE(check(false)) << "step " << step;
        board->AlignGroups();
        // Seventy frames, more than Settle's sixty, with groups aligned after each, bring every
        // lift to rest before the resting checks.
        for (int n = 0; n < 70; n++) {
            Frame();
            board->AlignGroups();
        }
        ASSERT_NO_FATAL_FAILURE(check(true)) << "step " << step;
    }
    RecordProperty("joins", board->joins);
    RecordProperty("borderParts", board->borderParts);
    // With this seed the play makes more than five joins, so the invariants are exercised on real
    // groups.
    EXPECT_GT(board->joins, 5);
}

} // namespace
