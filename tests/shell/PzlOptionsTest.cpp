/*
 * Checks the puzzle options strip on an 800 x 600 screen: its layout and relayout, how its buttons
 * and keys rank within one frame, how far the sliders step, and where its texts are drawn. SetUp
 * writes solid images and points each table entry at a file or text through KEEP_TEXT objects
 * before building the screen. Frame runs one Update and advances the frame; Click spans two frames
 * and returns both results. The draw subclass installs a small font whose glyphs all share one
 * page texture. Each run of draw records with that texture is one text, so a test can count its
 * characters and find where it starts.
 */
#include <memory>
#include <string>
#include <vector>
#include "GAME/shell/PzlOptions.h"
#include "GAME/tables/Tables.h"
#include "ST/Font.h"
#include "ST/SystemServices.h"
#include "engine/FontFixture.h"
#include "engine/HeadlessGame.h"
#include "engine/WidgetFixture.h"

namespace {

using fixture::KEEP_TEXT;

// 800 x 600: panel 600 x 99 at (400, 551), top edge 550.5; start at (550, 580), cancel at 590;
// sliders from x 160, count at y 591.7, distortion at 569.3, 270 long; check box at (475, 580).
class PzlOptionsTest : public WidgetFixture {
protected:
    // The screen is built last, so its constructor sees every entry set above.
    void SetUp() override {
        WidgetFixture::SetUp();
        Png("ok.png", 160, 40, chOkButton);
        Png("cancel.png", 160, 40, chCancelButton);
        Png("slider.png", 64, 16, chSlider);
        Png("minus.png", 64, 16, chSliderMinus);
        Png("plus.png", 64, 16, chSliderPlus);
        Png("check.png", 64, 32, chChangePuzzleScreen);
        Png("window.png", 600, 300, chGuiWindow);
        Png("rotation.png", 100, 30, chRotationText);
        // chGuiPack is cleared, and the layout test checks that iSys.packPath stays null.
        keep.push_back(std::make_unique<KEEP_TEXT>(chGuiPack, nullptr));
        // Both slider captions start as a bare "%i". The format test pushes edited formats for the
        // same entries later.
        Text(strChangeScreenCount, "%i");
        Text(strChangeScreenDistort, "%i");
        Text(strDialogWinRot, "R");
        Text(strDialogWinYes, "Y");
        Text(strDialogWinNo, "NN");
        screen = std::make_unique<PZL_OPTIONS>();
    }
    // The screen goes before the fixture's own teardown.
    void TearDown() override {
        screen.reset();
        WidgetFixture::TearDown();
    }
    // An ASSERT failure here returns only from this helper, so SetUp carries on even when an image
    // fails to write.
    void Png(const char* name, int w, int h, const char*& entry) {
        files.push_back(dir.File(name));
        ASSERT_TRUE(fixture::WriteSolidPng(files.back(), w, h, 0xFF808080));
        keep.push_back(std::make_unique<KEEP_TEXT>(entry, files.back().c_str()));
    }
    void Text(const char*& entry, const char* value) {
        keep.push_back(std::make_unique<KEEP_TEXT>(entry, value));
    }

    // Update's result is taken before NextFrame moves the input on.
    int Frame() {
        int r = screen->Update();
        NextFrame();
        return r;
    }
    // Press in one frame, release in the next; the results of both.
    std::vector<int> Click(int x, int y) {
        // The press frame's result comes first and the release frame's second.
        Mouse(x, y);
        Press();
        int a = Frame();
        Release();
        return {a, Frame()};
    }

