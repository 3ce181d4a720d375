#include "GAME/players/ProfileManager.h"

#include <cstdio>

#include "GAME/players/PlayerName.h"
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
#include "ST/SharedSprites.h"
#include "ST/ButtonMap4.h"
#include "ST/DialogEdit.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/ListBox.h"
#include "ST/Sound.h"
#include "ST/Sprite.h"
#include "ST/SystemServices.h"

namespace {

constexpr uint32_t CAPTION_ACTIVE_COLOUR = 0xFFBD683D;

const char* Text(const char* s) {
    return s != nullptr ? s : "";
}

} // namespace

PAZZLE_PROFILE_MANAGER::PAZZLE_PROFILE_MANAGER(const char* windowTexture, const char* editBoxTexture,
                                               FONT* font)
    // Names are drawn in the main font: in the big one a first name with a surname runs out
    // of the list's name column.
    : font(font), listFont(fontMain != nullptr ? fontMain : font) {
    SELECTED_PACK pack(chGuiPack);

    window = std::make_unique<ZSPRITE>(windowTexture);
    okButton = std::make_unique<ZBUTTONMAP4>(chOkButton);
    cancelButton = std::make_unique<ZBUTTONMAP4>(chCancelButton);
    addButton = std::make_unique<ZBUTTONMAP4>(chGuiFlat);
    deleteButton = std::make_unique<ZBUTTONMAP4>(chGuiFlat);
    backSprite = std::make_unique<ZSPRITE>(chChangePlayerBack);
    LISTBOX_LOOK listLook;
    listLook.background = chChangePlayerListBack;
    listLook.highlight = chChangePlayerItem;
    listLook.slider = chSlider;
    listLook.sliderMinus = chSliderMinus;
    listLook.sliderPlus = chSliderPlus;
    listLook.numberColour = static_cast<uint32_t>(cfgFontMainColor);
    list = std::make_unique<ZLISTBOX>(listLook);
    PlaceParts();
    // Square on purpose: both sides follow the window's width.
    int side = static_cast<int>(0.5 * window->Width());
    list->SetSize(side, side);
    list->Update(0, 0);
    ZIN::DIALOGEDIT_LOOK dialogLook;
    dialogLook.window = chGuiWindowMini;
    dialogLook.okButton = chOkButton;
    dialogLook.cancelButton = chCancelButton;
    dialogLook.header = strNewPlayerHeader;
    dialogLook.prompt = strNewPlayerPlease;
    dialogLook.textColour = static_cast<uint32_t>(cfgFontMainColor);
    // The box's cells are as wide as its font's line is high: in the main font the 400-pixel
    // box holds 22 letters, a first name with a surname; the big font's would cut at 9.
    nameDialog = std::make_unique<ZIN::ZDIALOGEDIT>(windowTexture, 0, editBoxTexture, listFont, dialogLook);
    nameDialog->textBox->maxBytes = static_cast<int32_t>(MAX_PLAYER_NAME_BYTES);
}

// The name-entry dialog deletes the font it was given, but this one is shared (the main
// font): take it back before the dialog goes.
PAZZLE_PROFILE_MANAGER::~PAZZLE_PROFILE_MANAGER() {
    if (nameDialog) static_cast<void>(nameDialog->font.release());
}

void PAZZLE_PROFILE_MANAGER::PlaceParts() {
    const ZIN::ST_GAME* game = ZGAMENAME;
    const float cx = static_cast<float>(game->centerX);
    const float cy = static_cast<float>(game->centerY);
    const int W = window->Width();
    const int H = window->Height();

    window->x = cx;
    window->y = cy;
    // A strip button is four frames wide: texW / 8 is half a frame, so OK and Cancel meet at the centre.
    okButton->x = window->x - okButton->texW / 8;
    okButton->y = window->y + H / 2 - okButton->texH / 4;
    cancelButton->x = window->x + cancelButton->texW / 8;
    cancelButton->y = window->y + H / 2 - cancelButton->texH / 4;
    addButton->x = window->x + 0.28f * W;
    addButton->y = window->y - 0.2f * H;
    deleteButton->x = window->x + 0.28f * W;
    deleteButton->y = window->y - 0.07f * H;
    backSprite->x = window->x;
    backSprite->y = window->y - 0.35f * H;

    list->x = static_cast<float>(static_cast<int>(cx - W / 2 + 0.05 * W));
    list->y = static_cast<float>(static_cast<int>(cy - H / 2 + 0.2 * W));
    list->background->x = list->x;
    list->background->y = list->y;
    list->scrollBar->SetPosition(list->x + list->scaleX + list->scrollBar->StripH() / 2,
                                 list->y + list->scrollBar->StripW() / 8);
}

