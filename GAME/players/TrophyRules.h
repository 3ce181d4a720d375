#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "GAME/players/WinRecord.h"

class ZSPRITE;
struct PUZZLE_PLAYER_PROFILE;

namespace GAME {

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

// What the trophy rules and the win record read of a finished game; the board fills it.
struct TROPHY_GAME {
    int32_t pieces = 0;          // rows * cols
    int32_t borderGroupSize = 0; // pieces collected
    int32_t score = 0;
    float playTime = 0.0f; // seconds
    int32_t quickJoins = 0;
    int32_t hintsUsed = 0;
    uint8_t pocketUsed = 0, sortUsed = 0;
    int32_t tempo = 0;
    uint8_t rotationOn = 0;
    int32_t winMark = 0; // this win's mark: a record whose lastWin is it has counted it
};

// The part of the player's record that a win changes: the trophy levels, the four counters and
// the mark of the last win counted. Kept before and after a win, so that a win that could not
// be recorded leaves the record as it was.
struct TROPHY_COUNTS {
    uint8_t levels[7] = {};
    int32_t playSeconds = 0, completedPuzzles = 0;
    uint32_t totalScore = 0, collectedPieces = 0;
    int32_t lastWin = 0;

    static TROPHY_COUNTS Of(const PUZZLE_PLAYER_PROFILE& player);
    void Into(PUZZLE_PLAYER_PROFILE& player) const;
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

    // Words DAY..ROTATION_ON from the local date now and the game.
    static void FillGameWords(WIN_RECORD& record, const TROPHY_GAME& game);

    // Receives the filled record (to hand to the dialog, which then owns it) and returns the
    // win dialog; called with the gui pack selected.
    using OPEN_DIALOG = std::function<ZSPRITE*(std::unique_ptr<WIN_RECORD> record)>;

    // The whole finale end but the save: runs the rules on `player` (skipped when null, and
    // when its lastWin is the game's non-zero mark: that win is counted already) and marks it
    // with the game's mark, fills the record, opens the dialog through `openDialog` (null: no dialog, the
    // record is dropped) and logs "Level win OK". Returns the dialog, or null.
    static ZSPRITE* LevelWin(const TROPHY_GAME& game, PUZZLE_PLAYER_PROFILE* player,
                             const OPEN_DIALOG& openDialog);

    // The same for a solved board, for BOARD_HOST::LevelWin: the board closes its pocket and
    // hands over its game and its player (settings). A template so that the rules need none
    // of the board's headers: it is made where the board is known (the shell).
    template <class BOARD> static ZSPRITE* LevelWin(BOARD& board, const OPEN_DIALOG& openDialog) {
        board.ClosePocket();
        return LevelWin(board.TrophyGame(), board.settings, openDialog);
    }

    // The last step of a win, once the progress file and set.bin have been written: deletes
    // `savePath` (when not empty), the save that took the win's mark, so that none is left.
    // When either was not written the save is kept (with a log line): it is the only record
    // of the win, which continuing it records again, counted once.
    static void DropFinishedSave(const std::string& savePath, bool recorded);
};

} // namespace GAME
