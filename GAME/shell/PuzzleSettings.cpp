/*
 * Builds and runs the settings dialog of the main menu. The constructor copies the record's
 * volumes, cursor and fast-collector values into working copies, creates the sliders, boxes,
 * buttons and decorations, and ends with Layout, which places them all around the screen centre.
 * Update hands the whole frame to an open authors or resolution child; otherwise it polls the
 * controls and returns one result code for the shell to act on. Only OK or Enter copies the
 * working values back into the record. Draw follows the same order, so an open child replaces the
 * dialog on screen.
 */
#include "GAME/shell/PuzzleSettings.h"
#include <algorithm>
#include <cstdio>
#include "GAME/players/PuzzlePlayerProfile.h"
#include "GAME/shell/DialogKit.h"
#include "GAME/shell/PuzzleAuthors.h"
#include "GAME/shell/PuzzleResolution.h"
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
#include "ST/ButtonChk.h"
#include "ST/ButtonMap4.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/SharedSprites.h"
#include "ST/Slider.h"
#include "ST/Sound.h"
#include "ST/SystemServices.h"

namespace {

// The caption takes the configured main colour while the button looks normal and a fixed colour in
// any other look. The colour and the centred alignment stay set on the shared font after the call.
// Without a font only the button is drawn.
void FlatButton(FONT* f, ZBUTTONMAP4& b, const char* caption) {
    if (f)
        f->page->quad.colour =
            b.state == ZBUTTONMAP4::LOOK_NORMAL ? static_cast<uint32_t>(cfgFontMainColor) : 0xFFBD683Du;
    b.Draw(0);
    if (!f) return;
    f->alignment = FONT::ALIGN_CENTRE;
    f->DrawTextUtf8(static_cast<int>(b.x), static_cast<int>(b.y), caption);
}

} // namespace

