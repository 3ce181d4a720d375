/*
 * Lets the player pick a video mode and a full-screen flag. Each item pairs a check box with a
 * caption drawn beside it. The constructor saves the record's mode, builds the items (the 1440 and
 * 1920 items only for a larger desktop), ticks them from the record and lays them out. Update
 * edits the record directly as boxes are clicked. OK with a change opens an APPLY_RESOLUTION
 * confirmation and returns SWITCH_MODE; while it is open, Update only forwards to it, where REVERT
 * restores the saved mode and CONFIRMED keeps the new one. Cancel restores the saved mode.
 */
#include "GAME/shell/PuzzleResolution.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include "GAME/shell/ApplyResolution.h"
#include "GAME/shell/DialogKit.h"
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
#include "ST/ButtonChk.h"
#include "ST/ButtonMap4.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/Sound.h"
#include "ST/SystemServices.h"

namespace {

const char* Caption(const char* text) {
    // A missing table string becomes empty, so the std::string caption is never built from null.
    return text ? text : "";
}

} // namespace

RESOLUTION_ITEM::RESOLUTION_ITEM(FONT* font, const char* checkTexture, std::string caption)
    : font(font), check(std::make_unique<ZBUTTONCHK>(checkTexture)), caption(std::move(caption)) {
    // Items start unticked; the window ticks them from the record afterwards.
    check->ticked = 0;
    SetPosition(0, 0);
}

RESOLUTION_ITEM::~RESOLUTION_ITEM() = default;

void RESOLUTION_ITEM::SetPosition(int px, int py) {
    x = px;
    y = py;
    check->x = static_cast<float>(px);
    check->y = static_cast<float>(py);
}

void RESOLUTION_ITEM::Draw() {
    check->Draw(0);
    if (!font) return;
    // A caption of several lines stands beside its box as a block centred on it; the line
    // breaks the table puts before the desktop's caption would push it below the box.
    const size_t first = caption.find_first_not_of('\n');
    // Leading newlines are skipped; a caption made only of newlines leaves an empty text.
    const char* text = caption.c_str() + (first == std::string::npos ? caption.size() : first);
    // One break, font size 24 and scale 1 lift the block by 12 pixels, centring two lines on the
    // box.
    const int breaks = static_cast<int>(std::count(text, text + std::strlen(text), '\n'));
    const float sy = font->page ? font->page->scaleY : 1.0f;
    font->alignment = FONT::ALIGN_LEFT_MIDDLE;
    // The text starts 30 pixels right of the box position.
    font->DrawTextUtf8(x + 30, y - static_cast<int>(static_cast<float>(breaks * font->size) * sy * 0.5f),
                       text);
}

