// Scoring: the points of a join and the counts that the trophies read.
#include <algorithm>
#include <climits>
#include <cmath>
#include "GAME/board/BoardHost.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "GAME/players/TrophyRules.h"
#include "ST/Sound.h"

namespace GAME {

namespace {

// Truncation into int; a speed factor from a near-zero clock cannot overflow the score.
int TruncToInt(long double v) {
    // Casting a long double outside int's range to int is undefined, so both bounds are clamped
    // first. For example, 3e9 becomes INT_MAX, and anything at or below INT_MIN becomes INT_MIN.
    if (v >= static_cast<long double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<long double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

// Saturates at INT_MAX instead of wrapping, so a trophy count never turns negative.
void PUZZLE_PIECES_SYSTEM::CountUp(int& counter) {
    if (counter < INT_MAX) counter++;
}

// Walks the whole grid to count the pieces in groups a and b. A side counts as edge only when its
// group id is non-zero and holds an edge piece. If a or b is 0, every loose piece is counted, so
// callers overwrite that side with 1.
void PUZZLE_PIECES_SYSTEM::CountJoinParts(int a, int b, int edgeFlag) {
    joinPartA = joinPartB = 0;
    bool edgeA = false, edgeB = false;
    for (const PIECE* p : grid) {
        if (p->group == a) {
            joinPartA++;
            edgeA = edgeA || (a != 0 && p->edge);
        }
        if (p->group == b) {
            joinPartB++;
            edgeB = edgeB || (b != 0 && p->edge);
        }
    }
    joinSize = joinPartA + joinPartB;
    // Two border parts become one when both groups hold edge pieces, or when the joining loose
    // piece is an edge piece (edgeFlag) and the group holds one.
    if ((edgeA && edgeB) || (edgeFlag && (edgeA || edgeB))) borderParts -= 1;
}

// The indices i and k point into drawOrder. The part, loose and border counters are updated here,
// once per join, before any points are worked out.
int PUZZLE_PIECES_SYSTEM::ScoreJoin(int i, int k) {
    PIECE* a = drawOrder[i];
    PIECE* b = drawOrder[k];
    const float t = timeSinceJoin;
    curPiece = a;
    otherPiece = b;
    partsLeft -= 1;
    if (a->group == 0 && b->group == 0) {
        joinPartA = joinPartB = 1;
        loosePieces -= 2;
        if (a->edge && b->edge) borderParts -= 1;
    } else if (a->group == 0) {
        CountJoinParts(0, b->group, a->edge);
        joinPartA = 1;
        loosePieces -= 1;
    } else if (b->group == 0) {
        CountJoinParts(a->group, 0, b->edge);
        joinPartB = 1;
        loosePieces -= 1;
    } else {
        CountJoinParts(a->group, b->group, 0);
    }
    // Recomputed because the loose side's count was overwritten with 1 after CountJoinParts.
    joinSize = joinPartA + joinPartB;

    // Fewer than two border parts means every edge piece is in one part. A zero borderGroupSize
    // marks the first time this happens; after that, the frame's size grows by the other side of
    // each join onto the first corner's group.
    if (borderParts < 2) {
        if (borderGroupSize == 0) {
            // The frame has just been completed.
            borderToolOn = 0;
            if (host) host->EnableBorderButton();
            borderGroupSize = joinSize;
        } else if (!grid.empty()) {
            if (a->group == grid[0]->group) borderGroupSize += joinPartB;
            if (b->group == grid[0]->group) borderGroupSize += joinPartA;
        }
        if (partsLeft > 1 && ringFlashIndex == RING_NOT_FLASHED) ringFlashIndex = 0;
    }
    CountUp(joins);

    // A second join in the same frame finds the clock at 0 and stays silent.
    if (t > 0.0f) {
        if (joinSize > 10)
            SOUND::Play(sndElementConnectionHigh);
        else if (joinPartA > 1 && joinPartB > 1)
            SOUND::Play(sndElementConnectionMed);
        else
            SOUND::Play(sndElementConnectionLow);
    }
    // The speed factor is f = 2/t. For a join after 0.5 s of three pieces, f = 4 and points = 4*3
    // + 12 = 24. When t is 0, f is 2, which avoids a division by zero.
    const long double f = t == 0.0f ? 2.0L : 2.0L / static_cast<long double>(t);
    tempo = TruncToInt(tempo + f);
    const int points = TruncToInt(f * joinSize + 12.0L);
    score = TruncToInt(static_cast<long double>(score) + points);

    // The last join adds rows*cols; for example, 10x8 adds 80. The check against GRID_NOT_FLASHED
    // makes the win flash and sound start once.
    if (partsLeft < 2) {
        score = TruncToInt(static_cast<long double>(score) + rows * cols);
        if (gridFlashIndex == GRID_NOT_FLASHED) {
            gridFlashIndex = 0;
            SOUND::Play(sndLevelWin);
        }
    }
    if (scoreCounter) scoreCounter->SetTarget(score);
    timeSinceJoin = 0.0f;
    return points;
}

TROPHY_GAME PUZZLE_PIECES_SYSTEM::TrophyGame() const {
    TROPHY_GAME game;
    game.pieces = rows * cols;
    game.borderGroupSize = borderGroupSize;
    game.score = score;
    game.playTime = playTime;
    game.quickJoins = quickJoins;
    game.hintsUsed = hintsUsed;
    game.pocketUsed = pocketUsed;
    game.sortUsed = sortUsed;
    game.tempo = tempo;
    game.rotationOn = rotationOn;
    game.winMark = winMark;
    return game;
}

// The first call stores the win time. Every later call pins playTime back to it, so the clock
// stays stopped after a win.
void PUZZLE_PIECES_SYSTEM::HoldWinTime() {
    if (winTime < 0.0f) winTime = playTime;
    playTime = winTime;
}

} // namespace GAME
