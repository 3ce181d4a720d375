#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ST/Sprite.h"

class FONT;
class PROFILE;
class ZBUTTONMAP4;
class ZVSLIDER_E;

namespace GAME {

// One player's row: the player folder's name and the total score.
struct LIDER_ENTRY {
    std::string name;
    int32_t score = 0;
};

// The best-players window: every player with a settings record, highest total score
// first, five rows visible at a time, places 1 to 3 highlighted. The shell opens it with
// the gui pack selected, fills it (Fill), routes the frame to it while it is open and
// deletes it when Update returns CANCELLED.
class LIDER_BOARD : public ZSPRITE {
public:
    explicit LIDER_BOARD(FONT* font);
    ~LIDER_BOARD() override;
    LIDER_BOARD(const LIDER_BOARD&) = delete;
    LIDER_BOARD& operator=(const LIDER_BOARD&) = delete;

    // CANCELLED to close (OK or Enter), else NO_ANSWER.
    int Update(int event, int param) override;
    // Returns 1.
    int Draw(int param) override;

    // Inserts after every row with a score greater or equal, so ties keep their order.
    void AddEntry(const LIDER_ENTRY& entry);
    // One row per player folder that has a score (the current player's from memory);
    // returns the rows added.
    int Fill(PROFILE& profile);

    FONT* font;
    std::unique_ptr<ZVSLIDER_E> slider;
    std::unique_ptr<ZBUTTONMAP4> okButton;
    std::unique_ptr<ZSPRITE> backSprite;
    std::unique_ptr<ZSPRITE> rowSprite;
    std::unique_ptr<ZSPRITE> topRowSprite;
    int32_t firstRow = 0;
    std::vector<LIDER_ENTRY> rows;
};

} // namespace GAME
