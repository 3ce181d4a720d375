#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "GameRun.h"
#include "TestFiles.h"
#include "XServer.h"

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

// The files under a folder, with their sizes and modification times.
std::vector<std::string> Files(const fs::path& dir) {
    std::vector<std::string> out = Listing(dir);
    out.erase(std::remove_if(out.begin(), out.end(),
                             [](const std::string& e) {
                                 return fs::is_directory(e.substr(0, e.rfind(' ', e.rfind(' ') - 1)));
                             }),
              out.end());
    return out;
}

// Installs the build as a packager or a user would, and plays the installed game.
class Install : public ::testing::Test {
protected:
    void SetUp() override {
        if (Status("command -v cmake > /dev/null") != 0) GTEST_SKIP() << "no cmake";
        ASSERT_FALSE(tmp.dir.empty());
        root = tmp.dir;
        prefix = root / "prefix";
    }
    // The read-only working folder is opened again for the folder's removal; a game that a
    // test started through the desktop is ended.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(root / "work", fs::perms::owner_all, ec);
        for (pid_t pid : Running(prefix / "bin/kolvaro2"))
            kill(pid, SIGKILL);
    }
    // One install at a time per build folder: installs share the generated data set's stage
    // and the build's install_manifest.txt.
    struct BUILD_LOCK {
        BUILD_LOCK()
            : fd(open((std::string(KV_BUILD_DIR) + "/install-stage.lock").c_str(), O_CREAT | O_RDWR, 0644)) {
            if (fd >= 0) flock(fd, LOCK_EX);
        }
        ~BUILD_LOCK() {
            if (fd >= 0) close(fd);
        }
        int fd;
    };
    // Installs the build under `where` (into `destdir` when given); cmake's status.
    int InstallTo(const fs::path& where, const fs::path& destdir = {}) {
        BUILD_LOCK lock;
        return InstallHolding(where, destdir);
    }
    // The same, for a caller that holds the lock.
    int InstallHolding(const fs::path& where, const fs::path& destdir) {
        return Status(DestDir(destdir) + "cmake --install '" KV_BUILD_DIR "' --prefix '" + where.string() +
                      "' > '" + (root / "install.log").string() + "' 2>&1");
    }
    static std::string DestDir(const fs::path& destdir) {
        return destdir.empty() ? "" : "DESTDIR='" + destdir.string() + "' ";
    }
    std::string InstallLog() { return Text(root / "install.log"); }
    static std::string Text(const fs::path& file) {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }
    // The processes that run this executable: a game started through the desktop is no child
    // of the test's.
    static std::vector<pid_t> Running(const fs::path& exe) {
        std::vector<pid_t> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator("/proc", ec)) {
            const std::string name = e.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            std::error_code bad;
            const fs::path target = fs::read_symlink(e.path() / "exe", bad);
            if (bad || target != exe) continue;
            // A zombie has ended; only its parent has not heard yet.
            std::string stat = Text(e.path() / "stat");
            const size_t close = stat.rfind(')');
            if (close != std::string::npos && stat.compare(close + 1, 3, " Z ") == 0) continue;
            out.push_back(static_cast<pid_t>(std::stol(name)));
        }
        return out;
    }

    TEMP_FOLDER tmp{"install"};
    fs::path root, prefix;
};

