/*
 * Checks the in-game options dialog built on the fixture's settings record. Each test opens a
 * fresh dialog and drives its Update through the fixture's Click, Frame and KeyFrame helpers. A
 * swatch press only previews the colour in the dialog's own backgroundColor, and the record
 * changes only on OK. The tests also check which swatch opens chosen and where the chooser draws
 * its shadow and samples.
 */
#include "GAME/shell/PuzzleOptionsGame.h"

#include <functional>
#include "GAME/shell/ColorChooser.h"
#include "ST/Button.h"
#include "ST/ButtonChk.h"
#include "ST/ButtonMap4.h"
#include "ST/Slider.h"
#include "SettingsFixture.h"

namespace {

// Sliders as in the settings dialog (plus buttons at (594, 220) and (594, 280)); the cursor box
// at (350, 346), pressed at (350, 340) to stay clear of the first swatch; swatches from
// (350, 380) 95 apart; OK and Cancel stand a quarter out of the window at (368, 484), (432, 484).
class PuzzleOptionsGameTest : public SettingsFixture {
protected:
    // Replaces any earlier dialog, so each loop case below is built from the record as it stands
    // then.
    GAME::PUZZLE_OPTIONS_GAME& Open() {
        dialog = std::make_unique<GAME::PUZZLE_OPTIONS_GAME>(&record);
        return *dialog;
    }
    std::function<int()> Run() {
        return [this] { return dialog->Update(0, 0); };
    }
    // Tick keeps the first of Click's two results and Button the second. Swatch presses are read
    // from the first, OK and Cancel from the second.
    int Tick(int x, int y) { return Click(x, y, Run()).first; }
    int Button(int x, int y) { return Click(x, y, Run()).second; }
    // The button is held for one frame and that frame's result returned. The release runs in a
    // further frame, so no press is left over for the next step.
    int RightClick(int x, int y) {
        Mouse(x, y);
        INPUT::ButtonDown(In().buttonRight);
        const int r = Frame(Run());
        INPUT::ButtonUp(In().buttonRight);
        Frame(Run());
        return r;
    }

    std::unique_ptr<GAME::PUZZLE_OPTIONS_GAME> dialog;
};

TEST_F(PuzzleOptionsGameTest, ChoosesTheSwatchOfTheRecordsColour) {
    const uint32_t colours[] = {
        static_cast<uint32_t>(cfgColorBackground0), static_cast<uint32_t>(cfgColorBackground1),
        static_cast<uint32_t>(cfgColorBackground2), static_cast<uint32_t>(cfgColorBackground3)};
    // Pins swatch 2's colour, which the preview test compares against after pressing swatch 2.
    EXPECT_EQ(colours[2], 0xFF95ABFDu);
    struct CASE {
        uint32_t colour;
        int chosen;
    } cases[] = {{colours[0], 0}, {colours[1], 1}, {colours[2], 2}, {colours[3], 3}, {0xFF000000u, 0}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.colour);
        record.backgroundColor = static_cast<int32_t>(c.colour);
        Open();
        EXPECT_EQ(dialog->colorChooser->chosen, c.chosen);
        EXPECT_EQ(dialog->backgroundColor, c.colour);
    }
    for (int i = 0; i < 4; ++i) {
        // Swatch i stands at x 350 + 95 i, so swatch 2 is at 540 and swatch 3 at 635, the points
        // the tests below press.
        EXPECT_FLOAT_EQ(dialog->colorChooser->swatches[i]->x, 350 + 95 * i);
        EXPECT_FLOAT_EQ(dialog->colorChooser->swatches[i]->y, 380);
        EXPECT_EQ(dialog->colorChooser->colors[i], colours[i]);
    }
}

TEST_F(PuzzleOptionsGameTest, SwatchPreviewsAndOnlyOkKeepsIt) {
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        record.backgroundColor = cfgColorBackground1;
        Open();
        // A swatch press answers 8 and previews the colour in the dialog, while the record still
        // holds swatch 1's colour.
        EXPECT_EQ(Tick(540, 380), 8);
        EXPECT_EQ(dialog->backgroundColor, 0xFF95ABFDu);
        EXPECT_EQ(dialog->colorChooser->chosen, 2);
        EXPECT_EQ(record.backgroundColor, cfgColorBackground1);
        // OK answers 1 and writes the previewed colour; Cancel answers -1 and leaves the record as
        // it was.
        EXPECT_EQ(ok ? Button(368, 484) : Button(432, 484), ok ? 1 : -1);
        EXPECT_EQ(static_cast<uint32_t>(record.backgroundColor),
                  ok ? 0xFF95ABFDu : uint32_t(cfgColorBackground1));
    }
}

TEST_F(PuzzleOptionsGameTest, RightPressChoosesASwatchToo) {
    Open();
    // (635, 400) lies inside swatch 3, centred at x 635 = 350 + 3 × 95, a little below its centre
    // line.
    EXPECT_EQ(RightClick(635, 400), 8);
    EXPECT_EQ(dialog->colorChooser->chosen, 3);
    EXPECT_EQ(dialog->backgroundColor, static_cast<uint32_t>(cfgColorBackground3));
}

TEST_F(PuzzleOptionsGameTest, UnmatchedColourSurvivesOk) {
    record.backgroundColor = static_cast<int32_t>(0xFF000000u);
    Open();
    // Enter acts as OK: it answers 1, and a colour no swatch holds is written back unchanged.
    EXPECT_EQ(KeyFrame(VK_RETURN, Run()), 1);
    EXPECT_EQ(static_cast<uint32_t>(record.backgroundColor), 0xFF000000u);
}

TEST_F(PuzzleOptionsGameTest, ShadowLiesBehindTheChosenSwatchOnly) {
    Open();
    BeginDraw();
    dialog->Draw(0);
    const COLOR_CHOOSER& chooser = *dialog->colorChooser;
    // The dim layer is the first quad drawn.
    EXPECT_EQ(Records().front().texture, dim->quad.texture);
    std::vector<const DRAW_RECORD*> shadows, samples;
    for (const DRAW_RECORD& r : Records()) {
        if (r.texture == chooser.shadow->quad.texture) shadows.push_back(&r);
        if (r.texture == chooser.sample->quad.texture) samples.push_back(&r);
    }
    // Exactly one shadow, at swatch 1 (x 445 = 350 + 95), the swatch chosen for the fixture's
    // record.
    ASSERT_EQ(shadows.size(), 1u);
    // Centre pivot: the 75-pixel shadow's top-left corner is 8 - 37 from swatch 1's centre.
    EXPECT_FLOAT_EQ(shadows[0]->corners[0].x, 445 + 8 - 37);
    EXPECT_FLOAT_EQ(shadows[0]->corners[0].y, 380 + 8 - 37);
    ASSERT_EQ(samples.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(samples[i]->corners[0].colour, chooser.colors[i]);
        // Samples are centred on their swatches, and their left corner is 25 to the left. Sample i
        // carries colour i.
        EXPECT_FLOAT_EQ(samples[i]->corners[0].x, 350 + 95 * i - 25);
    }
}

} // namespace