    std::vector<std::string> files;
    std::vector<std::unique_ptr<KEEP_TEXT>> keep;
    std::unique_ptr<PZL_OPTIONS> screen;
};

TEST_F(PzlOptionsTest, LayoutAlongTheBottomStrip) {
    EXPECT_EQ(screen->panel->Width(), 600);
    EXPECT_EQ(screen->panel->Height(), 99);
    EXPECT_FLOAT_EQ(screen->panel->quad.corners[2].v, 0.333f);
    EXPECT_EQ(screen->panel->x, 400.0f);
    EXPECT_EQ(screen->panel->y, 551.0f);
    EXPECT_EQ(screen->startButton->x, 550.0f);
    EXPECT_EQ(screen->startButton->y, 580.0f);
    EXPECT_EQ(screen->cancelButton->x, 590.0f);
    EXPECT_EQ(screen->cancelButton->y, 580.0f);
    EXPECT_FLOAT_EQ(screen->countSlider->trackX, 160.0f);
    EXPECT_FLOAT_EQ(screen->countSlider->trackY, 550.5f + 30.0f + 11.2f);
    EXPECT_FLOAT_EQ(screen->distortionSlider->trackY, 550.5f + 30.0f - 11.2f);
    EXPECT_FLOAT_EQ(screen->countSlider->length, 270.0f);
    EXPECT_EQ(screen->countSlider->plusButton->x, 434.0f);
    EXPECT_EQ(screen->rotationCheck->x, 475.0f);
    EXPECT_EQ(screen->rotationCheck->y, 580.0f);
    EXPECT_EQ(screen->rotationPlate->x, 475.0f);
    EXPECT_EQ(screen->rotationPlate->y, 555.0f);
    EXPECT_EQ(screen->rotationPlate->pivotX, 100);
    EXPECT_EQ(screen->rotationPlate->pivotY, 30);
    EXPECT_EQ(iSys.packPath, nullptr);
    // Start values: 3 pieces, no distortion, not turned.
    EXPECT_EQ(screen->countSlider->rv, 3.0f);
    EXPECT_EQ(screen->countSlider->minValue, 3.0f);
    EXPECT_EQ(screen->countSlider->maxValue, 22.0f);
    EXPECT_EQ(screen->distortionSlider->rv, 0.0f);
    EXPECT_EQ(screen->distortionSlider->maxValue, 100.0f);
    EXPECT_EQ(screen->rotationCheck->ticked, 0);
    EXPECT_EQ(screen->rotationCheck->drawBox, 0);
}

// Every part moves by the same offset from the screen's middle. The panel sits 49 above the bottom
// edge (551 at 600, 719 at 768), start is 150 right of centre, the track begins 240 left of it,
// and the plus button is 34 right of it.
TEST_F(PzlOptionsTest, RelayoutFollowsANewScreenSize) {
    game->render.ChangeMiddleScreen(1024, 768);
    screen->Layout();
    EXPECT_EQ(screen->panel->x, 512.0f);
    EXPECT_EQ(screen->panel->y, 719.0f);
    EXPECT_EQ(screen->startButton->x, 662.0f);
    EXPECT_FLOAT_EQ(screen->countSlider->trackX, 512.0f - 240.0f);
    EXPECT_EQ(screen->countSlider->plusButton->x, 546.0f);
}

// Start is pressed in one frame and released in the next with Escape held, and the release frame
// answers 1.
TEST_F(PzlOptionsTest, ButtonsAndKeysTakePrecedenceInOrder) {
    // Start beats Escape in the same frame.
    Mouse(550, 580);
    Press();
    EXPECT_EQ(Frame(), 0);
    Release();
    In().OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(Frame(), 1);
    // Enter beats Escape.
    Mouse(10, 10);
    In().OnKeyDown(VK_RETURN);
    In().OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(Frame(), 1);
    // Escape alone cancels, once.
    In().OnKeyUp(VK_RETURN);
    In().OnKeyUp(VK_ESCAPE);
    Frame();
    In().OnKeyDown(VK_ESCAPE);
    // Escape answers -1 only in the frame it goes down; the next frame, with the key still held,
    // answers 0.
    EXPECT_EQ(Frame(), -1);
    EXPECT_EQ(Frame(), 0);
    In().OnKeyUp(VK_ESCAPE);
    Frame();
    // So does the cancel button.
    EXPECT_EQ(Click(590, 580), (std::vector<int>{0, -1}));
}

// The press on the count's plus button is released in the frame of Enter: Enter answers 1 and the
// count stays at 3.
TEST_F(PzlOptionsTest, ASliderIsNotUpdatedInTheFrameOfEnter) {
    Mouse(434, 591);
    Press();
    EXPECT_EQ(Frame(), 0);
    Release();
    In().OnKeyDown(VK_RETURN);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(screen->countSlider->rv, 3.0f);
}

// At 3, a click on the minus button answers 0 on both frames. Each plus click answers
// SETTINGS_CHANGED on release until 22, and one more plus click answers 0.
TEST_F(PzlOptionsTest, CountStepsStopAtThreeAndTwentyTwo) {
    EXPECT_EQ(Click(158, 591), (std::vector<int>{0, 0}));
    EXPECT_EQ(screen->countSlider->rv, 3.0f);
    for (int i = 4; i <= 22; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Click(434, 591), (std::vector<int>{0, PZL_OPTIONS::SETTINGS_CHANGED}));
        EXPECT_EQ(screen->countSlider->rv, static_cast<float>(i));
    }
    EXPECT_EQ(Click(434, 591), (std::vector<int>{0, 0}));
    EXPECT_EQ(screen->countSlider->rv, 22.0f);
    EXPECT_EQ(screen->distortionSlider->rv, 0.0f);
    // The distortion slider steps on its own.
    EXPECT_EQ(Click(434, 569), (std::vector<int>{0, PZL_OPTIONS::SETTINGS_CHANGED}));
    EXPECT_EQ(screen->distortionSlider->rv, 1.0f);
}

