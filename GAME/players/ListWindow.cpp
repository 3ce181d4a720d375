/*
 * Runs one frame of a scrolling list window: the OK button or Enter plays the press sound and
 * closes it, otherwise the slider moves firstRow, but only when the rows overflow the window.
 */
#include "GAME/players/ListWindow.h"
#include "ST/ButtonMap4.h"
#include "ST/Game.h"
#include "ST/SceneObject.h"
#include "ST/Slider.h"
#include "ST/Sound.h"

int UpdateListWindow(ZBUTTONMAP4& okButton, ZVSLIDER_E& slider, size_t rowCount, size_t visibleRows,
                     int32_t& firstRow) {
    const bool enter = gInput != nullptr && gInput->KeyPressed(VK_RETURN);
    if (okButton.Update(0, 0) == 1 || enter) {
        SOUND::Play(sndButtonPress);
        return ZST::ST::CANCELLED;
    }
    if (rowCount > visibleRows && slider.Update(0, 0) == 1) firstRow = static_cast<int32_t>(slider.rv);
    return ZST::ST::NO_ANSWER;
}
