/*
 * Drives the puzzle settings dialog over the fixture's player record, one simulated frame at a
 * time, and checks what each control and key returns and changes. Open builds a dialog from the
 * record and Run wraps its Update so the fixture's Click, Frame and KeyFrame helpers can call it
 * each frame. Slider and check box changes stay in the dialog until Enter writes them back. While
 * a resolution or authors child is open it takes the keys and the dialog's own controls answer 0.
 * Drawing puts the dim layer first and then only the topmost dialog.
 */
#include "GAME/shell/PuzzleSettings.h"

#include <functional>
#include "GAME/shell/ApplyResolution.h"
#include "GAME/shell/PuzzleAuthors.h"
#include "GAME/shell/PuzzleResolution.h"
#include "ST/ButtonChk.h"
#include "ST/ButtonMap4.h"
#include "ST/Slider.h"
#include "SettingsFixture.h"

namespace {

// Music slider track from (350, 220), effects from (350, 280), both 240 long with their plus
// buttons at x 594; cursor box (350, 346), fast-collector box (585, 346); resolution and
// authors buttons (368, 400) and (432, 400).
class PuzzleSettingsTest : public SettingsFixture {
protected:
    // Replaces any earlier dialog, so each call reads the record as it stands at that moment;
    // tests that change the record call it again to see the new values.
    GAME::PUZZLE_SETTINGS& Open() {
        dialog = std::make_unique<GAME::PUZZLE_SETTINGS>(chCheckBox, nullptr, &record);
        return *dialog;
    }
    // The event is captured by value; 0 is an ordinary frame, and the resolution test calls
    // Update(15, 0) directly for the frame after a mode switch.
    std::function<int()> Run(int event = 0) {
        return [this, event] { return dialog->Update(event, 0); };
    }
    // Click yields a pair of results; Tick reads the first of them and Button the second.
    int Tick(int x, int y) { return Click(x, y, Run()).first; }
    int Button(int x, int y) { return Click(x, y, Run()).second; }

    std::unique_ptr<GAME::PUZZLE_SETTINGS> dialog;
};

TEST_F(PuzzleSettingsTest, OpensWithTheRecordsValues) {
    // The shown value is the volume as a whole percent, cut rather than rounded: 0.376 gives 37
    // and 0.999 gives 99, and 0.57 gives 56 because 0.57f times 100 falls just under 57.
    struct CASE {
        float volume;
        float shown;
    } cases[] = {{0.376f, 37}, {0.57f, 56}, {1.0f, 100}, {0.0f, 0}, {0.999f, 99}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.volume);
        record.musicVolume = c.volume;
        record.soundVolume = c.volume;
        Open();
        EXPECT_EQ(dialog->musicSlider->rv, c.shown);
        EXPECT_EQ(dialog->musicSlider->v, c.shown);
        EXPECT_EQ(dialog->soundSlider->rv, c.shown);
        // The knob stands where a drag to that value would leave it.
        EXPECT_FLOAT_EQ(dialog->musicSlider->sliderX, 358 + c.shown * 2.24f);
        // Only the slider is truncated; the dialog keeps the record's exact fraction.
        EXPECT_FLOAT_EQ(dialog->musicVolume, c.volume);
    }
    EXPECT_EQ(dialog->cursorCheck->ticked, 1);
    EXPECT_EQ(dialog->fastCollectorCheck->ticked, 0);
}

TEST_F(PuzzleSettingsTest, ControlsPreviewWithoutWritingTheRecord) {
    Open();
    const PUZZLE_PLAYER_PROFILE before = record;
    // One plus step adds 0.01, taking music from the starting 0.5 to 0.51, and each slider answers
    // with its own code, 5 for music and 6 for effects.
    EXPECT_EQ(Button(594, 220), 5);
    EXPECT_FLOAT_EQ(dialog->musicVolume, 0.51f);
    EXPECT_EQ(Button(594, 280), 6);
    EXPECT_FLOAT_EQ(dialog->soundVolume, 0.26f);
    EXPECT_EQ(Tick(350, 346), 7);
    EXPECT_EQ(dialog->gameCursor, 0);
    EXPECT_EQ(Tick(585, 346), 8);
    EXPECT_EQ(dialog->fastCollector, 1);
    // None of the four previewed changes has reached the record.
    EXPECT_FLOAT_EQ(record.musicVolume, before.musicVolume);
    EXPECT_FLOAT_EQ(record.soundVolume, before.soundVolume);
    EXPECT_EQ(record.gameCursor, before.gameCursor);
    EXPECT_EQ(record.fastCollector, before.fastCollector);
}

TEST_F(PuzzleSettingsTest, DraggedVolumeKeepsItsFractionAndReopensTruncated) {
    Open();
    Mouse(470, 220); // the knob at 50
    Press();
    EXPECT_EQ(Frame(Run()), 0);
    // A knob at x 442 stands for (442 - 358) / 2.24 = 37.5, so the drag leaves a volume of 0.375
    // and answers 5.
    Mouse(442, 220);
    EXPECT_EQ(Frame(Run()), 5);
    EXPECT_FLOAT_EQ(dialog->musicVolume, 0.375f);
    Release();
    Frame(Run());
    // Enter returns 1 and writes the unrounded 0.375, yet a reopened dialog shows only 37.
    EXPECT_EQ(KeyFrame(VK_RETURN, Run()), 1);
    EXPECT_FLOAT_EQ(record.musicVolume, 0.375f);
    Open();
    EXPECT_EQ(dialog->musicSlider->rv, 37);
}

