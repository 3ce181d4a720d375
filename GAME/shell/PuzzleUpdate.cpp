// The shell's frame: which overlay or screen takes it, and what each result code does.
#include <cstdio>
#include "GAME/board/PuzzlePiecesSystem.h"
#include "GAME/players/Profile.h"
#include "GAME/shell/DialogKit.h"
#include "GAME/shell/FaqScreen.h"
#include "GAME/shell/FramesList.h"
#include "GAME/shell/PlayPanel.h"
#include "GAME/shell/Puzzle.h"
#include "GAME/shell/PuzzleMenu.h"
#include "GAME/shell/PuzzleNotice.h"
#include "GAME/shell/PuzzleOptionsGame.h"
#include "GAME/shell/PuzzleQuest.h"
#include "GAME/shell/PuzzleSettings.h"
#include "GAME/shell/PzlOptions.h"
#include "GAME/shell/SavePanel.h"
#include "ST/Button.h"
#include "ST/ButtonChk.h"
#include "ST/ButtonMap4.h"
#include "ST/Game.h"
#include "ST/Input.h"
#include "ST/Partic.h"
#include "ST/Slider.h"
#include "ST/Sound.h"

namespace GAME {

// When no puzzle is in play, the start clock is stopped, so the start times are not reported for a
// board that was left. An empty line means there is nothing to log in this frame. The flush makes
// the line visible at once to an automated run reading the output.
void PUZZLE::LogStartTimes() {
    const ZIN::ST_GAME* game = ZGAMENAME;
    if (!board || state != SCREEN_PLAY) startClock.Stop();
    const std::string line =
        startClock.Shown(game->framesDrawn, game->frameShownAt, board && board->PiecesAtRest());
    if (line.empty()) return;
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

// Each frame runs in a fixed order: screen log, start times, quit shortcut, clicks and magnifier,
// particles, overlays, then the current screen. Update always returns 0.
int PUZZLE::Update(int, int) {
    INPUT& in = ZGAMENAME->input;
    LogScreen(); // as the last frame left it
    LogStartTimes();
    // Whichever window takes the frame, the tool bar under it lets go of a hover the pointer left.
    struct PANEL_FRAME {
        std::unique_ptr<PLAY_PANEL>& panel;
        ~PANEL_FRAME() {
            if (panel) panel->EndFrame();
        }
    } panelFrame{playPanel};

    // Once per press: held, a refused quit would be asked again in the next frame.
    if (in.Key(VK_CONTROL) != 0 && in.Key('Q') != 0 && (in.KeyPressed('Q') || in.KeyPressed(VK_CONTROL)))
        SaveAndQuit();

    // Each left press bursts 30 particles at the pointer. While the magnifier is on, a left or
    // right press only closes it and takes the frame: no overlay, board or menu sees that click.
    if (in.buttonLeft == 1) {
        clickBurst->Emit(30, in.mouseX, in.mouseY);
        if (board && board->magnifierOn) {
            board->ToggleMagnifier();
            // The magnifier was turned off outside the tool bar, so its button is returned to the
            // normal look here.
            if (playPanel) playPanel->SetButtonNormal(PLAY_PANEL::TOOL_MAGNIFIER);
            return 0;
        }
    } else if (in.buttonRight == 1 && board && board->magnifierOn) {
        board->ToggleMagnifier();
        if (playPanel) playPanel->SetButtonNormal(PLAY_PANEL::TOOL_MAGNIFIER);
        return 0;
    }

    // Away from the window the trail makes no more snow; what it made fades as it does.
    if (!in.mouseInside)
        cursorTrail->StopEmission();
    else
        cursorTrail->emitting = 1;
    cursorTrail->SetPosition(static_cast<float>(in.mouseX + 16), static_cast<float>(in.mouseY + 24));
    cursorTrail->Update(0, 0);
    clickBurst->Update(0, 0);

    // A true answer means an overlay took the frame, and the current screen is not updated.
    if (PollOverlays()) return 0;

    if (state == SCREEN_PLAY) return UpdatePlay();
    // The options state without an options screen runs nothing.
    if (state == SCREEN_OPTIONS && options) {
        UpdateOptionsScreen();
        return 0;
    }
    if (state == SCREEN_MENU) UpdateMenu();
    return 0;
}

// The help goes first, then the saves are read from the new player's folder, then that player's
// preferences are applied.
void PUZZLE::PlayerChanged() {
    faq.reset();
    ReloadSaves();
    SetPrefences();
}

// The dialog is null when the slot holds something else; the preview codes then do nothing.
// Closing re-applies the record before the dialog goes.
void PUZZLE::RouteSettings(int r) {
    auto* dialog = dynamic_cast<PUZZLE_SETTINGS*>(settingsSlot.get());
    switch (r) {
    case CONFIRMED:
    case CANCELLED:
        SetPrefences();
        SettingsOff();
        break;
    case MUSIC_CHANGED:
        if (dialog) SetMusicVolume(dialog->musicVolume);
        break;
    case SOUND_CHANGED:
        if (dialog) SetEffectsVolume(dialog->soundVolume);
        break;
    case CURSOR_TOGGLED:
        if (dialog) ApplyGameCursor(dialog->gameCursor != 0);
        break;
    case PUZZLE_SETTINGS::SWITCH_MODE:
        // Tried or reverted, not yet kept: the files keep the mode the player last kept.
        ApplyPrefences(false);
        // The dialog is laid out for the new mode through its own Update, which also polls it once
        // more; that answer is discarded.
        if (settingsSlot) settingsSlot->Update(PUZZLE_SETTINGS::EVENT_LAYOUT, 0);
        break;
    case PUZZLE_SETTINGS::MODE_KEPT:
        // The mode is kept only now, so set.bin is written here and not when the mode was only
        // tried.
        profile->SaveSettings();
        break;
    default:
        break;
    }
}

// A chosen swatch is only previewed on the board. Closing, whether confirmed or cancelled,
// repaints the board from the record, so an unconfirmed colour disappears.
void PUZZLE::RouteOptionsGame(int o) {
    switch (o) {
    case PUZZLE_OPTIONS_GAME::SWATCH_CHOSEN:
        if (board && board->background) board->background->quad.colour = optionsGame->backgroundColor;
        break;
    case CURSOR_TOGGLED:
        ApplyGameCursor(optionsGame->gameCursor != 0);
        break;
    case CONFIRMED:
    case CANCELLED:
        SetPrefences();
        if (board && board->background)
            board->background->quad.colour = static_cast<uint32_t>(profile->GetSettings()->backgroundColor);
        ToggleOptionsGame();
        break;
    case MUSIC_CHANGED:
        SetMusicVolume(optionsGame->musicVolume);
        break;
    case SOUND_CHANGED:
        SetEffectsVolume(optionsGame->soundVolume);
        break;
    default:
        break;
    }
}

void PUZZLE::DropBoard() {
    board.reset();
    // A start help not shown yet would swallow the menu's next Enter and click.
    faq.reset();
    state = SCREEN_MENU;
}

// The mouse buttons are cleared last, so the menu that takes the next frame starts from no press.
void PUZZLE::CloseBoard(const char* logLine) {
    DropBoard();
    saveQuest.reset();
    std::printf("%s\n", logLine);
    ClearMouseButtons();
}

int PUZZLE::UpdatePlay() {
    // The one rule for every window over the table: the tool bar is not polled, so it neither
    // swells nor answers a click or Escape; the board runs only its own window.
    const int c = playPanel && !WindowOverPlay() ? playPanel->Update(0, 0) : 0;
    // Any panel answer clears the hint, and the board is not updated in that frame. TOOL_HELD
    // means nothing to route.
    if (c != 0) {
        if (board) board->ClearHint();
        if (c != PLAY_PANEL::TOOL_HELD) RouteTool(c);
        return 0;
    }
    if (board) RouteBoard(board->Update(0, 0));
    return 0;
}

// Exit and settings work without a board; every other tool needs one. The look helper keeps each
// button's look in step with its tool's state.
void PUZZLE::RouteTool(int c) {
    auto look = [this](int n, bool pressed) {
        if (!playPanel) return;
        if (pressed)
            playPanel->SetButtonPressed(n);
        else
            playPanel->SetButtonNormal(n);
    };
    auto toolSound = [](bool on) { SOUND::Play(on ? sndToolsOn : sndToolsOff); };
    if (c == PLAY_PANEL::TOOL_EXIT) {
        ShowQuitQuest();
        return;
    }
    if (c == PLAY_PANEL::TOOL_SETTINGS) {
        ToggleOptionsGame();
        return;
    }
    if (!board) return;
    switch (c) {
    case PLAY_PANEL::TOOL_FRAME:
        board->ghostOn = !board->ghostOn;
        toolSound(board->ghostOn);
        if (board->picture) {
            board->picture->SetScale(1.0f, 1.0f);
            board->picture->quad.colour = 0xAAFFFFFF;
            board->picture->x = static_cast<float>(ZGAMENAME->centerX);
            board->picture->y = static_cast<float>(ZGAMENAME->centerY);
        }
        look(PLAY_PANEL::TOOL_FRAME, board->ghostOn);
        break;
    case PLAY_PANEL::TOOL_BORDER:
        // Once the ring has flashed, the border tool no longer toggles, but its button still takes
        // the tool's current state.
        if (board->ringFlashIndex != PUZZLE_PIECES_SYSTEM::RING_FLASHED) {
            board->borderToolOn = !board->borderToolOn;
            toolSound(board->borderToolOn);
        }
        look(PLAY_PANEL::TOOL_BORDER, board->borderToolOn);
        break;
    case PLAY_PANEL::TOOL_HINT:
        look(PLAY_PANEL::TOOL_HINT, board->Hint() != 0);
        break;
    case PLAY_PANEL::TOOL_IMAGE:
        // Turning the preview on also turns the band off.
        if (board->TogglePreview()) {
            look(PLAY_PANEL::TOOL_IMAGE, true);
            board->bandActive = 0;
        } else {
            look(PLAY_PANEL::TOOL_IMAGE, false);
        }
        break;
    case PLAY_PANEL::TOOL_SORT:
        board->SortPieces();
        break;
    case PLAY_PANEL::TOOL_MAGNIFIER:
        look(PLAY_PANEL::TOOL_MAGNIFIER, board->ToggleMagnifier() != 0);
        break;
    default:
        break;
    }
}

void PUZZLE::RouteBoard(int b) {
    switch (b) {
    case PUZZLE_PIECES_SYSTEM::RESULT_SOLVED:
        if (playPanel) playPanel->enabled = 0;
        break;
    case PUZZLE_PIECES_SYSTEM::RESULT_TROPHIES_RAN:
        // A failed save shows a notice only when the player's data can be kept at all; otherwise
        // the failure stays silent.
        if (const int error = SaveScore(); error != 0 && !NothingKept())
            ShowNotice(WinFailureText(error, !board->savePath.empty()));
        break;
    case PUZZLE_PIECES_SYSTEM::RESULT_CLOSE:
        DropBoard();
        // Back in the menu, the saves are read again so the page shows what the folder now holds.
        ReloadSaves();
        UpdateScoreButton();
        break;
    case PUZZLE_PIECES_SYSTEM::RESULT_HINT_OFF:
        if (playPanel) playPanel->SetButtonNormal(PLAY_PANEL::TOOL_HINT);
        break;
    case PUZZLE_PIECES_SYSTEM::RESULT_IMAGE_OFF:
        if (playPanel) playPanel->SetButtonNormal(PLAY_PANEL::TOOL_IMAGE);
        break;
    case PUZZLE_PIECES_SYSTEM::RESULT_MAGNIFIER_OFF:
        if (playPanel) playPanel->SetButtonNormal(PLAY_PANEL::TOOL_MAGNIFIER);
        break;
    case PUZZLE_PIECES_SYSTEM::RESULT_POCKET_HELP:
        ShowFAQ(HELP_AT_FIRST_PICK);
        break;
    default:
        break;
    }
}

void PUZZLE::UpdateOptionsScreen() {
    const int p = options->Update();
    if (p == PZL_OPTIONS::SETTINGS_CHANGED && board) {
        // The distortion slider's value is read as a whole percentage: 35.7 becomes 35, then 0.35.
        board->SetCutParams(static_cast<int>(options->countSlider->rv),
                            static_cast<float>(static_cast<int>(options->distortionSlider->rv)) / 100.0f,
                            options->rotationCheck->ticked, 0);
        // The preview's outlines only: a failure is logged and the cut is checked again at the start.
        (void)board->MakeCutGrid(0xFFFFFFFF, 1, nullptr);
    } else if (p == PZL_OPTIONS::START) {
        if (!board) return;
        // Starting from the options screen keeps the board cut for the preview and takes the same
        // steps as a start from the book.
        startClock.Chosen(std::chrono::steady_clock::now());
        state = SCREEN_PLAY;
        board->state = PUZZLE_PIECES_SYSTEM::STATE_CUT;
        CreatePlayPanel();
        ShowFAQ(HELP_AT_START);
    } else if (p == PZL_OPTIONS::CANCEL) {
        // DropBoard already returns to the menu; the options screen is dropped after it.
        DropBoard();
        options.reset();
    }
}

void PUZZLE::UpdateMenu() {
    INPUT& in = ZGAMENAME->input;
    if (upPanel->Update(0, 0) != 0) {
        SOUND::Play(sndButtonPress);
        // The current player's settings reach the disk before the profile manager can switch
        // players.
        profile->SaveSettings();
        profile->OpenProfileManager();
    }
    playButton->Update(0, 0);
    // The scores board opens only when its button looks live, and the change button is not polled
    // at all otherwise.
    if (scoresButton->Update(0, 0) != 0 && scoresButton->stateLook == ZBUTTONMAP4::LOOK_LIVE) {
        SOUND::Play(sndButtonPress);
        ToggleScoreBoard();
    }
    if (changeButton->stateLook == ZBUTTONMAP4::LOOK_LIVE) changeButton->Update(0, 0);
    if (topButton->Update(0, 0) != 0) {
        SOUND::Play(sndButtonPress);
        ToggleLeaderBoard();
    }
    if (trophiesButton->Update(0, 0) != 0) {
        SOUND::Play(sndButtonPress);
        ToggleTrophyPanel();
    }
    if (settingsButton->Update(0, 0) != 0) {
        SOUND::Play(sndButtonPress);
        OpenSettings();
    }
    exitButton->Update(0, 0);
    if (in.KeyPressed(VK_ESCAPE)) ShowQuitQuest();
    if (in.KeyPressed(VK_RETURN)) StartNow();
    menu->Update();
    if (savesWatch.Changed(profile->GetPlayerFolder(), ZGAMENAME->timer.GetDelta())) {
        // Saves came or went behind the game's back; a category page stays where it is.
        const int32_t shown = page;
        ReloadSaves();
        ZGAMENAME->TimedChange();
        // Reloading may move the book to another page. A category page is put back, with its tab;
        // for example, page 2 stays on page 2. The saves page may move, for instance when its
        // saves are gone.
        if (shown != BOOK_SAVES_PAGE && page != shown) {
            page = shown;
            menu->SelectTab(shown);
        }
    }
    // A -1 from the save panel reloads the saves.
    if (savesExist && page == BOOK_SAVES_PAGE && savePanel && savePanel->Update() == -1) ReloadSaves();
    if (FRAMES_LIST* book = PageBook()) {
        // A double click on a picture starts it, like Enter.
        if (book->Update() == FRAMES_LIST::DOUBLE_CLICK) StartNow();
    }
}

} // namespace GAME
