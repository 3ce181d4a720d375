#pragma once
#include <memory>
#include <vector>
#include "GAME/players/WinRecord.h"
#include "ST/ButtonMap4.h"
#include "ST/Sprite.h"

class FONT;
class TROFEI;

namespace GAME {

// The dialog that closes a solved puzzle: pieces, rotation, score, play time and one
// picture for every trophy level the game changed, each with its tooltip. OK or Enter
// closes it. Owned, updated and drawn by the board.
// Update: CANCELLED closed, else NO_ANSWER.
class ZDIALOGWIN : public ZSPRITE {
public:
    // The caller selects the gui pack beforehand and clears it afterwards; the trophy
    // pictures come from the trophies pack, which the constructor selects on its way.
    // Takes the record over; a null record reads as all zeros.
    ZDIALOGWIN(const char* windowTexture, FONT* font, std::unique_ptr<WIN_RECORD> record);
    ~ZDIALOGWIN() override;

    int Update(int event, int param) override;
    int Draw(int param) override;
    int GetClassFlag() override { return 1; }

    std::unique_ptr<BUTTONACT> okButton;
    std::unique_ptr<ZSPRITE> header;
    std::unique_ptr<WIN_RECORD> record;
    // One per changed trophy, in record order.
    std::vector<std::unique_ptr<TROFEI>> trophies;
    FONT* font;
};

} // namespace GAME
