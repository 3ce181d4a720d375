#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "GameRun.h"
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
        const std::string cmd = "cd '" + work.string() + "' && env -u KOLVARO_DATA_DIR " + env +
                                " XDG_DATA_HOME='" + (root / "home").string() + "' XDG_RUNTIME_DIR='" +
                                (root / "runtime").string() + "' KOLVARO_NO_MESSAGE_BOX=1 timeout " +
                                std::to_string(seconds) + " '" KV_GAME_BINARY "' " + args + " > '" +
                                (root / "out.txt").string() + "' 2> '" + (root / "err.txt").string() + "'";
        RUN r;
        const int status = std::system(cmd.c_str());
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

    TEMP_FOLDER tmp{"startup"};
    fs::path root;
    std::error_code ec;
};

// No X server, or one that does not answer: a clear word and exit 1 at once, not an invisible
// game spinning on SDL's offscreen driver.
TEST_F(Startup, NoDisplayEndsAtOnceWithOneClearLine) {
    const std::string data = SharedDataSet();
    ASSERT_FALSE(data.empty()) << "the data set builder is not built";
    struct {
        const char* env;
        const char* display;
    } cases[] = {{"-u DISPLAY", "(DISPLAY not set)"}, {"DISPLAY=:4095", "(DISPLAY \":4095\")"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env);
        const RUN r =
            Run(root / "empty", std::string(c.env) + " SDL_AUDIODRIVER=dummy KOLVARO_DATA_DIR='" + data + "'",
                "--frames 5", 5);
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        const std::vector<std::string> lines = GameLines(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_EQ(lines[0].find(std::string("kolvaro2: cannot open a display ") + c.display + ": "), 0u)
            << lines[0];
        EXPECT_GT(lines[0].size(), lines[0].find("): ") + 3) << "SDL's reason is missing";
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

} // namespace
