#include <gtest/gtest.h>
#include "GameRun.h"
#include "GAME/tables/StringTable.h"
#include "TestFiles.h"
#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the real game binary in a working folder that holds the smallest data set that
// starts: the generated packs and font descriptions (shared, read only) and a book with no
// pictures; the tables take their built-in defaults. With its own data folder.
class GameBinary : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp.dir.empty());
        const std::string data = SharedDataSet();
        if (data.empty()) GTEST_SKIP() << "the data set builder is not built";
        root = tmp.dir;
        fs::create_directories(root / "work");
        fs::create_directories(root / "data");
        fs::create_directory_symlink(fs::path(data) / "DATA", root / "work" / "DATA");
        for (const char* font : {"Font_big.fnt", "PuzzleComix.fnt", "numbers.fnt"})
            fs::create_symlink(fs::path(data) / font, root / "work" / font);
        std::ofstream(root / "work" / "pzls.xml") << "<?xml version=\"1.0\"?>\n<puzzles />\n";
    }

    std::string DataFolder() { return (root / "data" / "Tarnhill" / "Kolvaro 2").string() + "/"; }

    // Starts the game for a number of frames; returns its log.
    std::string Run(int frames) {
        return RunGame(root / "work", root / "data", frames, root / "shot.ppm", 60, &status);
    }

    // The screenshot as width, height and RGB bytes.
    bool Shot(int& w, int& h, std::vector<unsigned char>& rgb) {
        return ReadPpm(root / "shot.ppm", w, h, rgb);
    }

    TEMP_FOLDER tmp{"game"};
    fs::path root;
    int status = -1;
};

TEST_F(GameBinary, FirstStartWritesTheDisplayConfigurationAndRunsFrames) {
    std::string log = Run(20);
    EXPECT_NE(log.find("Programm starting "), std::string::npos) << log;
    EXPECT_NE(log.find("Config created"), std::string::npos);
    EXPECT_NE(log.find("RUN!"), std::string::npos);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status; // a normal end
    std::ifstream conf(DataFolder() + "game.xml");
    std::stringstream text;
    text << conf.rdbuf();
    EXPECT_NE(text.str().find("FullScreen=\"true\""), std::string::npos) << text.str();
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    ASSERT_TRUE(Shot(w, h, rgb)) << log;
    EXPECT_GT(w, 0);
}

TEST_F(GameBinary, WindowedModeRunsAtTheConfiguredSize) {
    fs::create_directories(DataFolder());
    std::ofstream(DataFolder() + "game.xml")
        << "<?xml version=\"1.0\"?>\n<Config>\n<Main resX=\"1280\" resY=\"800\" support1024=\"true\" "
           "FullScreen=\"false\" Log=\"false\" />\n</Config>\n";
    std::string log = Run(10);
    EXPECT_NE(log.find("System reset1280 800"), std::string::npos) << log;
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    ASSERT_TRUE(Shot(w, h, rgb)) << log;
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 800);
}

TEST_F(GameBinary, BrokenConfigurationIsReplacedByTheDefault) {
    fs::create_directories(DataFolder());
    std::ofstream(DataFolder() + "game.xml") << "<Config><Main resX=\"0\" resY=\"0\"";
    std::string log = Run(5);
    EXPECT_NE(log.find("Config created"), std::string::npos) << log;
    EXPECT_NE(log.find("RUN!"), std::string::npos);
}

} // namespace

namespace {

// The string table may ask for an exit link: the game then needs play.url beside it.
class ExitLink : public GameBinary {
protected:
    // The built-in texts, which the start's check wants whole, and the two optional entries.
    void WriteStrings() {
        std::string text = DefaultStringsText();
        text.insert(text.rfind("</strings>"),
                    "\t<wnd_name value=\"Колваро\" />\n\t<error_play_url var=\"Нужен файл play.url\" />\n");
        std::ofstream(root / "work" / "strings.xml") << text;
    }
};

TEST_F(ExitLink, MissingLinkFileStopsBeforeAnyWindow) {
    WriteStrings();
    std::string log = Run(5);
    EXPECT_NE(log.find("PLAY URL TEXT != NULL"), std::string::npos) << log;
    EXPECT_NE(log.find("chTEXT_ERROR_MESSAGE_PLAY_URL= Нужен файл play.url"), std::string::npos);
    EXPECT_EQ(log.find("WindowInit"), std::string::npos);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // Its box is never the only word.
    EXPECT_NE(log.find("kolvaro2: the exit link is missing: no play.url in " + (root / "work").string()),
              std::string::npos)
        << log;
}

TEST_F(ExitLink, AnyNameCalledPlayUrlLetsTheGameStart) {
    WriteStrings();
    fs::create_directories(root / "work" / "play.url"); // even a folder counts
    std::string log = Run(5);
    EXPECT_NE(log.find("RUN!"), std::string::npos) << log;
}

} // namespace
