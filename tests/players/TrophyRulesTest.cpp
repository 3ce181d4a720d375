/*
 * Tests the trophy rules. Apply adds one finished game to the player's counters and recomputes
 * every trophy level against the thresholds. It writes the new level into the WIN_RECORD only for
 * trophies whose level changed and leaves 0 for the rest. LevelWin gathers a board's results into
 * a dated record, applies the rules to the board's player and hands the record to a dialog
 * factory. DropFinishedSave deletes the puzzle's save only once the progress is written.
 */
#include "GAME/players/TrophyRules.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <limits>
#include <string>

#include "GAME/board/Pocket.h"
#include "board/BoardUnderTest.h"
#include "GAME/players/PuzzlePlayerProfile.h"
#include "ST/Sprite.h"
#include "players/TrophyFixture.h"

using GAME::TROPHY_GAME;
using GAME::TROPHY_RULES;
using GAME::TROPHY_THRESHOLDS;

namespace {

class TrophyRulesTest : public TrophyFixture {
protected:
    // Thresholds are read from configuration at each call, so a test's earlier g.Set calls take
    // effect.
    WIN_RECORD Run(const TROPHY_GAME& game) {
        WIN_RECORD record;
        TROPHY_RULES::Apply(player, game, TROPHY_THRESHOLDS::FromConfig(), record);
        return record;
    }
    PUZZLE_PLAYER_PROFILE player;
};

// Same order as the record's trophy words from COLLECTOR and as the levels table below, so one
// value indexes all three.
enum TROPHY { COLLECTOR, JIGSAW_MASTER, ENDURENCE, MEDITATION, INCONSTANCY, SAGE };

struct LEVEL_CASE {
    TROPHY trophy;
    int64_t value; // what the trophy compares after this game
    int level;
};

// Every threshold of the default table, just below and at it, through the counter or the
// game value the trophy reads.
TEST_F(TrophyRulesTest, EachTrophyReachesItsLevelsAtTheDefaultThresholds) {
    // Cases sit just below and at each threshold. Inconstancy has no level-0 case because the game
    // itself completes a puzzle, so its count is at least 1. Collector's last value is beyond the
    // signed 32-bit range.
    const LEVEL_CASE cases[] = {
        {COLLECTOR, 9, 0},
        {COLLECTOR, 10, 1},
        {COLLECTOR, 99, 1},
        {COLLECTOR, 100, 2},
        {COLLECTOR, 999, 2},
        {COLLECTOR, 1000, 3},
        {COLLECTOR, 9999, 3},
        {COLLECTOR, 10000, 4},
        {COLLECTOR, 999999, 4},
        {COLLECTOR, 1000000, 5},
        {COLLECTOR, 4000000000, 5},
        {JIGSAW_MASTER, 9999, 0},
        {JIGSAW_MASTER, 10000, 1},
        {JIGSAW_MASTER, 99999, 1},
        {JIGSAW_MASTER, 100000, 2},
        {JIGSAW_MASTER, 999999, 2},
        {JIGSAW_MASTER, 1000000, 3},
        {ENDURENCE, 9, 0},
        {ENDURENCE, 10, 1},
        {ENDURENCE, 99, 1},
        {ENDURENCE, 100, 2},
        {ENDURENCE, 499, 2},
        {ENDURENCE, 500, 3},
        {ENDURENCE, 999, 3},
        {ENDURENCE, 1000, 4},
        {MEDITATION, 3599, 0},
        {MEDITATION, 3600, 1},
        {MEDITATION, 17999, 1},
        {MEDITATION, 18000, 2},
        {MEDITATION, 35999, 2},
        {MEDITATION, 36000, 3},
        {MEDITATION, 179999, 3},
        {MEDITATION, 180000, 4},
        {INCONSTANCY, 1, 1},
        {INCONSTANCY, 4, 1},
        {INCONSTANCY, 5, 2},
        {INCONSTANCY, 9, 2},
        {INCONSTANCY, 10, 3},
        {INCONSTANCY, 19, 3},
        {INCONSTANCY, 20, 4},
        {SAGE, 4, 0},
        {SAGE, 5, 1},
        {SAGE, 9, 1},
        {SAGE, 10, 2},
        {SAGE, 14, 2},
        {SAGE, 15, 3},
        {SAGE, 29, 3},
        {SAGE, 30, 4},
        {SAGE, 49, 4},
        {SAGE, 50, 5},
        {SAGE, 99, 5},
        {SAGE, 100, 6},
        {SAGE, 5000, 6},
    };
    const uint8_t PUZZLE_PLAYER_PROFILE::*levels[] = {
        &PUZZLE_PLAYER_PROFILE::levelCollector,   &PUZZLE_PLAYER_PROFILE::levelJigsawMaster,
        &PUZZLE_PLAYER_PROFILE::levelEndurence,   &PUZZLE_PLAYER_PROFILE::levelMeditation,
        &PUZZLE_PLAYER_PROFILE::levelInconstancy, &PUZZLE_PLAYER_PROFILE::levelSage};
    for (const LEVEL_CASE& c : cases) {
        SCOPED_TRACE("trophy " + std::to_string(c.trophy) + " value " + std::to_string(c.value));
        player = PUZZLE_PLAYER_PROFILE();
        TROPHY_GAME game;
        // Counted trophies start their counter one below the value and the game adds the last one:
        // collector 9 is 8 collected plus a border group of 1. Endurance and sage read the game
        // value alone.
        switch (c.trophy) {
        case COLLECTOR:
            player.collectedPieces = static_cast<uint32_t>(c.value - 1);
            game.borderGroupSize = 1;
            break;
        case JIGSAW_MASTER:
            player.totalScore = static_cast<uint32_t>(c.value - 1);
            game.score = 1;
            break;
        case ENDURENCE:
            game.pieces = static_cast<int32_t>(c.value);
            break;
        case MEDITATION:
            player.playSeconds = static_cast<int32_t>(c.value - 1);
            game.playTime = 1.9f; // whole seconds only
            break;
        case INCONSTANCY:
            player.completedPuzzles = static_cast<int32_t>(c.value - 1);
            break;
        case SAGE:
            game.quickJoins = static_cast<int32_t>(c.value);
            break;
        }
        const WIN_RECORD record = Run(game);
        // The record word holds the new level; in the level-0 cases it is 0 because nothing
        // changed.
        EXPECT_EQ(player.*levels[c.trophy], c.level);
        EXPECT_EQ(record[WIN_RECORD::COLLECTOR + static_cast<int>(c.trophy)], c.level);
    }
}

// 12 pieces reach endurance level 1, a border group of 12 reaches collector level 1, and one
// completed puzzle reaches inconstancy level 1. 50 points, 300 s and 3 quick joins stay under
// their first thresholds, and 12 pieces are too few for the lord.
TEST_F(TrophyRulesTest, FirstFinishedGameOfANewPlayer) {
    TROPHY_GAME game;
    game.pieces = 12;
    game.borderGroupSize = 12;
    game.score = 50;
    game.playTime = 300.0f;
    game.quickJoins = 3;
    game.hintsUsed = 1;
    const WIN_RECORD record = Run(game);
    const int expected[] = {1, 0, 1, 0, 1, 0, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(record[WIN_RECORD::COLLECTOR + i], expected[i]) << "word " << WIN_RECORD::COLLECTOR + i;
    EXPECT_EQ(player.collectedPieces, 12u);
    EXPECT_EQ(player.totalScore, 50u);
    EXPECT_EQ(player.playSeconds, 300);
    EXPECT_EQ(player.completedPuzzles, 1);
    EXPECT_EQ(player.levelCollector, 1);
    EXPECT_EQ(player.levelInconstancy, 1);
    EXPECT_EQ(player.levelEndurence, 1);

    // The same game again changes no level, so the record names no trophy.
    const WIN_RECORD again = Run(game);
    for (int i = WIN_RECORD::COLLECTOR; i <= WIN_RECORD::LORD; ++i)
        EXPECT_EQ(again[i], 0) << "word " << i;
    EXPECT_EQ(player.collectedPieces, 24u);
    EXPECT_EQ(player.completedPuzzles, 2);
}

// The lord needs at least 200 pieces and a zero in pocketUsed, hintsUsed and sortUsed; any one
// nonzero value blocks it.
TEST_F(TrophyRulesTest, LordNeedsTwoHundredPiecesAndNoHelpAndIsWonOnce) {
    struct CASE {
        int pieces;
        uint8_t pocket;
        int hints;
        uint8_t sort;
        int lord;
    } cases[] = {
        {300, 0, 0, 0, 1}, {200, 0, 0, 0, 1}, {199, 0, 0, 0, 0},
        {300, 1, 0, 0, 0}, {300, 0, 1, 0, 0}, {300, 0, 0, 1, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.pieces);
        player = PUZZLE_PLAYER_PROFILE();
        TROPHY_GAME game;
        game.pieces = c.pieces;
        game.pocketUsed = c.pocket;
        game.hintsUsed = c.hints;
        game.sortUsed = c.sort;
        EXPECT_EQ(Run(game)[WIN_RECORD::LORD], c.lord);
        EXPECT_EQ(player.levelLord, c.lord);
        // Already a lord: a qualifying game names it no more.
        EXPECT_EQ(Run(game)[WIN_RECORD::LORD], 0);
        EXPECT_EQ(player.levelLord, c.lord);
    }
}

// Endurance and sage read one game's values. A weaker game, whose 12 pieces and 7 joins would each
// give level 1, keeps the higher stored levels and names neither.
TEST_F(TrophyRulesTest, EndurenceAndSageNeverFall) {
    player.levelEndurence = 4;
    player.levelSage = 6;
    TROPHY_GAME small;
    small.pieces = 12;
    small.quickJoins = 7;
    const WIN_RECORD record = Run(small);
    EXPECT_EQ(player.levelEndurence, 4);
    EXPECT_EQ(player.levelSage, 6);
    EXPECT_EQ(record[WIN_RECORD::ENDURENCE], 0);
    EXPECT_EQ(record[WIN_RECORD::SAGE], 0);
}

// Counted levels are recomputed from the counter after every game, so raised thresholds can lower
// them. 150 + 10 = 160 collected lies between 100 and 1000, giving level 1; 20000 points is under
// 50000, giving level 0.
TEST_F(TrophyRulesTest, CountedTrophiesFollowRaisedThresholdsDown) {
    player.collectedPieces = 150; // level 2 by the defaults
    player.levelCollector = 2;
    player.totalScore = 20000;
    player.levelJigsawMaster = 1;
    g.Set(cfgCollector1, 100);
    g.Set(cfgCollector2, 1000);
    g.Set(cfgJigsawMaster1, 50000);
    TROPHY_GAME game;
    game.borderGroupSize = 10;
    const WIN_RECORD record = Run(game);
    EXPECT_EQ(player.levelCollector, 1);
    EXPECT_EQ(record[WIN_RECORD::COLLECTOR], 1);
    // A fall to 0 is stored, but the record cannot tell it from "not changed".
    EXPECT_EQ(player.levelJigsawMaster, 0);
    EXPECT_EQ(record[WIN_RECORD::JIGSAW_MASTER], 0);
}

// 3000000001 collected is below the threshold read as unsigned, so level 5 is not reached and the
// level stays 4.
TEST_F(TrophyRulesTest, ThresholdsBeyondTheSignedRangeCompareUnsigned) {
    g.Set(cfgCollector5, -1); // 4294967295 as an unsigned threshold
    player.collectedPieces = 3000000000u;
    player.levelCollector = 4;
    TROPHY_GAME game;
    game.borderGroupSize = 1;
    Run(game);
    EXPECT_EQ(player.levelCollector, 4);
}

// Every counter is within 100 of its maximum and stops there instead of wrapping. The levels are
// preset to what those counters already earn, so the record stays all zero.
TEST_F(TrophyRulesTest, CountersStopAtTheirLargestValue) {
    player.collectedPieces = std::numeric_limits<uint32_t>::max() - 5;
    player.totalScore = std::numeric_limits<uint32_t>::max() - 5;
    player.playSeconds = std::numeric_limits<int32_t>::max() - 5;
    player.completedPuzzles = std::numeric_limits<int32_t>::max();
    player.levelCollector = 5;
    player.levelJigsawMaster = 3;
    player.levelMeditation = 4;
    player.levelInconstancy = 4;
    TROPHY_GAME game;
    game.borderGroupSize = 100;
    game.score = 100;
    game.playTime = 100.0f;
    const WIN_RECORD record = Run(game);
    EXPECT_EQ(player.collectedPieces, std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(player.totalScore, std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(player.playSeconds, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(player.completedPuzzles, std::numeric_limits<int32_t>::max());
    for (int i = WIN_RECORD::COLLECTOR; i <= WIN_RECORD::LORD; ++i)
        EXPECT_EQ(record[i], 0) << "word " << i;
}

// A threshold of 0 is met by any game, even one with no quick joins, so sage passes both zeroed
// levels in one game and the record says 2.
TEST_F(TrophyRulesTest, MissingThresholdsAreReachedAtOnce) {
    g.Set(cfgSage1, 0);
    g.Set(cfgSage2, 0);
    TROPHY_GAME game;
    EXPECT_EQ(Run(game)[WIN_RECORD::SAGE], 2);
}

// LevelWin on a board that is not cut: only its counters, pocket and save path matter.
class LevelWinTest : public TrophyRulesTest {
protected:
    // The board's player is the fixture's profile. A real save file is written so that the test
    // can check whether it survives.
    void SetUp() override {
        TrophyRulesTest::SetUp();
        board = std::make_unique<BOARD_UNDER_TEST>();
        board->settings = &player;
        board->rows = 15;
        board->cols = 20;
        board->borderGroupSize = 300;
        board->score = 12345;
        board->tempo = 7;
        board->hintsUsed = 0;
        board->rotationOn = 1;
        board->playTime = 3725.9f;
        board->quickJoins = 12;
        savePath = dir.File("3.pzl");
        std::ofstream(savePath) << "<save/>";
        board->savePath = savePath;
    }
    std::unique_ptr<BOARD_UNDER_TEST> board;
    std::string savePath;
};

// The lambda records which pack is selected while it runs and keeps the record. It returns the
// sprite that LevelWin must hand back, and owned then frees that sprite.
TEST_F(LevelWinTest, FillsTheRecordAndOpensTheDialogButLeavesTheSave) {
    g.Set(chGuiPack, "DATA/gui");
    ASSERT_TRUE(board->pocket);
    board->pocket->isOpen = 1;
    board->pocket->slide = 0;
    std::unique_ptr<WIN_RECORD> handed;
    const char* packDuringOpen = nullptr;
    ZSPRITE* dialog = new ZSPRITE(game->render.DefaultTexture());

    ::testing::internal::CaptureStdout();
    const std::time_t before = std::time(nullptr);
    ZSPRITE* result = TROPHY_RULES::LevelWin(*board, [&](std::unique_ptr<WIN_RECORD> record) {
        packDuringOpen = iSys.packPath;
        handed = std::move(record);
        return dialog;
    });
    const std::time_t after = std::time(nullptr);
    const std::string log = ::testing::internal::GetCapturedStdout();
    std::unique_ptr<ZSPRITE> owned(result);

    EXPECT_EQ(result, dialog);
    // The GUI pack is selected only while the dialog is built and both path and password are
    // cleared afterwards. The open pocket is shut with slide -1.
    EXPECT_STREQ(packDuringOpen, "DATA/gui");
    EXPECT_EQ(iSys.packPath, nullptr);
    EXPECT_EQ(iSys.packPass, nullptr);
    EXPECT_EQ(board->pocket->isOpen, 0);
    EXPECT_EQ(board->pocket->slide, -1);
    EXPECT_TRUE(iSys.FileExists(savePath.c_str())); // until the progress is written
    EXPECT_NE(log.find("Level win OK\n"), std::string::npos);

    ASSERT_TRUE(handed);
    const WIN_RECORD& r = *handed;
    // Dated at some moment between the two readings: either one's day, across midnight too.
    auto datedOn = [&](std::time_t t) {
        std::tm local{};
        localtime_r(&t, &local);
        return r[WIN_RECORD::DAY] == local.tm_mday && r[WIN_RECORD::MONTH] == local.tm_mon + 1 &&
               r[WIN_RECORD::YEAR] == local.tm_year + 1900;
    };
    EXPECT_TRUE(datedOn(before) || datedOn(after))
        << r[WIN_RECORD::DAY] << "." << r[WIN_RECORD::MONTH] << "." << r[WIN_RECORD::YEAR];
    // 3725.9 s truncates to 3725 s = 1 h 2 min 5 s. The next words are 300, score, tempo, hints
    // and rotation, in that order.
    const int words[] = {1, 2, 5, 300, 12345, 7, 0, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(r[WIN_RECORD::HOURS + i], words[i]) << "word " << WIN_RECORD::HOURS + i;
    // 300 pieces, 12345 points, 3725 s, one puzzle, 12 quick joins, no help.
    const int levels[] = {2, 1, 2, 1, 1, 2, 1};
    // With the default thresholds, 300 pieces give collector 2 and endurance 2, and 12 joins give
    // sage 2. 300 pieces with no hints make the lord.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(r[WIN_RECORD::COLLECTOR + i], levels[i]) << "word " << WIN_RECORD::COLLECTOR + i;
    EXPECT_EQ(player.collectedPieces, 300u);
    EXPECT_EQ(player.levelLord, 1);
}

// With no player, the factory still gets the board words but no trophy levels. When the factory
// returns null, or is null itself, LevelWin returns null, and the win is still logged either way.
TEST_F(LevelWinTest, WithoutSaveOrPlayerOrDialogStillEndsCleanly) {
    board->savePath = dir.File("missing.pzl");
    board->settings = nullptr;
    bool opened = false;
    ::testing::internal::CaptureStdout();
    ZSPRITE* none = TROPHY_RULES::LevelWin(*board, [&](std::unique_ptr<WIN_RECORD> record) -> ZSPRITE* {
        opened = true;
        EXPECT_EQ((*record)[WIN_RECORD::PIECES], 300);
        EXPECT_EQ((*record)[WIN_RECORD::COLLECTOR], 0);
        return nullptr;
    });
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(opened);
    EXPECT_EQ(TROPHY_RULES::LevelWin(*board, nullptr), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("Level win OK"), std::string::npos);
    EXPECT_TRUE(iSys.FileExists(savePath.c_str())); // another save is never touched
}

// The save of a won puzzle goes only once the progress file holds the win.
TEST_F(LevelWinTest, TheSaveGoesOnlyAfterTheProgressWasWritten) {
    ::testing::internal::CaptureStdout();
    // With progress unwritten the save is kept and the fact is logged. An empty path and a missing
    // file are passed over; only written progress with an existing save deletes it.
    TROPHY_RULES::DropFinishedSave(savePath, false);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("is kept"), std::string::npos);
    EXPECT_TRUE(iSys.FileExists(savePath.c_str()));
    TROPHY_RULES::DropFinishedSave("", true); // not continued from a save: nothing to do
    TROPHY_RULES::DropFinishedSave(dir.File("missing.pzl"), true);
    EXPECT_TRUE(iSys.FileExists(savePath.c_str()));
    TROPHY_RULES::DropFinishedSave(savePath, true);
    EXPECT_FALSE(iSys.FileExists(savePath.c_str()));
}

} // namespace
