/*
 * Builds the resolution message window centred on the game, with OK and Cancel side by side below
 * the text. Update turns their clicks into CONFIRMED or CANCELLED, and Draw writes
 * strOtherResolution at the window centre.
 */
#include "GAME/shell/PuzzleMessageResolution.h"
#include <functional>
#include "GAME/shell/DialogKit.h"
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/Sound.h"

PUZZLE_MESSAGE_RESOLUTION::PUZZLE_MESSAGE_RESOLUTION() : ZSPRITE(chGuiWindowMini) {
    // No callbacks: the buttons only report their clicks.
    okButton = std::make_unique<BUTTONACT>(chOkButton, std::function<void()>());
    cancelButton = std::make_unique<BUTTONACT>(chCancelButton, std::function<void()>());
    const float cx = static_cast<float>(ZGAMENAME->centerX);
    const float cy = static_cast<float>(ZGAMENAME->centerY);
    x = cx;
    y = cy;
    // Both buttons share one row below the centre, at cfgButtonSokandCancelIdenty window heights;
    // each is offset an eighth of its own width from the centre, OK to the left and Cancel to the
    // right.
    const float by =
        static_cast<float>(static_cast<int>(cy + cfgButtonSokandCancelIdenty * static_cast<float>(texH)));
    okButton->x = static_cast<float>(static_cast<int>(cx - 0.125f * static_cast<float>(okButton->texW)));
    okButton->y = by;
    cancelButton->x =
        static_cast<float>(static_cast<int>(cx + 0.125f * static_cast<float>(cancelButton->texW)));
    cancelButton->y = by;
}

std::unique_ptr<PUZZLE_MESSAGE_RESOLUTION> PUZZLE_MESSAGE_RESOLUTION::Open() {
    // The guard selects chGuiPack for the construction, as the constructor requires.
    SELECTED_PACK pack(chGuiPack);
    return std::make_unique<PUZZLE_MESSAGE_RESOLUTION>();
}

int PUZZLE_MESSAGE_RESOLUTION::Update(int, int) {
    // Leaving is asked first, so it wins over a continue in the same frame.
    if (cancelButton->Update(0, 0) == 1) {
        SOUND::Play(sndButtonPress);
        return CANCELLED;
    }
    // Because of the early return, OK is not updated at all in a frame where Cancel answered.
    if (okButton->Update(0, 0) == 1) {
        SOUND::Play(sndButtonPress);
        return CONFIRMED;
    }
    return NO_ANSWER;
}

int PUZZLE_MESSAGE_RESOLUTION::Draw(int) {
    ZSPRITE::Draw(0);
    okButton->Draw(0);
    cancelButton->Draw(0);
    // Without fontMain the window and buttons still draw; only the text is left out.
    if (fontMain != nullptr) {
        fontMain->alignment = FONT::ALIGN_CENTRE;
        DrawTableText(fontMain, static_cast<int>(x), static_cast<int>(y), strOtherResolution);
    }
    return 0;
}