namespace GAME {

PUZZLE_RESOLUTION::PUZZLE_RESOLUTION(FONT* font, PUZZLE_PLAYER_PROFILE* record)
    : ZSPRITE(chGuiWindow), record(record), font(font) {
    std::printf("PUZZLE_RESOLUTION::PUZZLE_RESOLUTION() \n");
    // saved keeps the mode as it was when the window opened, for Cancel and for REVERT.
    saved.videoMode = record->videoMode;
    saved.fullScreen = record->fullScreen;

    const ZIN::ST_GAME* game = ZGAMENAME;
    itemFullScreen =
        std::make_unique<RESOLUTION_ITEM>(font, chCheckBox, Caption(strDialogSelectResolutionFS));
    item1024 = std::make_unique<RESOLUTION_ITEM>(font, chCheckBox, Caption(strDialogSelectResolutionXga));
    // The test is strict, so a desktop of exactly 1440x900 gets no 1440 item; the desktop item
    // covers that size.
    if (game->desktopW > 1440 && game->desktopH > 900)
        item1440 =
            std::make_unique<RESOLUTION_ITEM>(font, chCheckBox, Caption(strDialogSelectResolutionMacAir));
    if (game->desktopW > 1920 && game->desktopH > 1080)
        item1920 =
            std::make_unique<RESOLUTION_ITEM>(font, chCheckBox, Caption(strDialogSelectResolutionFullHD));
    // The desktop caption shows the size on a second line, for example "(1920x1080)".
    const std::string desktop = std::string(Caption(strDialogSelectResolutionSystem)) + "\n(" +
                                std::to_string(game->desktopW) + "x" + std::to_string(game->desktopH) + ")";
    itemDesktop = std::make_unique<RESOLUTION_ITEM>(font, chCheckBox, desktop);

    picture = std::make_unique<ZSPRITE>(chWindowChangeResolution);
    // The callback is empty; the click is read from Update's return value instead.
    okButton = std::make_unique<BUTTONACT>(chOkButton, std::function<void()>());
    cancelButton = std::make_unique<ZBUTTONMAP4>(chCancelButton);

    SelectMode(record->videoMode);
    // This overrides any full-screen tick SelectMode set in its default case, using the record
    // instead.
    itemFullScreen->check->ticked = record->fullScreen != 0 ? 1 : 0;
    Layout();
    std::printf("PUZZLE_RESOLUTION::PUZZLE_RESOLUTION() OK\n");
}

// An open confirmation goes first: it may hold buttons of its own.
PUZZLE_RESOLUTION::~PUZZLE_RESOLUTION() {
    apply.reset();
}

void PUZZLE_RESOLUTION::ClearSelection() {
    item1024->check->ticked = 0;
    if (item1440) item1440->check->ticked = 0;
    if (item1920) item1920->check->ticked = 0;
    itemDesktop->check->ticked = 0;
}

// Any code not listed falls to the desktop item, which also ticks full screen when the game
// currently runs full screen.
void PUZZLE_RESOLUTION::SelectMode(int code) {
    ClearSelection();
    switch (code) {
    case MODE_1440:
        if (item1440) item1440->check->ticked = 1;
        break;
    case MODE_1920:
        if (item1920) item1920->check->ticked = 1;
        break;
    case MODE_1024:
        item1024->check->ticked = 1;
        break;
    default:
        itemDesktop->check->ticked = 1;
        itemFullScreen->check->ticked = ZGAMENAME->FullScreen ? 1 : 0;
        break;
    }
}

void PUZZLE_RESOLUTION::Layout() {
    const float cx = static_cast<float>(ZGAMENAME->centerX);
    const float cy = static_cast<float>(ZGAMENAME->centerY);
    const float H = static_cast<float>(Height());
    x = cx;
    y = cy;
    itemFullScreen->SetPosition(static_cast<int>(cx - 250), static_cast<int>(cy + 90));
    item1024->SetPosition(static_cast<int>(cx + 100), static_cast<int>(cy + 20));
    if (item1440) item1440->SetPosition(static_cast<int>(cx + 100), static_cast<int>(cy - 50));
    if (item1920) item1920->SetPosition(static_cast<int>(cx + 100), static_cast<int>(cy - 120));
    itemDesktop->SetPosition(static_cast<int>(cx + 100), static_cast<int>(cy + 90));
    picture->x = Trunc(cx - 140);
    picture->y = Trunc(cy - 70);
    okButton->x = Trunc(cx - 0.125f * static_cast<float>(okButton->Width()));
    okButton->y = Trunc(cy + cfgButtonSokandCancelIdenty * H);
    cancelButton->x = Trunc(cx + 0.125f * static_cast<float>(cancelButton->Width()));
    cancelButton->y = Trunc(cy + cfgButtonSokandCancelIdenty * H);
    // An open confirmation is laid out again too, so it follows a change of screen centre.
    if (apply) apply->Layout();
}

int PUZZLE_RESOLUTION::Update(int, int) {
    // While the confirmation is open, no item or button of this window reacts.
    if (apply) {
        const int r = apply->Update(0, 0);
        if (r == APPLY_RESOLUTION::REVERT) {
            record->videoMode = saved.videoMode;
            record->fullScreen = saved.fullScreen;
            apply.reset();
            SelectMode(record->videoMode);
            itemFullScreen->check->ticked = record->fullScreen != 0 ? 1 : 0;
            // SWITCH_MODE is returned here so the caller switches back to the restored mode.
            return SWITCH_MODE;
        }
        if (r == CONFIRMED) {
            apply.reset();
            return MODE_KEPT;
        }
        return NO_ANSWER;
    }

    struct MODE_ITEM {
        RESOLUTION_ITEM* item;
        int32_t code;
    };
    // The 1440 and 1920 entries may be null and are skipped. If several boxes report a click in
    // one frame, the last one in this order wins.
    const MODE_ITEM modes[] = {
        {item1024.get(), MODE_1024},
        {item1440.get(), MODE_1440},
        {item1920.get(), MODE_1920},
        {itemDesktop.get(), MODE_DESKTOP},
    };
    for (const MODE_ITEM& m : modes) {
        if (!m.item || m.item->check->Update(0, 0) == 0) continue;
        // Radio behaviour: a click on the ticked item keeps it ticked.
        ClearSelection();
        m.item->check->ticked = 1;
        record->videoMode = m.code;
        if (m.code == MODE_DESKTOP) {
            // The desktop size always runs full screen.
            record->fullScreen = 1;
            itemFullScreen->check->ticked = 1;
        }
    }

    // Full screen can be toggled only while the desktop mode is not ticked; in desktop mode it
    // stays on.
    if (itemDesktop->check->ticked == 0 && itemFullScreen->check->Update(0, 0) != 0) {
        record->fullScreen = itemFullScreen->check->ticked != 0 ? 1 : 0;
        return FULL_SCREEN_SWITCHED;
    }

    const INPUT* in = gInput;
    if (okButton->Update(0, 0) == 1 || in->KeyPressed(VK_RETURN)) {
        SOUND::Play(sndButtonPress);
        // With nothing changed, OK closes at once without asking for confirmation.
        if (record->videoMode == saved.videoMode && record->fullScreen == saved.fullScreen) return CONFIRMED;
        SELECTED_PACK pack(chGuiPack);
        // The pack stays selected while the confirmation loads its textures.
        apply = std::make_unique<APPLY_RESOLUTION>();
        return SWITCH_MODE;
    }
    if (cancelButton->Update(0, 0) == 1 || in->KeyPressed(VK_ESCAPE)) {
        SOUND::Play(sndButtonPress);
        // Cancel puts both fields back, undoing any clicks made in the window.
        record->videoMode = saved.videoMode;
        record->fullScreen = saved.fullScreen;
        return CANCELLED;
    }
    return NO_ANSWER;
}

int PUZZLE_RESOLUTION::Draw(int param) {
    ZSPRITE::Draw(param);
    picture->Draw(0);
    if (fontBig) {
        fontBig->page->quad.colour = static_cast<uint32_t>(cfgFontMainColor);
        fontBig->alignment = FONT::ALIGN_CENTRE;
        // The header is drawn 230 pixels above the window centre.
        fontBig->DrawTextUtf8(static_cast<int>(x), static_cast<int>(y - 230),
                              strDialogSelectResolutionHeader);
    }
    // Items that were not built are skipped.
    for (RESOLUTION_ITEM* item :
         {item1024.get(), item1440.get(), item1920.get(), itemDesktop.get(), itemFullScreen.get()})
        if (item) item->Draw();
    okButton->Draw(0);
    cancelButton->Draw(0);
    // The confirmation is drawn last, so it appears over the whole window.
    if (apply) apply->Draw(0);
    return 0;
}

} // namespace GAME
