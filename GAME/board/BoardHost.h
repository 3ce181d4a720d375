#pragma once

class ZSPRITE;

namespace GAME {

class PUZZLE_PIECES_SYSTEM;

// What the board asks of the game shell and the trophy rules. The shell fills it in and
// hands it to the board; a board without a host simply skips these calls.
class BOARD_HOST {
public:
    virtual ~BOARD_HOST() = default;

    // The frame of edge pieces has been completed: the border button looks normal again.
    virtual void EnableBorderButton() = 0;
    // The finale has ended: the trophy rules run and return the win dialog they opened
    // (the board owns it from then on).
    virtual ZSPRITE* LevelWin(PUZZLE_PIECES_SYSTEM& board) = 0;
    // A saved puzzle made at another video mode: the question whether to go on with it
    // (Update 1 go on, -1 leave), owned by the board from then on; null: no question.
    virtual ZSPRITE* ResolutionMessage() { return nullptr; }
};

} // namespace GAME
