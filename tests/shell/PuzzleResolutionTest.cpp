/*
 * Checks the resolution dialog over a settings record: which sizes it offers for a desktop size
 * and which item opens ticked. Ticking writes the record at once, the desktop item forces full
 * screen, and Cancel or Escape restores the opening values. A changed mode confirmed with OK opens
 * a timed confirmation, which is kept, reverted or runs out. Codes seen: 0 nothing, 1 closed, -1
 * cancelled, 3 full screen toggled, -15 confirmation opened or reverted, and MODE_KEPT when the
 * confirmation keeps the mode.
 */
#include "GAME/shell/PuzzleResolution.h"

#include "GAME/shell/ApplyResolution.h"
#include <functional>
#include "ST/ButtonChk.h"
#include "ST/ButtonMap4.h"
#include "SettingsFixture.h"

namespace {

// The record's videoMode holds width × height: 1024 × 768 = 786432, 1440 × 900 = 1296000, 1920 ×
// 1080 = 2073600. The desktop mode is 0.
constexpr int DESKTOP_AREA = 0, AREA_1024 = 786432, AREA_1440 = 1296000, AREA_1920 = 2073600;

// Items: full screen (150, 390), 1024x768 (500, 320), 1440x900 (500, 250), 1920x1080
// (500, 180), desktop (500, 390); OK (368, 480), Cancel (432, 480). The confirmation's keep
// and revert buttons stand at (368, 384) and (432, 384).
class PuzzleResolutionTest : public SettingsFixture {
protected:
    GAME::PUZZLE_RESOLUTION& Open() {
        dialog = std::make_unique<GAME::PUZZLE_RESOLUTION>(nullptr, &record);
        return *dialog;
    }
    std::function<int()> Run() {
        return [this] { return dialog->Update(0, 0); };
    }
    int Step() { return Frame(Run()); }
    int Tick(int x, int y) { return Click(x, y, Run()).first; }
    int Button(int x, int y) { return Click(x, y, Run()).second; }
    // Gives -1 for an item the dialog did not make, so absent and unticked items stay apart.
    static int Ticked(const std::unique_ptr<RESOLUTION_ITEM>& item) {
        return item ? item->check->ticked : -1;
    }
    // Ticks of 1024, 1440, 1920, desktop, full screen; -1 for an item not offered.
    std::vector<int> Ticks() {
        return {Ticked(dialog->item1024), Ticked(dialog->item1440), Ticked(dialog->item1920),
                Ticked(dialog->itemDesktop), Ticked(dialog->itemFullScreen)};
    }

    std::unique_ptr<GAME::PUZZLE_RESOLUTION> dialog;
};

TEST_F(PuzzleResolutionTest, OffersOnlyTheSizesSmallerThanTheDesktop) {
    struct CASE {
        int w, h;
        bool has1440, has1920;
    } cases[] = {
        {1920, 1080, true, false}, {1440, 900, false, false}, {1441, 901, true, false},
        {1441, 900, false, false}, {2560, 1440, true, true},  {1921, 1081, true, true},
    };
    // A size is offered only when the desktop exceeds it in both width and height. 1441x901 gets
    // 1440x900, while 1441x900 and 1440x900 do not. A 1920x1080 desktop never gets 1920x1080, and
    // 1024x768 is there in every case.
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        game->desktopW = c.w;
        game->desktopH = c.h;
        Open();
        EXPECT_NE(dialog->item1024, nullptr);
        EXPECT_EQ(dialog->item1440 != nullptr, c.has1440);
        EXPECT_EQ(dialog->item1920 != nullptr, c.has1920);
        // The desktop item's caption is the table text with the desktop size in brackets on a
        // second line.
        EXPECT_EQ(dialog->itemDesktop->caption, std::string(strDialogSelectResolutionSystem) + "\n(" +
                                                    std::to_string(c.w) + "x" + std::to_string(c.h) + ")");
    }
}

TEST_F(PuzzleResolutionTest, OpensWithTheRecordsModeTicked) {
    game->desktopW = 2560;
    game->desktopH = 1440;
    game->FullScreen = true;
    struct CASE {
        int mode, full;
        std::vector<int> ticks;
    } cases[] = {
        {AREA_1024, 0, {1, 0, 0, 0, 0}},    {AREA_1440, 1, {0, 1, 0, 0, 1}}, {AREA_1920, 0, {0, 0, 1, 0, 0}},
        {DESKTOP_AREA, 1, {0, 0, 0, 1, 1}}, {12345, 1, {0, 0, 0, 1, 1}},
    };
    // An area that no item has, such as 12345, ticks the desktop item just as 0 does.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.mode);
        record.videoMode = c.mode;
        record.fullScreen = static_cast<uint8_t>(c.full);
        Open();
        EXPECT_EQ(Ticks(), c.ticks);
        // saved holds the record as opened; Cancel and Escape put these values back.
        EXPECT_EQ(dialog->saved.videoMode, c.mode);
        EXPECT_EQ(dialog->saved.fullScreen, c.full);
    }
}

