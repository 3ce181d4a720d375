// The name of what the player sees, logged when it changes: automated runs (the screenshot
// tour) check that each screen is the one they expect before they go on.
#include <cstdio>
#include "GAME/board/BoardFeatures.h"
#include "GAME/board/FluingFrame.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "GAME/players/Trophy.h"
#include "GAME/shell/DialogWin.h"
#include "GAME/shell/Puzzle.h"

namespace GAME {

// A trophy's tooltip, once it has faded in, is named after the screen.
std::string PUZZLE::Tooltip(const std::vector<std::unique_ptr<TROFEI>>& trophies) {
    for (const auto& t : trophies)
        if (t->TooltipShown()) return " tooltip";
    return "";
}

std::string PUZZLE::ScreenName() {
    std::string overlay = OverlayName();
    if (!overlay.empty()) return overlay;
    if (state == SCREEN_OPTIONS) return "options-screen";
    if (state != SCREEN_PLAY || !board) return "menu page " + std::to_string(page);
    if (auto* win = dynamic_cast<ZDIALOGWIN*>(board->winDialog.get()))
        return "win-dialog" + Tooltip(win->trophies);
    if (board->winDialog) return "win-dialog";
    if (board->Solved()) return "finale";
    std::string name = "board";
    if (board->previewOn && board->preview)
        name += " picture x" + std::to_string(static_cast<int>(board->preview->stepZoom / 0.3f + 0.5f));
    if (board->ghostOn) name += " ghost";
    if (board->magnifierOn) name += " magnifier";
    if (board->borderToolOn) name += " border";
    if (board->hintActive) name += " hint";
    if (board->Features().PocketOpen()) name += " pocket";
    return name;
}

void PUZZLE::LogScreen() {
    // Before the first frame has applied the player's settings the menu is not yet the one
    // the player gets: its mode, its layout and its tab are still to come.
    if (dynamic_cast<PUZZLE_FAKE*>(settingsSlot.get())) return;
    std::string name = ScreenName();
    if (name == loggedScreen) return;
    loggedScreen = std::move(name);
    std::printf("Screen: %s\n", loggedScreen.c_str());
    std::fflush(stdout);
}

} // namespace GAME
