/*
 * Turns a finished game into the player's lifetime counters and trophy levels, then into a win
 * record handed to a dialog. LevelWin drives it: unless the profile already carries this win's
 * non-zero mark, Apply adds the game to four saturating counters, maps each counter or per-game
 * value to a level by cascading over ascending thresholds from FromConfig, and writes changed
 * levels into the record. FillGameWords then adds the date and the game figures. TROPHY_COUNTS
 * copies the changed part of a profile out and back in, and DropFinishedSave removes the puzzle's
 * save only once the win was written.
 */
#include "GAME/players/TrophyRules.h"
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <ctime>
#include <limits>
#include "GAME/players/PuzzlePlayerProfile.h"
#include "GAME/tables/ConfigTable.h"
#include "GAME/tables/ResourceTable.h"
#include "ST/SelectedPack.h"
#include "ST/SystemServices.h"

namespace GAME {

namespace {

// Returns the index of the first threshold the value is still below, so the thresholds must
// ascend; with {10, 50, 100}, 5 gives 0, 50 gives 2 (50 is not below 50) and 100 or more gives 3.
// A count of 0 gives 0.
template <class T> int Cascade(T value, const T* thresholds, int count) {
    for (int i = 0; i < count; ++i)
        if (value < thresholds[i]) return i;
    return count;
}

// Lifetime counters stop at their largest value instead of wrapping back below the
// thresholds; a negative amount adds nothing.
uint32_t AddUnsigned(uint32_t counter, int64_t amount) {
    // Zero and negative amounts return the counter unchanged, so a bad game value can only fail to
    // raise a counter.
    if (amount <= 0) return counter;
    // Summed in 64 bits, where two 32-bit values cannot overflow; a counter at 4294967290 plus 10
    // stops at 4294967295.
    const uint64_t sum = static_cast<uint64_t>(counter) + static_cast<uint64_t>(amount);
    return sum > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                      : static_cast<uint32_t>(sum);
}

// The signed twin used for playSeconds and completedPuzzles: 2147483640 plus 20 stops at
// 2147483647.
int32_t AddSigned(int32_t counter, int64_t amount) {
    if (amount <= 0) return counter;
    const int64_t sum = static_cast<int64_t>(counter) + amount;
    return sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                     : static_cast<int32_t>(sum);
}

// trunc(seconds), kept inside int32 so a broken clock cannot overflow the conversion.
int64_t WholeSeconds(float seconds) {
    // The negated comparison also sends NaN to 0, since every comparison with NaN is false.
    if (!(seconds > 0.0f)) return 0;
    // 2147483647.0f rounds to 2^31 as a float, so this catches every value the int32 range cannot
    // hold before the cast.
    if (seconds >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int64_t>(seconds);
}

// For levels recomputed from a lifetime counter: any difference from the stored level is stored
// and written into the record word; an unchanged level leaves the word at 0, meaning not changed.
void Count(uint8_t& stored, int level, int32_t& word) {
    if (level != stored) {
        stored = static_cast<uint8_t>(level);
        word = level;
    }
}

// For levels taken from one game's value: only a level above the stored one is kept and reported,
// so a smaller later puzzle cannot lower it.
void Raise(uint8_t& stored, int level, int32_t& word) {
    if (level > stored) {
        stored = static_cast<uint8_t>(level);
        word = level;
    }
}

} // namespace

// The collector and jigsaw master values are converted to unsigned to compare with the unsigned
// counters; a negative cfg value there becomes a very large threshold, e.g. -1 gives 4294967295.
TROPHY_THRESHOLDS TROPHY_THRESHOLDS::FromConfig() {
    TROPHY_THRESHOLDS t;
    const int32_t collector[5] = {cfgCollector1, cfgCollector2, cfgCollector3, cfgCollector4, cfgCollector5};
    for (int i = 0; i < 5; ++i)
        t.collector[i] = static_cast<uint32_t>(collector[i]);
    const int32_t master[3] = {cfgJigsawMaster1, cfgJigsawMaster2, cfgJigsawMaster3};
    for (int i = 0; i < 3; ++i)
        t.jigsawMaster[i] = static_cast<uint32_t>(master[i]);
    const int32_t endurence[4] = {cfgEndurence1, cfgEndurence2, cfgEndurence3, cfgEndurence4};
    const int32_t meditation[4] = {cfgMeditation1, cfgMeditation2, cfgMeditation3, cfgMeditation4};
    const int32_t inconstancy[4] = {cfgInconstancy1, cfgInconstancy2, cfgInconstancy3, cfgInconstancy4};
    for (int i = 0; i < 4; ++i) {
        t.endurence[i] = endurence[i];
        t.meditation[i] = meditation[i];
        t.inconstancy[i] = inconstancy[i];
    }
    const int32_t sage[6] = {cfgSage1, cfgSage2, cfgSage3, cfgSage4, cfgSage5, cfgSage6};
    for (int i = 0; i < 6; ++i)
        t.sage[i] = sage[i];
    return t;
}

int TROPHY_RULES::LevelFor(uint32_t value, const uint32_t* thresholds, int count) {
    return Cascade(value, thresholds, count);
}

int TROPHY_RULES::LevelFor(int32_t value, const int32_t* thresholds, int count) {
    return Cascade(value, thresholds, count);
}

void TROPHY_RULES::Apply(PUZZLE_PLAYER_PROFILE& p, const TROPHY_GAME& game, const TROPHY_THRESHOLDS& t,
                         WIN_RECORD& record) {
    // Each counter is updated before its level is computed, so the level already includes this
    // game.
    p.collectedPieces = AddUnsigned(p.collectedPieces, game.borderGroupSize);
    Count(p.levelCollector, LevelFor(p.collectedPieces, t.collector, 5), record[WIN_RECORD::COLLECTOR]);

    p.totalScore = AddUnsigned(p.totalScore, game.score);
    Count(p.levelJigsawMaster, LevelFor(p.totalScore, t.jigsawMaster, 3), record[WIN_RECORD::JIGSAW_MASTER]);

    // Endurance comes from this board's piece count alone, not from a counter, hence Raise.
    Raise(p.levelEndurence, LevelFor(game.pieces, t.endurence, 4), record[WIN_RECORD::ENDURENCE]);

    // Only whole seconds are added: 59.9 s adds 59.
    p.playSeconds = AddSigned(p.playSeconds, WholeSeconds(game.playTime));
    Count(p.levelMeditation, LevelFor(p.playSeconds, t.meditation, 4), record[WIN_RECORD::MEDITATION]);

    p.completedPuzzles = AddSigned(p.completedPuzzles, 1);
    Count(p.levelInconstancy, LevelFor(p.completedPuzzles, t.inconstancy, 4),
          record[WIN_RECORD::INCONSTANCY]);

    Raise(p.levelSage, LevelFor(game.quickJoins, t.sage, 6), record[WIN_RECORD::SAGE]);

    // Lord needs at least 200 pieces and no pocket, hint or sort use; Apply only ever sets it to
    // 1, and the record word is set only in the game that first earns it.
    const bool lord = game.pieces > 199 && !game.pocketUsed && game.hintsUsed == 0 && !game.sortUsed;
    if (lord && p.levelLord != 1) {
        p.levelLord = 1;
        record[WIN_RECORD::LORD] = 1;
    }
}

void TROPHY_RULES::FillGameWords(WIN_RECORD& record, const TROPHY_GAME& game) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) {
        record[WIN_RECORD::DAY] = local.tm_mday;
        // tm_mon counts from 0 and tm_year from 1900, so both are shifted to calendar values; when
        // localtime_r fails the three date words stay 0.
        record[WIN_RECORD::MONTH] = local.tm_mon + 1;
        record[WIN_RECORD::YEAR] = local.tm_year + 1900;
    }
    // The time words split the truncated seconds: 3725.8 s gives 1 h, 2 min, 5 s.
    const int64_t s = WholeSeconds(game.playTime);
    record[WIN_RECORD::HOURS] = static_cast<int32_t>(s / 3600);
    record[WIN_RECORD::MINUTES] = static_cast<int32_t>((s / 60) % 60);
    record[WIN_RECORD::SECONDS] = static_cast<int32_t>(s % 60);
    record[WIN_RECORD::PIECES] = game.pieces;
    record[WIN_RECORD::SCORE] = game.score;
    record[WIN_RECORD::TEMPO] = game.tempo;
    record[WIN_RECORD::HINTS_USED] = game.hintsUsed;
    record[WIN_RECORD::ROTATION_ON] = game.rotationOn ? 1 : 0;
}

