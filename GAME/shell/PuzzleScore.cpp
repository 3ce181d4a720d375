// Recording a won puzzle: the trophy rules, the progress file, set.bin and the save.
//
// A win goes into the progress file and set.bin together or not at all, and is counted once
// however often its save is won. Its mark goes into its save before either file can hold it
// (a new puzzle's save is written then); the progress record carries the mark and set.bin
// names the last win it counted. A later win of a kept save (a write failed, or the game was
// killed between the steps) skips what either file already holds.
#include <cerrno>
#include <cstdio>
#include <random>
#include "GAME/board/PuzzlePiecesSystem.h"
#include "GAME/board/SavedPuzzle.h"
#include "GAME/players/Profile.h"
#include "GAME/players/ProgressFile.h"
#include "GAME/players/PuzzlePlayerProfile.h"
#include "GAME/players/TrophyRules.h"
#include "GAME/shell/DialogWin.h"
#include "GAME/shell/PlayPanel.h"
#include "GAME/shell/Puzzle.h"
#include "GAME/tables/ResourceTable.h"
#include "ST/Font.h"
#include "ST/SelectedPack.h"
#include "ST/SystemServices.h"

namespace GAME {

namespace {

int NewWinMark() {
    std::random_device random;
    std::uniform_int_distribution<int> marks(1, 0x7FFFFFFF);
    return marks(random);
}

int LastError() {
    return errno != 0 ? errno : EIO;
}

} // namespace

ZSPRITE* PUZZLE::LevelWin(PUZZLE_PIECES_SYSTEM& b) {
    if (b.winMark == 0) b.winMark = NewWinMark();
    b.HoldWinTime();
    if (b.settings) countsBeforeWin = TROPHY_COUNTS::Of(*b.settings);
    countedBoard = &b;
    ZSPRITE* dialog = TROPHY_RULES::LevelWin(b, [](std::unique_ptr<WIN_RECORD> record) -> ZSPRITE* {
        SELECTED_PACK pack(chGuiPack);
        return new ZDIALOGWIN(chGuiWindow, fontMain, std::move(record));
    });
    countsAfterWin = b.settings ? TROPHY_COUNTS::Of(*b.settings) : countsBeforeWin;
    return dialog;
}

int PUZZLE::SaveScore() {
    if (!board || board->scoreSaved) return 0;
    std::printf("Saving score...\n");
    if (playPanel) playPanel->enabled = 0;
    if (countedBoard != board.get() && board->settings) {
        // A board the rules never counted: the player's record is written as it stands.
        countsBeforeWin = countsAfterWin = TROPHY_COUNTS::Of(*board->settings);
        countedBoard = board.get();
    }
    const int error = WriteWinFiles();
    if (error == 0) {
        board->scoreSaved = 1;
    } else if (board->settings) {
        // Not recorded: the boards show what the files hold, and asking again counts it anew.
        countsBeforeWin.Into(*board->settings);
    }
    TROPHY_RULES::DropFinishedSave(board->savePath, error == 0);
    return error;
}

int PUZZLE::WriteWinFiles() {
    const std::string folder = profile->GetPlayerFolder();
    const int mark = board->winMark;
    board->HoldWinTime();
    // The save learns the mark first: a kill after this, or a file that cannot be written,
    // leaves a save whose later win finds what the files hold. A new puzzle's save takes a
    // name no other save has, so it never takes another's place. A save that cannot take the
    // mark keeps the win out of both files.
    const bool newSave = board->savePath.empty();
    if (newSave) board->savePath = SAVED_PUZZLE::FreeSlotPath(folder);
    if (board->SaveGame(folder.c_str(), resolutionCode) != 0) {
        const int error = LastError();
        if (newSave) board->savePath.clear();
        return error;
    }
    if (board->settings) countsAfterWin.Into(*board->settings);

    const std::string path = PROGRESS_FILE::PathIn(folder.c_str());
    PROGRESS_ENTRY entry;
    entry.face = board->thumbnailPath;
    entry.score = board->score;
    entry.count = board->rows * board->cols;
    entry.rotata = board->rotationOn != 0;
    entry.time = board->playTime;
    entry.win = mark;
    bool appended = false;
    if (PROGRESS_FILE::HoldsWin(path, mark, entry.face)) {
        std::printf("win %d is in the progress file already\n", mark);
    } else {
        bool first = false;
        const int written = PROGRESS_FILE::Append(path, entry, &first);
        if (first) board->firstCompletion = 1;
        if (written != 0) return LastError();
        appended = true;
    }

    // set.bin is about to name this win instead of the last one: a save of that one still
    // here (the game was killed before deleting it) would count it again once set.bin no
    // longer names it.
    const int last = countsBeforeWin.lastWin;
    if (last != 0 && last != mark) DropRecordedSaves(folder, last);

    // set.bin holds the trophies and counters this win raised: as much a part of the record.
    if (const int error = profile->SaveSettings(); error != 0) {
        if (appended && PROGRESS_FILE::RemoveWin(path, mark, entry.face) != 0)
            std::printf("win %d stays in the progress file: %s\n", mark, path.c_str());
        return error;
    }
    return 0;
}

void PUZZLE::DropRecordedSaves(const std::string& folder, int mark) {
    FILE_ITEM* found = iSys.FindFiles(folder.c_str(), "*.pzl", 0);
    for (FILE_ITEM* item = found; item; item = item->next) {
        const std::string path = folder + item->name;
        SAVED_PUZZLE save;
        if (save.Read(path.c_str()) != 0 || save.winMark != mark) continue;
        std::printf("win %d is recorded: its save %s goes\n", mark, LogText(path).c_str());
        iSys.DeleteFile(path.c_str());
    }
    FreeFileItems(found);
}

} // namespace GAME
