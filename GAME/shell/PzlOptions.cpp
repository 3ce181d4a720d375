/*
 * Builds and places the pre-play options panel, reports each frame what the player did, and draws
 * it with its captions. The constructor creates every control and ends with Layout. Update returns
 * a PZL_OPTIONS::RESULT for the shell to act on. Draw gets the preview board's numbers from the
 * caller rather than from the sliders, and FormatOneInt fills one integer into a caption format
 * loaded from strings.xml.
 */
#include "GAME/shell/PzlOptions.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/Sound.h"
#include "ST/SystemServices.h"

namespace {

// The count and distortion texts come from strings.xml, which players can edit: only the
// first integer conversion takes the value, any other conversion is shown as written, so
// a stray %s can never read past the one argument.
std::string FormatOneInt(const char* format, int value) {
    std::string out;
    bool used = false;
    // A null format prints as empty. Example: "Pieces: %3d" with 12 gives "Pieces:  12", and "%s
    // of %d" with 5 gives "%s of 5".
    for (const char* p = format ? format : ""; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            ++p;
            continue;
        }
        const char* q = p + 1;
        // The *q test comes first because strchr also matches the terminating null, which would
        // carry the scan past the end.
        while (*q && std::strchr("-+ #0", *q))
            ++q;
        // At most a two-digit width: a huge one would pad for seconds every frame.
        const char* digits = q;
        while (std::isdigit(static_cast<unsigned char>(*q)))
            ++q;
        // A precision, a length modifier, a third width digit or any other letter fails here; only
        // the % is emitted, and the loop then copies the rest of the conversion as plain text.
        if (!used && q - digits <= 2 && (*q == 'i' || *q == 'd')) {
            char buf[64];
            const std::string conversion(p, q);
            // The conversion string is the % with its flags and width, and 'd' stands in for a
            // written 'i', which prints the same; the later p = q lets the loop's ++p skip the
            // letter.
            std::snprintf(buf, sizeof buf, (conversion + "d").c_str(), value);
            out += buf;
            used = true;
            p = q;
            continue;
        }
        out += '%';
    }
    return out;
}

void DrawFormatted(FONT* font, int x, int y, const char* format, int value) {
    if (!font) return;
    // Set on every call because Draw sets this shared font to 7 for the rotation text just before.
    font->alignment = 1;
    font->DrawTextUtf8(x, y, FormatOneInt(format, value).c_str());
}

} // namespace

PZL_OPTIONS::PZL_OPTIONS() {
    SELECTED_PACK pack(chGuiPack);
    startButton = std::make_unique<ZBUTTONMAP4>(chOkButton);
    cancelButton = std::make_unique<ZBUTTONMAP4>(chCancelButton);
    countSlider = std::make_unique<ZIN::ZSLIDER_E>(chSlider, chSliderMinus, chSliderPlus);
    countSlider->minValue = 3;
    countSlider->maxValue = 22;
    countSlider->rv = 3;
    countSlider->v = 0;
    distortionSlider = std::make_unique<ZIN::ZSLIDER_E>(chSlider, chSliderMinus, chSliderPlus);
    rotationCheck = std::make_unique<ZBUTTONCHK>(chChangePuzzleScreen);
    rotationCheck->drawBox = 0;
    panel = std::make_unique<ZSPRITE>(chGuiWindow);
    // Only the top third of the texture is shown: the height is 0.333 x texH truncated, so texH
    // 900 gives 299, and the UVs match.
    panel->SetSize(panel->texW, static_cast<int>(0.333f * static_cast<float>(panel->texH)));
    panel->SetUV(0.0f, 0.0f, 1.0f, 0.333f);
    panel->SetPivot(ZSPRITE::PIVOT_CENTRE);
    rotationPlate = std::make_unique<ZSPRITE>(chRotationText);
    rotationPlate->SetPivot(ZSPRITE::PIVOT_BOTTOM_RIGHT);
    Layout();
}

PZL_OPTIONS::~PZL_OPTIONS() = default;

