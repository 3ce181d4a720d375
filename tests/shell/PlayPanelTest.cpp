/*
 * Drives a PLAY_PANEL on the null renderer and checks its row of tools: where each button rests,
 * how the one under the mouse swells, rises and pushes its row neighbours, what Update returns for
 * clicks, holds and Escape, the pressed look, the disabled state, and what Draw and DrawHints
 * record. MakePanel writes one solid PNG strip per tool and sets the tool table's texture and hint
 * entries to those files and strings through KEEP_TEXT objects that the fixture keeps alive. Each
 * case sets mouse and key input, runs Frame, which updates the panel before the frame ages, and
 * reads the buttons back.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "GAME/shell/PlayPanel.h"
#include "GAME/tables/Tables.h"
#include "ST/Font.h"
#include "ST/SystemServices.h"
#include "engine/FontFixture.h"
#include "engine/HeadlessGame.h"
#include "engine/WidgetFixture.h"

namespace {

using fixture::KEEP_TEXT;

class PlayPanelTest : public WidgetFixture {
protected:
    // A 1024 x 768 screen puts the panel centre at x 512 and, through 0.97 * 768, the row at y
    // 744, the numbers every case below expects.
    void SetUp() override {
        WidgetFixture::SetUp();
        ASSERT_EQ(game->render.InitNull(1024, 768), 0);
        game->render.ChangeMiddleScreen(1024, 768);
        MakePanel(64);
    }

    // Every tool of the table on its own strip of four frames, `h` pixels high, with a hint
    // of its own; loose files, no pack.
    void MakePanel(int h) {
        // The old panel is destroyed before the entries it was built with are released, so it
        // never outlives them.
        panel.reset();
        keep.clear();
        // The level pack entry is set to null, which RowStandsAtItsOffsetsFromThePanelCentre sees
        // as a cleared iSys.packPath.
        keep.push_back(std::make_unique<KEEP_TEXT>(chLevelPack, nullptr));
        files.clear();
        hints.clear();
        for (const PLAY_PANEL::TOOL_INFO& t : PLAY_PANEL::Tools()) {
            const std::string n = std::to_string(t.tool);
            // The height is part of the name, so MakePanel(80) writes tool4_80.png instead of
            // overwriting the 64-pixel strip of the same tool.
            files.push_back(dir.File("tool" + n + "_" + std::to_string(h) + ".png"));
            // Each strip is 4h wide and h high, filled with 0xFF000000 plus the tool number (tool
            // 3 gives 0xFF000003), so a texture's first pixel shows which tool's file it came
            // from.
            ASSERT_TRUE(
                fixture::WriteSolidPng(files.back(), 4 * h, h, 0xFF000000u + static_cast<uint32_t>(t.tool)));
            keep.push_back(std::make_unique<KEEP_TEXT>(*t.texture, files.back().c_str()));
            hints.push_back("hint " + n);
        }
        // Filled first: the table's entries keep pointers into it.
        size_t i = 0;
        for (const PLAY_PANEL::TOOL_INFO& t : PLAY_PANEL::Tools())
            keep.push_back(std::make_unique<KEEP_TEXT>(*t.hint, hints[i++].c_str()));
        std::string bar = dir.File("bar.png");
        ASSERT_TRUE(fixture::WriteSolidPng(bar, 700, 100, 0xFF102030));
        panel = std::make_unique<PLAY_PANEL>(bar.c_str());
        // 0.97 * 768 is 744.96, which truncates to 744.
        panel->SetPosition(512, static_cast<int>(0.97 * 768));
    }

    // One frame of the main loop: input arrives, the panel updates, the frame ages.
    int Frame() {
        // Update runs before NextFrame, so it sees this frame's input before that input ages.
        int r = panel->Update();
        NextFrame();
        return r;
    }
    // Only the release frame's result is returned; the result of the press frame is dropped.
    int Click(int x, int y) {
        Mouse(x, y);
        Press();
        Frame();
        Release();
        return Frame();
    }
    float RestX(int n) const {
        // The sum is truncated to whole pixels before it is compared, e.g. tool 4 has offset 0 and
        // rests at 512.
        return static_cast<float>(static_cast<int>(panel->x + PLAY_PANEL::Offset(n)));
    }

    // The other tools at rest and small; tool n may be moved sideways by `pushed`.
    void ExpectTheOthersAtRest(int n, int left, int right, float pushed) {
        for (int m = 1; m <= PLAY_PANEL::TOOL_COUNT; ++m) {
            if (m == n) continue;
            SCOPED_TRACE(m);
            // Only the two row neighbours named by the hovered tool move, the left one by -pushed
            // and the right one by +pushed.
            const float shift = m == left ? -pushed : m == right ? pushed : 0.0f;
            EXPECT_EQ(panel->Button(m)->x, RestX(m) + shift);
            EXPECT_EQ(panel->Button(m)->y, 744.0f);
            EXPECT_FLOAT_EQ(panel->Button(m)->scaleY, 0.7f);
        }
    }

    std::vector<std::string> files;
    std::vector<std::string> hints;
    // Holds every KEEP_TEXT for the life of the panel; MakePanel clears it before refilling it.
    std::vector<std::unique_ptr<KEEP_TEXT>> keep;
    std::unique_ptr<PLAY_PANEL> panel;
};

TEST_F(PlayPanelTest, RowStandsAtItsOffsetsFromThePanelCentre) {
    struct ROW {
        int tool;
        float x;
    };
    // Listed left to right on screen; tool 4 sits at offset 0, the next gaps are 85 pixels, and
    // the last two are 127 and 94.
    const ROW rows[] = {{5, 172}, {1, 257}, {7, 342}, {3, 427}, {4, 512}, {6, 597}, {8, 724}, {2, 818}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.tool);
        EXPECT_EQ(panel->Button(r.tool)->x, r.x);
        EXPECT_EQ(panel->Button(r.tool)->y, 744.0f);
    }
    // Numbers outside 1..TOOL_COUNT give no button.
    EXPECT_EQ(panel->Button(0), nullptr);
    EXPECT_EQ(panel->Button(PLAY_PANEL::TOOL_COUNT + 1), nullptr);
    EXPECT_EQ(iSys.packPath, nullptr); // the level pack selection is cleared
}

TEST_F(PlayPanelTest, EachToolCarriesItsTextureAndHint) {
    ASSERT_EQ(PLAY_PANEL::Tools().size(), static_cast<size_t>(PLAY_PANEL::TOOL_COUNT));
    for (const PLAY_PANEL::TOOL_INFO& t : PLAY_PANEL::Tools()) {
        SCOPED_TRACE(t.tool);
        BUTTONACT* b = panel->Button(t.tool);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->hintText, "hint " + std::to_string(t.tool));
        // Each tool's file is filled with its own number.
        const uint32_t* px = game->render.LockTexture(b->quad.texture);
        ASSERT_NE(px, nullptr);
        EXPECT_EQ(px[0], 0xFF000000u + static_cast<uint32_t>(t.tool));
        game->render.UnlockTexture(b->quad.texture);
        // frameH is the strip height passed to MakePanel, not the full width of the strip.
        EXPECT_EQ(b->frameH, 64);
        EXPECT_EQ(b->hintLineColour, 0xAAFFFFFFu);
        EXPECT_EQ(b->hintFillColour, 0xBB1A4780u);
        EXPECT_EQ(b->hoverSound, nullptr);
    }
}

TEST_F(PlayPanelTest, FarMouseShowsEveryToolSmallAtItsPlace) {
    Mouse(512, 100);
    EXPECT_EQ(Frame(), 0);
    for (int n = 1; n <= PLAY_PANEL::TOOL_COUNT; ++n) {
        SCOPED_TRACE(n);
        BUTTONACT* b = panel->Button(n);
        EXPECT_FLOAT_EQ(b->scaleY, 0.7f);
        // The 0.25 factor matches one frame out of the four that make up the strip's width.
        EXPECT_FLOAT_EQ(b->scaleX, 0.7f * 0.25f);
        EXPECT_EQ(b->x, RestX(n));
        EXPECT_EQ(b->y, 744.0f);
    }
}

TEST_F(PlayPanelTest, ToolUnderTheMouseSwellsRisesAndPushesOnlyItsNeighbours) {
    // Right on a tool it swells to 1.4 and rises 31 pixels; its distance is then 31 / 64,
    // which pushes the neighbours of its row 4 pixels aside.
    for (const PLAY_PANEL::TOOL_INFO& t : PLAY_PANEL::Tools()) {
        SCOPED_TRACE(t.tool);
        // The mouse is put on the tool's rest position at row height, which is distance 0.
        Mouse(static_cast<int>(RestX(t.tool)), 744);
        // The second frame starts from the row again: no drift.
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_EQ(Frame(), 0);
            BUTTONACT* b = panel->Button(t.tool);
            EXPECT_FLOAT_EQ(b->scaleY, 1.4f);
            EXPECT_EQ(b->y, 744.0f - 31.0f);
            EXPECT_EQ(b->x, RestX(t.tool));
            // The 4-pixel push goes only to the tool's leftPush and rightPush neighbours, and
            // every other tool keeps its rest place.
            ExpectTheOthersAtRest(t.tool, t.leftPush, t.rightPush, 4.0f);
        }
    }
    // The row's pushes are the neighbours on screen.
    const PLAY_PANEL::TOOL_INFO& hint =
        *std::find_if(PLAY_PANEL::Tools().begin(), PLAY_PANEL::Tools().end(),
                      [](const auto& t) { return t.tool == PLAY_PANEL::TOOL_HINT; });
    EXPECT_EQ(hint.leftPush, PLAY_PANEL::TOOL_BORDER);
    EXPECT_EQ(hint.rightPush, PLAY_PANEL::TOOL_SORT);
}

TEST_F(PlayPanelTest, DistanceOfExactlySevenTenthsCountsAsFar) {
    // With 80-pixel frames, a mouse 56 pixels below the row is at 56 / 80 = 0.7, which still
    // counts as far; 50 / 80 = 0.625 is near and swells the tool.
    MakePanel(80);
    Mouse(512, 744 + 56); // 56 / 80 = 0.7
    EXPECT_EQ(Frame(), 0);
    EXPECT_FLOAT_EQ(panel->Button(PLAY_PANEL::TOOL_HINT)->scaleY, 0.7f);
    EXPECT_EQ(panel->Button(PLAY_PANEL::TOOL_HINT)->y, 744.0f);
    Mouse(512, 744 + 50);
    EXPECT_EQ(Frame(), 0);
    EXPECT_GT(panel->Button(PLAY_PANEL::TOOL_HINT)->scaleY, 0.7f);
    EXPECT_LT(panel->Button(PLAY_PANEL::TOOL_HINT)->y, 744.0f);
}

TEST_F(PlayPanelTest, ClickOnEachToolReturnsItsNumber) {
    for (int n = 1; n <= PLAY_PANEL::TOOL_COUNT; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Click(static_cast<int>(RestX(n)), 744), n);
        // Moving far away and running a frame between clicks makes each click start without a
        // hovered tool.
        Mouse(512, 100);
        Frame();
    }
}

TEST_F(PlayPanelTest, HoldingReportsHeldUntilReleasedOverTheSameTool) {
    // x 512 is tool 4, the hint tool at the panel centre.
    Mouse(512, 744);
    Press();
    std::vector<int> results;
    results.push_back(Frame());
    results.push_back(Frame());
    results.push_back(Frame());
    Release();
    results.push_back(Frame());
    EXPECT_EQ(results,
              (std::vector<int>{PLAY_PANEL::TOOL_HELD, PLAY_PANEL::TOOL_HELD, PLAY_PANEL::TOOL_HELD, 4}));

    // Moving off while held and releasing elsewhere gives nothing.
    Mouse(512, 744);
    Press();
    EXPECT_EQ(Frame(), PLAY_PANEL::TOOL_HELD);
    // Leaving the tool while the button is still held drops the hold, and the result becomes 0 at
    // once.
    Mouse(512, 400);
    EXPECT_EQ(Frame(), 0);
    Release();
    EXPECT_EQ(Frame(), 0);
    // Coming back without a new press produces no late click.
    Mouse(512, 744);
    EXPECT_EQ(Frame(), 0);
}

TEST_F(PlayPanelTest, EscapeLeavesEvenWithTheMouseOnATool) {
    Mouse(512, 100);
    Frame();
    Mouse(512, 744);
    // Escape goes down in the same frame in which the mouse reaches the hint tool.
    In().OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(Frame(), 2);
    // No button was handled in that frame.
    EXPECT_EQ(panel->Button(PLAY_PANEL::TOOL_HINT)->y, 744.0f);
    EXPECT_FLOAT_EQ(panel->Button(PLAY_PANEL::TOOL_HINT)->scaleY, 0.7f);
    EXPECT_EQ(Frame(), 0); // held Escape counts once
}

TEST_F(PlayPanelTest, PressedLookLastsUntilNormalAndClicksStillCount) {
    // State 3 draws the fourth frame, whose left edge is u = 0.75; a click does not clear it, but
    // SetButtonNormal does.
    panel->SetButtonPressed(4);
    Mouse(512, 100);
    Frame();
    EXPECT_EQ(panel->Button(PLAY_PANEL::TOOL_HINT)->state, 3);
    EXPECT_FLOAT_EQ(panel->Button(PLAY_PANEL::TOOL_HINT)->quad.corners[0].u, 0.75f);
    EXPECT_EQ(Click(512, 744), 4);
    Mouse(512, 100);
    Frame();
    EXPECT_FLOAT_EQ(panel->Button(PLAY_PANEL::TOOL_HINT)->quad.corners[0].u, 0.75f);
    panel->SetButtonNormal(PLAY_PANEL::TOOL_HINT);
    Frame();
    EXPECT_EQ(panel->Button(PLAY_PANEL::TOOL_HINT)->state, 0);
    EXPECT_FLOAT_EQ(panel->Button(PLAY_PANEL::TOOL_HINT)->quad.corners[0].u, 0.0f);
}

TEST_F(PlayPanelTest, OnlyToolsThatShowAModeTakeThePressedLook) {
    // 0, TOOL_COUNT + 1 and -1 have to be ignored; the loop below checks that every tool still has
    // LOOK_LIVE afterwards.
    for (int n : {0, PLAY_PANEL::TOOL_COUNT + 1, -1}) {
        panel->SetButtonPressed(n);
        panel->SetButtonNormal(n);
    }
    for (const PLAY_PANEL::TOOL_INFO& t : PLAY_PANEL::Tools()) {
        SCOPED_TRACE(t.tool);
        EXPECT_EQ(panel->Button(t.tool)->stateLook, ZBUTTONMAP4::LOOK_LIVE);
        panel->SetButtonPressed(t.tool);
        // Tools whose showsPressed is false keep LOOK_LIVE and the first frame even after
        // SetButtonPressed.
        EXPECT_EQ(panel->Button(t.tool)->stateLook,
                  t.showsPressed ? ZBUTTONMAP4::LOOK_HELD : ZBUTTONMAP4::LOOK_LIVE);
        EXPECT_FLOAT_EQ(panel->Button(t.tool)->quad.corners[0].u, t.showsPressed ? 0.75f : 0.0f);
    }
    EXPECT_FALSE(std::find_if(PLAY_PANEL::Tools().begin(), PLAY_PANEL::Tools().end(), [](const auto& t) {
                     return t.tool == PLAY_PANEL::TOOL_SETTINGS;
                 })->showsPressed);
}

TEST_F(PlayPanelTest, BorderClickAlwaysShowsItNormal) {
    panel->SetButtonPressed(3);
    // The border tool still returns 3 when it is clicked, and the click takes it back to state 0
    // and the first frame.
    EXPECT_EQ(Click(427, 744), 3);
    EXPECT_EQ(panel->Button(PLAY_PANEL::TOOL_BORDER)->stateLook, 1);
    EXPECT_EQ(panel->Button(PLAY_PANEL::TOOL_BORDER)->state, 0);
    EXPECT_FLOAT_EQ(panel->Button(PLAY_PANEL::TOOL_BORDER)->quad.corners[0].u, 0.0f);
}

TEST_F(PlayPanelTest, DisabledPanelAnswersNothingAndFreezesTheRow) {
    Mouse(512, 744);
    Frame();
    // With enabled set to 0, Update returns 0 for Escape and for clicks and leaves the button
    // geometry as the last update set it.
    panel->enabled = 0;
    In().OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Click(512, 744), 0);
    Mouse(512, 100);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(panel->Button(PLAY_PANEL::TOOL_HINT)->y, 744.0f - 31.0f); // the swell of the last update stays
    BeginDraw();
    EXPECT_EQ(panel->Draw(), 1); // still drawn
    // One record for the bar plus one for each tool, the same count as when the panel is enabled.
    EXPECT_EQ(Records().size(), 1u + PLAY_PANEL::TOOL_COUNT);
}

TEST_F(PlayPanelTest, DrawsBarThenToolsInOrderWithSmoothing) {
    Mouse(512, 100);
    Frame();
    BeginDraw();
    EXPECT_EQ(panel->Draw(), 1);
    // The expected order is the bar texture first, then the tool textures in table order.
    std::vector<ZINTEX> want{panel->quad.texture};
    for (const PLAY_PANEL::TOOL_INFO& t : PLAY_PANEL::Tools())
        want.push_back(panel->Button(t.tool)->quad.texture);
    std::vector<ZINTEX> got;
    for (const DRAW_RECORD& r : Records())
        got.push_back(r.texture);
    EXPECT_EQ(got, want);
    EXPECT_FALSE(game->render.Recorder()->smooth); // switched back off after the bar
}

TEST_F(PlayPanelTest, HintBoxOfTheHoveredToolOnly) {
    std::string page = dir.File("page.png");
    std::string fnt = dir.File("hint.fnt");
    ASSERT_TRUE(fixture::WriteSolidPng(page, 16, 16, 0xFFFFFFFF));
    fixture::WriteText(fnt, fixture::FntXml(16, page, {{'A', 0, 0, 8, 16, 0, 0}}));
    FONT font(fnt.c_str());
    FONT* oldMain = fontMain;
    fontMain = &font;
    // The help text uses only 'A', the one glyph the test font defines.
    keep.push_back(std::make_unique<KEEP_TEXT>(strPlayPanelHelp, "AAA"));
    MakePanel(64);
    // With a delta of 0.02, the two hovered frames are what make the hint box appear.
    game->timer.delta = 0.02f; // the hint shows after a moment of hovering
    Mouse(512, 744);
    Frame();
    Frame();
    BeginDraw();
    panel->DrawHints();
    size_t hovered = Records().size();
    Mouse(512, 100);
    Frame();
    Frame(); // the box goes one frame after the mouse
    BeginDraw();
    panel->DrawHints();
    size_t none = Records().size();
    // The panel is destroyed and fontMain restored before the checks, so the local font does not
    // stay installed.
    panel.reset();
    fontMain = oldMain;
    EXPECT_GT(hovered, 0u);
    EXPECT_EQ(none, 0u);
}

} // namespace
