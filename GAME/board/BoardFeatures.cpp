/*
 * Default pocket and rubber-band behaviour: each virtual forwards to the board's own pocket or
 * band methods, so an override can replace any single answer. Calls that take a board read that
 * board's pocket, while the argument-less ones read owner's. A missing pocket or owner gives a
 * neutral answer: UNTOUCHED, false, a zero shift or 0.6 of the screen.
 */
#include "GAME/board/BoardFeatures.h"
#include "GAME/board/Pocket.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "ST/Render.h"
#include "ST/SceneKey.h"

namespace GAME {

int BOARD_FEATURES::PocketUpdate(PUZZLE_PIECES_SYSTEM& board) {
    return board.pocket ? board.pocket->Update() : POCKET::UNTOUCHED;
}

bool BOARD_FEATURES::MouseOverPocket(PUZZLE_PIECES_SYSTEM& board) {
    return board.pocket && board.pocket->IsMouseOver();
}

// The open test reads owner, but the areas come from the board passed in. grabbed is read as a
// 1-based index into drawOrder, with 0 meaning nothing is held.
bool BOARD_FEATURES::DropOnPocket(PUZZLE_PIECES_SYSTEM& board) {
    // Nothing is left on the table where the open panel would hide it: a part let go beside
    // the panel or past the window's edge that would rest under it goes into the pocket.
    if (PocketOpen() && board.pocket)
        return board.pocket->IsMouseOverOpenArea() ||
               (board.grabbed > 0 && board.RestsUnderOpenPocket(board.drawOrder[board.grabbed - 1]));
    // With the pocket closed, only the pointer over the board's own pocket counts.
    return MouseOverPocket(board);
}

bool BOARD_FEATURES::PocketOpen() {
    return owner && owner->PocketOpen();
}

bool BOARD_FEATURES::PocketSliding() {
    // A non-zero slide means the panel is moving in or out.
    return owner && owner->pocket && owner->pocket->slide != 0;
}

void BOARD_FEATURES::PocketShift(float& sx, float& sy) {
    const POCKET* pocket = owner ? owner->pocket.get() : nullptr;
    sx = pocket ? pocket->ShiftX() : 0.0f;
    sy = pocket ? pocket->ShiftY() : 0.0f;
}

void BOARD_FEATURES::PocketSize(int& w, int& h) {
    if (owner && owner->pocket) {
        w = owner->pocket->width;
        h = owner->pocket->height;
        return;
    }
    // Without a pocket the size is truncated, so a 1024 x 768 screen gives 614 x 460.
    w = static_cast<int>(0.6 * ZINNAME->GetWidth());
    h = static_cast<int>(0.6 * ZINNAME->GetHeight());
}

void BOARD_FEATURES::MoveSelectedToPocket(PUZZLE_PIECES_SYSTEM& board, int in) {
    board.MoveSelectedToPocket(in);
}

void BOARD_FEATURES::DrawPocket(PUZZLE_PIECES_SYSTEM& board) {
    if (board.pocket) board.pocket->Draw();
}

void BOARD_FEATURES::DrawPocketButton(PUZZLE_PIECES_SYSTEM& board) {
    if (board.pocket) board.pocket->DrawButton();
}

void BOARD_FEATURES::DescribePocket(PUZZLE_PIECES_SYSTEM& board, SCENE_KEY& key) {
    // The pocket's address goes in even when it is null, so a key with no pocket differs from one
    // whose pocket describes nothing.
    key.Add(static_cast<const void*>(board.pocket.get()));
    if (board.pocket) board.pocket->Describe(key);
}

void BOARD_FEATURES::StartRubberBand(PUZZLE_PIECES_SYSTEM& board) {
    board.StartRubberBand();
}

void BOARD_FEATURES::UpdateRubberBand(PUZZLE_PIECES_SYSTEM& board) {
    board.UpdateRubberBand();
}

void BOARD_FEATURES::FinishRubberBand(PUZZLE_PIECES_SYSTEM& board) {
    board.FinishRubberBand();
}

} // namespace GAME
