/*
 * Tests FAQ_SCREEN for its three help types: the window, picture and OK button each type builds,
 * when the start help appears, where its texts land, and which keys or clicks close it. The Frame
 * helper advances the game clock, runs Update and then Draw, and returns how many draw records
 * Draw produced. Type 0 stays hidden until its clock passes three seconds, then turns modal and
 * marks the frame as changed. Type 2 starts with its clock at 5 s and modal set, so it shows at
 * once.
 */
#include "GAME/shell/FaqScreen.h"
#include "shell/DialogFixture.h"

namespace {

class FaqScreenTest : public DialogFixture {
protected:
    // One frame of `seconds`, then the help drawn; the number of records it drew.
    int Frame(FAQ_SCREEN& help, float seconds) {
        // The delta is set before NextFrame so that the help's clock moves by exactly `seconds`
        // this frame.
        game->timer.delta = seconds;
        NextFrame();
        EXPECT_EQ(help.Update(0, 0), 0);
        // Ending the batch and beginning a new one leaves only what Draw adds in Records().
        EndDraw();
        BeginDraw();
        EXPECT_EQ(help.Draw(0), 0);
        return static_cast<int>(Records().size());
    }
};

// Large window 600 x 500, small window 400 x 200, centre (400, 300); positions truncate
// (300 - 500 / 6 = 216.7 gives 216).
TEST_F(FaqScreenTest, EachTypeHasItsWindowPicturesAndClock) {
    // The OK button's height comes from this setting, so the test fixes it at 0.45 and restores it
    // at the end. With 0.45, the large window gives 300 + 0.45 × 500 = 525 and the small one 300 +
    // 0.45 × 200 = 390.
    const float kept = cfgButtonSokandCancelIdenty;
    cfgButtonSokandCancelIdenty = 0.45f;
    struct CASE {
        int type;
        int windowW;
        int pictureW, pictureY;
        bool second;
        float clock;
        int modal;
        int okY;
    } cases[] = {
        {0, 600, 150, 216, true, 0.0f, 0, 525},
        {1, 400, 150, 300, false, 0.0f, 0, 390},
        {2, 400, 130, 300, false, 5.0f, 1, 390},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type);
        FAQ_SCREEN help(c.type);
        EXPECT_EQ(help.texW, c.windowW);
        EXPECT_EQ(help.picture->texW, c.pictureW);
        // The picture's left edge is a quarter of the window width left of centre: 250 for the
        // large window, 300 for the small ones.
        EXPECT_EQ(help.picture->x, static_cast<int>(400 - 0.25f * c.windowW));
        EXPECT_EQ(help.picture->y, c.pictureY);
        ASSERT_EQ(help.picture2 != nullptr, c.second);
        if (c.second) {
            // The second picture sits a sixth of the height below centre: 300 + 500 / 6 = 383.3,
            // truncated to 383.
            EXPECT_EQ(help.picture2->y, 383);
        }
        EXPECT_EQ(help.clock, c.clock);
        EXPECT_EQ(help.modal, c.modal);
        EXPECT_EQ(help.okButton->x, 400);
        EXPECT_EQ(help.okButton->y, c.okY);
    }
    cfgButtonSokandCancelIdenty = kept;
}

TEST_F(FaqScreenTest, StartHelpShowsAfterThreeSecondsAndThenTurnsModal) {
    Set(strFaqHeader, "Help");
    Set(strFaqAboutMouseRotation, "Right button turns");
    Set(strFaqAboutMouseNoRot, "Left button moves");
    FAQ_SCREEN help(0);
    game->timedChange = false;
    EXPECT_EQ(Frame(help, 1.5f), 0);
    // The clock must pass three seconds, not merely reach them.
    EXPECT_EQ(Frame(help, 1.5f), 0); // exactly 3 s: still hidden
    EXPECT_EQ(help.modal, 0);
    EXPECT_FALSE(game->timedChange);
    EXPECT_GT(Frame(help, 0.1f), 0);
    EXPECT_EQ(help.modal, 1);
    // Shown on the clock alone: an idle loop, pointer away, must record the frame.
    EXPECT_TRUE(game->timedChange);
    game->timedChange = false;

    // The window is drawn beneath its pictures, and the OK button over the second picture.
    EXPECT_LT(FirstDraw(help.quad.texture), FirstDraw(help.picture->quad.texture));
    EXPECT_LT(FirstDraw(help.picture2->quad.texture), FirstDraw(help.okButton->quad.texture));
    auto header = Texts(big.get());
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].text, "Help");
    // Header top: 300 − 0.4 × 500 = 100, then 10 higher, so 90.
    EXPECT_EQ(header[0].top, static_cast<int>(300 - 0.4f * 500) - 10);
    auto texts = Texts(main.get());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Right button turns");
    // The text starts half the 150-wide picture left of centre, 325, and 5 above the picture's
    // top.
    EXPECT_EQ(texts[0].left, 400 - 75);
    EXPECT_EQ(texts[0].top, 216 - 5);
    EXPECT_EQ(texts[1].text, "Left button moves");
    EXPECT_EQ(texts[1].top, 383 - 5);
}

TEST_F(FaqScreenTest, SmallHelpsPlaceTheirOneText) {
    Set(strFaqAboutMouseRotation, "Turn");
    Set(strFaqAboutMouseNoRot, "Move");
    Set(strFaqAboutPocket, "Pocket");
    Set(strFaqHeader, "Help");
    FAQ_SCREEN mouse(1);
    // Setting the clock past three seconds lets Draw show type 1 without running any frames.
    mouse.clock = 4.0f;
    BeginDraw();
    mouse.Draw(0);
    auto texts = Texts(main.get());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Move"); // pieces that cannot turn are not told to turn them
    EXPECT_EQ(texts[0].left, 350);
    EXPECT_EQ(texts[0].top, 295);
    auto header = Texts(big.get());
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].top, 250 - 10);

    FAQ_SCREEN pocket(2);
    EndDraw();
    BeginDraw();
    pocket.Draw(0); // shown at once
    texts = Texts(main.get());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Pocket");
    EXPECT_EQ(texts[0].top, 280 - 5);
}

TEST_F(FaqScreenTest, EnterClosesEvenBeforeTheHelpShowsButEscapeNever) {
    FAQ_SCREEN help(1);
    // Escape leaves the help open and returns 0. Enter returns 1 while the help is still hidden.
    EXPECT_EQ(KeyFrame(help, VK_ESCAPE), 0);
    EXPECT_EQ(KeyFrame(help, VK_RETURN), 1);
    EXPECT_EQ(help.modal, 0);

    // Cleared input keeps the Enter press from the first help out of the click on the second.
    In() = INPUT();
    FAQ_SCREEN pocket(2);
    EXPECT_EQ(ClickOn(pocket, 400, static_cast<int>(pocket.okButton->y)), 1);
}

} // namespace
