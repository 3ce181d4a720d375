/*
 * Tests that the game's config file, game.xml, is written on first start, saved and read back.
 * SetUp points XDG_DATA_HOME at a fresh temporary folder, fixes the desktop at 1920 x 1080 and
 * clears the support flag on the game object. Each test then calls CreateDefaultGameConfig,
 * SaveGameConfig or ReadGameConfig and checks either the file's bytes or the game's fields.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "ST/GameConfig.h"
#include "ST/Game.h"
#include "ST/SystemServices.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

class GameConfig : public ::testing::Test {
protected:
    void SetUp() override {
        // The dummy drivers let SDL start with no display or sound device.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_FALSE(tmp.dir.empty());
        home = tmp.dir;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        game = ZGAMENAME;
        game->desktopW = 1920;
        game->desktopH = 1080;
        game->support1024 = false;
    }

    std::string FileText() {
        // Binary mode keeps the leading UTF-8 byte-order mark and the "\n" line ends, so the
        // comparison is byte for byte.
        std::ifstream in(std::string(GetGameDataFolder()) + "game.xml", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteFile(const std::string& text) {
        // On first start the data folder may not exist yet, and the stream would fail to open
        // without it.
        fs::create_directories(GetGameDataFolder());
        std::ofstream(std::string(GetGameDataFolder()) + "game.xml", std::ios::binary) << text;
    }

    TEMP_FOLDER tmp{"gameconf"};
    fs::path home;
    ZIN::ST_GAME* game = nullptr;
};

TEST_F(GameConfig, FirstStartWithA1024ModeTakesTheDesktop) {
    // The desktop's 1920 x 1080 is among the modes and 1024 x 768 is offered, so the default takes
    // the desktop size in full screen with support1024 set.
    CreateDefaultGameConfig(game, {{800, 600}, {1024, 768}, {1920, 1080}});
    EXPECT_EQ(FileText(), "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Config>\n<Main resX=\"1920\" resY=\"1080\" "
                          "support1024=\"true\" FullScreen=\"true\" Log=\"false\" />\n</Config>\n");
    // The resolution field is a pixel count: 1920 * 1080 = 2073600.
    EXPECT_EQ(game->resolution, 1920 * 1080);
    EXPECT_TRUE(game->FullScreen);
}

TEST_F(GameConfig, FirstStartWithoutA1024ModeTakes1024) {
    // With no 1024 x 768 mode, the default falls back to 1024 x 768 with support1024 false.
    CreateDefaultGameConfig(game, {{1280, 720}});
    EXPECT_NE(FileText().find("resX=\"1024\" resY=\"768\" support1024=\"false\" FullScreen=\"true\""),
              std::string::npos);
}

TEST_F(GameConfig, SaveKeepsSupportFlagAndSetsTheFields) {
    game->support1024 = true;
    // The support flag is not an argument, so the saved value comes from the game object.
    SaveGameConfig(game, 1440, 900, false, false);
    EXPECT_NE(
        FileText().find("resX=\"1440\" resY=\"900\" support1024=\"true\" FullScreen=\"false\" Log=\"false\""),
        std::string::npos);
    // 1440 * 900 = 1296000.
    EXPECT_EQ(game->resolution, 1296000);
    ASSERT_TRUE(ReadGameConfig(game, (std::string(GetGameDataFolder()) + "game.xml").c_str()));
    EXPECT_EQ(game->resX, 1440);
    EXPECT_FALSE(game->FullScreen);
}

TEST_F(GameConfig, ReadingClampsBothSizesToTheDesktop) {
    game->desktopW = 1600;
    game->desktopH = 900;
    // Only the width exceeds the 1600 x 900 desktop, yet both fields are expected to read as the
    // desktop's size. "yes" reads as true and "0" as false.
    WriteFile("<Config><Main resX=\"1920\" resY=\"800\" support1024=\"yes\" FullScreen=\"0\" /></Config>");
    ASSERT_TRUE(ReadGameConfig(game, (std::string(GetGameDataFolder()) + "game.xml").c_str()));
    EXPECT_EQ(game->resX, 1600);
    EXPECT_EQ(game->resY, 900);
    EXPECT_TRUE(game->support1024);
    EXPECT_FALSE(game->FullScreen);
}

TEST_F(GameConfig, UnusableFilesAreRefused) {
    const char* bad[] = {"", "<Config><Main resX=\"0\" resY=\"768\" /></Config>",
                         "<Config><Main resX=\"0x400\" resY=\"768\" /></Config>", "<Config><Main",
                         "<Config><Main resX=\"-1024\" resY=\"-768\" /></Config>",
                         // Smaller than any mode the game offers: a 2 x 2 window hides the settings.
                         "<Config><Main resX=\"2\" resY=\"2\" FullScreen=\"false\" /></Config>",
                         "<Config><Main resX=\"1024\" resY=\"767\" /></Config>",
                         "<Config><Main resX=\"1023\" resY=\"768\" /></Config>",
                         // With no desktop size known the pixel count would overflow.
                         "<Config><Main resX=\"2147483647\" resY=\"65536\" /></Config>"};
    // A zero desktop size leaves nothing to clamp to, so each bad value is checked as written.
    game->desktopW = game->desktopH = 0;
    for (const char* text : bad) {
        WriteFile(text);
        // The marker must survive each refused read: a file that fails leaves the game's fields as
        // they were.
        game->resX = 777;
        EXPECT_FALSE(ReadGameConfig(game, (std::string(GetGameDataFolder()) + "game.xml").c_str())) << text;
        EXPECT_EQ(game->resX, 777);
    }
}

} // namespace
