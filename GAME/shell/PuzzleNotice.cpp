/*
 * Shows a one-button notice centred on the screen, and maps the errno of a failed write to the
 * string-table text that notice shows. Open keeps chGuiPack selected while the notice is built.
 * The constructor centres the window and puts OK below the centre. Update turns a click or Enter
 * into CONFIRMED, and Draw paints the dim layer, the window, the centred text and the button. The
 * text pickers return pointers into the string table, so IsSaveFailureText can recognise a shown
 * notice by pointer alone.
 */
#include "GAME/shell/PuzzleNotice.h"
#include <cerrno>
#include "GAME/shell/DialogKit.h"
#include "GAME/tables/Tables.h"
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/SelectedPack.h"
#include "ST/SharedSprites.h"
#include "ST/Sound.h"

PUZZLE_NOTICE::PUZZLE_NOTICE(const char* noticeText) : ZSPRITE(chGuiWindowMini), text(noticeText) {
    okButton = std::make_unique<ZBUTTONMAP4>(chOkButton);
    const float cx = static_cast<float>(ZGAMENAME->centerX);
    const float cy = static_cast<float>(ZGAMENAME->centerY);
    x = cx;
    y = cy;
    okButton->x = static_cast<float>(static_cast<int>(cx));
    // OK sits below the centre by cfgButtonSokandCancelIdenty times the window's texture height,
    // cut to whole pixels; for example, cy 384, texH 200 and a factor of 0.4 give y 464.
    okButton->y =
        static_cast<float>(static_cast<int>(cy + cfgButtonSokandCancelIdenty * static_cast<float>(texH)));
}

std::unique_ptr<PUZZLE_NOTICE> PUZZLE_NOTICE::Open(const char* noticeText) {
    // The selection lives only until this scope ends, and make_unique runs inside it, so every
    // texture the constructor loads comes from that pack.
    SELECTED_PACK pack(chGuiPack);
    return std::make_unique<PUZZLE_NOTICE>(noticeText);
}

int PUZZLE_NOTICE::Update(int, int) {
    // With no input object, Enter is never seen and only the button can close the notice.
    const bool enter = gInput != nullptr && gInput->KeyPressed(VK_RETURN);
    // The button is updated first in the condition, so it is still updated on a frame when Enter
    // is pressed.
    if (okButton->Update(0, 0) == 1 || enter) {
        SOUND::Play(sndButtonPress);
        return CONFIRMED;
    }
    return NO_ANSWER;
}

int PUZZLE_NOTICE::Draw(int) {
    if (blackSplain != nullptr) blackSplain->Draw(0);
    ZSPRITE::Draw(0);
    if (fontMain != nullptr) {
        fontMain->alignment = FONT::ALIGN_CENTRE;
        DrawTableText(fontMain, static_cast<int>(x), static_cast<int>(y), text);
    }
    okButton->Draw(0);
    return 0;
}

const char* SaveFailureText(int error) {
    switch (error) {
    // A full disk and an exceeded quota share one text; any errno not listed, including 0, falls
    // to the generic error text.
    case ENOSPC:
    case EDQUOT:
        return strSaveNotWritten;
    case EACCES:
    case EPERM:
        return strSaveNotWrittenDenied;
    case EROFS:
        return strSaveNotWrittenReadOnly;
    case ENOENT:
    case ENOTDIR:
        return strSaveNotWrittenGone;
    default:
        return strSaveNotWrittenError;
    }
}

const char* WinFailureText(int error, bool kept) {
    // Only the full-disk errors get their own pair of texts; `kept` picks the variant within the
    // pair.
    if (error == ENOSPC || error == EDQUOT) return kept ? strWinNotRecordedKept : strWinNotRecorded;
    return kept ? strWinNotRecordedKeptError : strWinNotRecordedError;
}

bool IsSaveFailureText(const char* text) {
    // The comparison is by pointer, so an equal text held elsewhere does not match; null gives
    // false.
    return text != nullptr &&
           (text == strSaveNotWritten || text == strSaveNotWrittenDenied ||
            text == strSaveNotWrittenReadOnly || text == strSaveNotWrittenGone ||
            text == strSaveNotWrittenError || text == strWinNotRecorded || text == strWinNotRecordedError ||
            text == strWinNotRecordedKept || text == strWinNotRecordedKeptError);
}
