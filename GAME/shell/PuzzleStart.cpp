// Starting a puzzle from the book, the saves page or the options screen, saving and
// quitting, and what the board asks of the shell.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "GAME/board/PuzzlePiecesSystem.h"
#include "GAME/players/LiderBoard.h"
#include "GAME/players/Profile.h"
#include "GAME/players/ProgressFile.h"
#include "GAME/players/ScoreBoard.h"
#include "GAME/shell/Frame.h"
#include "GAME/shell/FramesList.h"
#include "GAME/shell/PlayPanel.h"
#include "GAME/shell/Puzzle.h"
#include "GAME/shell/PuzzleMessageResolution.h"
#include "GAME/shell/PuzzleNotice.h"
#include "GAME/shell/FaqScreen.h"
#include "GAME/shell/PzlOptions.h"
#include "GAME/shell/SavePanel.h"
#include "GAME/tables/ResourceTable.h"
#include "GAME/tables/StringTable.h"
#include "ST/SelectedPack.h"
#include "ST/ButtonChk.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/SharedSprites.h"
#include "ST/Sound.h"
#include "ST/SystemServices.h"

namespace GAME {

namespace {} // namespace

void PUZZLE::NewBoard() {
    if (board) {
        board.reset();
        std::printf("Piece Sys Destroyed \n");
    }
    board = std::make_unique<PUZZLE_PIECES_SYSTEM>();
    countedBoard = nullptr;
    board->host = this;
    board->whitePlate = whiteSplain;
}

void PUZZLE::StartNow() {
    const auto chosenAt = std::chrono::steady_clock::now();
    std::printf("Adr generating automaticaly for %dfolder is%s\n", resolutionCode, pictureFolder.c_str());
    SOUND::Play(sndButtonPlayPress);
    if (books.empty()) return;
    PUZZLE_PLAYER_PROFILE* r = profile->GetSettings();
    if (page <= BOOK_LAST_CATEGORY) {
        std::printf("Starting\n");
        FRAMES_LIST* book = PageBook();
        FRAME* f = book ? book->Selected() : nullptr;
        // A page without a category or a selection past its list starts nothing.
        if (!f) return;
        currentBook = book;
        workPath = pictureFolder;
        workPath = f->pictureName;
        NewBoard();
        int init = 0;
        {
            SELECTED_PACK pack(chLowPack);
            init = board->Init(workPath.c_str(), f->sideCount,
                               static_cast<int>(0.7f * static_cast<float>(screenWidth)), r, f->rotationOn,
                               1.0f, 0);
        }
        if (init != 0) {
            RefuseBoard();
            return;
        }
        startClock.Chosen(chosenAt);
        board->thumbnailPath = f->thumbnailName;
        board->state = PUZZLE_PIECES_SYSTEM::STATE_CUT;
        if (board->background) board->background->quad.colour = static_cast<uint32_t>(r->backgroundColor);
        state = SCREEN_PLAY;
        CreatePlayPanel();
        ShowFAQ(HELP_AT_START);
    } else if (page == BOOK_SAVES_PAGE) {
        std::printf("Loading save\n");
        FRAME* f = savePanel ? savePanel->Selected() : nullptr;
        if (!f) return;
        NewBoard();
        if (board->LoadSave(f->savePath.c_str(), r, resolutionCode) != 0) {
            // Deleted or spoilt since the page was filled, or its picture is gone: stay in
            // the book and say so; the file stays as it is.
            const bool pictureMissing = board->pictureMissing;
            board.reset();
            ReloadSaves();
            ShowNotice(pictureMissing ? strPictureNotLoaded : strSaveNotLoaded);
            return;
        }
        board->state = PUZZLE_PIECES_SYSTEM::STATE_PLAY;
        board->Reset(0);
        if (board->background) board->background->quad.colour = static_cast<uint32_t>(r->backgroundColor);
        state = SCREEN_PLAY;
        CreatePlayPanel();
    }
}

void PUZZLE::SetPzlOpt() {
    std::printf("Adr generating automaticaly for %dfolder is%s\n", resolutionCode, pictureFolder.c_str());
    SOUND::Play(sndButtonPress);
    if (page == BOOK_SAVES_PAGE) return;
    FRAMES_LIST* book = PageBook();
    FRAME* f = book ? book->Selected() : nullptr;
    // Without a picture the options screen would have no preview to show: stay in the menu.
    if (!f) return;
    state = SCREEN_OPTIONS;
    options = std::make_unique<PZL_OPTIONS>();
    currentBook = book;
    workPath = pictureFolder;
    workPath = f->pictureName;
    std::printf("Starting %s\n", LogText(workPath).c_str());
    NewBoard();
    const int panelH = options->panel ? options->panel->Height() : 0;
    int init = 0;
    {
        SELECTED_PACK pack(chLowPack);
        init = board->Init(workPath.c_str(), 3, 2 * ZGAMENAME->centerY - panelH, profile->GetSettings(),
                           options->rotationCheck ? static_cast<uint8_t>(options->rotationCheck->ticked) : 0,
                           0.0f, 0);
    }
    if (init != 0) {
        options.reset();
        state = SCREEN_MENU;
        RefuseBoard();
        return;
    }
    workPath = f->thumbnailName;
    board->thumbnailPath = workPath;
    board->state = PUZZLE_PIECES_SYSTEM::STATE_PREVIEW;
    // The preview's outlines only: a failure is logged and the cut is checked again at the start.
    (void)board->MakeCutGrid(0xFFFFFFFF, 1, nullptr);
    if (board->background)
        board->background->quad.colour = static_cast<uint32_t>(profile->GetSettings()->backgroundColor);
}

void PUZZLE::RefuseBoard() {
    board.reset();
    std::printf("Puzzle not started: its picture did not load\n");
    ShowNotice(strPictureNotLoaded);
}

void PUZZLE::SaveAndQuit(bool forced) {
    ZIN::ST_GAME* game = ZGAMENAME;
    game->running = 0;
    // Called again before the loop ends (a window close right after Ctrl+Q): nothing more.
    if (quitting) return;
    // Asked again while the player reads that the save failed: quit without saving.
    if (!forced && notice && IsSaveFailureText(notice->text)) {
        std::printf("Quit without saving\n");
        quitting = 1;
        return;
    }
    // Before play (the options screen, a puzzle not cut yet) there is nothing to save.
    if (!board || state != SCREEN_PLAY || board->state != PUZZLE_PIECES_SYSTEM::STATE_PLAY ||
        board->grid.empty()) {
        quitting = 1;
        faq.reset();
        return;
    }
    if (NothingKept()) {
        std::printf("Quit: nothing is kept this time\n");
        quitting = 1;
        faq.reset();
        return;
    }
    const bool solved = board->Solved();
    int error = 0;
    if (solved) {
        // A finished puzzle is recorded as the end of the finale would, never saved as unfinished.
        board->EndFinale();
        error = SaveScore();
    } else if (board->SaveGame(profile->GetPlayerFolder(), resolutionCode) != 0) {
        error = errno != 0 ? errno : EIO;
    }
    if (error == 0) {
        quitting = 1;
        faq.reset();
        return;
    }
    if (forced) {
        std::printf(solved ? "Quit: the win was not recorded\n" : "Quit: the puzzle was not saved\n");
        // The run ends with status 1 for it: said where every failed end says why.
        std::fprintf(stderr, "kolvaro2: %s: %s\n",
                     solved ? "the win was not recorded" : "the open puzzle was not saved",
                     std::strerror(error));
        game->exitStatus = EXIT_NOT_SAVED;
        quitting = 1;
        return;
    }
    // The puzzle stays on the table, as when leaving it; asking again quits without it.
    game->running = 1;
    ShowNotice(solved ? WinFailureText(error, !board->savePath.empty()) : SaveFailureText(error));
}

bool PUZZLE::NothingKept() {
    return dataNotKept && !iSys.CanWriteInto(profile->GetPlayerFolder());
}

void PUZZLE::CreatePlayPanel() {
    SELECTED_PACK pack(chLevelPack);
    playPanel.reset();
    playPanel = std::make_unique<PLAY_PANEL>(chPlayPanel);
    playPanel->SetPosition(screenWidth / 2, static_cast<int>(0.97 * screenHeight));
    SetToolBarArea();
}

void PUZZLE::SetToolBarArea() {
    // The tools answer inside the strip, swollen or not: the strip is the bar's whole area.
    if (board && playPanel) board->toolBar = AreaOf(*playPanel);
}

void PUZZLE::EnableBorderButton() {
    if (playPanel) playPanel->SetButtonNormal(PLAY_PANEL::TOOL_BORDER);
}

void PUZZLE::ToggleScoreBoard() {
    if (scoreBoard) {
        scoreBoard.reset();
        return;
    }
    {
        SELECTED_PACK pack(chGuiPack);
        scoreBoard = std::make_unique<SCORE_BOARD>(fontMain);
    }
    scoreBoard->LoadProgress(PROGRESS_FILE::PathIn(profile->GetPlayerFolder()));
}

void PUZZLE::ToggleLeaderBoard() {
    if (leaderBoard) {
        leaderBoard.reset();
        return;
    }
    {
        SELECTED_PACK pack(chGuiPack);
        leaderBoard = std::make_unique<LIDER_BOARD>(fontMain);
    }
    leaderBoard->Fill(*profile);
}

ZSPRITE* PUZZLE::ResolutionMessage() {
    return PUZZLE_MESSAGE_RESOLUTION::Open().release();
}

} // namespace GAME
