/*
 * Builds, ticks and draws a help window whose window texture, pictures and texts depend on the
 * help type. The constructor centres the window and places the pictures and the OK button relative
 * to the window's texture size. Update advances `clock` by the game timer's delta and reports a
 * close. Draw shows nothing until `clock` passes HIDDEN_SECONDS. Open selects the gui pack only
 * around the construction.
 */
#include "GAME/shell/FaqScreen.h"
#include <cstdio>
#include "GAME/shell/DialogKit.h"
#include "GAME/tables/Tables.h"
#include "ST/SelectedPack.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/Sound.h"

namespace {
// A new puzzle's help waits this long before it shows.
constexpr float HIDDEN_SECONDS = 3.0f;
} // namespace

FAQ_SCREEN::FAQ_SCREEN(int helpType)
    : ZSPRITE(helpType == HELP_TURN_AND_MOVE ? chGuiWindow : chGuiWindowMini) {
    if (helpType == HELP_POCKET) {
        // Starting past HIDDEN_SECONDS skips the delay: the first Update already sets `shown`, and
        // Draw draws at once.
        clock = 5.0f;
        modal = 1;
    }
    const float cx = static_cast<float>(ZGAMENAME->centerX);
    const float cy = static_cast<float>(ZGAMENAME->centerY);
    const float w = static_cast<float>(texW), h = static_cast<float>(texH);
    x = cx;
    y = cy;
    type = helpType;
    // Pictures sit a quarter of the window width left of centre, truncated to whole pixels; for
    // example, cx 400 and w 300 give px 325.
    const float px = static_cast<float>(static_cast<int>(cx - 0.25f * w));
    if (helpType == HELP_TURN_AND_MOVE) {
        picture = std::make_unique<ZSPRITE>(chFaqMouse);
        picture->x = px;
        // The two pictures sit a sixth of the window height above and below centre, and Draw puts
        // each text at its picture's y.
        picture->y = static_cast<float>(static_cast<int>(cy - h / 6.0f));
        picture2 = std::make_unique<ZSPRITE>(chFaqMouse2);
        picture2->x = px;
        picture2->y = static_cast<float>(static_cast<int>(cy + h / 6.0f));
    } else {
        picture = std::make_unique<ZSPRITE>(helpType == HELP_POCKET ? chFaqPocket : chFaqMouse);
        picture->x = px;
        picture->y = static_cast<float>(static_cast<int>(cy));
    }
    okButton = std::make_unique<ZBUTTONMAP4>(chOkButton);
    okButton->x = static_cast<float>(static_cast<int>(cx));
    // cfgButtonSokandCancelIdenty is a fraction of the window height, measured down from the
    // centre.
    okButton->y = static_cast<float>(static_cast<int>(cy + cfgButtonSokandCancelIdenty * h));
}

std::unique_ptr<FAQ_SCREEN> FAQ_SCREEN::Open(int helpType) {
    // The constructor loads from whatever pack is selected, so chGuiPack is selected for this
    // call.
    SELECTED_PACK pack(chGuiPack);
    return std::make_unique<FAQ_SCREEN>(helpType);
}

int FAQ_SCREEN::Update(int, int) {
    clock += ZGAMENAME->timer.GetDelta();
    // `shown` latches, so the log line and TimedChange run only once. `modal` is raised here as
    // well as in Draw.
    if (!shown && clock > HIDDEN_SECONDS) {
        shown = 1;
        modal = 1;
        std::printf("Help %d shown\n", type);
        ZGAMENAME->TimedChange();
    }
    // Also while still hidden: Enter then closes a help the player never saw.
    const bool enter = gInput != nullptr && gInput->KeyPressed(VK_RETURN);
    // A button result of 1 or a pressed Enter closes the window, with or without the delay over.
    if (okButton->Update(0, 0) == 1 || enter) {
        SOUND::Play(sndButtonPress);
        std::printf("Help %d closed\n", type);
        return CONFIRMED;
    }
    return NO_ANSWER;
}

int FAQ_SCREEN::Draw(int) {
    // This uses the same bound as Update's check, so the window appears in the frame where the
    // delay ends.
    if (clock <= HIDDEN_SECONDS) return 0;
    modal = 1;
    ZSPRITE::Draw(0);
    picture->Draw(0);
    if (picture2) picture2->Draw(0);
    okButton->Draw(0);
    const float w = static_cast<float>(texW), h = static_cast<float>(texH);
    if (fontBig != nullptr) {
        fontBig->alignment = FONT::ALIGN_CENTRE;
        // The header sits higher in the large two-picture window (0.4 of the height) than in the
        // mini window (0.25).
        const float top = type == HELP_TURN_AND_MOVE ? 0.4f : 0.25f;
        DrawTableText(fontBig, static_cast<int>(x), static_cast<int>(y - top * h), strFaqHeader);
    }
    if (fontMain == nullptr) return 0;
    // Texts start an eighth of the width left of centre, left-aligned and vertically centred on
    // their y.
    const int textX = static_cast<int>(x - 0.125f * w);
    auto text = [&](int textY, const char* s) {
        fontMain->alignment = FONT::ALIGN_LEFT_MIDDLE;
        DrawTableText(fontMain, textX, textY, s);
    };
    if (type == HELP_TURN_AND_MOVE) {
        text(static_cast<int>(picture->y), strFaqAboutMouseRotation);
        text(static_cast<int>(picture2->y), strFaqAboutMouseNoRot);
    } else if (type == HELP_POCKET) {
        // The pocket text is raised 20 pixels above the centre.
        text(static_cast<int>(y - 20.0f), strFaqAboutPocket);
    } else {
        // Pieces that cannot turn: only the moving text, never the right-button turn.
        text(static_cast<int>(y), strFaqAboutMouseNoRot);
    }
    return 0;
}
