#include <filesystem>
#include "GAME/shell/FaqScreen.h"
#include "GAME/shell/PlayPanel.h"
#include "GAME/shell/PuzzleMenu.h"
#include "GAME/shell/PuzzleQuest.h"
#include "GAME/shell/PzlOptions.h"
#include "shell/PuzzleFixture.h"
#include "ST/ButtonMap4.h"
#include "ST/Input.h"
#include "ST/platform/NullDevice.h"

namespace fs = std::filesystem;

namespace {

using PuzzleTest = PuzzleFixture;

TEST_F(PuzzleTest, ConstructionLeavesTheMenuWithThePlaceholderAndTheBook) {
    EXPECT_EQ(shell->state, 0);
    EXPECT_EQ(shell->page, 1);
    EXPECT_EQ(shell->books.size(), 3u);
    EXPECT_EQ(shell->resolutionCode, 480000);
    EXPECT_EQ(shell->pictureFolder, "DATA/puzzles/");
    EXPECT_NE(dynamic_cast<GAME::PUZZLE_FAKE*>(shell->settingsSlot.get()), nullptr);
    EXPECT_EQ(shell->board, nullptr);
    EXPECT_EQ(shell->playPanel, nullptr);
}

TEST_F(PuzzleTest, FirstFrameAppliesTheSettingsAndVideoModeAndEmptiesTheSlot) {
    shell->profile->GetSettings()->videoMode = 786432;
    shell->profile->GetSettings()->fullScreen = 0;
    Frame();
    EXPECT_EQ(shell->settingsSlot, nullptr);
    EXPECT_EQ(GAME::firstSettingsOff, 1);
    EXPECT_EQ(game->centerX, 512);
    EXPECT_EQ(game->centerY, 384);
    EXPECT_EQ(shell->resolutionCode, 786432);
    EXPECT_EQ(shell->screenWidth, game->render.GetWidth());
    EXPECT_EQ(shell->pictureFolder, "DATA/puzzles/low/");
    EXPECT_TRUE(fs::exists(PlayerFolder() + "set.bin"));
}

// A returning player: the start reads the settings that the last run kept in set.bin, and
// its first frame applies them twice, each time going back to the first tab.
class PuzzleRestartTest : public PuzzleFixture {
protected:
    void Restart() {
        game->desktopW = 800; // the desktop mode is the window's: the book stays where it is
        game->desktopH = 600;
        shell->profile->GetSettings()->videoMode = 0;
        shell->profile->SaveSettings();
        shell.reset();
        GAME::firstSettingsOff = 0;
        game->input.buttonLeft = 0;
        shell = std::make_unique<PUZZLE_UNDER_TEST>();
        puzzle = shell.get();
        // The tabs' texture is missing from the packs here, or one an earlier test made under
        // its name: each tab gets an area of its own to click, none over its neighbour's.
        PUZZLE_MENU& m = *shell->menu;
        for (ZBUTTONMAP4* tab : {m.tab1.get(), m.tab2.get(), m.tab3.get(), m.tab4.get(), m.tab5.get()}) {
            tab->frameW = 40;
            tab->frameH = 40;
        }
    }
    // One frame, with what it logged.
    std::string LoggedFrame() {
        testing::internal::CaptureStdout();
        Frame();
        return testing::internal::GetCapturedStdout();
    }
    static int Count(const std::string& text, const std::string& what, size_t end) {
        int n = 0;
        for (size_t at = text.find(what); at < end; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(PuzzleRestartTest, TheMenuIsNamedOnlyOnceTheSettingsAreApplied) {
    Restart();
    std::string log;
    for (int i = 0; i < 3; ++i)
        log += LoggedFrame();
    const size_t line = log.find("Screen: menu page 1");
    ASSERT_NE(line, std::string::npos) << log;
    EXPECT_EQ(Count(log, "Prefences ok", line), 2) << log;
    EXPECT_EQ(Count(log, "Settings off ok", line), 1) << log;
}

// A tab clicked in the frame that applies the settings, or as the menu's line appears,
// turns the page, and the page stays.
TEST_F(PuzzleRestartTest, ATabClickedAtOnceStaysOpen) {
    for (const bool inFirstFrame : {true, false}) {
        SCOPED_TRACE(inFirstFrame ? "in the first frame" : "as the line appears");
        Restart();
        if (!inFirstFrame) {
            std::string log;
            for (int i = 0; i < 3 && log.find("Screen: menu page 1") == std::string::npos; ++i)
                log += LoggedFrame();
            ASSERT_NE(log.find("Screen: menu page 1"), std::string::npos) << log;
        }
        game->input.OnMouseMove(static_cast<int>(shell->menu->tab2->x),
                                static_cast<int>(shell->menu->tab2->y));
        INPUT::ButtonDown(game->input.buttonLeft);
        Frame();
        INPUT::ButtonUp(game->input.buttonLeft);
        Frame();
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_EQ(shell->page, 2);
        EXPECT_EQ(shell->menu->tab2->stateLook, ZBUTTONMAP4::LOOK_HELD); // drawn as the open tab
        EXPECT_EQ(GAME::firstSettingsOff, 1);
        EXPECT_EQ(shell->settingsSlot, nullptr);
    }
}

TEST_F(PuzzleTest, VideoModeCodesPickTheirSizeAndUnknownCodesKeepTheCurrentMode) {
    struct CASE {
        int32_t code;
        int cx, cy;
    } cases[] = {
        {0, 640, 512}, {786432, 512, 384}, {1296000, 720, 450}, {2073600, 960, 540}, {12345, 400, 300}};
    for (const CASE& c : cases) {
        game->resX = 800; // the player's record is written back into the game's own mode
        game->resY = 600;
        shell->profile->GetSettings()->videoMode = c.code;
        shell->profile->GetSettings()->fullScreen = 0;
        shell->SetPrefences();
        EXPECT_EQ(game->centerX, c.cx) << c.code;
        EXPECT_EQ(game->centerY, c.cy) << c.code;
    }
}

TEST_F(PuzzleTest, EnterStartsTheSelectedPictureAndTheExitToolLeavesWithoutPoints) {
    shell->profile->GetSettings()->showHelp = 0;
    Frame();
    PressKey(VK_RETURN);
    ASSERT_EQ(shell->state, 6);
    ASSERT_NE(shell->board, nullptr);
    EXPECT_EQ(shell->board->thumbnailPath, "a2_s.jpg"); // the second picture is selected at start
    EXPECT_EQ(shell->board->host, shell.get());
    EXPECT_NE(shell->playPanel, nullptr);
    EXPECT_EQ(shell->faq, nullptr);

    PressKey(VK_ESCAPE); // the tool bar answers Escape with its exit tool
    ASSERT_NE(shell->quitQuest, nullptr);
    PressKey(VK_RETURN);
    EXPECT_EQ(shell->quitQuest, nullptr);
    EXPECT_EQ(shell->saveQuest, nullptr);
    EXPECT_EQ(shell->board, nullptr);
    EXPECT_EQ(shell->state, 0);
    EXPECT_NE(shell->playPanel, nullptr); // kept for the next start
    EXPECT_EQ(game->running, 1);
}

TEST_F(PuzzleTest, LeavingWithPointsAsksToSaveAndNoLeavesWithoutAFile) {
    shell->profile->GetSettings()->showHelp = 0;
    Frame();
    shell->StartNow();
    ASSERT_EQ(shell->state, 6);
    Frame(); // the board cuts itself
    shell->board->score = 10;
    shell->ShowQuitQuest();
    PressKey(VK_RETURN);
    ASSERT_NE(shell->saveQuest, nullptr);
    ASSERT_NE(shell->board, nullptr);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(shell->saveQuest, nullptr);
    EXPECT_EQ(shell->board, nullptr);
    EXPECT_EQ(shell->state, 0);
    for (const auto& e : fs::directory_iterator(PlayerFolder()))
        EXPECT_NE(e.path().extension(), ".pzl");
}

TEST_F(PuzzleTest, StartHelpFollowsTheRecord) {
    shell->profile->GetSettings()->showHelp = 1;
    Frame();
    shell->StartNow();
    ASSERT_NE(shell->faq, nullptr);
    EXPECT_EQ(shell->faq->type, 0); // the second picture turns its pieces
}

TEST_F(PuzzleTest, CtrlQSavesTheBoardAndStops) {
    shell->profile->GetSettings()->showHelp = 0;
    Frame();
    shell->StartNow();
    Frame();
    ASSERT_NE(shell->board, nullptr);
    game->input.OnKeyDown(VK_CONTROL);
    game->input.OnKeyDown('Q');
    Frame();
    EXPECT_EQ(game->running, 0);
    EXPECT_EQ(SaveFiles(PlayerFolder()), 1);
}

TEST_F(PuzzleTest, CtrlQBeforePlaySavesNothing) {
    shell->profile->GetSettings()->showHelp = 0;
    Frame();
    for (bool optionsScreen : {true, false}) {
        SCOPED_TRACE(optionsScreen);
        if (optionsScreen) {
            shell->SetPzlOpt();
            ASSERT_EQ(shell->state, 1);
        } else {
            shell->StartNow(); // not cut before its first frame
            ASSERT_EQ(shell->board->state, 3);
        }
        shell->quitting = 0;
        game->running = 1;
        CtrlQ();
        EXPECT_EQ(game->running, 0);
        EXPECT_EQ(SaveFiles(PlayerFolder()), 0);
    }
}

TEST_F(PuzzleTest, QuitQuestionInTheMenuEndsTheGame) {
    Frame();
    PressKey(VK_ESCAPE);
    ASSERT_NE(shell->quitQuest, nullptr);
    PressKey(VK_RETURN);
    EXPECT_EQ(game->running, 0);
    EXPECT_EQ(shell->quitQuest, nullptr);
    // The Enter that answered reaches nothing else: the selected picture does not start.
    EXPECT_EQ(shell->board, nullptr);
    EXPECT_EQ(shell->state, 0);
}

TEST_F(PuzzleTest, OptionsScreenShowsAThreeSidePreviewAndCancelReturnsToTheMenu) {
    Frame();
    shell->SetPzlOpt();
    ASSERT_EQ(shell->state, 1);
    ASSERT_NE(shell->options, nullptr);
    ASSERT_NE(shell->board, nullptr);
    EXPECT_EQ(shell->board->state, 2);
    EXPECT_EQ(shell->board->thumbnailPath, "a2_s.jpg");
    PressKey(VK_ESCAPE);
    EXPECT_EQ(shell->state, 0);
    EXPECT_EQ(shell->board, nullptr);
    EXPECT_EQ(shell->options, nullptr);
}

TEST_F(PuzzleTest, PagesWithoutAPictureStartNothing) {
    Frame();
    for (int page : {3, 4}) { // an empty category, a category missing from the book
        shell->page = page;
        shell->StartNow();
        shell->SetPzlOpt();
        EXPECT_EQ(shell->state, 0) << page;
        EXPECT_EQ(shell->board, nullptr) << page;
        Frame();
    }
}

TEST_F(PuzzleTest, SettingsInPlayKeepTheVideoModeButLayOutAgain) {
    shell->profile->GetSettings()->showHelp = 0;
    Frame();
    shell->StartNow();
    const int cx = game->centerX;
    shell->profile->GetSettings()->videoMode = 2073600;
    shell->SetPrefences();
    EXPECT_EQ(game->centerX, cx);
    EXPECT_EQ(shell->resolutionCode, 2073600);
}

TEST_F(PuzzleTest, BorderButtonGoesBackToNormalWhenTheBoardAsks) {
    shell->profile->GetSettings()->showHelp = 0;
    Frame();
    shell->StartNow();
    ASSERT_NE(shell->playPanel, nullptr);
    shell->playPanel->SetButtonPressed(3);
    static_cast<GAME::BOARD_HOST*>(shell.get())->EnableBorderButton();
    EXPECT_EQ(shell->playPanel->Button(3)->stateLook, 1);
}

TEST_F(PuzzleTest, DrawPassesDrawTheMenuOnlyInTheInterfaceAndPlayInTheScene) {
    Frame();
    auto& records = game->render.Recorder()->records;
    ASSERT_EQ(game->render.BeginFrame(), 0);
    records.clear();
    shell->Draw(0);
    EXPECT_TRUE(records.empty());
    game->render.EndScenePass();
    game->render.BeginCompositePass();
    shell->DrawInterface();
    EXPECT_GT(records.size(), 10u);
    game->render.EndFrame();
}

// A table at rest is not recorded again while only the cursor moves over it; the tool bar
// swelling under the pointer is a change of the scene and is drawn.
TEST_F(PuzzleTest, ATableAtRestKeepsItsSceneUntilTheToolBarChanges) {
    shell->profile->GetSettings()->showHelp = 0;
    Frame();
    shell->StartNow();
    Frame(); // the cut
    ASSERT_NE(shell->board, nullptr);
    ASSERT_NE(shell->playPanel, nullptr);
    for (GAME::PIECE* p : shell->board->grid) {
        p->sprite->x = static_cast<float>(p->targetX);
        p->sprite->y = static_cast<float>(p->targetY);
        p->velX = p->velY = 0;
    }
    NULL_DEVICE& device = *game->render.Recorder();
    // One whole frame; whether its scene was kept and how many scene draws it recorded.
    auto frame = [&](bool& kept) {
        Frame();
        const int before = device.keptScenes;
        device.records.clear();
        ASSERT_EQ(game->render.BeginFrame(), 0);
        shell->Draw(0);
        game->render.EndScenePass();
        game->render.BeginCompositePass();
        shell->DrawInterface();
        game->render.EndFrame();
        kept = device.keptScenes > before;
        for (const DRAW_RECORD& r : device.records)
            EXPECT_FALSE(kept && r.scenePass) << "a kept scene drew";
    };
    bool kept = false;
    game->input.OnMouseMove(game->centerX, game->centerY / 2);
    for (int i = 0; i < 10; i++) // the pieces settle clear of the covered places
        frame(kept);
    ASSERT_TRUE(kept) << "a table at rest was drawn again";
    game->input.OnMouseMove(game->centerX + 3, game->centerY / 2 + 2);
    frame(kept);
    EXPECT_TRUE(kept) << "only the cursor moved";
    // Onto a tool: the bar swells toward it over a few frames.
    BUTTONACT* tool = shell->playPanel->Button(PLAY_PANEL::TOOL_BORDER);
    game->input.OnMouseMove(static_cast<int>(tool->x), static_cast<int>(tool->y));
    frame(kept);
    EXPECT_FALSE(kept) << "the tool bar swelled under the pointer";
}

} // namespace