TEST_F(Install, PutsEveryPartWhereTheDesktopLooksAndTheValidatorsAcceptThem) {
    ASSERT_EQ(InstallTo(prefix), 0) << InstallLog();
    const char* files[] = {"bin/kolvaro2",
                           "share/kolvaro2/pzls.xml",
                           "share/kolvaro2/resource.xml",
                           "share/kolvaro2/config.xml",
                           "share/kolvaro2/strings.xml",
                           "share/kolvaro2/DATA",
                           "share/applications/com.tarnhill.kolvaro2.desktop",
                           "share/metainfo/com.tarnhill.kolvaro2.metainfo.xml",
                           "share/man/man6/kolvaro2.6"};
    for (const char* f : files)
        EXPECT_TRUE(fs::exists(prefix / f)) << f;
    // The icons are PNG pictures of their folder's size, from the panels' sizes up.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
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
    ASSERT_EQ(InstallTo(prefix), 0) << InstallLog();
    fs::create_directories(root / "work");
    fs::create_directories(root / "home");
    fs::create_directories(root / "shots");
    fs::permissions(root / "work", fs::perms::owner_read | fs::perms::owner_exec);
    // Tests run as root, which writes through read-only modes: the listings tell.
    const std::vector<std::string> workBefore = Listing(root / "work"), prefixBefore = Listing(prefix);
    const fs::path shot = root / "shots" / "menu.ppm";
    const std::string log = (root / "game.log").string();
    GAME_LAUNCH launch;
    launch.exe = (prefix / "bin/kolvaro2").string();
    launch.work = root / "work";
    launch.log = log;
    launch.unset = {"KOLVARO_DATA_DIR"};
    launch.set = {"XDG_DATA_HOME=" + (root / "home").string(), "SDL_AUDIODRIVER=dummy",
                  "KOLVARO_NO_MESSAGE_BOX=1"};
    launch.args = {"--frames", "40", "--screenshot", shot.string()};
    launch.timeoutSeconds = 120;
    const int status = launch.Run();
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

// Under /usr and /usr/local, whose games/ is on every user's PATH, the install keeps Debian's
// folder and the desktop entry as written; a packager's /opt prefix gets bin/ and an entry that
// names the game where it will run, not where DESTDIR stages it.
TEST_F(Install, EachPrefixPutsTheGameWhereItsEntryFindsIt) {
    const std::string written = Text(fs::path(KV_SOURCE_DIR) / "dist/com.tarnhill.kolvaro2.desktop");
    ASSERT_NE(written.find("\nExec=kolvaro2\n"), std::string::npos);
    struct CASE {
        const char* prefix;
        const char* folder;
        const char* exec; // the entry's Exec line, with TryExec before it when not as written
    };
    const CASE cases[] = {
        {"/usr", "games", nullptr},
        {"/usr/local", "games", nullptr},
        {"/opt/kolvaro2", "bin", "TryExec=/opt/kolvaro2/bin/kolvaro2\nExec=/opt/kolvaro2/bin/kolvaro2\n"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.prefix);
        const fs::path dest = root / "stage";
        fs::remove_all(dest);
        ASSERT_EQ(InstallTo(c.prefix, dest), 0) << InstallLog();
        const fs::path under = dest / fs::path(c.prefix).relative_path();
        EXPECT_TRUE(fs::is_regular_file(under / c.folder / "kolvaro2"));
        EXPECT_FALSE(fs::exists(under / (c.folder == std::string("bin") ? "games" : "bin")));
        const std::string entry = Text(under / "share/applications/com.tarnhill.kolvaro2.desktop");
        if (!c.exec) {
            EXPECT_EQ(entry, written);
        } else {
            std::string expected = written;
            expected.replace(expected.find("Exec=kolvaro2\n"), 14, c.exec);
            EXPECT_EQ(entry, expected);
        }
    }
}

// The README's per-user install, in a home whose name has a space: the desktop starts the
// game by its entry's name with the PATH of a session that never read ~/.profile, and a login
// shell finds it by name.
TEST_F(Install, PerUserInstallStartsFromTheDesktopAndALoginShell) {
    const fs::path home = root / "home dir";
    prefix = home / ".local";
    ASSERT_EQ(InstallTo(prefix), 0) << InstallLog();
    const fs::path exe = prefix / "bin/kolvaro2";
    const std::string entry = Text(prefix / "share/applications/com.tarnhill.kolvaro2.desktop");
    EXPECT_NE(entry.find("\nTryExec=" + exe.string() + "\n"), std::string::npos) << entry;
    EXPECT_EQ(Status("desktop-file-validate '" + (prefix / "share/applications").string() +
                     "/com.tarnhill.kolvaro2.desktop'"),
              0);

    // Debian's ~/.profile puts ~/.local/bin on the PATH when it exists.
    if (fs::exists("/etc/skel/.profile"))
        fs::copy_file("/etc/skel/.profile", home / ".profile");
    else
        std::ofstream(home / ".profile")
            << "[ -d \"$HOME/.local/bin\" ] && PATH=\"$HOME/.local/bin:$PATH\"\n";
    const fs::path shell = root / "shell.txt";
    EXPECT_EQ(Status("env -i HOME='" + home.string() +
                     "' bash -lc 'command -v kolvaro2 && kolvaro2 --version' > '" + shell.string() +
                     "' 2>&1"),
              0)
        << Text(shell);
    EXPECT_EQ(Text(shell).substr(0, Text(shell).find('\n')), exe.string()) << Text(shell);

    if (Status("command -v gtk-launch > /dev/null") != 0) GTEST_SKIP() << "gtk-launch is not installed";
    X_SERVER x;
    ASSERT_TRUE(x.Start()) << "no X server";
    const fs::path log = root / "launched.txt";
    EXPECT_EQ(Status("env -i HOME='" + home.string() + "' DISPLAY=" + x.name +
                     " PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games XDG_DATA_HOME='" +
                     (prefix / "share").string() +
                     "' SDL_AUDIODRIVER=dummy KOLVARO_NO_MESSAGE_BOX=1 gtk-launch com.tarnhill.kolvaro2 > '" +
                     log.string() + "' 2>&1"),
              0)
        << Text(log);
    // The game draws its menu, then the desktop's SIGTERM ends it.
    bool menu = false;
    for (int i = 0; i < 2400 && !menu; ++i) {
        menu = Text(log).find("Settings off ok") != std::string::npos;
        if (!menu) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(menu) << Text(log);
    EXPECT_NE(Text(log).find("Data folder is " + (prefix / "share/kolvaro2").string() + "\n"),
              std::string::npos);
    const std::vector<pid_t> games = Running(exe);
    ASSERT_EQ(games.size(), 1u);
    kill(games[0], SIGTERM);
    for (int i = 0; i < 1200 && !Running(exe).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(Running(exe).empty());
}

// The uninstall target takes away what the install put down, under the same DESTDIR, and the
// data set's emptied folders; another program's files in the shared folders stay.
TEST_F(Install, UninstallRemovesWhatTheInstallPutDownAndNothingElse) {
    struct CASE {
        fs::path prefix, destdir;
    };
    for (const CASE& c : {CASE{prefix, {}}, CASE{"/usr", root / "stage"}}) {
        const fs::path under = c.destdir.empty() ? c.prefix : c.destdir / c.prefix.relative_path();
        SCOPED_TRACE(under.string());
        for (const char* other : {"bin/other", "games/other", "share/applications/other.desktop"}) {
            fs::create_directories((under / other).parent_path());
            std::ofstream(under / other) << "another program's\n";
        }
        const std::vector<std::string> before = Files(under);
        BUILD_LOCK lock;
        ASSERT_EQ(InstallHolding(c.prefix, c.destdir), 0) << InstallLog();
        std::vector<std::string> installed;
        std::ifstream manifest(fs::path(KV_BUILD_DIR) / "install_manifest.txt");
        for (std::string line; std::getline(manifest, line);)
            installed.push_back(line);
        ASSERT_GT(installed.size(), 20u);
        EXPECT_TRUE(fs::exists(under / "share/kolvaro2/DATA"));

        const fs::path log = root / "uninstall.log";
        EXPECT_EQ(Status(DestDir(c.destdir) + "cmake --build '" KV_BUILD_DIR "' --target uninstall > '" +
                         log.string() + "' 2>&1"),
                  0)
            << Text(log);
        for (const std::string& file : installed)
            EXPECT_FALSE(fs::exists(c.destdir.string() + file)) << file;
        EXPECT_FALSE(fs::exists(under / "share/kolvaro2"));
        // Shared folders may stay behind, empty (the icon theme's); no file does.
        EXPECT_EQ(Files(under), before);
    }
}

// A packager's build without checks configures with GoogleTest and Google Benchmark out of
// reach, and has no test or benchmark to build or run.
TEST(PackagerBuild, WithoutTestingLooksForNoTestLibraries) {
    if (std::system("command -v cmake > /dev/null") != 0) GTEST_SKIP() << "no cmake";
    TEMP_FOLDER tmp{"no-tests"};
    ASSERT_FALSE(tmp.dir.empty());
    const std::string build = tmp.Path("build"), log = tmp.Path("log.txt");
    const int configured = Status("cmake -S '" KV_SOURCE_DIR "' -B '" + build +
                                  "' -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON "
                                  "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON > '" +
                                  log + "' 2>&1");
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    ASSERT_EQ(configured, 0) << text.str();
    EXPECT_FALSE(fs::exists(build + "/CTestTestfile.cmake"));
    const std::string targets = tmp.Path("targets.txt");
    ASSERT_EQ(Status("cmake --build '" + build + "' --target help > '" + targets + "' 2>&1"), 0);
    std::stringstream list;
    list << std::ifstream(targets).rdbuf();
    for (const char* wanted : {"kolvaro2", "mkdata", "install", "uninstall"})
        EXPECT_NE(list.str().find("... " + std::string(wanted) + "\n"), std::string::npos) << wanted;
    for (const char* unwanted : {"test_", "kv_bench"})
        EXPECT_EQ(list.str().find(unwanted), std::string::npos) << list.str();
}

} // namespace