// On a 1440x900 desktop the 1440 item is not made, so a record at that mode opens with no size
// ticked at all.
TEST_F(PuzzleResolutionTest, ModeNotOfferedShowsNoTick) {
    game->desktopW = 1440;
    game->desktopH = 900;
    record.videoMode = AREA_1440;
    Open();
    EXPECT_EQ(Ticks(), (std::vector<int>{0, -1, -1, 0, 0}));
    // The record was not touched, so OK closes without a confirmation.
    EXPECT_EQ(Button(368, 480), 1); // nothing changed: OK just closes
}

TEST_F(PuzzleResolutionTest, TickingAnItemWritesTheRecordAtOnce) {
    Open();
    // The click answers 0, yet the record already holds the new mode.
    EXPECT_EQ(Tick(500, 250), 0);
    EXPECT_EQ(record.videoMode, AREA_1440);
    EXPECT_EQ(Ticks(), (std::vector<int>{0, 1, -1, 0, 0}));
    // The ticked item stays ticked when clicked again.
    Tick(500, 250);
    EXPECT_EQ(Ticks(), (std::vector<int>{0, 1, -1, 0, 0}));
    EXPECT_EQ(record.videoMode, AREA_1440);
}

// Ticking the desktop item sets both fields of the record and ticks the full-screen box.
TEST_F(PuzzleResolutionTest, DesktopItemForcesFullScreen) {
    Open();
    Tick(500, 390);
    EXPECT_EQ(record.videoMode, DESKTOP_AREA);
    EXPECT_EQ(record.fullScreen, 1);
    EXPECT_EQ(Ticks(), (std::vector<int>{0, 0, -1, 1, 1}));
    // The full-screen box is frozen while the desktop item is ticked.
    EXPECT_EQ(Tick(150, 390), 0);
    EXPECT_EQ(dialog->itemFullScreen->check->ticked, 1);
    EXPECT_EQ(record.fullScreen, 1);
}

TEST_F(PuzzleResolutionTest, FullScreenBoxReportsAndOkOpensTheConfirmation) {
    Open();
    // The full-screen box answers 3 and writes the record. OK with that change answers -15 and
    // opens the confirmation, its time starting at cfgTimeForResetVideoMode.
    EXPECT_EQ(Tick(150, 390), 3);
    EXPECT_EQ(record.fullScreen, 1);
    EXPECT_EQ(record.videoMode, AREA_1024);
    EXPECT_EQ(Button(368, 480), -15);
    ASSERT_NE(dialog->apply, nullptr);
    EXPECT_FLOAT_EQ(dialog->apply->secondsLeft, cfgTimeForResetVideoMode);
}

TEST_F(PuzzleResolutionTest, OkOrEnterWithoutChangeCloses) {
    Open();
    EXPECT_EQ(Button(368, 480), 1);
    Open();
    EXPECT_EQ(KeyFrame(VK_RETURN, Run()), 1);
    // Switching twice is no change.
    Open();
    // Two toggles bring the record back to its opening values, so Enter closes with 1 and no
    // confirmation is made.
    Tick(150, 390);
    Tick(150, 390);
    EXPECT_EQ(KeyFrame(VK_RETURN, Run()), 1);
    EXPECT_EQ(dialog->apply, nullptr);
}

TEST_F(PuzzleResolutionTest, CancelOrEscapeRestoresBothFields) {
    // Pass 0 uses the Cancel button and pass 1 Escape; both must answer -1 and restore both
    // fields.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        record.videoMode = AREA_1024;
        record.fullScreen = 0;
        Open();
        Tick(500, 390);
        ASSERT_EQ(record.videoMode, DESKTOP_AREA);
        ASSERT_EQ(record.fullScreen, 1);
        EXPECT_EQ(way == 0 ? Button(432, 480) : KeyFrame(VK_ESCAPE, Run()), -1);
        EXPECT_EQ(record.videoMode, AREA_1024);
        EXPECT_EQ(record.fullScreen, 0);
        EXPECT_EQ(dialog->apply, nullptr);
    }
}

