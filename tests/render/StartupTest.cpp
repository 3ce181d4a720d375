#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "GameRun.h"
#include "XServer.h"
#include "ST/PackWriter.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

// The real binary started as a user would, with what it writes on each stream.
struct RUN {
    int code = -1; // exit status; 124 when the guard's timeout had to stop it
    std::string out, err;
};

std::string Slurp(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// The words of a shell-like line: split at spaces, 'quoted' parts kept whole.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (const char c : line) {
        if (c == '\'') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

// Lines of `text` that the game itself wrote on stderr (libraries may add their own).
std::vector<std::string> GameLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("kolvaro2:", 0) == 0) lines.push_back(line);
    return lines;
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp.dir.empty());
        root = tmp.dir;
        fs::create_directories(root / "empty");
        fs::create_directories(root / "home");
        fs::create_directories(root / "runtime", ec);
        fs::permissions(root / "runtime", fs::perms::owner_all);
    }

    // Runs the game in `work` with `env` (env(1)'s unsets, then assignments), at most `seconds`
    // long.
    RUN Run(const fs::path& work, const std::string& env, const std::string& args, int seconds = 60) {
        GAME_LAUNCH launch;
        launch.work = work;
        launch.log = root / "out.txt";
        launch.errLog = root / "err.txt";
        launch.unset = {"KOLVARO_DATA_DIR"};
        const std::vector<std::string> words = Words(env);
        for (size_t i = 0; i < words.size(); ++i) {
            if (words[i] == "-u" && i + 1 < words.size())
                launch.unset.push_back(words[++i]);
            else
                launch.set.push_back(words[i]);
        }
        if (xdgDataHome) launch.set.push_back("XDG_DATA_HOME=" + (root / "home").string());
        if (runtimeDir) launch.set.push_back("XDG_RUNTIME_DIR=" + (root / "runtime").string());
        if (!boxes) launch.set.push_back("KOLVARO_NO_MESSAGE_BOX=1");
        launch.args = Words(args);
        launch.timeoutSeconds = seconds;
        RUN r;
        const int status = launch.Run();
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(root / "out.txt");
        r.err = Slurp(root / "err.txt");
        return r;
    }
    std::vector<std::string> Listing(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            names.push_back(e.path().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The game started on the data set in `data` refuses it like a missing one: exit 1, the one
    // line "the data set is damaged: " + `what`, the box's text, no window, nothing written.
    // `what` ending in "(" gives the start of the line only: the parser's words and place follow.
    void ExpectDamagedStart(const fs::path& data, const std::string& what) {
        const std::vector<std::string> before = Listing(data);
        const RUN r = Run(root / "empty", "SDL_AUDIODRIVER=dummy KOLVARO_DATA_DIR='" + data.string() + "'",
                          "--frames 5");
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        const std::vector<std::string> lines = GameLines(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        const std::string line = "kolvaro2: the data set is damaged: " + what;
        if (what.back() == '(')
            EXPECT_EQ(lines[0].substr(0, line.size()), line);
        else
            EXPECT_EQ(lines[0], line);
        EXPECT_NE(r.out.find("Набор данных игры повреждён"), std::string::npos) << r.out; // the box's text
        EXPECT_EQ(r.out.find("WindowInit"), std::string::npos) << "a window was opened: " << r.out;
        EXPECT_TRUE(fs::is_empty(root / "home")) << Listing(root / "home").front();
        EXPECT_EQ(Listing(data), before) << "the data set was written to";
    }

    // The game in the background on display `x`, in `work`, its log (both streams) in `log`,
    // with boxes shown, no locale variables but those of `env` ("NAME=value" each).
    pid_t Spawn(const X_SERVER& x, const fs::path& work, const fs::path& log,
                const std::vector<std::string>& env) {
        GAME_LAUNCH launch;
        launch.work = work;
        launch.log = log;
        launch.unset = {
            "KOLVARO_DATA_DIR", "KOLVARO_NO_MESSAGE_BOX", "LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE",
            "LC_MESSAGES"};
        launch.set = {"DISPLAY=" + x.name, "XDG_DATA_HOME=" + (root / "home").string(),
                      "SDL_AUDIODRIVER=dummy"};
        launch.set.insert(launch.set.end(), env.begin(), env.end());
        return launch.Start();
    }
    // The process number of the box the log says is open; 0 while none is.
    static int BoxProcess(const fs::path& log) {
        const std::string text = Slurp(log), opened = "Message box open (process ";
        const size_t at = text.find(opened);
        return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + opened.size());
    }
    // A guard for a busy machine, not a pause: true as soon as `done` is.
    template <class DONE> static bool WaitFor(DONE done, int seconds = 60) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Message boxes shown (KOLVARO_NO_MESSAGE_BOX left as the environment has it).
    bool boxes = false;
    // XDG_RUNTIME_DIR set to root/runtime; else as the environment has it.
    bool runtimeDir = true;
    // XDG_DATA_HOME set to root/home; else the environment's HOME and XDG_DATA_HOME count.
    bool xdgDataHome = true;
    TEMP_FOLDER tmp{"startup"};
    fs::path root;
    std::error_code ec;
};

// No X server, or one that does not answer: a clear word and exit 1 at once, not an invisible
// game spinning on SDL's offscreen driver. Outside a Wayland session, and without
// XDG_RUNTIME_DIR as under a bare ssh or cron, that line is all of stderr: SDL's Wayland probe
// would put its library's complaints before it. The box says where the game looked, and
// blames no driver.
TEST_F(Startup, NoDisplayEndsAtOnceWithOneClearLine) {
    const std::string data = SharedDataSet();
    ASSERT_FALSE(data.empty()) << "the data set builder is not built";
    runtimeDir = false;
    struct {
        const char* env;
        const char* display;
        const char* where;
    } cases[] = {{"-u DISPLAY", "(DISPLAY not set)", "Переменная окружения DISPLAY не задана"},
                 {"DISPLAY=:4095", "(DISPLAY \":4095\")",
                  "Игра искала дисплей «:4095» (переменная окружения DISPLAY)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env);
        const RUN r = Run(root / "empty",
                          std::string("-u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY -u WAYLAND_SOCKET ") + c.env +
                              " SDL_AUDIODRIVER=dummy KOLVARO_DATA_DIR='" + data + "'",
                          "--frames 5", 5);
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        const std::vector<std::string> lines = GameLines(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_EQ(r.err, lines[0] + "\n");
        EXPECT_EQ(lines[0].find(std::string("kolvaro2: cannot open a display ") + c.display + ": "), 0u)
            << lines[0];
        EXPECT_GT(lines[0].size(), lines[0].find("): ") + 3) << "SDL's reason is missing";
        EXPECT_NE(r.out.find("Не удалось открыть окно игры: нет дисплея.\n\n" + std::string(c.where)),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("Причина: " + lines[0].substr(std::string("kolvaro2: ").size())),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(r.out.find("драйвер"), std::string::npos) << r.out;
    }
}

// A display whose OpenGL stops below 3.3 (Mesa told to offer 3.0): the same kind of line,
// with SDL's reason, and exit 1.
TEST_F(Startup, NoOpenGL33ContextIsOneClearLine) {
    const std::string data = SharedDataSet();
    ASSERT_FALSE(data.empty()) << "the data set builder is not built";
    const RUN r = Run(root / "empty",
                      "MESA_GL_VERSION_OVERRIDE=3.0 SDL_AUDIODRIVER=dummy KOLVARO_DATA_DIR='" + data + "'",
                      "--frames 5");
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    const std::vector<std::string> lines = GameLines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    const std::string head = "kolvaro2: cannot create an OpenGL 3.3 core context: ";
    EXPECT_EQ(lines[0].find(head), 0u) << lines[0];
    EXPECT_GT(lines[0].size(), head.size()) << "SDL's reason is missing";
    // The box says it in Russian, as the other boxes do, with the same reason.
    EXPECT_NE(r.out.find("Не удалось запустить графику игры: ей нужен OpenGL 3.3.\n\nПричина: " +
                         lines[0].substr(std::string("kolvaro2: ").size())),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Error Init Render"), std::string::npos) << r.out;
}

// Started where there is no data set: it says where it looked, writes nothing there, exit 1.
TEST_F(Startup, NoDataSetNamesTheFoldersSearchedAndWritesNothing) {
    const RUN r = Run(root / "empty", "SDL_AUDIODRIVER=dummy", "--frames 5");
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    const std::vector<std::string> lines = GameLines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find("the data set is missing"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find((root / "empty").string()), std::string::npos) << lines[0];
    EXPECT_NE(r.out.find("Не найден набор данных игры"), std::string::npos) << r.out; // the box's text
    EXPECT_TRUE(fs::is_empty(root / "empty"));
}

TEST_F(Startup, HelpVersionAndUnknownSwitchAnswerLikeALinuxProgram) {
    struct {
        const char* args;
        int code;
        const char* out;
        const char* err;
    } cases[] = {{"--help", 0, "--frames N", ""},
                 {"--version", 0, "kolvaro2 (Kolvaro 2) ", ""},
                 {"--fullscreen", 2, "", "kolvaro2: unknown switch '--fullscreen'\nUsage: kolvaro2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // No display and no data set: answering must need neither.
        const RUN r = Run(root / "empty", "-u DISPLAY SDL_AUDIODRIVER=dummy", c.args);
        EXPECT_EQ(r.code, c.code);
        if (*c.out) {
            EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
            EXPECT_EQ(r.out.find("Grafix"), std::string::npos) << "the game started: " << r.out;
        } else {
            EXPECT_EQ(r.out, "");
        }
        if (*c.err) {
            EXPECT_EQ(r.err.find(c.err), 0u) << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
    }
}

// Without an audio device the game says so once and plays on silently.
TEST_F(Startup, MissingAudioDeviceIsOneLogLineAndTheGameGoesOn) {
    const std::string data = SharedDataSet();
    ASSERT_FALSE(data.empty()) << "the data set builder is not built";
    const RUN r = Run(root / "empty", "SDL_AUDIODRIVER=none KOLVARO_DATA_DIR='" + data + "'",
                      "--frames 20 --screenshot '" + (root / "shot.ppm").string() + "'");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    const size_t at = r.out.find("Sound is off: no audio device (");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Sound is off", at + 1), std::string::npos);
    EXPECT_NE(r.out.find("RUN!"), std::string::npos);
    EXPECT_TRUE(fs::exists(root / "shot.ppm"));
}

// A folder that does not exist, or a file where the folder should be: the run says so on
// stderr and fails, where it used to end with status 0 and no picture.
TEST_F(Startup, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const std::string data = SharedDataSet();
    ASSERT_FALSE(data.empty()) << "the data set builder is not built";
    std::ofstream(root / "a-file") << "not a folder";
    for (const fs::path& shot : {root / "no-such-folder" / "shot.ppm", root / "a-file" / "shot.ppm"}) {
        SCOPED_TRACE(shot);
        const RUN r = Run(root / "empty", "SDL_AUDIODRIVER=dummy KOLVARO_DATA_DIR='" + data + "'",
                          "--frames 5 --screenshot '" + shot.string() + "'");
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_NE(r.out.find("RUN!"), std::string::npos) << "the game did not run: " << r.out;
        const std::vector<std::string> lines = GameLines(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_EQ(lines[0].find("kolvaro2: cannot write the screenshot " + shot.string() + ": "), 0u)
            << lines[0];
    }
}

// A pack cut short, deleted or without the entries the tables name: the start fails as
// without a data set, naming the pack, and writes nothing into the per-user folder. The
// resolution packs the game never reads (hi, mid) are not in the data set at all.
TEST_F(Startup, ADamagedPackFailsTheStartLikeAMissingDataSet) {
    const std::string data = SharedDataSet();
    ASSERT_FALSE(data.empty()) << "the data set builder is not built";
    ASSERT_FALSE(fs::exists(fs::path(data) / "DATA" / "hi"));
    enum DAMAGE { CUT_SHORT, DELETED, ENTRIES_MISSING, FONT_PAGE_MISSING };
    const struct {
        DAMAGE damage;
        const char* pack;
        const char* what;
    } cases[] = {
        {CUT_SHORT, "DATA/menu", "the pack DATA/menu (menu_pack) cannot be read: it is cut short or damaged"},
        {DELETED, "DATA/gui", "the pack DATA/gui (gui_pack) is missing"},
        {ENTRIES_MISSING, "DATA/level",
         "the pack DATA/level (level_pack) lacks exit_button.png, button_ghost.png, button_hint.png and 10 "
         "more"},
        // Two fonts share this description: its page is named once.
        {FONT_PAGE_MISSING, "DATA/fonts", "the pack DATA/fonts (fonts_pack) lacks nope.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        const fs::path copy = root / "data";
        fs::remove_all(copy);
        fs::copy(data, copy, fs::copy_options::recursive);
        const fs::path pack = copy / c.pack;
        if (c.damage == CUT_SHORT) fs::resize_file(pack, fs::file_size(pack) / 2);
        if (c.damage == DELETED) fs::remove(pack);
        if (c.damage == FONT_PAGE_MISSING) {
            std::string font = Slurp(copy / "Font_big.fnt");
            const size_t at = font.find("Font_big.png");
            ASSERT_NE(at, std::string::npos) << font;
            std::ofstream(copy / "Font_big.fnt") << font.replace(at, 12, "nope.png");
        }
        if (c.damage == ENTRIES_MISSING) {
            PACK_WRITER writer;
            ASSERT_TRUE(writer.Open(pack.string()));
            ASSERT_TRUE(writer.Add("PlayPanel.png", std::string("png"), nullptr));
            ASSERT_TRUE(writer.Close());
        }
        ExpectDamagedStart(copy, c.what);
    }
}

// The same for the tables, the book and the font descriptions: an entry that names nothing,
// a file beyond its bound, garbage, a file cut in half or with one bit flipped, a file gone, a
// book naming a picture the packs lack, a font without a letter. One line names the file and
// its fault. A table that is missing beside a damaged one is not written either.
TEST_F(Startup, ADamagedTableBookOrFontFailsTheStartNamingTheFile) {
    const std::string data = SharedDataSet();
    ASSERT_FALSE(data.empty()) << "the data set builder is not built";
    const fs::path copy = root / "data";
    auto replace = [&](const char* file, const std::string& from, const std::string& to) {
        std::string text = Slurp(copy / file);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        std::ofstream(copy / file, std::ios::binary) << text.replace(at, from.size(), to);
    };
    const struct {
        std::function<void()> damage;
        const char* what;
    } cases[] = {
        {[&] { replace("resource.xml", "var=\"DATA/loading\"", "var=\"\""); },
         "the resource table resource.xml gives an empty var for packs/loading_pack"},
        {[&] { replace("resource.xml", " var=\"DATA/gui\"", ""); },
         "the resource table resource.xml gives no var for packs/gui_pack"},
        {[&] { fs::resize_file(copy / "resource.xml", 2 << 20); },
         "the resource table resource.xml is larger than its bound of 1048576 bytes"},
        {[&] { fs::resize_file(copy / "config.xml", fs::file_size(copy / "config.xml") / 2); },
         "the configuration table config.xml cannot be read: it is cut short or damaged ("},
        {[&] {
             replace("config.xml", "<max_save var=\"150\"", "<max_save var=\"1u0\"");
             fs::remove(copy / "strings.xml");
         },
         "the configuration table config.xml gives no decimal number for max_save"},
        {[&] { fs::resize_file(copy / "strings.xml", fs::file_size(copy / "strings.xml") / 2); },
         "the string table strings.xml cannot be read: it is cut short or damaged ("},
        {[&] { replace("strings.xml", "\xD0\x92ыбор игрока", "\x90\x92ыбор игрока"); },
         "the string table strings.xml gives a text that is not UTF-8 for change_player"},
        {[&] {
             replace(
                 "pzls.xml", "\t</mosaics>",
                 "\t\t<picture adrSm=\"square_1_s.jpg\" amount=\"4\" adrFm=\"gone.jpg\" />\n\t</mosaics>");
         },
         "the pack DATA/low (low_pack) lacks gone.jpg, named by the book pzls.xml"},
        {[&] {
             replace("pzls.xml", "\t</mosaics>",
                     "\t\t<picture adrSm=\"square_1_s.jpg\" amount=\"4\" "
                     "adrFm=\"\x1b]0;owned\x07\x1b[31mgone.jpg\" "
                     "/>\n\t</mosaics>");
         },
         "the pack DATA/low (low_pack) lacks \\x1b]0;owned\\x07\\x1b[31mgone.jpg, named by the book "
         "pzls.xml"},
        {[&] { std::ofstream(copy / "pzls.xml") << "not a book"; },
         "the book pzls.xml cannot be read: it is cut short or damaged (No document element found at byte "
         "10)"},
        {[&] { fs::resize_file(copy / "pzls.xml", 5 << 20); },
         "the book pzls.xml is larger than its bound of 4194304 bytes"},
        {[&] { fs::remove(copy / "PuzzleComix.fnt"); },
         "the font description PuzzleComix.fnt (font) is missing"},
        {[&] { replace("PuzzleComix.fnt", "<char id=\"65\" ", "<char id=\"0\" "); },
         "the font description PuzzleComix.fnt (font) lacks the characters \"A\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(copy);
        fs::copy(data, copy, fs::copy_options::recursive);
        c.damage();
        ExpectDamagedStart(copy, c.what);
    }
}

// No display and no data set: nothing may be written into the per-user folder, not even
// its lock or game.xml. A folder made earlier by a first start stays as it was.
TEST_F(Startup, AStartThatFailsWritesNothingIntoThePerUserFolder) {
    const std::string data = SharedDataSet();
    ASSERT_FALSE(data.empty()) << "the data set builder is not built";
    const RUN noDisplay = Run(
        root / "empty", "-u DISPLAY SDL_AUDIODRIVER=dummy KOLVARO_DATA_DIR='" + data + "'", "--frames 5", 5);
    EXPECT_EQ(noDisplay.code, 1) << noDisplay.out << noDisplay.err;
    const RUN noData = Run(root / "empty", "SDL_AUDIODRIVER=dummy", "--frames 5");
    EXPECT_EQ(noData.code, 1) << noData.out << noData.err;
    EXPECT_TRUE(fs::is_empty(root / "home")) << Listing(root / "home").front();
}

// A start that fails on the display or on OpenGL 3.3 leaves a fresh account as it was (not
// even ~/.local/share made) and never opens the audio device (which logs when it cannot).
TEST_F(Startup, AStartThatFailsOnTheDisplayMakesNoHomeFolderAndOpensNoAudio) {
    const std::string data = SharedDataSet();
    ASSERT_FALSE(data.empty()) << "the data set builder is not built";
    xdgDataHome = false;
    for (const char* fault : {"-u DISPLAY", "MESA_GL_VERSION_OVERRIDE=3.0"}) {
        SCOPED_TRACE(fault);
        const fs::path home = root / "fresh-home";
        fs::remove_all(home);
        fs::create_directories(home);
        const RUN r = Run(root / "empty",
                          std::string("-u XDG_DATA_HOME ") + fault + " HOME='" + home.string() +
                              "' SDL_AUDIODRIVER=none KOLVARO_DATA_DIR='" + data + "'",
                          "--frames 5");
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_TRUE(fs::is_empty(home)) << Listing(home).front();
        EXPECT_EQ(r.out.find("Sound is off"), std::string::npos) << "the audio device was opened\n" << r.out;
    }
}

// SDL's X11 box leaves a text it cannot draw in the locale out altogether: under LANG=C,
// with no LANG at all (as a desktop launcher may give) and with a locale never generated,
// the box would be a bare OK button. It must look exactly as under a UTF-8 locale.
TEST_F(Startup, TheErrorBoxReadsTheSameInEveryLocale) {
    X_SERVER x;
    ASSERT_TRUE(x.Start()) << "no Xvfb";
    const auto box = [&x] { return x.Grab(240, 212, 800, 600); };
    std::vector<uint32_t> utf8;
    // ru_RU.UTF-8 stands for a locale named but never generated (none is on a test machine).
    for (const char* locale : {"LANG=C.UTF-8", "LANG=C", "", "LANG=ru_RU.UTF-8"}) {
        SCOPED_TRACE(*locale ? locale : "no LANG");
        const fs::path log = root / "box.txt";
        fs::remove(log);
        const pid_t pid = Spawn(x, root / "empty", log,
                                *locale ? std::vector<std::string>{locale} : std::vector<std::string>{});
        ASSERT_GT(pid, 0);
        bool same = false;
        if (WaitFor([&] { return BoxProcess(log) != 0; })) {
            if (utf8.empty()) {
                // Drawn in full once it holds still: five looks alike in a row.
                int alike = 0;
                std::vector<uint32_t> last;
                WaitFor([&] {
                    std::vector<uint32_t> now = box();
                    const bool drawn = std::any_of(now.begin(), now.end(), [](uint32_t p) { return p != 0; });
                    alike = drawn && now == last ? alike + 1 : 0;
                    last = std::move(now);
                    return alike >= 5;
                });
                if (alike >= 5) utf8 = last;
                same = !utf8.empty();
            } else {
                same = WaitFor([&] { return box() == utf8; });
            }
        }
        kill(pid, SIGTERM);
        int status = -1;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(same) << "the box differs from the one under a UTF-8 locale\n" << Slurp(log);
        EXPECT_NE(Slurp(log).find("Message box closed by a quit signal"), std::string::npos) << Slurp(log);
    }
}

// The box that refuses a second game: KOLVARO_NO_MESSAGE_BOX=0 keeps it on, it carries the
// game's title, and when its own process is killed (SIGKILL: no chance to close anything) the
// game ends as when the player closes it, and the box leaves the screen.
TEST_F(Startup, TheAnotherGameBoxHasATitleAndEndsWithItsProcess) {
    const std::string data = SharedDataSet();
    ASSERT_FALSE(data.empty()) << "the data set builder is not built";
    X_SERVER x;
    ASSERT_TRUE(x.Start()) << "no Xvfb";
    // The first game, as far as the second can tell: the data folder's lock held.
    const fs::path folder = root / "home" / "Tarnhill" / "Kolvaro 2";
    fs::create_directories(folder);
    const int lock = open((folder / "kolvaro2.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    const fs::path log = root / "box.txt";
    const pid_t pid = Spawn(x, root / "empty", log, {"KOLVARO_NO_MESSAGE_BOX=0", "KOLVARO_DATA_DIR=" + data});
    ASSERT_GT(pid, 0);
    const bool open = WaitFor([&] { return BoxProcess(log) != 0; });
    const bool titled = open && WaitFor([&] { return x.HasWindowTitled("Kolvaro 2"); });
    const int box = BoxProcess(log);
    if (box > 0) kill(box, SIGKILL);
    int status = -1;
    const bool ended = open && WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
        kill(pid, SIGKILL);
        if (box > 0) kill(-box, SIGKILL);
        waitpid(pid, &status, 0);
    }
    close(lock);
    ASSERT_TRUE(open) << "no box shown\n" << Slurp(log);
    EXPECT_TRUE(titled) << "no window titled Kolvaro 2";
    ASSERT_TRUE(ended) << "the game waits for a box whose process is gone\n" << Slurp(log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << Slurp(log);
    EXPECT_NE(Slurp(log).find("kolvaro2: another game is running on "), std::string::npos) << Slurp(log);
    EXPECT_TRUE(WaitFor([box] { return kill(-box, 0) != 0 && errno == ESRCH; }))
        << "a process of the box is left";
    EXPECT_TRUE(WaitFor([&] {
        const std::vector<uint32_t> px = x.Grab(240, 212, 800, 600);
        return std::none_of(px.begin(), px.end(), [](uint32_t p) { return p != 0; });
    })) << "the box stayed on the screen";
}

// The error box shows until the player closes it; SDL waits for it with no way out for a
// signal. SIGTERM, SIGINT and SIGHUP must end the game and take the box off the screen, with
// the failed start's status 1. On a server of the test's own, where the box is the only
// thing drawn on the black screen.
TEST_F(Startup, ASignalEndsTheGameWhileItsErrorBoxShows) {
    X_SERVER x;
    ASSERT_TRUE(x.Start()) << "no Xvfb";
    const auto boxOnScreen = [&x] {
        const std::vector<uint32_t> px = x.Grab(240, 212, 800, 600);
        return std::any_of(px.begin(), px.end(), [](uint32_t p) { return p != 0; });
    };
    const auto waitFor = [](auto done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        const fs::path log = root / "box.txt";
        // Where there is no data set: the box of a failed start.
        GAME_LAUNCH launch;
        launch.work = root / "empty";
        launch.log = log;
        launch.unset = {"KOLVARO_DATA_DIR", "KOLVARO_NO_MESSAGE_BOX"};
        launch.set = {"DISPLAY=" + x.name, "XDG_DATA_HOME=" + (root / "home").string(),
                      "SDL_AUDIODRIVER=dummy"};
        launch.defaultSignal = sig;
        const pid_t pid = launch.Start();
        ASSERT_GT(pid, 0);
        const std::string opened = "Message box open (process ";
        const bool shown =
            waitFor([&] { return Slurp(log).find(opened) != std::string::npos; }) && waitFor(boxOnScreen);
        const std::string before = Slurp(log);
        const int box = before.find(opened) != std::string::npos
                            ? std::atoi(before.c_str() + before.find(opened) + opened.size())
                            : 0;
        int status = -1;
        if (shown) kill(pid, sig);
        // A guard only: the game ends at once, or hangs for good without the fix.
        const bool ended = shown && waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
        if (!ended) {
            kill(pid, SIGKILL);
            if (box > 0) kill(-box, SIGKILL);
            waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(shown) << "no box on the screen (zenity or the X core fonts missing?)\n" << before;
        ASSERT_TRUE(ended) << "the game did not end while its box showed\n" << Slurp(log);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << Slurp(log);
        EXPECT_NE(Slurp(log).find("Message box closed by a quit signal"), std::string::npos) << Slurp(log);
        // Killed with the game; the last of them is reaped by init soon after.
        EXPECT_TRUE(waitFor([box] { return kill(-box, 0) != 0 && errno == ESRCH; }))
            << "a process of the box is left";
        EXPECT_TRUE(waitFor([&] { return !boxOnScreen(); })) << "the box stayed on the screen";
    }
}

// A box that cannot be shown (no display to show it on) is logged, not lost without a word.
TEST_F(Startup, ABoxThatCannotBeShownIsLogged) {
    boxes = true;
    const RUN r =
        Run(root / "empty", "-u DISPLAY -u KOLVARO_NO_MESSAGE_BOX SDL_AUDIODRIVER=dummy", "--frames 5", 5);
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("message box not shown: "), std::string::npos) << r.out;
}

} // namespace
