#pragma once

class SCENE_KEY;

namespace GAME {

class PUZZLE_PIECES_SYSTEM;

// The tests' seam for the pocket and the rubber band: the board's mouse rules and drawing
// ask this class about the pocket and drive the band through it, so a test can stand in
// for them (over the cursor, open, sized) without a window. The defaults are the board's
// own pocket and band. The other tools (hint, selection, picture window, join effects)
// are board methods that the board and the shell call directly.
class BOARD_FEATURES {
public:
    virtual ~BOARD_FEATURES() = default;

    // Pocket. PocketUpdate: one of POCKET::RESULT.
    virtual int PocketUpdate(PUZZLE_PIECES_SYSTEM& board);
    virtual bool MouseOverPocket(PUZZLE_PIECES_SYSTEM& board);
    // A part let go of now goes into the pocket: on the open pocket's whole area, also while
    // it slides out, or where it would come to rest under that area; or on the closed
    // pocket's button.
    virtual bool DropOnPocket(PUZZLE_PIECES_SYSTEM& board);
    virtual bool PocketOpen();
    virtual bool PocketSliding();
    // Pocket position minus its open position: pocket pieces ride with the sliding panel.
    virtual void PocketShift(float& sx, float& sy);
    virtual void PocketSize(int& w, int& h);
    virtual void MoveSelectedToPocket(PUZZLE_PIECES_SYSTEM& board, int in);
    virtual void DrawPocket(PUZZLE_PIECES_SYSTEM& board);
    virtual void DrawPocketButton(PUZZLE_PIECES_SYSTEM& board);
    // What the two above draw, for the scene key.
    virtual void DescribePocket(PUZZLE_PIECES_SYSTEM& board, SCENE_KEY& key);

    // Rubber band.
    virtual void StartRubberBand(PUZZLE_PIECES_SYSTEM& board);
    virtual void UpdateRubberBand(PUZZLE_PIECES_SYSTEM& board);
    virtual void FinishRubberBand(PUZZLE_PIECES_SYSTEM& board);

    // The board whose pocket the argument-less defaults read; null: no pocket.
    PUZZLE_PIECES_SYSTEM* owner = nullptr;
};

} // namespace GAME