class ConfirmationTest : public PuzzleResolutionTest {
protected:
    // 1024x768 windowed changed to 1440x900 and confirmed with OK.
    void OpenConfirmation() {
        Open();
        Tick(500, 250);
        ASSERT_EQ(Button(368, 480), -15);
        ASSERT_NE(dialog->apply, nullptr);
    }
};

TEST_F(ConfirmationTest, KeepClosesWithTheNewMode) {
    OpenConfirmation();
    EXPECT_EQ(Button(368, 384), GAME::PUZZLE_RESOLUTION::MODE_KEPT); // only now may the mode be written
    EXPECT_EQ(dialog->apply, nullptr);
    EXPECT_EQ(record.videoMode, AREA_1440);
}

TEST_F(ConfirmationTest, RevertPutsTheOldModeBackAndStaysOpen) {
    OpenConfirmation();
    // Revert answers -15 like the opening of the confirmation, closes it, and restores the opening
    // mode and its tick.
    EXPECT_EQ(Button(432, 384), -15);
    EXPECT_EQ(dialog->apply, nullptr);
    EXPECT_EQ(record.videoMode, AREA_1024);
    EXPECT_EQ(record.fullScreen, 0);
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 0, -1, 0, 0}));
    // The dialog answers again afterwards: OK with the old values just closes.
    EXPECT_EQ(Button(368, 480), 1);
}

// Neither Enter nor Escape reaches the confirmation or the dialog under it; the new mode stays in
// the record.
TEST_F(ConfirmationTest, TakesNoKeys) {
    OpenConfirmation();
    EXPECT_EQ(KeyFrame(VK_RETURN, Run()), 0);
    EXPECT_EQ(KeyFrame(VK_ESCAPE, Run()), 0);
    EXPECT_NE(dialog->apply, nullptr);
    EXPECT_EQ(record.videoMode, AREA_1440);
}

TEST_F(ConfirmationTest, RunsOutAfterFifteenSecondsAtTheTimersCeiling) {
    OpenConfirmation();
    game->timer.delta = 0.18f;
    // The pointer is kept off every button, so only time ends the confirmation.
    Mouse(10, 10);
    int frames = 0, r = 0;
    while (r == 0 && frames < 200) {
        r = Step();
        ++frames;
    }
    EXPECT_EQ(r, -15);
    // At 0.18 a frame, 83 frames make 14.94 seconds and the 84th reaches 15.12, so the time runs
    // out in frame 84 and reverts.
    EXPECT_EQ(frames, 84);
    EXPECT_EQ(record.videoMode, AREA_1024);
    EXPECT_EQ(dialog->apply, nullptr);
}

TEST_F(ConfirmationTest, KeepInTheLastFrameStillReverts) {
    OpenConfirmation();
    Mouse(368, 384);
    Press();
    Step();
    // The time left equals one frame, so the release of Keep and the end of the time fall in the
    // same frame; the revert wins.
    dialog->apply->secondsLeft = 0.1f;
    game->timer.delta = 0.1f;
    Release();
    EXPECT_EQ(Step(), -15);
    EXPECT_EQ(record.videoMode, AREA_1024);
}

TEST_F(ConfirmationTest, StandsUnderTheScreenCentreAfterALayout) {
    OpenConfirmation();
    game->centerX = 512;
    game->centerY = 384;
    // Layout places dialog and confirmation again from the new centre.
    dialog->Layout();
    EXPECT_FLOAT_EQ(dialog->apply->x, 512);
    // Keep stands 32 left of the centre (512 − 32), and Revert 100 − 16 below it.
    EXPECT_FLOAT_EQ(dialog->apply->keepButton->x, 480);
    EXPECT_FLOAT_EQ(dialog->apply->revertButton->y, 384 + 100 - 16);
    EXPECT_FLOAT_EQ(dialog->okButton->y, static_cast<int>(384 + cfgButtonSokandCancelIdenty * 400));
    // The 1440 item stands 100 right of the centre (512 + 100).
    EXPECT_EQ(dialog->item1440->x, 612);
}

TEST_F(ConfirmationTest, DrawsOnTopOfTheDialog) {
    OpenConfirmation();
    BeginDraw();
    dialog->Draw(0);
    ASSERT_FALSE(Records().empty());
    // The dialog's own window is drawn first, with the confirmation over everything.
    EXPECT_EQ(Records().front().texture, dialog->quad.texture);
    // The confirmation's buttons are the last two quads.
    EXPECT_EQ(Records().back().texture, dialog->apply->revertButton->quad.texture);
}

} // namespace
