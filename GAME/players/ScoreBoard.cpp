/*
 * Builds and runs the score board window. LoadProgress reads the progress file and, through
 * AddItem, adds one ITEM_SCORE row per record, in file order. Each row's thumbnail comes from
 * GetThumbnail, which loads it from the pre_pack pack once per face name and caches it. Update
 * passes the OK button, slider and row count to UpdateListWindow with firstRow, and Draw paints
 * the window and then up to three rows starting at firstRow. Rows only borrow the cached textures;
 * the board releases them after the rows are gone.
 */
#include "GAME/players/ListWindow.h"
#include "GAME/players/ScoreBoard.h"

#include <algorithm>
#include <cstdio>

#include "GAME/players/ProgressFile.h"
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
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

constexpr int VISIBLE_ROWS = 3;
constexpr int THUMBNAIL_SIDE = 130;

// A null or empty string-table entry gives the fallback.
const char* Text(const char* s, const char* fallback) {
    return s != nullptr && *s != '\0' ? s : fallback;
}

// A format from the string table is used only when it takes what the built-in one takes.
const char* Format(const char* s, const char* builtIn) {
    const char* text = Text(s, builtIn);
    return SameConversions(text, builtIn) ? text : builtIn;
}

// The colour is set on the font's page quad, so it also applies to later text drawn with that font
// until something changes it.
void SetFontColour(FONT* font, int32_t colour) {
    if (font != nullptr && font->page) font->page->quad.colour = static_cast<uint32_t>(colour);
}

} // namespace

ITEM_SCORE::ITEM_SCORE(ZINTEX texture, const WIN_RECORD& record, FONT* font)
    : thumbnail(std::make_unique<ZSPRITE>(texture)), record(record), font(font) {}

// The texture is the board's cache entry, shared with other rows.
ITEM_SCORE::~ITEM_SCORE() {
    // The shared texture is unhooked before the unique_ptr deletes the sprite; the board's
    // destructor is left to release it.
    thumbnail->quad.texture = nullptr;
}

int ITEM_SCORE::Draw(int y) {
    // x is the board's x, set by AddItem. The number is drawn at x-250, the thumbnail is centred
    // at x-125 and the text starts at x+10.
    const int ix = static_cast<int>(x);
    if (fontBig != nullptr) {
        fontBig->alignment = FONT::ALIGN_CENTRE;
        SetFontColour(fontBig, cfgFontMainColor);
        fontBig->Printf(ix - 250, y, "%i.", number);
    }

    RENDER* render = thumbnail->render;
    // Smoothing is on only while the scaled plate and thumbnail are drawn.
    render->SetSmoothing(true);
    if (whiteSplain != nullptr) {
        // A shared plate: give back the size and pivot other screens set on it.
        const SPRITE_QUAD savedQuad = whiteSplain->quad;
        const int savedPx = whiteSplain->pivotX, savedPy = whiteSplain->pivotY;
        // The plate is 10 pixels larger than the thumbnail each way, which leaves a 5-pixel border
        // all round.
        whiteSplain->SetSize(thumbnail->Width() + 10, thumbnail->Height() + 10);
        whiteSplain->SetPivot(ZSPRITE::PIVOT_CENTRE);
        whiteSplain->DrawAt(static_cast<float>(ix - 125), static_cast<float>(y));
        whiteSplain->quad = savedQuad;
        whiteSplain->pivotX = savedPx;
        whiteSplain->pivotY = savedPy;
    }
    thumbnail->DrawAt(static_cast<float>(ix - 125), static_cast<float>(y));
    render->SetSmoothing(false);

    if (font != nullptr) {
        font->alignment = FONT::ALIGN_LEFT_MIDDLE;
        // Each format comes from the string table only when it has the same conversions as the
        // built-in text, so the arguments below always match it.
        font->Printf(ix + 10, y - 30, Format(strScoreBoardItemScore, "Очки:\t\t\t%i"),
                     record[WIN_RECORD::SCORE]);
        font->alignment = FONT::ALIGN_LEFT_MIDDLE;
        font->Printf(ix + 10, y, Format(strScoreBoardItemPiece, "Частей:\t%i"), record[WIN_RECORD::PIECES]);
        font->alignment = FONT::ALIGN_LEFT_MIDDLE;
        // %0*i takes its width from the argument before it, so 5 min 7 s prints 05:07. Minutes are
        // not reduced to hours, so 125 minutes prints as 125.
        font->Printf(ix + 10, y + 30, Format(strScoreBoardItemTime, "Время:\t\t%0*i:%0*i"), 2,
                     record[WIN_RECORD::MINUTES], 2, record[WIN_RECORD::SECONDS]);
    }
    return 1;
}