ZSPRITE* TROPHY_RULES::LevelWin(const TROPHY_GAME& game, PUZZLE_PLAYER_PROFILE* player,
                                const OPEN_DIALOG& openDialog) {
    auto record = std::make_unique<WIN_RECORD>();
    // A non-zero mark equal to lastWin means this win was applied already, as when a save of the
    // finished puzzle is continued and won again; then every trophy word of the fresh record stays
    // 0.
    if (player && game.winMark != 0 && player->lastWin == game.winMark) {
        std::printf("win %d is counted already\n", game.winMark);
    } else if (player) {
        Apply(*player, game, TROPHY_THRESHOLDS::FromConfig(), *record);
        // Mark 0 never marks the profile, so wins without a mark are counted each time.
        if (game.winMark != 0) player->lastWin = game.winMark;
    }
    // Filled also for a win counted already or with no player, so the dialog still shows the game.
    FillGameWords(*record, game);

    ZSPRITE* dialog = nullptr;
    // The gui pack is selected only around openDialog, as OPEN_DIALOG expects; without a callback
    // the record is freed on return.
    if (openDialog) {
        SELECTED_PACK pack(chGuiPack);
        dialog = openDialog(std::move(record));
    }
    std::printf("Level win OK\n");
    return dialog;
}

// The seven levels go into levels[] in the order COLLECTOR..LORD and Into writes them back in the
// same order; keeping both lists aligned makes a copy out and back leave the profile as it was.
TROPHY_COUNTS TROPHY_COUNTS::Of(const PUZZLE_PLAYER_PROFILE& p) {
    TROPHY_COUNTS c;
    const uint8_t levels[7] = {p.levelCollector,   p.levelJigsawMaster, p.levelEndurence, p.levelMeditation,
                               p.levelInconstancy, p.levelSage,         p.levelLord};
    std::copy(std::begin(levels), std::end(levels), c.levels);
    c.playSeconds = p.playSeconds;
    c.completedPuzzles = p.completedPuzzles;
    c.totalScore = p.totalScore;
    c.collectedPieces = p.collectedPieces;
    c.lastWin = p.lastWin;
    return c;
}

void TROPHY_COUNTS::Into(PUZZLE_PLAYER_PROFILE& p) const {
    uint8_t* levelFields[7] = {&p.levelCollector,  &p.levelJigsawMaster, &p.levelEndurence,
                               &p.levelMeditation, &p.levelInconstancy,  &p.levelSage,
                               &p.levelLord};
    for (int i = 0; i < 7; ++i)
        *levelFields[i] = levels[i];
    p.playSeconds = playSeconds;
    p.completedPuzzles = completedPuzzles;
    p.totalScore = totalScore;
    p.collectedPieces = collectedPieces;
    p.lastWin = lastWin;
}

void TROPHY_RULES::DropFinishedSave(const std::string& savePath, bool recorded) {
    // An empty path means there is no save to remove.
    if (savePath.empty()) return;
    // Killed before this, the save of the finished puzzle stays; its win mark tells a later
    // win of it that both files hold this one. Deleted before them, a kill would lose both.
    if (!recorded) {
        std::printf("win not recorded: the finished puzzle's save %s is kept\n", LogText(savePath).c_str());
        return;
    }
    // Reached only when the win was recorded, so removing the save cannot lose the win.
    iSys.DeleteFile(savePath.c_str());
}

} // namespace GAME
