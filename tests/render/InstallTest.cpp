#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "GameRun.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

int Status(const std::string& cmd) {
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every name under a folder with its size and modification time: a write shows.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        std::error_code ec;
        const auto size = e.is_regular_file() ? e.file_size(ec) : 0;
        out.push_back(e.path().string() + " " + std::to_string(size) + " " +
                      std::to_string(e.last_write_time(ec).time_since_epoch().count()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Installs the build into a prefix of its own, as a packager would, and plays the installed
// game from an empty working folder.
class Install : public ::testing::Test {
protected:
    void SetUp() override {
        if (Status("command -v cmake > /dev/null") != 0) GTEST_SKIP() << "no cmake";
        ASSERT_FALSE(tmp.dir.empty());
        root = tmp.dir;
        prefix = root / "prefix";
        // One install at a time per build folder: they share the generated data set's stage.
        const int lock =
            open((std::string(KV_BUILD_DIR) + "/install-stage.lock").c_str(), O_CREAT | O_RDWR, 0644);
        if (lock >= 0) flock(lock, LOCK_EX);
        installed = Status("cmake --install '" KV_BUILD_DIR "' --prefix '" + prefix.string() + "' > '" +
                           (root / "install.log").string() + "' 2>&1");
        if (lock >= 0) close(lock);
    }
    // The read-only working folder is opened again for the folder's removal.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(root / "work", fs::perms::owner_all, ec);
    }
    std::string InstallLog() {
        std::stringstream text;
        text << std::ifstream(root / "install.log").rdbuf();
        return text.str();
    }

    TEMP_FOLDER tmp{"install"};
    fs::path root, prefix;
    int installed = -1;
};

TEST_F(Install, PutsEveryPartWhereTheDesktopLooksAndTheValidatorsAcceptThem) {
    ASSERT_EQ(installed, 0) << InstallLog();
    const char* files[] = {"games/kolvaro2",
                           "share/kolvaro2/pzls.xml",
                           "share/kolvaro2/resource.xml",
                           "share/kolvaro2/config.xml",
                           "share/kolvaro2/strings.xml",
                           "share/kolvaro2/DATA",
                           "share/applications/com.tarnhill.kolvaro2.desktop",
                           "share/metainfo/com.tarnhill.kolvaro2.metainfo.xml",
                           "share/man/man6/kolvaro2.6",
                           "share/icons/hicolor/48x48/apps/kolvaro2.png",
                           "share/icons/hicolor/64x64/apps/kolvaro2.png",
                           "share/icons/hicolor/128x128/apps/kolvaro2.png",
                           "share/icons/hicolor/256x256/apps/kolvaro2.png"};
    for (const char* f : files)
        EXPECT_TRUE(fs::exists(prefix / f)) << f;
    // The icons are PNG pictures of their folder's size.
    for (int size : {48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        std::ifstream png(prefix / "share/icons/hicolor" / (side + "x" + side) / "apps/kolvaro2.png",
                          std::ios::binary);
        unsigned char head[24] = {};
        png.read(reinterpret_cast<char*>(head), sizeof head);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG") << size;
        EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), size);
        EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), size);
    }
    const std::string share = (prefix / "share").string();
    EXPECT_EQ(Status("desktop-file-validate '" + share + "/applications/com.tarnhill.kolvaro2.desktop'"), 0);
    EXPECT_EQ(Status("appstreamcli validate --no-net '" + share +
                     "/metainfo/com.tarnhill.kolvaro2.metainfo.xml' > /dev/null"),
              0);
    // man prints its warnings on stderr; none may come.
    const fs::path warnings = root / "man.txt";
    EXPECT_EQ(Status("MANWIDTH=80 man --warnings -l '" + share + "/man/man6/kolvaro2.6' > /dev/null 2> '" +
                     warnings.string() + "'"),
              0);
    EXPECT_EQ(fs::file_size(warnings), 0u);
    // The desktop entry's window class is the one the game's window carries.
    std::stringstream entry;
    entry << std::ifstream(share + "/applications/com.tarnhill.kolvaro2.desktop").rdbuf();
    EXPECT_NE(entry.str().find("\nStartupWMClass=kolvaro2\n"), std::string::npos);
    EXPECT_NE(entry.str().find("\nCategories=Game;LogicGame;\n"), std::string::npos);
}

// The installed game started from an empty folder it may not write finds its data beside its
// executable, draws the menu, and writes nothing but its per-user data.
TEST_F(Install, InstalledGameRunsFromAnEmptyReadOnlyFolder) {
    ASSERT_EQ(installed, 0) << InstallLog();
    fs::create_directories(root / "work");
    fs::create_directories(root / "home");
    fs::create_directories(root / "shots");
    fs::permissions(root / "work", fs::perms::owner_read | fs::perms::owner_exec);
    // Tests run as root, which writes through read-only modes: the listings tell.
    const std::vector<std::string> workBefore = Listing(root / "work"), prefixBefore = Listing(prefix);
    const fs::path shot = root / "shots" / "menu.ppm";
    const std::string log = (root / "game.log").string();
    const int code =
        Status("cd '" + (root / "work").string() + "' && env -u KOLVARO_DATA_DIR XDG_DATA_HOME='" +
               (root / "home").string() + "' SDL_AUDIODRIVER=dummy KOLVARO_NO_MESSAGE_BOX=1 timeout 120 '" +
               (prefix / "games/kolvaro2").string() + "' --frames 40 --screenshot '" + shot.string() +
               "' > '" + log + "' 2>&1");
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    EXPECT_EQ(code, 0) << text.str();
    EXPECT_NE(text.str().find("Data folder is " + (prefix / "share/kolvaro2").string() + "\n"),
              std::string::npos)
        << text.str();
    EXPECT_EQ(text.str().find("SAVE_DEFAULT"), std::string::npos) << "a table was written";
    EXPECT_EQ(Listing(root / "work"), workBefore);
    EXPECT_EQ(Listing(prefix), prefixBefore);
    EXPECT_TRUE(fs::exists(root / "home" / "Tarnhill" / "Kolvaro 2" / "game.xml"));

    // The menu, not a blank frame: many colours over the whole picture.
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    ASSERT_TRUE(ReadPpm(shot, w, h, rgb)) << text.str();
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3 * 7)
        colours.insert(uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2]);
    EXPECT_GT(colours.size(), 500u);
}

} // namespace