SCORE_BOARD::SCORE_BOARD(FONT* font) : ZSPRITE(chGuiWindow), font(font) {
    const ZIN::ST_GAME* game = ZGAMENAME;
    x = static_cast<float>(game->centerX);
    y = static_cast<float>(game->centerY);

    listSprite = std::make_unique<ZSPRITE>(chWindowScores);
    // The list sits 264 pixels right of the centre and 0.3 of the window height above it. The cast
    // to int puts it on whole pixels.
    listSprite->x = static_cast<float>(static_cast<int>(x + 264));
    listSprite->y = static_cast<float>(static_cast<int>(y - 0.3f * texH));

    slider = std::make_unique<ZVSLIDER_E>(chSlider, chSliderMinus, chSliderPlus);
    slider->SetLength(420);
    slider->SetPosition(x + 320, listSprite->y + 40);

    okButton = std::make_unique<ZBUTTONMAP4>(chOkButton);
    okButton->x = static_cast<float>(game->centerX);
    // The button's centre is a quarter of its height above the window's bottom edge, so the button
    // straddles that edge.
    okButton->y = static_cast<float>(static_cast<int>(game->centerY + 0.5f * texH - 0.25f * okButton->texH));
}

SCORE_BOARD::~SCORE_BOARD() {
    // Rows go first, so no ITEM_SCORE still holds a texture once the textures are released.
    rows.clear();
    for (auto& cached : thumbnails)
        render->ReleaseTexture(cached.second);
}

int SCORE_BOARD::LoadProgress(const std::string& path) {
    int added = 0;
    // A missing or unusable file reads as empty, so no rows are added and the result is 0.
    for (const PROGRESS_ENTRY& entry : PROGRESS_FILE::Read(path)) {
        AddItem(PROGRESS_FILE::RowRecord(entry), entry.face.c_str());
        ++added;
    }
    return added;
}

ZINTEX SCORE_BOARD::GetThumbnail(const char* faceName) {
    // A null name is cached under "".
    const std::string name = faceName != nullptr ? faceName : "";
    auto found = thumbnails.find(name);
    // A face recorded several times shares one texture.
    if (found != thumbnails.end()) return found->second;

    ZINTEX texture = nullptr;
    {
        // Nothing else may be selected while a picture of the board loads.
        SELECTED_PACK pack(chPrePack);
        texture = render->LoadTextureFromPack(iSys.packPath, name.c_str(), iSys.packPass);
    }

    // The result is cached even when it is the default texture, so a missing entry is not looked
    // up again.
    thumbnailNames.push_back(name);
    thumbnails.emplace(name, texture);
    return texture;
}

void SCORE_BOARD::AddItem(const WIN_RECORD& record, const char* faceName) {
    ZINTEX texture = GetThumbnail(faceName);
    auto item = std::make_unique<ITEM_SCORE>(texture, record, font);

    const int w = render->TextureWidth(texture);
    const int h = render->TextureHeight(texture);
    // The longer side becomes 130 pixels. A 400x300 texture gives 130x97 (300/400*130 = 97.5,
    // truncated). A square texture takes the else branch and becomes 130x130. A texture with a
    // zero side keeps the sprite's own size.
    if (w > 0 && h > 0) {
        if (h < w)
            item->thumbnail->SetSize(
                THUMBNAIL_SIDE,
                static_cast<int>(static_cast<float>(h) / static_cast<float>(w) * THUMBNAIL_SIDE));
        else
            item->thumbnail->SetSize(
                static_cast<int>(static_cast<float>(w) / static_cast<float>(h) * THUMBNAIL_SIDE),
                THUMBNAIL_SIDE);
    }
    item->thumbnail->SetPivot(ZSPRITE::PIVOT_CENTRE);

    rows.push_back(std::move(item));
    // number is the row's 1-based position in the list.
    rows.back()->number = static_cast<int32_t>(rows.size());
    rows.back()->x = x;
    // With 5 rows the maximum is 2, so the first shown row ranges over 0-2. With fewer than 3 rows
    // the value is negative, and Draw's clamp handles that.
    slider->maxValue = static_cast<float>(static_cast<int>(rows.size()) - VISIBLE_ROWS);
}

int SCORE_BOARD::Update(int, int) {
    return UpdateListWindow(*okButton, *slider, rows.size(), VISIBLE_ROWS, firstRow);
}

int SCORE_BOARD::Draw(int) {
    if (blackSplain != nullptr) blackSplain->Draw(0);
    ZSPRITE::Draw(0);
    listSprite->Draw(0);

    if (fontBig != nullptr) {
        fontBig->alignment = FONT::ALIGN_CENTRE;
        SetFontColour(fontBig, cfgFontMainColor);
        fontBig->Printf(static_cast<int>(x), static_cast<int>(listSprite->y - 30), "%s",
                        Text(strScoreBoardHeader, "Достижения"));
    }
    okButton->Draw(0);
    slider->Draw(0);

    const int count = static_cast<int>(rows.size());
    int first = 0;
    // The slider's value comes from the mouse: keep the window inside the list.
    if (count > VISIBLE_ROWS) first = std::clamp(firstRow, 0, count - VISIBLE_ROWS);
    for (int k = 0; k < VISIBLE_ROWS && first + k < count; ++k)
        rows[static_cast<size_t>(first + k)]->Draw(static_cast<int>(listSprite->y + 80 + 140 * k));
    return 1;
}

} // namespace GAME