TEST_F(PuzzleSettingsTest, KeysGoToTheOpenResolutionDialog) {
    Open();
    EXPECT_EQ(Button(368, 400), 0);
    ASSERT_NE(dialog->resolution, nullptr);
    // Enter goes to the open child and closes it; the settings themselves answer 0 instead of 1.
    EXPECT_EQ(KeyFrame(VK_RETURN, Run()), 0);
    EXPECT_EQ(dialog->resolution, nullptr);

    Button(368, 400);
    ASSERT_NE(dialog->resolution, nullptr);
    Tick(500, 390); // the desktop item, written at once
    EXPECT_EQ(record.videoMode, 0);
    EXPECT_EQ(KeyFrame(VK_ESCAPE, Run()), 0);
    EXPECT_EQ(dialog->resolution, nullptr);
    EXPECT_EQ(record.videoMode, 786432);
    EXPECT_EQ(record.fullScreen, 0);
    // The settings answer their own keys again.
    EXPECT_EQ(KeyFrame(VK_ESCAPE, Run()), -1);
}

// The authors child closes on Enter and not on Escape. Clicks on the plus button and the cursor
// box change nothing while it is open.
TEST_F(PuzzleSettingsTest, ControlsAreFrozenWhileAChildIsOpen) {
    Open();
    Button(432, 400);
    ASSERT_NE(dialog->authors, nullptr);
    EXPECT_EQ(Button(594, 220), 0);
    EXPECT_EQ(Tick(350, 346), 0);
    EXPECT_EQ(KeyFrame(VK_ESCAPE, Run()), 0);
    EXPECT_NE(dialog->authors, nullptr);
    EXPECT_EQ(KeyFrame(VK_RETURN, Run()), 0);
    EXPECT_EQ(dialog->authors, nullptr);
    EXPECT_FLOAT_EQ(dialog->musicVolume, 0.5f);
    EXPECT_EQ(dialog->gameCursor, 1);
}

TEST_F(PuzzleSettingsTest, PassesTheResolutionRequestsOn) {
    Open();
    Button(368, 400);
    EXPECT_EQ(Tick(150, 390), 3); // full screen
    EXPECT_EQ(Tick(500, 250), 0); // 1440x900
    // Apply answers -15 and opens the countdown; the new mode and full screen are already in the
    // record.
    EXPECT_EQ(Button(368, 480), -15);
    ASSERT_NE(dialog->resolution, nullptr);
    ASSERT_NE(dialog->resolution->apply, nullptr);
    EXPECT_EQ(record.videoMode, 1296000);
    EXPECT_EQ(record.fullScreen, 1);

    // The shell switches the mode and calls again with event 15 in the same frame: everything
    // moves to the new centre and the countdown already runs.
    game->centerX = 720;
    game->centerY = 450;
    game->timer.delta = 0.5f;
    Mouse(10, 10);
    // Passing event 15 lays out every part around the new centre: the OK button lands at 720 - 32
    // = 688 and the music track at 450 - 80. The countdown has already taken off the frame's 0.5
    // s.
    EXPECT_EQ(dialog->Update(15, 0), 0);
    EXPECT_FLOAT_EQ(dialog->x, 720);
    EXPECT_FLOAT_EQ(dialog->okButton->x, 688);
    EXPECT_FLOAT_EQ(dialog->musicSlider->trackY, 450 - 80);
    EXPECT_FLOAT_EQ(dialog->resolution->x, 720);
    EXPECT_FLOAT_EQ(dialog->resolution->apply->y, 450);
    EXPECT_FLOAT_EQ(dialog->resolution->apply->secondsLeft, cfgTimeForResetVideoMode - 0.5f);
    NextFrame();
    game->timer.delta = 0;

    // Revert: the old values are back and the shell is asked to switch again.
    EXPECT_EQ(Button(752, 450 + 100 - 16), -15);
    EXPECT_EQ(record.videoMode, 786432);
    EXPECT_EQ(record.fullScreen, 0);
    EXPECT_NE(dialog->resolution, nullptr);

    // Tried again and kept: the shell hears of it, and the resolution dialog closes.
    EXPECT_EQ(Tick(820, 400), 0); // 1440x900 around the new centre
    EXPECT_EQ(Button(688, 630), -15);
    // Kept this time, the dialog answers MODE_KEPT instead of -15 and the resolution child is
    // gone.
    EXPECT_EQ(Button(688, 534), GAME::PUZZLE_SETTINGS::MODE_KEPT);
    EXPECT_EQ(dialog->resolution, nullptr);
    EXPECT_EQ(record.videoMode, 1296000);
}

// While a child is open, the dim layer comes first and the child's quad second, and the settings'
// own quad is never drawn.
TEST_F(PuzzleSettingsTest, DrawsOnlyTheOpenChildOverTheDimLayer) {
    Open();
    BeginDraw();
    dialog->Draw(0);
    ASSERT_GE(Records().size(), 2u);
    EXPECT_EQ(Records()[0].texture, dim->quad.texture);
    EXPECT_EQ(Records()[1].texture, dialog->quad.texture);
    const size_t own = Records().size();

    Button(368, 400);
    ASSERT_NE(dialog->resolution, nullptr);
    Records().clear();
    dialog->Draw(0);
    EXPECT_EQ(Records()[0].texture, dim->quad.texture);
    EXPECT_EQ(Records()[1].texture, dialog->resolution->quad.texture);
    for (const DRAW_RECORD& r : Records())
        EXPECT_NE(r.texture, dialog->quad.texture);
    EXPECT_NE(Records().size(), own);
}

} // namespace