void PZL_OPTIONS::Layout() {
    const int W = ZINNAME->GetWidth(), H = ZINNAME->GetHeight();
    const int cx = W / 2;
    const int pw = panel->Width(), ph = panel->Height();
    // top is the panel's centre line in float, and the buttons, sliders and check are placed from
    // top + 30. Example: H 768 and panel height 300 give top 618 and the buttons at y 648.
    const float top = static_cast<float>(H) - 0.5f * static_cast<float>(ph);
    const float fcx = static_cast<float>(cx), fpw = static_cast<float>(pw);

    panel->x = fcx;
    panel->y = static_cast<float>(H - ph / 2);

    startButton->x = static_cast<float>(cx + pw / 4);
    startButton->y = static_cast<float>(static_cast<int>(top + 30.0f));
    cancelButton->x =
        static_cast<float>(static_cast<int>(startButton->x + static_cast<float>(startButton->Height())));
    cancelButton->y = startButton->y;

    const float sh = countSlider->StripH();
    // The length first: the knob is placed from it.
    countSlider->SetLength(0.45f * fpw);
    // Both tracks start 0.4 panel widths left of centre and run 0.45 widths. The count slider sits
    // 0.7 strip heights past the button line in y, and the distortion slider sits 0.7 strip
    // heights before it.
    countSlider->SetPosition(fcx - 0.4f * fpw, top + 30.0f + 0.7f * sh);
    distortionSlider->SetLength(0.45f * fpw);
    distortionSlider->SetPosition(fcx - 0.4f * fpw, top + 30.0f - 0.7f * sh);

    rotationCheck->x = static_cast<float>(cx + pw / 8);
    rotationCheck->y = startButton->y;
    rotationPlate->x = static_cast<float>(static_cast<int>(rotationCheck->x));
    rotationPlate->y = static_cast<float>(static_cast<int>(rotationCheck->y - 25.0f));
}

int PZL_OPTIONS::Update() {
    INPUT* in = gInput;
    // Checked in order: the first control that fires decides the result, and the controls after it
    // are not updated in that frame. Enter starts without the sound that Cancel and Escape play.
    if (startButton->Update(0, 0)) return START;
    if (in->KeyPressed(VK_RETURN)) return START;
    if (cancelButton->Update(0, 0) || in->KeyPressed(VK_ESCAPE)) {
        SOUND::Play(sndButtonPress);
        return CANCEL;
    }
    if (countSlider->Update(0, 0) || distortionSlider->Update(0, 0) || rotationCheck->Update(0, 0))
        return SETTINGS_CHANGED;
    return UNCHANGED;
}

void PZL_OPTIONS::Draw(int distortionPercent, int pieceTotal) {
    panel->Draw(0);
    rotationPlate->Draw(0);
    if (fontMain) {
        fontMain->alignment = 7;
        fontMain->Printf(
            static_cast<int>(rotationPlate->x - 0.9f * static_cast<float>(rotationPlate->pivotX)),
            static_cast<int>(rotationPlate->y - 0.86f * static_cast<float>(rotationPlate->pivotY)), "%s: %s",
            strDialogWinRot, rotationCheck->ticked ? strDialogWinYes : strDialogWinNo);
    }
    startButton->Draw(0);
    cancelButton->Draw(0);
    countSlider->Draw(0);
    // Both sliders are built from the same images, so the count slider's strip height serves both
    // captions. These are drawn 20 pixels right of the track start and 1.5 half-strips less in y.
    const float halfH = countSlider->StripH() / 2.0f;
    DrawFormatted(fontMain, static_cast<int>(countSlider->trackX + 20.0f),
                  static_cast<int>(countSlider->trackY - 1.5f * halfH), strChangeScreenCount, pieceTotal);
    distortionSlider->Draw(0);
    DrawFormatted(fontMain, static_cast<int>(distortionSlider->trackX + 20.0f),
                  static_cast<int>(distortionSlider->trackY - 1.5f * halfH), strChangeScreenDistort,
                  distortionPercent);
    rotationCheck->Draw(0);
}