void PAZZLE_PROFILE_MANAGER::Layout(int, int) {
    PlaceParts();
    nameDialog->Layout();
}

const char* PAZZLE_PROFILE_MANAGER::GetSelectedName() {
    return list->GetSelectedName();
}

bool PAZZLE_PROFILE_MANAGER::SelectName(const char* name) {
    return list->SelectName(name);
}

void PAZZLE_PROFILE_MANAGER::AddName(const char* name) {
    if (name == nullptr || !IsValidPlayerName(name) || list->FindName(name)) return;
    list->AddItem(listFont, name);
}

void PAZZLE_PROFILE_MANAGER::RemoveSelected() {
    list->RemoveSelected();
    if (list->GetSelectedName() == nullptr) AddName(DefaultPlayerName().c_str());
}

int PAZZLE_PROFILE_MANAGER::Update(int, int) {
    if (!listMode) {
        int r = nameDialog->Update(0, 0);
        if (r == ZIN::ZDIALOGEDIT::CONFIRMED) {
            AddName(nameDialog->text.get());
            listMode = true;
        } else if (r == ZIN::ZDIALOGEDIT::CANCELLED) {
            listMode = true;
        }
        return UNDECIDED;
    }

    list->Update(0, 0);
    // With no row there is nothing to confirm or delete: both buttons do nothing.
    const bool hasRow = list->GetSelectedName() != nullptr;
    if (okButton->Update(0, 0) != 0 && hasRow) {
        SOUND::Play(sndButtonPress);
        visible = false;
        return PICKED;
    }
    if (cancelButton->Update(0, 0) != 0) {
        SOUND::Play(sndButtonPress);
        visible = false;
        return CANCELLED;
    }
    if (addButton->Update(0, 0) != 0) {
        SOUND::Play(sndButtonPress);
        listMode = false;
        nameDialog->textBox->focused = 1;
    }
    if (deleteButton->Update(0, 0) != 0 && hasRow) {
        SOUND::Play(sndButtonPress);
        return DELETE_PRESSED;
    }
    return UNDECIDED;
}

int PAZZLE_PROFILE_MANAGER::Draw(int) {
    if (!visible) return 0;
    if (blackSplain != nullptr) blackSplain->Draw(0);
    window->Draw(0);
    backSprite->Draw(0);

    const uint32_t mainColour = static_cast<uint32_t>(cfgFontMainColor);
    if (font != nullptr) {
        font->alignment = FONT::ALIGN_CENTRE;
        if (font->page) font->page->quad.colour = mainColour;
        font->DrawTextUtf8(static_cast<int>(window->x), static_cast<int>(window->y - 0.4f * window->Height()),
                           Text(strProfileManagerHeader));
    }
    list->Draw(0);
    okButton->Draw(0);
    cancelButton->Draw(0);

    auto caption = [&](ZBUTTONMAP4& button, const char* text) {
        button.Draw(0);
        if (fontMain == nullptr) return;
        fontMain->alignment = FONT::ALIGN_CENTRE;
        if (fontMain->page)
            fontMain->page->quad.colour =
                button.state == ZBUTTONMAP4::LOOK_NORMAL ? mainColour : CAPTION_ACTIVE_COLOUR;
        fontMain->DrawTextUtf8(static_cast<int>(button.x), static_cast<int>(button.y), Text(text));
    };
    caption(*addButton, strPlayerSelectionAdd);
    caption(*deleteButton, strPlayerSelectionDel);

    if (!listMode) nameDialog->Draw(0);
    return 0;
}
