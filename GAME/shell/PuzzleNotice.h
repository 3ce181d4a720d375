#pragma once
#include <memory>
#include "ST/ButtonMap4.h"
#include "ST/Sprite.h"

// A notice with one OK button that tells the player why something could not be done.
// Small window, the text centred, OK at the bottom edge; OK or Enter closes it. Modal:
// the dim layer is drawn first. Update: CONFIRMED closed, else NO_ANSWER; the owner then deletes it.
class PUZZLE_NOTICE : public ZSPRITE {
public:
    // Built from the selected pack; the caller selects chGuiPack beforehand. text is a
    // text of the string table.
    explicit PUZZLE_NOTICE(const char* text);
    // Selects chGuiPack with its password around the construction.
    static std::unique_ptr<PUZZLE_NOTICE> Open(const char* text);

    int Update(int event, int param) override;
    int Draw(int param) override;
    int GetClassFlag() override { return 1; }

    std::unique_ptr<ZBUTTONMAP4> okButton;
    const char* text;
};

// The notice for a save that could not be written, by the errno of the failed write: a full
// disk keeps its own text, other causes say what failed.
const char* SaveFailureText(int error);
// The notice for a finished puzzle whose progress or trophies could not be written, by the
// same errno: a full disk, or any other write error; `kept` when its save stays to be won again.
const char* WinFailureText(int error, bool kept);
// Whether text is one of the notices above: asking to quit again while it shows goes without
// the puzzle.
bool IsSaveFailureText(const char* text);
