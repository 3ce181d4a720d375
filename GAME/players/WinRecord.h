#pragma once
#include <cstdint>

// What one finished game gave: date, play time, board counters and the trophies it changed.
// The trophy rules fill it and the win dialog owns it; a score board row reuses the layout
// (words 4 to 7 only).
struct WIN_RECORD {
    enum Word {
        DAY = 0, // 1-31, local date at completion
        MONTH,   // 1-12
        YEAR,    // four digits
        HOURS,   // trunc(playTime / 3600)
        MINUTES, // (s / 60) mod 60, s = trunc(playTime)
        SECONDS, // s mod 60
        PIECES,  // rows * cols
        SCORE,
        TEMPO,
        HINTS_USED,
        ROTATION_ON, // 0 or 1
        // New level of each trophy, 0 = not changed by this game.
        COLLECTOR,
        JIGSAW_MASTER,
        ENDURENCE,
        MEDITATION,
        INCONSTANCY,
        SAGE,
        LORD, // 1 when won in this game
        COUNT
    };
    int32_t words[COUNT] = {};

    int32_t& operator[](int i) { return words[i]; }
    int32_t operator[](int i) const { return words[i]; }
};
static_assert(sizeof(WIN_RECORD) == 18 * sizeof(int32_t));
