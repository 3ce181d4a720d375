#pragma once

namespace GAME {

class PUZZLE_PIECES_SYSTEM;

// The seam through which the pocket, the play tools, the picture window and the join
// effects plug into the table's frame, mouse rules and drawing. The defaults are the
// board's own pocket, tools, window and effects; a derived class can stand in for them.
class BOARD_FEATURES {
public:
    virtual ~BOARD_FEATURES() = default;

    // Pocket. PocketUpdate: 1 the button toggled it, -2 the button is held, 0 otherwise.
    virtual int PocketUpdate(PUZZLE_PIECES_SYSTEM& board);
    virtual bool MouseOverPocket(PUZZLE_PIECES_SYSTEM& board);
    virtual bool PocketOpen();
    virtual bool PocketSliding();
    // Pocket position minus its open position: pocket pieces ride with the sliding panel.
    virtual void PocketShift(float& sx, float& sy);
    virtual void PocketSize(int& w, int& h);
    virtual void MoveSelectedToPocket(PUZZLE_PIECES_SYSTEM& board, int in);
    virtual void DrawPocket(PUZZLE_PIECES_SYSTEM& board);
    virtual void DrawPocketButton(PUZZLE_PIECES_SYSTEM& board);

    // Play tools.
    virtual void ClearHint(PUZZLE_PIECES_SYSTEM& board);
    virtual void ClearSelection(PUZZLE_PIECES_SYSTEM& board);
    virtual void StartRubberBand(PUZZLE_PIECES_SYSTEM& board);
    virtual void UpdateRubberBand(PUZZLE_PIECES_SYSTEM& board);
    virtual void FinishRubberBand(PUZZLE_PIECES_SYSTEM& board);

    // Picture window. PreviewUpdate: 1..3 zoom step, 4 dragged, 5 closed, -3 cursor over it.
    virtual int PreviewUpdate(PUZZLE_PIECES_SYSTEM& board);
    virtual void PreviewSetZoom(PUZZLE_PIECES_SYSTEM& board, int step);
    virtual void PreviewMoveBy(PUZZLE_PIECES_SYSTEM& board, int dx, int dy);
    // Switches the window; answers the new previewOn.
    virtual int TogglePreview(PUZZLE_PIECES_SYSTEM& board);
    virtual void DrawPreview(PUZZLE_PIECES_SYSTEM& board);

    // Join effects and finale: the "+N" label and bursts of a join, and the clocks of the
    // join pulse, the border-ring flash and the finale, stepped once a frame in that order.
    virtual void SpawnJoinEffects(PUZZLE_PIECES_SYSTEM& board, int x, int y, const char* text);
    virtual void StepFlashes(PUZZLE_PIECES_SYSTEM& board, float dt);

    // The board whose pocket the argument-less defaults read; null: no pocket.
    PUZZLE_PIECES_SYSTEM* owner = nullptr;
};

} // namespace GAME
