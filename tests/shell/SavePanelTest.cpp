/*
 * Tests the save panel and the shell's load and reload of the saves tab, using a scratch player
 * folder filled with saves written through SAVED_PUZZLE::ToXml. Each test first calls Fill on the
 * folder to build the frame list. It then calls Reset(1024, 768) to lay out frames and buttons,
 * and only after that uses clicks, Update, Delete or Draw. SavesLoad and SavesReload report back
 * through savesExist, page and the menu's tab state.
 */
#include <filesystem>
#include <memory>
#include <vector>
#include <sys/stat.h>
#include "BookFixture.h"
#include "GAME/board/SavedPuzzle.h"
#include "GAME/shell/PuzzleMenu.h"
#include "GAME/shell/SavePanel.h"

namespace {

class SavePanelTest : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        // The trailing slash matters because the tests build every expected savePath as folder +
        // name.
        folder = dir.File("player") + "/";
        std::filesystem::create_directory(folder);
    }
    // A save of a 6-along-the-short-side cut on the 200 x 150 thumbnail (48 pieces).
    void WriteSave(const std::string& name, int joins, bool rot = false,
                   const std::string& thumb = "wide.png") {
        // Six along the short side of the 200 x 150 thumbnail cuts a 6 x 8 grid, so the board has
        // 48 pieces. joins then sets the progress the panel shows.
        GAME::SAVED_PUZZLE s;
        s.picturePath = "pic_" + name + ".jpg";
        s.thumbnailPath = thumb;
        s.pieceCount = 6;
        s.joins = joins;
        s.rotationOn = rot;
        WriteFileBytes(folder + name, s.ToXml());
    }
    void WriteSaves(int n) {
        for (int i = 0; i < n; ++i)
            WriteSave("s" + std::to_string(i) + ".pzl", i);
    }
    // Here a button counts as disabled only when both fields hold these values together.
    static bool Disabled(const ZBUTTONMAP4& b) { return b.stateLook == 0 && b.state == 3; }

    std::string folder;
};

TEST_F(SavePanelTest, FillListsUsableSavesWithTheirProgress) {
    WriteSave("a.pzl", 23, true);
    WriteSave("b.pzl", 47);
    // This file is cut off inside a tag, so it cannot be parsed.
    WriteFileBytes(folder + "broken.pzl", "<Save Min=\"6\"");
    // This thumbnail path climbs out of the folder.
    WriteSave("escape.pzl", 1, false, "../../etc/thumb.png");
    WriteFileBytes(folder + "notes.txt", "not a save");
    // Neither blocks the listing nor is listed.
    ASSERT_EQ(mkfifo((folder + "x.pzl").c_str(), 0600), 0);
    // A directory can carry the .pzl extension too.
    std::filesystem::create_directory(folder + "dir.pzl");
    SAVE_PANEL panel;
    // Only a.pzl and b.pzl survive out of the seven entries.
    ASSERT_EQ(panel.Fill(folder.c_str()), 2);
    const FRAME& b = *panel.frames[0]; // the last found comes first
    const FRAME& a = *panel.frames[1];
    EXPECT_EQ(b.savePath, folder + "b.pzl");
    EXPECT_EQ(a.pictureName, "pic_a.pzl.jpg");
    EXPECT_EQ(a.thumbnailName, "wide.png");
    EXPECT_EQ(a.rotationOn, 1);
    EXPECT_EQ(a.info->count, 48);
    // A 48-piece board needs 47 joins. 23 of 47 is 48.9 percent, which rounds to 49; b's 47 joins
    // give 100.
    EXPECT_EQ(a.info->percent, 49);
    EXPECT_EQ(b.info->percent, 100);
    EXPECT_TRUE(std::filesystem::exists(folder + "broken.pzl")); // skipped, not removed
}

// A save is at most a few dozen KB and holds one record per piece of its grid; anything
// else is skipped with a log line, so no crafted file holds up every start.
TEST_F(SavePanelTest, FillSkipsSavesBeyondTheSizeOrTheGridOfASave) {
    GAME::SAVED_PUZZLE s;
    s.thumbnailPath = "wide.png";
    s.pieceCount = 6; // 6 x 8 on the 200 x 150 thumbnail
    // 48 records match the 6 x 8 grid exactly.
    s.pieces.resize(48);
    WriteFileBytes(folder + "real.pzl", s.ToXml());
    WriteFileBytes(folder + "padded.pzl",
                   s.ToXml() + "<!--" + std::string(GAME::SAVED_PUZZLE::MAX_FILE_BYTES, 'x') + "-->");
    // 96 records are twice what the grid holds.
    s.pieces.resize(96);
    WriteFileBytes(folder + "crowded.pzl", s.ToXml());
    SAVE_PANEL panel;
    testing::internal::CaptureStdout();
    const int listed = panel.Fill(folder.c_str());
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_EQ(listed, 1) << log;
    EXPECT_EQ(panel.frames[0]->savePath, folder + "real.pzl");
    EXPECT_NE(log.find("save refused: " + folder + "padded.pzl holds"), std::string::npos) << log;
    EXPECT_NE(log.find("save skipped: " + folder + "crowded.pzl holds 96 pieces, its grid 48"),
              std::string::npos)
        << log;
    EXPECT_TRUE(std::filesystem::exists(folder + "padded.pzl")); // skipped, never removed
}

