#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GAME/players/WinRecord.h"
#include "ST/Sprite.h"

class FONT;
class ZBUTTONMAP4;
class ZVSLIDER_E;

namespace GAME {

// One row of the score board: the picture's thumbnail, score, pieces and play time.
class ITEM_SCORE : public ZST::STO {
public:
    // `texture` stays the board's: the row draws it but never releases it.
    ITEM_SCORE(ZINTEX texture, const WIN_RECORD& record, FONT* font);
    ~ITEM_SCORE() override;
    ITEM_SCORE(const ITEM_SCORE&) = delete;
    ITEM_SCORE& operator=(const ITEM_SCORE&) = delete;

    // Draws the row with its vertical centre at `y` (x is the row's own); returns 1.
    int Draw(int y) override;

    std::unique_ptr<ZSPRITE> thumbnail;
    WIN_RECORD record; // MINUTES, SECONDS, PIECES and SCORE only
    FONT* font;
    int32_t number = 0; // 1-based
};

// The window listing the current player's finished puzzles, three rows at a time. The
// shell opens it with the gui pack selected, fills it (LoadProgress), routes the frame to
// it while it is open and deletes it when Update returns CANCELLED.
class SCORE_BOARD : public ZSPRITE {
public:
    explicit SCORE_BOARD(FONT* font);
    ~SCORE_BOARD() override;
    SCORE_BOARD(const SCORE_BOARD&) = delete;
    SCORE_BOARD& operator=(const SCORE_BOARD&) = delete;

    // CANCELLED to close (OK or Enter), else NO_ANSWER.
    int Update(int event, int param) override;
    // Returns 1.
    int Draw(int param) override;

    // One row per record of the progress file at `path`; returns the rows added.
    int LoadProgress(const std::string& path);
    void AddItem(const WIN_RECORD& record, const char* faceName);
    // The cached thumbnail, loaded from the pre_pack pack on first use; the renderer's
    // default texture when the pack has no such entry.
    ZINTEX GetThumbnail(const char* faceName);

    FONT* font;
    std::unique_ptr<ZVSLIDER_E> slider;
    std::unique_ptr<ZBUTTONMAP4> okButton;
    std::unique_ptr<ZSPRITE> listSprite;
    int32_t firstRow = 0;
    std::vector<std::unique_ptr<ITEM_SCORE>> rows;
    std::vector<std::string> thumbnailNames;
    std::map<std::string, ZINTEX> thumbnails; // owned, each released once
};

} // namespace GAME
