#include "GAME/board/BoardFeatures.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "ST/Render.h"

namespace GAME {

void BOARD_FEATURES::PocketShift(float& sx, float& sy) {
    sx = sy = 0.0f;
}

void BOARD_FEATURES::PocketSize(int& w, int& h) {
    w = static_cast<int>(0.6 * ZINNAME->GetWidth());
    h = static_cast<int>(0.6 * ZINNAME->GetHeight());
}

void BOARD_FEATURES::ClearHint(PUZZLE_PIECES_SYSTEM& board) {
    board.hintActive = 0;
    for (PIECE* p : board.drawOrder)
        p->hinted = 0;
}

void BOARD_FEATURES::ClearSelection(PUZZLE_PIECES_SYSTEM& board) {
    for (PIECE* p : board.grid)
        p->selected = 0;
}

int BOARD_FEATURES::TogglePreview(PUZZLE_PIECES_SYSTEM& board) {
    board.previewOn = board.previewOn ? 0 : 1;
    return board.previewOn;
}

void BOARD_FEATURES::StepFlashes(PUZZLE_PIECES_SYSTEM& board, float) {
    board.pulseGroup = -1;
    if (board.ringFlashIndex >= 0) board.ringFlashIndex = -2;
    if (board.gridFlashIndex >= 0) board.gridFlashIndex = -2;
}

} // namespace GAME