TEST_F(SavePanelTest, HugeNamesInASaveReachTheLogCutShort) {
    // A name of 524288 bytes must reach the log shortened with "...", keeping the whole output
    // under 8000 bytes.
    const std::string huge(1 << 19, 'q'); // within the size a save may have
    WriteSave("a.pzl", 1, false, huge + ".png");
    SAVE_PANEL panel;
    testing::internal::CaptureStdout();
    panel.Fill(folder.c_str());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_LT(log.size(), 8000u);
    EXPECT_NE(log.find("qqq..."), std::string::npos) << log.substr(0, 2000);
}

TEST_F(SavePanelTest, NineSavesMakeTwoPagesAndDeletionMovesTheSelection) {
    WriteSaves(9);
    SAVE_PANEL panel;
    ASSERT_EQ(panel.Fill(folder.c_str()), 9);
    // Reset lays out the frames and buttons; without it, nextButton and the frame positions are
    // not set.
    panel.Reset(1024, 768);
    EXPECT_FALSE(Disabled(*panel.nextButton));
    // With eight saves per page, nine saves make two pages. Moving to page 2 selects its first
    // frame, index 8.
    ClickButton(*panel.nextButton, [&] { EXPECT_EQ(panel.Update(), 0); });
    EXPECT_EQ(panel.pageIndex, 1);
    EXPECT_EQ(panel.selected, 8);
    EXPECT_NEAR(panel.frames[8]->x, panel.frames[0]->x, 0.01f); // first slot of page 2

    const std::string first = panel.frames[8]->savePath;
    // Delete(-1) removes the selected save. The eight saves left fit on one page, so the panel
    // returns to page 0, selects the previous save (7) and disables Next.
    EXPECT_EQ(panel.Delete(-1), 0);
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(panel.pageIndex, 0);
    EXPECT_EQ(panel.selected, 7);
    EXPECT_TRUE(Disabled(*panel.nextButton));

    panel.selected = 3;
    const std::string third = panel.frames[3]->savePath;
    // Removing a save from the middle moves the selection to the one before it.
    EXPECT_EQ(panel.Delete(-1), 0);
    EXPECT_EQ(panel.selected, 2);
    EXPECT_FALSE(std::filesystem::exists(third));

    panel.selected = 0;
    const std::string second = panel.frames[1]->savePath;
    // At index 0 there is no save before, so the selection stays at 0 and now holds the save that
    // followed.
    EXPECT_EQ(panel.Delete(-1), 0);
    EXPECT_EQ(panel.selected, 0);
    EXPECT_EQ(panel.Selected()->savePath, second);
}

