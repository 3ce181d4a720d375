#pragma once
#include <memory>
#include "ST/ButtonMap4.h"
#include "ST/Sprite.h"

// The message that a saved puzzle was put together at another video mode, with a
// continue and a leave button. Owned and run by the board; takes no keys and draws no
// dim layer. Update: CONFIRMED continue, CANCELLED leave (wins when both buttons click), NO_ANSWER.
class PUZZLE_MESSAGE_RESOLUTION : public ZSPRITE {
public:
    // Built from the selected pack; the caller selects chGuiPack beforehand.
    PUZZLE_MESSAGE_RESOLUTION();
    // Selects chGuiPack with its password around the construction; what the shell's
    // BOARD_HOST::ResolutionMessage returns.
    static std::unique_ptr<PUZZLE_MESSAGE_RESOLUTION> Open();

    int Update(int event, int param) override;
    int Draw(int param) override;

    std::unique_ptr<BUTTONACT> okButton;
    std::unique_ptr<BUTTONACT> cancelButton;
};
