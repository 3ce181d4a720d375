#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include "GAME/players/WinRecord.h"

class ZSPRITE;
struct PUZZLE_PLAYER_PROFILE;

namespace GAME {

class PUZZLE_PIECES_SYSTEM;

// The thresholds of the seven trophies, ascending; a level is the number of thresholds
// reached. Collector and jigsaw master compare unsigned, the rest signed.
struct TROPHY_THRESHOLDS {
    uint32_t collector[5] = {};
    uint32_t jigsawMaster[3] = {};
    int32_t endurence[4] = {};
    int32_t meditation[4] = {};
    int32_t inconstancy[4] = {};
    int32_t sage[6] = {};

    // From the cfg values of the "trofy" section.
    static TROPHY_THRESHOLDS FromConfig();
};

// What the trophy rules read of a finished game.
struct TROPHY_GAME {
    int32_t pieces = 0;          // rows * cols
    int32_t borderGroupSize = 0; // pieces collected
    int32_t score = 0;
    float playTime = 0.0f; // seconds
    int32_t quickJoins = 0;
    int32_t hintsUsed = 0;
    uint8_t pocketUsed = 0, sortUsed = 0;
};

// The end of a solved puzzle: lifetime counters and trophy levels of the player, the win
// record, the win dialog and the removal of the puzzle's save.
class TROPHY_RULES {
public:
    // Level by cascade over ascending thresholds: 0 below the first, else the count reached.
    static int LevelFor(uint32_t value, const uint32_t* thresholds, int count);
    static int LevelFor(int32_t value, const int32_t* thresholds, int count);

    // Adds the game to the counters of `player`, recomputes its seven levels and writes
    // every changed level into words COLLECTOR..LORD of `record` (others untouched).
    static void Apply(PUZZLE_PLAYER_PROFILE& player, const TROPHY_GAME& game,
                      const TROPHY_THRESHOLDS& thresholds, WIN_RECORD& record);

    // Words DAY..ROTATION_ON from the local date now, the play time and the board.
    static void FillGameWords(WIN_RECORD& record, const PUZZLE_PIECES_SYSTEM& board);

    // Receives the filled record (to hand to the dialog, which then owns it) and returns the
    // win dialog; called with the gui pack selected.
    using OPEN_DIALOG = std::function<ZSPRITE*(std::unique_ptr<WIN_RECORD> record)>;

    // The whole finale end, for BOARD_HOST::LevelWin: closes the pocket, runs the rules on
    // board.settings (skipped when null), fills the record, opens the dialog through
    // `openDialog` (null: no dialog, the record is dropped), deletes board.savePath and logs
    // "Level win OK". Returns the dialog for the board to own, or null.
    static ZSPRITE* LevelWin(PUZZLE_PIECES_SYSTEM& board, const OPEN_DIALOG& openDialog);
};

} // namespace GAME