namespace GAME {

// Slider and box changes touch only the working copies, so the record stays as opened until OK.
PUZZLE_SETTINGS::PUZZLE_SETTINGS(const char* checkBoxTexture, FONT* font, PUZZLE_PLAYER_PROFILE* record)
    : ZSPRITE(chGuiWindow), record(record), font(font) {
    std::printf("PUZZLE_SETTINGS::PUZZLE_SETTINGS \n");
    musicVolume = record->musicVolume;
    soundVolume = record->soundVolume;
    gameCursor = record->gameCursor;
    fastCollector = record->fastCollector;
    x = static_cast<float>(ZGAMENAME->centerX);
    y = static_cast<float>(ZGAMENAME->centerY);
    const float W = static_cast<float>(Width());
    const float H = static_cast<float>(Height());

    musicSlider = std::make_unique<ZIN::ZSLIDER_E>(chSlider, chSliderMinus, chSliderPlus);
    // The track is a fixed share of the dialog width: an 800-wide dialog gives a 320-long track.
    musicSlider->SetLength(W / 2.5f);
    musicSlider->SetPosition(x - 50, y - 0.2f * H);
    soundSlider = std::make_unique<ZIN::ZSLIDER_E>(chSlider, chSliderMinus, chSliderPlus);
    soundSlider->SetLength(W / 2.5f);
    soundSlider->SetPosition(x - 50, y - 0.05f * H);

    cursorCheck = std::make_unique<ZBUTTONCHK>(checkBoxTexture);
    fastCollectorCheck = std::make_unique<ZBUTTONCHK>(checkBoxTexture);
    // The two boxes start from the record differently: this one copies the value, while the cursor
    // box below is only ticked when the value is nonzero.
    fastCollectorCheck->ticked = record->fastCollector;

    resolutionButton = std::make_unique<ZBUTTONMAP4>(chGuiFlat);
    authorsButton = std::make_unique<ZBUTTONMAP4>(chGuiFlat);
    okButton = std::make_unique<ZBUTTONMAP4>(chOkButton);
    cancelButton = std::make_unique<ZBUTTONMAP4>(chCancelButton);
    gear = std::make_unique<ZSPRITE>(chSettingsGear);
    fortepiano = std::make_unique<ZSPRITE>(chSettingsFortepiano);
    violin = std::make_unique<ZSPRITE>(chSettingsViolin);
    fastCollectorCaption = std::make_unique<ZSPRITE>(FAST_COLLECTOR_CAPTION);
    // The pivot sits at the right edge and vertical middle, so Layout's x is where the painted
    // caption ends.
    fastCollectorCaption->SetPivotXY(fastCollectorCaption->Width(), fastCollectorCaption->Height() / 2);

    if (record->gameCursor != 0) cursorCheck->ticked = 1;
    SetSliderVolume(*musicSlider, record->musicVolume);
    SetSliderVolume(*soundSlider, record->soundVolume);

    std::printf("PUZZLE SETTINGS OK\n");
    // Only Layout places the boxes, buttons and decorations; the sliders get the same spots again
    // there.
    Layout();
}

PUZZLE_SETTINGS::~PUZZLE_SETTINGS() = default;

// The centre is read afresh on each call, so after a video-mode change (EVENT_LAYOUT) everything
// follows the new screen size.
void PUZZLE_SETTINGS::Layout() {
    const float cx = static_cast<float>(ZGAMENAME->centerX);
    const float cy = static_cast<float>(ZGAMENAME->centerY);
    const float W = static_cast<float>(Width());
    const float H = static_cast<float>(Height());
    const float k = cfgButtonSokandCancelIdenty;
    x = cx;
    y = cy;
    musicSlider->SetPosition(cx - 50, cy - 0.2f * H);
    soundSlider->SetPosition(cx - 50, cy - 0.05f * H);
    cursorCheck->x = Trunc(cx - 50);
    cursorCheck->y = Trunc(cy + 46);
    // The box sits a fixed distance inside the dialog's right edge: with cx 640 and W 600 it lands
    // at 640 + 300 - 115 = 825.
    fastCollectorCheck->x = Trunc(cx + 0.5f * W - 115);
    fastCollectorCheck->y = Trunc(cy + 46);
    // Right-aligned where the text would end, centred on the box like the other labels.
    fastCollectorCaption->x = fastCollectorCheck->x - 50;
    fastCollectorCaption->y = fastCollectorCheck->y;
    // A strip is four frames wide, so an eighth of it is half a frame: each pair meets at the centre.
    resolutionButton->x = Trunc(cx - 0.125f * static_cast<float>(resolutionButton->Width()));
    resolutionButton->y = Trunc(cy + 0.25f * H);
    authorsButton->x = Trunc(cx + 0.125f * static_cast<float>(authorsButton->Width()));
    authorsButton->y = Trunc(cy + 0.25f * H);
    okButton->x = Trunc(cx - 0.125f * static_cast<float>(okButton->Width()));
    okButton->y = Trunc(cy + k * H);
    cancelButton->x = Trunc(cx + 0.125f * static_cast<float>(cancelButton->Width()));
    cancelButton->y = Trunc(cy + k * H);
    // The gear goes to the right of the header, 40 pixels past the text's half width. Without the
    // big font, t is 0 and the gear sits just right of the centre.
    const float t = fontBig ? static_cast<float>(fontBig->TextWidth(strSettingsHeader)) : 0.0f;
    gear->x = Trunc(cx + 0.5f * t + 0.5f * static_cast<float>(gear->Width()) + 40);
    gear->y = Trunc(cy - 0.37f * H);
    fortepiano->x = Trunc(cx - 130);
    fortepiano->y = Trunc(cy - 0.05f * H);
    violin->x = Trunc(cx - 130);
    violin->y = Trunc(cy - 0.2f * H);
    // An open resolution dialog lays itself out on the same new centre.
    if (resolution) resolution->Layout();
    std::printf("PUZZLE SETTINGS RESET OK\n");
}

// Update passes these codes on unchanged from the resolution dialog, so the two classes must agree
// on each value.
static_assert(PUZZLE_SETTINGS::MODE_KEPT == PUZZLE_RESOLUTION::MODE_KEPT);
static_assert(PUZZLE_SETTINGS::SWITCH_MODE == PUZZLE_RESOLUTION::SWITCH_MODE);
static_assert(PUZZLE_SETTINGS::FULL_SCREEN_SWITCHED == PUZZLE_RESOLUTION::FULL_SCREEN_SWITCHED);

int PUZZLE_SETTINGS::Update(int event, int) {
    if (event == EVENT_LAYOUT) Layout();

    // An open child takes the whole frame, and none of this dialog's controls is polled. The
    // authors screen closes only on CONFIRMED.
    if (authors) {
        if (authors->Update(0, 0) == CONFIRMED) authors.reset();
        return NO_ANSWER;
    }
    if (resolution) {
        const int r = resolution->Update(0, 0);
        // The child closes on its own answers. CONFIRMED and CANCELLED become NO_ANSWER so this
        // dialog stays open, while MODE_KEPT goes up so the shell writes the settings.
        if (r == CONFIRMED || r == CANCELLED || r == MODE_KEPT) {
            resolution.reset();
            return r == MODE_KEPT ? MODE_KEPT : NO_ANSWER;
        }
        if (r == FULL_SCREEN_SWITCHED || r == SWITCH_MODE) return r;
        return NO_ANSWER;
    }

    // At most one answer leaves per frame: a sound-control change returns before the other
    // controls are polled.
    if (const int changed = UpdateSoundControls(*musicSlider, *soundSlider, *cursorCheck, musicVolume,
                                                soundVolume, gameCursor))
        return changed;
    if (fastCollectorCheck->Update(0, 0) != 0) {
        fastCollector = fastCollectorCheck->ticked != 0 ? 1 : 0;
        return FAST_COLLECTOR_TOGGLED;
    }

    // Both child buttons and OK/Cancel are still polled in the frame a child opens; from the next
    // frame on, the child takes Update.
    if (resolutionButton->Update(0, 0) == 1) {
        SOUND::Play(sndButtonDisabled);
        SELECTED_PACK pack(chGuiPack);
        resolution = std::make_unique<PUZZLE_RESOLUTION>(font, record);
    }
    if (authorsButton->Update(0, 0) == 1) {
        SOUND::Play(sndButtonDisabled);
        SELECTED_PACK pack(chGuiPack);
        authors = std::make_unique<PUZZLE_AUTHORS>();
    }
    const INPUT* in = gInput;
    // The resolution choice is already in the record, written by its own dialog, so OK copies only
    // these four.
    if (okButton->Update(0, 0) == 1 || in->KeyPressed(VK_RETURN)) {
        record->gameCursor = gameCursor;
        record->musicVolume = musicVolume;
        record->soundVolume = soundVolume;
        record->fastCollector = fastCollector;
        return CONFIRMED;
    }
    // The record is left untouched; the shell's SetPrefences re-applies it, which undoes the
    // previewed volumes and cursor.
    if (cancelButton->Update(0, 0) == 1 || in->KeyPressed(VK_ESCAPE)) return CANCELLED;
    return NO_ANSWER;
}

int PUZZLE_SETTINGS::Draw(int param) {
    // The dimming plate is drawn under any open child as well.
    if (blackSplain) blackSplain->Draw(0);
    if (authors) {
        authors->Draw(0);
        return 0;
    }
    if (resolution) {
        resolution->Draw(0);
        return 0;
    }
    ZSPRITE::Draw(param);
    gear->Draw(0);
    violin->Draw(0);
    fortepiano->Draw(0);
    const float W = static_cast<float>(Width());
    const float H = static_cast<float>(Height());
    DrawCaption(fontBig, FONT::ALIGN_CENTRE, ZGAMENAME->centerX, static_cast<int>(y - 0.37f * H),
                strSettingsMenuHeader);
    // The labels share one left column, each centred on the height of its own control.
    const int labelX = static_cast<int>(x - 0.45f * W);
    DrawCaption(font, FONT::ALIGN_LEFT_MIDDLE, labelX, static_cast<int>(musicSlider->trackY), strGameMusic);
    musicSlider->Draw(0);
    DrawCaption(font, FONT::ALIGN_LEFT_MIDDLE, labelX, static_cast<int>(soundSlider->trackY), strGameSound);
    soundSlider->Draw(0);
    DrawCaption(font, FONT::ALIGN_LEFT_MIDDLE, labelX, static_cast<int>(cursorCheck->y), strGameCursor);
    cursorCheck->Draw(0);
    // The string caption ends 50 pixels left of the box, where the painted caption's pivot also
    // sits.
    DrawCaption(fontMain, FONT::ALIGN_RIGHT_MIDDLE, static_cast<int>(fastCollectorCheck->x - 50),
                static_cast<int>(fastCollectorCheck->y - 10), strGameFastCollector);
    // Only a caption the data set really holds: a missing one would be the white default.
    if ((strGameFastCollector == nullptr || *strGameFastCollector == '\0') && render &&
        fastCollectorCaption->quad.texture != render->DefaultTexture())
        fastCollectorCaption->Draw(0);
    fastCollectorCheck->Draw(0);
    // Flat buttons change their caption's colour with their look.
    FlatButton(fontMain, *resolutionButton, strSettingsMenuResolution);
    FlatButton(fontMain, *authorsButton, strSettingsMenuAutor);
    okButton->Draw(0);
    cancelButton->Draw(0);
    return 0;
}

} // namespace GAME
