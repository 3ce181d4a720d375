/*
 * Checks the resolution message dialog through the dialog fixture's input and draw helpers. It
 * covers where its two buttons stand for a tuned height factor and that only those buttons answer
 * it, with leaving preferred when both fire in one frame. It also checks what it draws and in
 * which order, and that Open leaves no pack selected.
 */
#include "GAME/shell/PuzzleMessageResolution.h"
#include "ST/SelectedPack.h"
#include "shell/DialogFixture.h"

namespace {

class PuzzleMessageResolutionTest : public DialogFixture {};

// Window 400 x 200 at (400, 300); k = 0.45 puts both buttons at y 390.
TEST_F(PuzzleMessageResolutionTest, ButtonsStandAtTheTunedHeight) {
    const float kept = cfgButtonSokandCancelIdenty;
    cfgButtonSokandCancelIdenty = 0.45f;
    PUZZLE_MESSAGE_RESOLUTION m;
    // Restored right after construction, yet the positions checked below stay: the constructor
    // reads the factor only while it runs. The buttons stand 30 either side of the window's x, 400
    // ∓ 30.
    cfgButtonSokandCancelIdenty = kept;
    EXPECT_EQ(m.x, 400);
    EXPECT_EQ(m.y, 300);
    EXPECT_EQ(m.okButton->x, 370);
    EXPECT_EQ(m.okButton->y, 390);
    EXPECT_EQ(m.cancelButton->x, 430);
    EXPECT_EQ(m.cancelButton->y, 390);
}

TEST_F(PuzzleMessageResolutionTest, OnlyItsButtonsAnswerIt) {
    PUZZLE_MESSAGE_RESOLUTION m;
    // The height is read back from the button, so the clicks below hit it whatever the factor is.
    const int by = static_cast<int>(m.okButton->y);
    for (int vk : {VK_RETURN, VK_ESCAPE, VK_SPACE}) {
        SCOPED_TRACE(vk);
        EXPECT_EQ(KeyFrame(m, vk), 0);
    }
    EXPECT_EQ(ClickOn(m, 370, by), 1);
    // Input is reset between the two clicks, so the first click's button state cannot carry into
    // the second.
    In() = INPUT();
    EXPECT_EQ(ClickOn(m, 430, by), -1);
}

TEST_F(PuzzleMessageResolutionTest, LeavingWinsWhenBothButtonsClickInOneFrame) {
    PUZZLE_MESSAGE_RESOLUTION m;
    // Moving Cancel onto OK makes one click land on both, and the dialog answers -1 rather than 1.
    m.cancelButton->x = m.okButton->x;
    EXPECT_EQ(ClickOn(m, static_cast<int>(m.okButton->x), static_cast<int>(m.okButton->y)), -1);
}

TEST_F(PuzzleMessageResolutionTest, DrawsNoDimLayerAndTheTextCentredLast) {
    // The doubled percent sign shows as one, and the line break adds nothing to the joined text
    // compared below.
    Set(strOtherResolution, "Other mode 50%%\nGo on?");
    PUZZLE_MESSAGE_RESOLUTION m;
    BeginDraw();
    EXPECT_EQ(m.Draw(0), 0);
    // A dim layer would draw the blackSplain texture; it must not appear at all.
    EXPECT_EQ(Draws(blackSplain->quad.texture), 0);
    const int window = FirstDraw(m.quad.texture), ok = FirstDraw(m.okButton->quad.texture),
              cancel = FirstDraw(m.cancelButton->quad.texture), text = FirstDraw(main->page->quad.texture);
    EXPECT_EQ(window, 0);
    EXPECT_LT(window, ok);
    EXPECT_LT(ok, cancel);
    EXPECT_LT(cancel, text);
    std::string all;
    for (const auto& t : Texts(main.get()))
        all += t.text;
    EXPECT_EQ(all, "Other mode 50%Go on?");
}

// Whatever an earlier test left selected, the caller here selects nothing and gets that back.
TEST_F(PuzzleMessageResolutionTest, OpenClearsThePackSelection) {
    SELECTED_PACK none(nullptr, nullptr);
    auto m = PUZZLE_MESSAGE_RESOLUTION::Open();
    ASSERT_TRUE(m);
    EXPECT_EQ(iSys.packPath, nullptr);
    EXPECT_EQ(iSys.packPass, nullptr);
}

} // namespace
