// The windows over the shell's screens, one row each: which takes the frame and what its
// answer does, on which screen it is drawn and what the player is told it is. The rows run
// from the top: the first open window takes the frame, and they are drawn bottom first, so
// the window on top is the one that answers.
#include <cerrno>
#include <iterator>
#include <string>
#include "GAME/board/PuzzlePiecesSystem.h"
#include "GAME/players/LiderBoard.h"
#include "GAME/players/Profile.h"
#include "GAME/players/ProfileManager.h"
#include "GAME/players/ScoreBoard.h"
#include "GAME/players/TrophyPanel.h"
#include "GAME/shell/FaqScreen.h"
#include "GAME/shell/Puzzle.h"
#include "GAME/shell/PuzzleNotice.h"
#include "GAME/shell/PuzzleOptionsGame.h"
#include "GAME/shell/PuzzleQuest.h"
#include "GAME/shell/PuzzleSettings.h"
#include "ST/Game.h"
#include "ST/Input.h"

namespace GAME {

void PUZZLE::ClearMouseButtons() {
    INPUT& in = ZGAMENAME->input;
    in.buttonLeft = 0;
    in.buttonRight = 0;
    in.buttonMiddle = 0;
}

int PUZZLE::ScreenBit() const {
    if (state == SCREEN_PLAY) return ON_PLAY;
    return state == SCREEN_OPTIONS ? ON_OPTIONS : ON_MENU;
}

const PUZZLE::OVERLAY PUZZLE::overlays[] = {
    {[](const PUZZLE& p) -> ZSPRITE* { return p.settingsSlot.get(); }, ON_ANY, ON_MENU, false,
     [](PUZZLE& p) {
         // The start's stand-in applies the settings and goes: the menu, laid out by them,
         // takes the rest of the first frame, so a click already made is not lost.
         const bool first = dynamic_cast<PUZZLE_FAKE*>(p.settingsSlot.get()) != nullptr;
         p.RouteSettings(p.settingsSlot->Update(0, 0));
         return !first;
     },
     [](const PUZZLE& p) -> std::string {
         auto* s = dynamic_cast<PUZZLE_SETTINGS*>(p.settingsSlot.get());
         if (!s) return "";
         if (s->resolution) return "resolution";
         if (s->authors) return "authors";
         return "settings";
     },
     nullptr},
    {[](const PUZZLE& p) -> ZSPRITE* { return p.notice.get(); }, ON_ANY, ON_MENU | ON_PLAY, true,
     [](PUZZLE& p) {
         if (p.notice->Update(0, 0) != NO_ANSWER) {
             p.notice.reset();
             ClearMouseButtons();
         }
         return true;
     },
     [](const PUZZLE&) -> std::string { return "notice"; }, nullptr},
    // Over the player selection, which names the screen; the answer takes the whole frame
    // and the selection stays open behind it.
    {[](const PUZZLE& p) -> ZSPRITE* { return p.deleteQuest.get(); }, ON_ANY, ON_MENU, false,
     [](PUZZLE& p) {
         const int q = p.deleteQuest->Update(0, 0);
         if (q == NO_ANSWER) return true;
         p.deleteQuest.reset();
         ClearMouseButtons();
         if (q == CONFIRMED && p.profile->DeleteSelectedPlayer() == PROFILE::PLAYER_CHANGED)
             p.PlayerChanged();
         return true;
     },
     nullptr, nullptr},
    // The player selection is drawn by the profile, under the rows above; it runs every frame.
    {nullptr, ON_ANY, 0, false,
     [](PUZZLE& p) {
         const int m = p.profile->UpdateManager();
         if (m == PROFILE::DELETE_ASKED) {
             const char* name =
                 p.profile->GetManager() ? p.profile->GetManager()->GetSelectedName() : nullptr;
             if (name != nullptr) p.deleteQuest = PUZZLE_DELETE_PLAYER_QUEST::Open(name);
             return true;
         }
         if (m == PROFILE::MANAGER_OPEN) return true;
         if (m == PROFILE::PLAYER_CHANGED) p.PlayerChanged();
         return false;
     },
     [](const PUZZLE& p) -> std::string {
         if (PAZZLE_PROFILE_MANAGER* m = p.profile ? p.profile->GetManager() : nullptr)
             return m->listMode ? "player-selection" : "player-name";
         return "";
     },
     nullptr},
    // The help not yet shown lets the board run beneath it.
    {[](const PUZZLE& p) -> ZSPRITE* { return p.faq.get(); }, ON_ANY, ON_PLAY, true,
     [](PUZZLE& p) {
         if (p.faq->Update(0, 0) != NO_ANSWER) {
             if (p.board) p.board->introClosed = 1;
             p.faq.reset();
             return true;
         }
         return p.faq->modal != 0;
     },
     [](const PUZZLE& p) -> std::string { return p.faq->shown ? "help " + std::to_string(p.faq->type) : ""; },
     [](const PUZZLE& p) { return p.faq->modal != 0; }},
    {[](const PUZZLE& p) -> ZSPRITE* { return p.quitQuest.get(); }, ON_ANY, ON_MENU | ON_PLAY, false,
     [](PUZZLE& p) {
         const int q = p.quitQuest->Update(0, 0);
         if (q == NO_ANSWER) return true;
         if (q == CANCELLED) {
             p.quitQuest.reset();
             return true;
         }
         if (q != CONFIRMED) return false;
         p.profile->SaveSettings();
         p.quitQuest.reset();
         if (p.state == SCREEN_PLAY) {
             if (p.board && p.board->score != 0) {
                 p.saveQuest = PUZZLE_SAVE_QUEST::Open();
                 return true;
             }
             p.CloseBoard("Puzzle quit -1");
             return true;
         }
         if (p.state == SCREEN_MENU) ZGAMENAME->running = 0;
         // The answer's Enter must not also start the book's picture in this frame.
         return true;
     },
     [](const PUZZLE&) -> std::string { return "quit-question"; }, nullptr},
    {[](const PUZZLE& p) -> ZSPRITE* { return p.leaderBoard.get(); }, ON_ANY, ON_MENU, false,
     [](PUZZLE& p) {
         if (p.leaderBoard->Update(0, 0) == CANCELLED) p.ToggleLeaderBoard();
         return true;
     },
     [](const PUZZLE&) -> std::string { return "leader-board"; }, nullptr},
    {[](const PUZZLE& p) -> ZSPRITE* { return p.scoreBoard.get(); }, ON_ANY, ON_MENU, false,
     [](PUZZLE& p) {
         if (p.scoreBoard->Update(0, 0) == CANCELLED) p.ToggleScoreBoard();
         return true;
     },
     [](const PUZZLE&) -> std::string { return "score-board"; }, nullptr},
    {[](const PUZZLE& p) -> ZSPRITE* { return p.trophyPanel.get(); }, ON_ANY, ON_MENU, false,
     [](PUZZLE& p) {
         if (p.trophyPanel->Update(0, 0) == CANCELLED) p.ToggleTrophyPanel();
         return true;
     },
     [](const PUZZLE& p) -> std::string { return "trophies" + Tooltip(p.trophyPanel->trophies); }, nullptr},
    {[](const PUZZLE& p) -> ZSPRITE* { return p.saveQuest.get(); }, ON_PLAY, ON_PLAY, false,
     [](PUZZLE& p) {
         const int a = p.saveQuest->Update(0, 0);
         if (a == NO_ANSWER) return true;
         if (a == CONFIRMED) {
             if (p.board && p.board->joins != 0 && !p.NothingKept() &&
                 p.board->SaveGame(p.profile->GetPlayerFolder(), p.resolutionCode) != 0) {
                 // The puzzle stays on the table rather than being lost without a word.
                 const int error = errno;
                 p.saveQuest.reset();
                 p.ShowNotice(SaveFailureText(error));
                 return true;
             }
             p.CloseBoard("Puzzle quit +1");
             p.ReloadSaves();
             return true;
         }
         if (a == CANCELLED) {
             p.profile->SaveSettings();
             p.CloseBoard("Puzzle quit -1");
             return true;
         }
         return false;
     },
     [](const PUZZLE&) -> std::string { return "save-question"; }, nullptr},
    {[](const PUZZLE& p) -> ZSPRITE* { return p.optionsGame.get(); }, ON_PLAY, ON_PLAY, false,
     [](PUZZLE& p) {
         p.RouteOptionsGame(p.optionsGame->Update(0, 0));
         return true;
     },
     [](const PUZZLE&) -> std::string { return "options-in-game"; }, nullptr},
};

bool PUZZLE::PollOverlays() {
    for (const OVERLAY& o : overlays) {
        // A turn that goes on may have changed the screen: the next row asks again.
        if ((o.polledOn & ScreenBit()) == 0) continue;
        if (o.window && !o.window(*this)) continue;
        if (o.poll(*this)) return true;
    }
    return false;
}

void PUZZLE::DrawOverlays(bool onTop) {
    const int screen = ScreenBit();
    for (auto o = std::rbegin(overlays); o != std::rend(overlays); ++o) {
        if ((o->drawnOn & screen) == 0 || o->onTop != onTop || !o->window) continue;
        if (ZSPRITE* w = o->window(*this)) w->Draw(0);
    }
}

std::string PUZZLE::OverlayName() const {
    const int screen = state == SCREEN_PLAY && !board ? ON_MENU : ScreenBit();
    for (const OVERLAY& o : overlays) {
        if ((o.polledOn & screen) == 0 || !o.name) continue;
        if (o.window && !o.window(*this)) continue;
        std::string name = o.name(*this);
        if (!name.empty()) return name;
    }
    return "";
}

bool PUZZLE::WindowOverPlay() const {
    for (const OVERLAY& o : overlays) {
        if ((o.drawnOn & ON_PLAY) == 0 || !o.window || !o.window(*this)) continue;
        if (!o.holdsPlay || o.holdsPlay(*this)) return true;
    }
    return board && (board->message || board->winDialog);
}

} // namespace GAME
