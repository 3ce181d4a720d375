/*
 * Builds the best-players window around the screen centre, keeps its rows sorted by score and
 * draws a five-row slice of them. The constructor places the back, rows, slider and OK button
 * relative to the window's own height. AddEntry inserts by score and resizes the slider's range.
 * Update hands input to UpdateListWindow, which writes the slider's value into firstRow. Draw
 * reads firstRow back, clamped, to pick which rows fill the slots.
 */
#include "GAME/players/ListWindow.h"
#include "GAME/players/LiderBoard.h"

#include <algorithm>
#include <cstdio>

#include "GAME/players/PlayerName.h"
#include "GAME/players/Profile.h"
#include "GAME/tables/Tables.h"
#include "ST/ButtonMap4.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/Input.h"
#include "ST/SharedSprites.h"
#include "ST/Slider.h"
#include "ST/Sound.h"
#include "ST/SystemServices.h"

namespace GAME {

namespace {

constexpr int VISIBLE_ROWS = 5;
constexpr int HIGHLIGHTED_PLACES = 3;

} // namespace

LIDER_BOARD::LIDER_BOARD(FONT* font) : ZSPRITE(chGuiWindow), font(font) {
    std::printf("LIDER_BARD::LIDER_BARD() \n");
    const ZIN::ST_GAME* game = ZGAMENAME;
    x = static_cast<float>(game->centerX);
    y = static_cast<float>(game->centerY);

    backSprite = std::make_unique<ZSPRITE>(chLidersBack);
    // Positions are truncated to whole numbers; texH here is the window sprite's own height, not
    // the back's.
    backSprite->x = static_cast<float>(static_cast<int>(x + 55));
    backSprite->y = static_cast<float>(static_cast<int>(y - 0.35f * texH));

    rowSprite = std::make_unique<ZSPRITE>(chLidersTable);
    rowSprite->x = static_cast<float>(static_cast<int>(x));
    rowSprite->y = static_cast<float>(static_cast<int>(backSprite->y + 100));

    slider = std::make_unique<ZVSLIDER_E>(chSlider, chSliderMinus, chSliderPlus);
    slider->SetLength(static_cast<float>(VISIBLE_ROWS * rowSprite->texH));
    slider->SetPosition(x + rowSprite->texW / 1.8f, backSprite->y + 80);

    topRowSprite = std::make_unique<ZSPRITE>(chLidersUnderTable);

    okButton = std::make_unique<ZBUTTONMAP4>(chOkButton);
    okButton->x = static_cast<float>(game->centerX);
    okButton->y = static_cast<float>(static_cast<int>(game->centerY + 0.5f * texH - 0.25f * okButton->texH));
    std::printf("LIDER_BARD::LIDER_BARD() OK\n");
}

LIDER_BOARD::~LIDER_BOARD() = default;

void LIDER_BOARD::AddEntry(const LIDER_ENTRY& entry) {
    auto place =
        std::find_if(rows.begin(), rows.end(), [&](const LIDER_ENTRY& r) { return r.score < entry.score; });
    rows.insert(place, entry);
    // With 8 rows the range is 0..3, the index of the first visible row; with fewer than five rows
    // it goes negative, and UpdateListWindow then never reads the slider.
    slider->maxValue = static_cast<float>(static_cast<int>(rows.size()) - VISIBLE_ROWS);
}

int LIDER_BOARD::Fill(PROFILE& profile) {
    int added = 0;
    for (FILE_ITEM* item = profile.ListPlayerFolders(); item != nullptr; item = item->next) {
        // Folders without a name, or with one that fails the player-name check, get no row; a
        // score of -1 marks a player with no score.
        if (item->name == nullptr || !IsValidPlayerName(item->name)) continue;
        const int score = profile.GetScore(item->name);
        if (score == -1) continue;
        AddEntry({item->name, static_cast<int32_t>(score)});
        ++added;
    }
    return added;
}

int LIDER_BOARD::Update(int, int) {
    return UpdateListWindow(*okButton, *slider, rows.size(), VISIBLE_ROWS, firstRow);
}

int LIDER_BOARD::Draw(int) {
    if (blackSplain != nullptr) blackSplain->Draw(0);
    ZSPRITE::Draw(0);
    backSprite->Draw(0);

    if (fontBig != nullptr) {
        fontBig->alignment = FONT::ALIGN_CENTRE;
        if (fontBig->page) fontBig->page->quad.colour = static_cast<uint32_t>(cfgFontMainColor);
        const char* header =
            strLiderBoardHeader != nullptr && *strLiderBoardHeader ? strLiderBoardHeader : "Лучшие";
        fontBig->DrawTextUtf8(static_cast<int>(x), static_cast<int>(backSprite->y - 10), header);
    }
    okButton->Draw(0);
    slider->Draw(0);

    const int count = static_cast<int>(rows.size());
    int first = 0;
    // The slider's value comes from the mouse: keep the window inside the list.
    if (count > VISIBLE_ROWS) first = std::clamp(firstRow, 0, count - VISIBLE_ROWS);
    const int h = rowSprite->Height();
    // Slots step by the row height plus 5 pixels.
    auto slotY = [&](int k) { return rowSprite->y + static_cast<float>(k * (h + 5)); };
    for (int k = 0; k < VISIBLE_ROWS; ++k) {
        // first + k + 1 is the place shown in slot k: scrolled to first 1, slots 0 and 1 hold
        // places 2 and 3 and get the highlight drawn under the plain row.
        if (first + k + 1 <= HIGHLIGHTED_PLACES) topRowSprite->DrawAt(x, slotY(k));
        rowSprite->DrawAt(x, slotY(k));
    }

    // Without a font the window and its empty slots still draw; only the places, names and scores
    // are left out.
    if (font == nullptr) return 1;
    const int rx = static_cast<int>(rowSprite->x);
    for (int k = 0; k < VISIBLE_ROWS && first + k < count; ++k) {
        const LIDER_ENTRY& row = rows[static_cast<size_t>(first + k)];
        const int yk = static_cast<int>(slotY(k));
        font->alignment = FONT::ALIGN_CENTRE;
        // The place, name and score columns sit at fixed offsets from the row sprite's x.
        font->Printf(rx - 260, yk, "%i", first + k + 1);
        // A folder name is text, never a format.
        font->alignment = FONT::ALIGN_CENTRE;
        font->DrawTextUtf8(rx - 78, yk, row.name.c_str());
        font->alignment = FONT::ALIGN_CENTRE;
        font->Printf(rx + 190, yk, "%i", row.score);
    }
    return 1;
}

} // namespace GAME