class PzlOptionsDrawTest : public PzlOptionsTest {
protected:
    // Each of the 18 characters is an 8 x 16 cell at x = 8 * index on one white page, so every
    // glyph quad shares the page's texture. fontMain is swapped for this font and restored in
    // TearDown.
    void SetUp() override {
        PzlOptionsTest::SetUp();
        std::string page = dir.File("glyphs.png");
        std::string fnt = dir.File("glyphs.fnt");
        const std::string chars = "0123456789%snRNY: ";
        ASSERT_TRUE(fixture::WriteSolidPng(page, 8 * static_cast<int>(chars.size()), 16, 0xFFFFFFFF));
        std::vector<fixture::GLYPH_DEF> glyphs;
        for (size_t i = 0; i < chars.size(); ++i)
            glyphs.push_back({chars[i], 8 * static_cast<int>(i), 0, 8, 16, 0, 0});
        fixture::WriteText(fnt, fixture::FntXml(16, page, glyphs));
        font = std::make_unique<FONT>(fnt.c_str());
        old = fontMain;
        fontMain = font.get();
    }
    void TearDown() override {
        fontMain = old;
        PzlOptionsTest::TearDown();
    }
    struct RUN {
        size_t glyphs;
        float x, y;
        bool operator==(const RUN&) const = default;
    };
    // The texts of one Draw as runs of glyph quads: count and the first glyph's corner.
    std::vector<RUN> Texts(int distortion, int total) {
        // A run starts at a glyph record that follows a non-glyph one and grows while glyph
        // records follow; it keeps corner 0 of its first quad.
        BeginDraw();
        screen->Draw(distortion, total);
        std::vector<RUN> runs;
        bool inRun = false;
        for (const DRAW_RECORD& r : Records()) {
            bool glyph = r.texture == font->page->quad.texture;
            if (glyph && !inRun) runs.push_back({0, r.corners[0].x, r.corners[0].y});
            if (glyph) ++runs.back().glyphs;
            inRun = glyph;
        }
        return runs;
    }
    std::unique_ptr<FONT> font;
    FONT* old = nullptr;
};

TEST_F(PzlOptionsDrawTest, TextsStandAtThePlateAndAboveEachSlider) {
    // "R: NN" left-middle at (385, 529); "12" and "57" top-left 20 px into each track.
    EXPECT_EQ(Texts(57, 12), (std::vector<RUN>{{5, 385, 521}, {2, 180, 579}, {2, 180, 557}}));
}

TEST_F(PzlOptionsDrawTest, TogglingRotationRecutsAndSwitchesTheText) {
    // The check box answers SETTINGS_CHANGED in the press frame, not on release.
    EXPECT_EQ(Click(475, 580), (std::vector<int>{PZL_OPTIONS::SETTINGS_CHANGED, 0}));
    EXPECT_EQ(screen->rotationCheck->ticked, 1);
    std::vector<RUN> runs = Texts(0, 9);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].glyphs, 4u); // "R: Y"
    EXPECT_EQ(runs[1].glyphs, 1u); // "9"
}

// The edited count format is drawn as written, 6 glyphs with "12" in place of %i; the edited
// distortion format, "%s" alone, gets no number.
TEST_F(PzlOptionsDrawTest, EditedFormatsCannotReadMissingArguments) {
    Text(strChangeScreenCount, "%s%i%n");
    Text(strChangeScreenDistort, "%s");
    std::vector<RUN> runs = Texts(57, 12);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].glyphs, 6u); // "%s12%n" as written
    EXPECT_EQ(runs[2].glyphs, 2u); // "%s", no number
    // A width beyond two digits is shown as written instead of padding for seconds.
    Text(strChangeScreenCount, "%999999999i");
    runs = Texts(57, 12);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].glyphs, 10u); // "%999999999"; the fixture font has no 'i'
}

} // namespace
