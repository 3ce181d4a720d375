/*
 * Runs a countdown dialog after a video-mode switch, answering each frame whether to keep the
 * mode, revert it or wait. The constructor starts secondsLeft at the configured time and centres
 * window and buttons through Layout; Update counts down by the frame delta and polls the buttons,
 * and Draw shows the text, the rounded seconds and both buttons.
 */
#include "GAME/shell/ApplyResolution.h"
#include "GAME/tables/Tables.h"
#include "ST/ButtonMap4.h"
#include "ST/Font.h"
#include "ST/Game.h"

APPLY_RESOLUTION::APPLY_RESOLUTION()
    : ZSPRITE(chGuiWindowMini), keepButton(std::make_unique<ZBUTTONMAP4>(chOkButton)),
      revertButton(std::make_unique<ZBUTTONMAP4>(chCancelButton)), secondsLeft(cfgTimeForResetVideoMode) {
    Layout();
}

APPLY_RESOLUTION::~APPLY_RESOLUTION() = default;

void APPLY_RESOLUTION::Layout() {
    const float cx = static_cast<float>(ZGAMENAME->centerX);
    const float cy = static_cast<float>(ZGAMENAME->centerY);
    x = cx;
    y = cy;
    // A quarter of the button height stands out of the window's bottom edge.
    const float bottom = cy + 0.5f * static_cast<float>(Height());
    // Keep's x is the centre minus an eighth of its width, revert's the centre plus an eighth; all
    // cut to whole pixels.
    keepButton->x =
        static_cast<float>(static_cast<int>(cx - 0.125f * static_cast<float>(keepButton->Width())));
    keepButton->y =
        static_cast<float>(static_cast<int>(bottom - 0.25f * static_cast<float>(keepButton->Height())));
    revertButton->x =
        static_cast<float>(static_cast<int>(cx + 0.125f * static_cast<float>(revertButton->Width())));
    revertButton->y =
        static_cast<float>(static_cast<int>(bottom - 0.25f * static_cast<float>(revertButton->Height())));
}

int APPLY_RESOLUTION::Update(int, int) {
    // Rounded to nearest, so 2.4 s shows 2; TimedChange runs only when that shown number changes.
    const int shown = static_cast<int>(secondsLeft + 0.5f);
    secondsLeft -= ZGAMENAME->timer.GetDelta();
    if (static_cast<int>(secondsLeft + 0.5f) != shown) ZGAMENAME->TimedChange();
    // Both buttons still update so their looks follow the mouse, but a run-out countdown wins.
    const int keep = keepButton->Update(0, 0);
    // When keep is pressed, revert is not polled that frame.
    const int revert = keep == 1 ? 0 : revertButton->Update(0, 0);
    // Checked first, so a click in the frame the time runs out still reverts.
    if (secondsLeft <= 0.0f) return REVERT;
    if (keep == 1) return CONFIRMED;
    if (revert == 1) return REVERT;
    return NO_ANSWER;
}

int APPLY_RESOLUTION::Draw(int param) {
    ZSPRITE::Draw(param);
    if (fontMain) {
        fontMain->alignment = FONT::ALIGN_CENTRE;
        fontMain->DrawTextUtf8(static_cast<int>(x), static_cast<int>(y), strDialogApplyResolution);
        fontMain->Printf(static_cast<int>(x), static_cast<int>(y + 1.2f * static_cast<float>(fontMain->size)),
                         "%i", static_cast<int>(secondsLeft + 0.5f));
    }
    keepButton->Draw(0);
    revertButton->Draw(0);
    return 1;
}
