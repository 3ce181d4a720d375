// The real game on the generated data set: the loading screen, then the main menu with the
// book drawn for real, read back from the window.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include "GameRun.h"
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "ST/platform/Video.h"

namespace fs = std::filesystem;

namespace {

class PuzzleShellRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!folders.Make("shell")) GTEST_SKIP() << "the data set builder is not built";
        root = folders.root;
    }
    void TearDown() override { folders.Remove(); }

    std::string Run(int frames) {
        return RunGame(root / "work", root / "data", frames, root / "shot.ppm", 120);
    }

    bool Shot(int& w, int& h, std::vector<unsigned char>& rgb) {
        return ReadPpm(root / "shot.ppm", w, h, rgb);
    }

    GAME_FOLDERS folders;
    fs::path root;
};

// A per-user folder that cannot be made or written (here a file stands where the data home
// should be): the game plays, and tells the player once that nothing will be kept. A
// writable folder gets no such word.
TEST_F(PuzzleShellRender, APerUserFolderThatCannotBeWrittenIsToldOnce) {
    std::ofstream(root / "not-a-folder") << "a file";
    for (const fs::path& home : {root / "data", root / "not-a-folder"}) {
        SCOPED_TRACE(home);
        int status = -1;
        const std::string log = RunGame(root / "work", home, 40, root / "shot.ppm", 120, &status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << log;
        EXPECT_NE(log.find("Settings off ok"), std::string::npos) << log;
        const std::string notice = std::string("Notice: ") + "В папку игры нельзя записать";
        size_t count = 0;
        for (size_t at = log.find(notice); at != std::string::npos; at = log.find(notice, at + 1))
            ++count;
        EXPECT_EQ(count, home == root / "data" ? 0u : 1u) << log;
    }
}

TEST_F(PuzzleShellRender, GameLoadsBehindTheLoadingScreenAndShowsTheMenu) {
    const std::string log = Run(40);
    for (const char* line :
         {"Initialising game", "loading = new GAME::LOADING_SCREEN;", "Sound ini...",
          "===============Puzzle init ok!===========", "Init Complete", "Prefences ok", "Settings off ok"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(log.find("not load"), std::string::npos) << log; // every sound is in the pack
    // Settings run on the main thread once loading is over. "Init Complete" is printed after
    // the state flips and may come later; the shell's own last loading line may not.
    EXPECT_LT(log.find("===============Puzzle init ok!==========="), log.find("PUZZLE::SetPrefences()"));

    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    ASSERT_TRUE(Shot(w, h, rgb)) << log;
    ASSERT_EQ(w, 1024);
    ASSERT_EQ(h, 768);
    size_t lit = 0;
    std::set<int> colours;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        if (rgb[i] + rgb[i + 1] + rgb[i + 2] > 60) ++lit;
        colours.insert((rgb[i] >> 3) << 10 | (rgb[i + 1] >> 3) << 5 | (rgb[i + 2] >> 3));
    }
    EXPECT_GT(lit, rgb.size() / 3 * 9 / 10); // the table and the book fill the window
    EXPECT_GT(colours.size(), 500u);         // real pictures, not flat default textures
    // The open book's pages are light, the wooden table around it dark.
    auto at = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * w + x) * 3;
        return rgb[i] + rgb[i + 1] + rgb[i + 2];
    };
    EXPECT_GT(at(w / 2 + 150, h / 2), at(20, h / 2));
}

// The player's mode, 1024 x 768 in full screen (kept in game.xml between runs): the picture is
// scaled into the desktop-sized window and centred between black bars.
TEST_F(PuzzleShellRender, FullScreenModeOfThePlayerIsLetterboxed) {
    folders.WriteConfig(true);
    const std::string log = Run(40);
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    ASSERT_TRUE(Shot(w, h, rgb)) << log;
    int desktopW = 0, desktopH = 0;
    ASSERT_TRUE(DesktopSize(&desktopW, &desktopH));
    ASSERT_EQ(w, desktopW);
    ASSERT_EQ(h, desktopH);
    // Logical 1024 x 768 scaled by min(w / 1024, h / 768), centred.
    const float scale = std::min(w / 1024.0f, h / 768.0f);
    const int scaledW = static_cast<int>(1024 * scale), scaledH = static_cast<int>(768 * scale);
    const int offX = (w - scaledW) / 2, offY = (h - scaledH) / 2;
    ASSERT_TRUE(offX > 20 || offY > 20) << "the display has the picture's own shape";
    auto sum = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * w + x) * 3;
        return rgb[i] + rgb[i + 1] + rgb[i + 2];
    };
    if (offX > 20) {
        EXPECT_EQ(sum(offX / 2, h / 2), 0);         // left bar
        EXPECT_EQ(sum(w - 1 - offX / 2, h / 2), 0); // right bar
        EXPECT_GT(sum(offX + 10, h / 2), 60);       // the table just inside
        EXPECT_GT(sum(w - offX - 10, h / 2), 60);
    } else {
        EXPECT_EQ(sum(w / 2, offY / 2), 0);
        EXPECT_EQ(sum(w / 2, h - 1 - offY / 2), 0);
    }
}

} // namespace
