/*
 * Shows the in-game options window and keeps working copies of the player's volumes, cursor flag
 * and background colour until OK. The constructor copies these values from the record, centres the
 * window, and places sliders, check box, colour chooser, buttons and pictures from the screen
 * centre and the window size. Update asks the colour chooser, then the shared sound controls, then
 * OK, then Cancel, and returns at the first that answers, so at most one of them acts per frame.
 * Only the OK path writes the copies back into the record; Cancel leaves the record untouched.
 */
#include "GAME/shell/DialogKit.h"
#include "GAME/shell/PuzzleOptionsGame.h"
#include <algorithm>
#include <cstdio>
#include "GAME/players/PuzzlePlayerProfile.h"
#include "GAME/shell/ColorChooser.h"
#include "GAME/tables/Tables.h"
#include "ST/ButtonChk.h"
#include "ST/ButtonMap4.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/SharedSprites.h"
#include "ST/Slider.h"
#include "ST/Sound.h"

namespace GAME {

PUZZLE_OPTIONS_GAME::PUZZLE_OPTIONS_GAME(PUZZLE_PLAYER_PROFILE* record)
    : ZSPRITE(chGuiWindow), record(record) {
    std::printf("PUZZLE_OPTIONS_GAME::PUZZLE_OPTIONS_GAME \n");
    musicVolume = record->musicVolume;
    soundVolume = record->soundVolume;
    gameCursor = record->gameCursor;
    // The record holds the colour as a signed int, and the conversion keeps its bit pattern, so a
    // negative stored value becomes the same colour value here.
    backgroundColor = static_cast<uint32_t>(record->backgroundColor);
    const float cx = static_cast<float>(ZGAMENAME->centerX);
    const float cy = static_cast<float>(ZGAMENAME->centerY);
    const float W = static_cast<float>(Width());
    const float H = static_cast<float>(Height());
    x = cx;
    y = cy;

    musicSlider = std::make_unique<ZIN::ZSLIDER_E>(chSlider, chSliderMinus, chSliderPlus);
    // The track is the window width over 2.5; a 600-pixel window gives 240.
    musicSlider->SetLength(W / 2.5f);
    musicSlider->SetPosition(cx - 50, cy - 0.2f * H);
    SetSliderVolume(*musicSlider, record->musicVolume);
    soundSlider = std::make_unique<ZIN::ZSLIDER_E>(chSlider, chSliderMinus, chSliderPlus);
    soundSlider->SetPosition(cx - 50, cy - 0.05f * H);
    soundSlider->SetLength(W / 2.5f);
    SetSliderVolume(*soundSlider, record->soundVolume);

    cursorCheck = std::make_unique<ZBUTTONCHK>(chCheckBox);
    cursorCheck->x = Trunc(cx - 50);
    cursorCheck->y = Trunc(cy + 46);
    cursorCheck->ticked = record->gameCursor;

    okButton = std::make_unique<ZBUTTONMAP4>(chOkButton);
    cancelButton = std::make_unique<ZBUTTONMAP4>(chCancelButton);
    // OK stands an eighth of its width left of centre and Cancel an eighth of its width right of
    // centre. Both sit at half the window height below the centre, less a quarter of the button
    // height; with H 400 and a button 80 high, that is cy + 180.
    okButton->x = Trunc(cx - 0.125f * static_cast<float>(okButton->Width()));
    okButton->y = Trunc(cy + 0.5f * H - 0.25f * static_cast<float>(okButton->Height()));
    cancelButton->x = Trunc(cx + 0.125f * static_cast<float>(cancelButton->Width()));
    cancelButton->y = Trunc(cy + 0.5f * H - 0.25f * static_cast<float>(cancelButton->Height()));

    gear = std::make_unique<ZSPRITE>(chSettingsGear);
    fortepiano = std::make_unique<ZSPRITE>(chSettingsFortepiano);
    violin = std::make_unique<ZSPRITE>(chSettingsViolin);
    // The gear stands just right of the header text. With t 200 and a gear 40 wide it goes to cx +
    // 140; without fontBig, t is 0 and it sits just right of centre.
    const float t = fontBig ? static_cast<float>(fontBig->TextWidth(strSettingsHeader)) : 0.0f;
    gear->x = Trunc(cx + 0.5f * t + 0.5f * static_cast<float>(gear->Width()) + 20);
    gear->y = Trunc(cy - 0.37f * H);
    // The instruments go at cx - 130, level with their sliders: the violin with music at cy - 0.2H
    // and the fortepiano with sound at cy - 0.05H.
    fortepiano->x = Trunc(cx - 130);
    fortepiano->y = Trunc(cy - 0.05f * H);
    violin->x = Trunc(cx - 130);
    violin->y = Trunc(cy - 0.2f * H);

    if (record->gameCursor != 0) cursorCheck->ticked = 1;
    colorChooser = std::make_unique<COLOR_CHOOSER>(static_cast<uint32_t>(record->backgroundColor));
    colorChooser->SetPosition(static_cast<int>(cx - 50), static_cast<int>(cy + 0.2f * H));
    std::printf("PUZZLE SETTINGS OK\n");
}

PUZZLE_OPTIONS_GAME::~PUZZLE_OPTIONS_GAME() = default;

int PUZZLE_OPTIONS_GAME::Update(int, int) {
    // A negative index means no swatch was picked. A pick only changes the working colour and
    // returns at once for the shell to preview; the record is not touched.
    const int swatch = colorChooser->Update();
    if (swatch >= 0) {
        backgroundColor = colorChooser->colors[swatch];
        return SWATCH_CHOSEN;
    }
    // A nonzero answer from the sliders or the cursor box is passed straight up; zero falls
    // through to the buttons.
    if (const int changed = UpdateSoundControls(*musicSlider, *soundSlider, *cursorCheck, musicVolume,
                                                soundVolume, gameCursor))
        return changed;
    const INPUT* in = gInput;
    // This is the only place the record is written: all four working values are copied at once.
    if (okButton->Update(0, 0) == 1 || in->KeyPressed(VK_RETURN)) {
        record->gameCursor = gameCursor;
        record->musicVolume = musicVolume;
        record->soundVolume = soundVolume;
        record->backgroundColor = static_cast<int32_t>(backgroundColor);
        return CONFIRMED;
    }
    // Cancel writes nothing, so the working copies are dropped along with the window.
    if (cancelButton->Update(0, 0) == 1 || in->KeyPressed(VK_ESCAPE)) return CANCELLED;
    return NO_ANSWER;
}

int PUZZLE_OPTIONS_GAME::Draw(int param) {
    if (blackSplain) blackSplain->Draw(0);
    ZSPRITE::Draw(param);
    gear->Draw(0);
    violin->Draw(0);
    fortepiano->Draw(0);
    const float W = static_cast<float>(Width());
    const float H = static_cast<float>(Height());
    // The header sits at y - 0.37H, the same height as the gear placed beside it.
    DrawCaption(fontBig, FONT::ALIGN_CENTRE, static_cast<int>(x), static_cast<int>(y - 0.37f * H),
                strSettingsHeader);
    // Labels share one left edge at x - 0.45W and are centred vertically on each control's own y,
    // so they follow the controls if those move.
    const int labelX = static_cast<int>(x - 0.45f * W);
    DrawCaption(fontMain, FONT::ALIGN_LEFT_MIDDLE, labelX, static_cast<int>(musicSlider->trackY),
                strGameMusic);
    musicSlider->Draw(0);
    DrawCaption(fontMain, FONT::ALIGN_LEFT_MIDDLE, labelX, static_cast<int>(soundSlider->trackY),
                strGameSound);
    soundSlider->Draw(0);
    DrawCaption(fontMain, FONT::ALIGN_LEFT_MIDDLE, labelX, static_cast<int>(cursorCheck->y), strGameCursor);
    cursorCheck->Draw(0);
    okButton->Draw(0);
    cancelButton->Draw(0);
    // Top-left alignment at the chooser's y hangs the caption down from the top of the swatches.
    DrawCaption(fontMain, FONT::ALIGN_TOP_LEFT, labelX, colorChooser->y, strGameBackground);
    colorChooser->Draw();
    return 0;
}

} // namespace GAME
