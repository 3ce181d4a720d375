#pragma once
#include <cstdint>

namespace GAME {

// The counters of a game in progress that its saved puzzle keeps. The board and the saved
// puzzle both carry them as a base, so a save or a load copies them in one assignment and
// no counter can be left out of either.
struct PLAY_COUNTERS {
    // Seconds since the last join and of the whole game.
    float timeSinceJoin = 0.0f, playTime = 0.0f;
    int hintsUsed = 0, joins = 0, score = 0, tempo = 0, borderParts = 0, partsLeft = 0;
    // Whether the pocket or the sort were ever used (the trophy rules ask).
    uint8_t pocketUsed = 0, sortUsed = 0;
    int quickJoins = 0;
    // Pieces in the finished frame's group.
    int borderGroupSize = 0;
    // The last group id handed out: the next join takes the one above.
    int groupCounter = 0;
    // The mark of this game's win, 0 until its recording starts. The save keeps it first, then
    // the progress record and set.bin, so a later win of a kept save finds what either holds.
    int winMark = 0;
};

} // namespace GAME