TEST_F(SavePanelTest, ClicksOnlySelectAndTheDeleteButtonEmptiesThePage) {
    WriteSaves(2);
    SAVE_PANEL panel;
    ASSERT_EQ(panel.Fill(folder.c_str()), 2);
    panel.Reset(1024, 768);
    // A press selects the frame at once, and Update returns 0 because nothing starts.
    Press(panel.frames[1]->x, panel.frames[1]->y);
    EXPECT_EQ(panel.Update(), 0);
    EXPECT_EQ(panel.selected, 1);
    NextFrame();
    Release();
    NextFrame();
    ClickButton(*panel.deleteButton, [&] { panel.Update(); });
    ASSERT_EQ(panel.frames.size(), 1u);
    ClickButton(*panel.deleteButton, [&] { panel.Update(); });
    EXPECT_TRUE(panel.frames.empty());
    // With no saves left, both Update and Delete return -1.
    EXPECT_EQ(panel.Update(), -1);
    EXPECT_EQ(panel.Delete(-1), -1);
    EXPECT_EQ(panel.Selected(), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(SavePanelTest, DrawShowsThePercentBoxOnlyOnSaves) {
    WriteSaves(1);
    SAVE_PANEL panel;
    BeginDraw();
    // Before Fill the panel has no saves, so it draws nothing.
    panel.Draw(); // empty: nothing, not even the buttons
    EXPECT_TRUE(Records().empty());
    ASSERT_EQ(panel.Fill(folder.c_str()), 1);
    panel.Reset(1024, 768);
    panel.Draw();
    // The percent box is drawn with shadowSplain, once for the single save.
    EXPECT_EQ(DrawsOf(shadowSplain->quad.texture).size(), 1u);
    EXPECT_EQ(DrawsOf(panel.deleteButton->quad.texture).size(), 1u);
}

class SavesShellTest : public SavePanelTest {
protected:
    void SetUp() override {
        SavePanelTest::SetUp();
        // The callback does nothing, so these tests observe only the menu's fields.
        menu = std::make_unique<PUZZLE_MENU>([](int) {});
    }
    std::unique_ptr<PUZZLE_MENU> menu;
    std::unique_ptr<SAVE_PANEL> panel;
    // SavesLoad and SavesReload write savesExist and page; the tests read them afterwards.
    uint8_t savesExist = 0;
    int32_t page = 1;
};

TEST_F(SavesShellTest, LoadShowsTheSavesTabOnlyWithSaves) {
    SavesLoad(panel, menu.get(), folder.c_str(), savesExist);
    // The panel is created even when the folder holds no saves.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(savesExist, 0);
    EXPECT_EQ(menu->savesTabShown, 0);
    WriteSaves(1);
    SavesLoad(panel, menu.get(), folder.c_str(), savesExist);
    EXPECT_EQ(savesExist, 1);
    EXPECT_EQ(menu->savesTabShown, 1);
}

TEST_F(SavesShellTest, ReloadFollowsTheFilesAndKeepsThePageInside) {
    WriteSaves(9);
    SavesLoad(panel, menu.get(), folder.c_str(), savesExist);
    panel->pageIndex = 1;
    panel->selected = 8;
    page = 10;
    // Removing s3 to s8 leaves three saves, so page 1 no longer exists and the index is pulled
    // back to 0. The shell's page stays at 10 while saves remain.
    for (int i = 3; i < 9; ++i)
        std::filesystem::remove(folder + "s" + std::to_string(i) + ".pzl");
    SavesReload(panel.get(), menu.get(), folder.c_str(), savesExist, page, 1024, 768);
    ASSERT_EQ(panel->frames.size(), 3u);
    EXPECT_EQ(panel->pageIndex, 0);
    EXPECT_EQ(page, 10);
    EXPECT_EQ(savesExist, 1);

    // With the folder gone entirely, the reload clears the saves, hides the tab and resets the
    // shell's page to 1.
    std::filesystem::remove_all(folder);
    SavesReload(panel.get(), menu.get(), folder.c_str(), savesExist, page, 1024, 768);
    EXPECT_TRUE(panel->frames.empty());
    EXPECT_EQ(savesExist, 0);
    EXPECT_EQ(menu->savesTabShown, 0);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(menu->tab1->stateLook, 0);
}

// A reload keeps the selected save selected wherever it is now listed, and selects nothing
// once it is gone: the delete button then deletes nothing and a start finds no save.
TEST_F(SavesShellTest, TheSelectionFollowsItsSaveThroughAReload) {
    // Each case picks a save, removes and adds files, and says whether the selection should
    // survive the reload.
    const struct {
        const char* chosen;
        std::vector<const char*> removed, added;
        bool kept;
    } cases[] = {
        {"s4.pzl", {"s4.pzl"}, {}, false},
        {"s4.pzl", {"s0.pzl", "s1.pzl", "s8.pzl"}, {}, true},
        {"s0.pzl", {"s5.pzl"}, {"a.pzl", "z.pzl"}, true},
        {"s8.pzl", {"s2.pzl"}, {"b.pzl"}, true},
        {"s8.pzl", {"s8.pzl"}, {"b.pzl"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // The folder is rebuilt for each case so the cases do not affect one another.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        WriteSaves(9);
        savesExist = 0;
        SavesLoad(panel, menu.get(), folder.c_str(), savesExist);
        page = 10;
        // Selection is by path, so the panel can find the same save again after the list is
        // rebuilt.
        panel->SelectSave(folder + c.chosen);
        ASSERT_NE(panel->Selected(), nullptr);
        for (const char* name : c.removed)
            std::filesystem::remove(folder + name);
        for (const char* name : c.added)
            WriteSave(name, 1);
        SavesReload(panel.get(), menu.get(), folder.c_str(), savesExist, page, 1024, 768);
        ASSERT_EQ(savesExist, 1);
        if (c.kept) {
            ASSERT_NE(panel->Selected(), nullptr);
            EXPECT_EQ(panel->Selected()->savePath, folder + c.chosen);
            // With eight saves per page, the page shown must be the one that contains the
            // selection.
            EXPECT_EQ(panel->pageIndex, panel->selected / 8); // its page is shown
        } else {
            EXPECT_EQ(panel->Selected(), nullptr);
            const size_t before = panel->frames.size();
            // Nothing is selected, so Delete reports 0 and the list keeps its size.
            EXPECT_EQ(panel->Delete(-1), 0);
            EXPECT_EQ(panel->frames.size(), before);
        }
    }
}

} // namespace
