#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>
#include "ST/ButtonMap4.h"
#include "ST/Sprite.h"

class FONT;

namespace GAME {

// The dialog that closes a solved puzzle: pieces, rotation, score, play time and one
// picture for every trophy level the game changed, each with its tooltip. OK or Enter
// closes it. Owned, updated and drawn by the board.
// Update: -1 closed, else 0.
class ZDIALOGWIN : public ZSPRITE {
public:
    // The words of the win record, as the trophy rules fill them.
    enum : int {
        WORD_HOURS = 3,
        WORD_MINUTES = 4,
        WORD_SECONDS = 5,
        WORD_PIECES = 6,
        WORD_SCORE = 7,
        WORD_ROTATION = 10,
        WORD_FIRST_TROPHY = 11,
        WORD_LORD = 17,
        WORD_COUNT = 18
    };
    using RECORD = std::array<int32_t, WORD_COUNT>;

    // The caller selects the gui pack beforehand and clears it afterwards; the trophy
    // pictures come from the trophies pack, which the constructor selects on its way.
    // `record` holds the 18 words of the win record; they are copied.
    ZDIALOGWIN(const char* windowTexture, FONT* font, const int32_t* record);
    ~ZDIALOGWIN() override;

    int Update(int event, int param) override;
    int Draw(int param) override;
    int GetClassFlag() override { return 1; }

    std::unique_ptr<BUTTONACT> okButton;
    std::unique_ptr<ZSPRITE> header;
    RECORD record{};
    // One TROFEI per changed trophy, in record order.
    std::vector<std::unique_ptr<ZSPRITE>> trophies;
    FONT* font;
};

} // namespace GAME
