// The real game played with X input (xdotool): from start-up through the book to a solved
// 2 x 2 puzzle, its finale and win dialog, and back to the book; then the files on disk.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "GAME/players/ProgressFile.h"
#include "GAME/players/PuzzlePlayerProfile.h"
#include "GameRun.h"
#include "XServer.h"

namespace fs = std::filesystem;

namespace {

struct START_PLACE {
    int index = -1, row = 0, col = 0, x = 0, y = 0, w = 0, h = 0, depth = 0;
};

class PlayThrough : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xdotool Xvfb > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "xdotool or Xvfb is not installed";
        if (!folders.Make("kv-play")) GTEST_SKIP() << "the data set builder is not built";
        root = folders.root;
        // The square picture twice: the book selects the second picture at start.
        // A server of its own: other render tests' windows would take the pointer and keys.
        ASSERT_TRUE(server.Start()) << "no X server of its own";
        std::ofstream(root / "work" / "pzls.xml")
            << "<?xml version=\"1.0\"?>\n<puzzles>\n<squares>\n"
               "<picture adrSm=\"square_1_s.jpg\" amount=\"4\" rot=\"0\" adrFm=\"square_1.jpg\" />\n"
               "<picture adrSm=\"square_1_s.jpg\" amount=\"4\" rot=\"0\" adrFm=\"square_1.jpg\" />\n"
               "</squares>\n</puzzles>\n";
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (!HasFailure()) folders.Remove();
    }

    void Start() {
        pid = fork();
        if (pid != 0) return;
        if (chdir((root / "work").c_str()) != 0) _exit(126);
        setenv("DISPLAY", server.name.c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("KOLVARO_NO_MESSAGE_BOX", "1", 1);
        setenv("KOLVARO_LOG_PIECES", "1", 1);
        const int fd = open((root / "log.txt").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        // Line-buffered, so the test reads each log line as it is written; stops by itself
        // after 90 s of frames at the latest.
        execlp("stdbuf", "stdbuf", "-oL", KV_GAME_BINARY, "--frames", "8100", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string Log() const {
        std::stringstream s;
        s << std::ifstream(root / "log.txt").rdbuf();
        return s.str();
    }
    // Waits until the log holds text after position from; the position after it, or npos.
    size_t WaitFor(const std::string& text, size_t from = 0, double seconds = 30.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            const std::string log = Log();
            const size_t at = log.find(text, std::min(from, log.size()));
            if (at != std::string::npos) return at + text.size();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::string::npos;
    }
    static std::string Output(const std::string& cmd) {
        std::string out;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[256];
            while (fgets(buf, sizeof buf, p))
                out += buf;
            pclose(p);
        }
        return out;
    }
    void Xdo(const std::string& args) { EXPECT_TRUE(server.Xdo(args)) << args; }
    static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void MoveTo(int x, int y) {
        Xdo("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
        Pause(150);
    }
    // Held presses: a press and a release in one pass of the game's loop would be lost.
    void Click(int x, int y) {
        MoveTo(x, y);
        Xdo("mousedown 1");
        Pause(300);
        Xdo("mouseup 1");
        Pause(300);
    }
    // A slow frame may take the press together with the first move: that move is a small
    // one, so the piece is still taken and lands within the joining distance.
    void Drag(int x0, int y0, int x1, int y1) {
        MoveTo(x0, y0);
        Xdo("mousedown 1");
        Pause(300);
        MoveTo(x0 + 2, y0 + 2);
        MoveTo((x0 + x1) / 2, (y0 + y1) / 2);
        MoveTo(x1, y1);
        Pause(200);
        Xdo("mouseup 1");
        Pause(300);
    }
    // Held as well: an instant key press is lost in the same way.
    void Key(const char* key) {
        Xdo(std::string("keydown ") + key);
        Pause(300);
        Xdo(std::string("keyup ") + key);
        Pause(300);
    }
    std::vector<START_PLACE> StartPlaces(size_t from) {
        std::vector<START_PLACE> places;
        std::istringstream lines(Log().substr(from));
        std::string line;
        while (std::getline(lines, line)) {
            START_PLACE p;
            if (std::sscanf(line.c_str(), "piece %d row %d col %d at %d %d cell %d %d depth %d", &p.index,
                            &p.row, &p.col, &p.x, &p.y, &p.w, &p.h, &p.depth) == 8)
                places.push_back(p);
        }
        return places;
    }
    fs::path FindFile(const std::string& name) const {
        for (const auto& e : fs::recursive_directory_iterator(root / "data"))
            if (e.path().filename() == name) return e.path();
        return {};
    }

    GAME_FOLDERS folders;
    fs::path root;
    X_SERVER server;
    pid_t pid = -1;
    std::string window;
};

TEST_F(PlayThrough, BookToASolvedPuzzleItsWinDialogAndBackWithTheFilesWritten) {
    Start();
    ASSERT_NE(WaitFor("Prefences ok", 0, 60.0), std::string::npos) << Log();
    window = Output("DISPLAY=" + server.name + " timeout 10 xdotool search --sync --onlyvisible --pid " +
                    std::to_string(pid) + " | head -1");
    while (!window.empty() && (window.back() == '\n' || window.back() == ' '))
        window.pop_back();
    ASSERT_FALSE(window.empty()) << "no window of the game";
    Xdo("windowfocus " + window);
    MoveTo(900, 300);
    Pause(500);

    // Enter starts the selected picture: a 2 x 2 cut.
    const size_t started = Log().size();
    Key("Return");
    ASSERT_NE(WaitFor("depth", started), std::string::npos) << "no start places logged";
    Pause(300);
    std::vector<START_PLACE> places = StartPlaces(started);
    ASSERT_EQ(places.size(), 4u) << Log().substr(started);
    Pause(3000); // the pieces fly in

    // Enter closes the start help; the first press on a piece opens the pocket help,
    // which Enter closes as well.
    Key("Return");
    const START_PLACE& front =
        *std::min_element(places.begin(), places.end(),
                          [](const START_PLACE& a, const START_PLACE& b) { return a.depth < b.depth; });
    Click(front.x, front.y);
    Pause(300);
    Key("Return");

    // Every piece, front to back, onto its place in the assembled picture. Taken pieces stay
    // in front, so a piece is taken at a point of its core that no piece laid before covers;
    // the picture goes where every piece has such a point, as near the centre as can be.
    std::sort(places.begin(), places.end(),
              [](const START_PLACE& a, const START_PLACE& b) { return a.depth < b.depth; });
    const int w = places[0].w, h = places[0].h;
    struct PICK {
        int x, y, homeX, homeY;
    };
    auto plan = [&](int bx, int by, std::vector<PICK>& picks) {
        picks.clear();
        for (const START_PLACE& p : places) {
            const int hx = bx - w / 2 + p.col * w, hy = by - h / 2 + p.row * h;
            bool found = false;
            for (int k = 0; k < 9 && !found; k++) {
                const int cx = p.x + (k % 3 - 1) * w / 4, cy = p.y + (k / 3 - 1) * h / 4;
                bool covered = false;
                for (const PICK& q : picks)
                    covered = covered ||
                              (std::abs(cx - q.homeX) < w * 8 / 10 && std::abs(cy - q.homeY) < h * 8 / 10);
                if (!covered) {
                    picks.push_back({cx, cy, hx, hy});
                    found = true;
                }
            }
            if (!found) return false;
        }
        return true;
    };
    std::vector<PICK> picks;
    bool planned = false;
    for (int r = 0; r <= 300 && !planned; r += 20)
        for (int k = 0; k < 8 && !planned; k++) {
            const int bx = 512 + (k % 3 - 1) * r, by = 384 + (k / 3 % 3 - 1) * r;
            if (bx - w < 50 || bx + w > 974 || by - h < 80 || by + h > 700) continue;
            planned = plan(bx, by, picks);
        }
    ASSERT_TRUE(planned) << "no place for the picture leaves every piece within reach";
    for (size_t i = 0; i < picks.size(); i++) {
        const PICK& k = picks[i];
        Drag(k.x, k.y, k.homeX + (k.x - places[i].x), k.homeY + (k.y - places[i].y));
    }

    // The last join starts the finale; its end records the win and opens the win dialog.
    ASSERT_NE(WaitFor("Level win OK", started, 60.0), std::string::npos) << "the puzzle was not solved";
    ASSERT_NE(WaitFor("Saving score...", started, 20.0), std::string::npos);
    Pause(500);
    Key("Return"); // the win dialog's OK: back to the book
    ASSERT_NE(WaitFor("~PUZZLE_PIECES_SYSTEM()", started, 30.0), std::string::npos);
    Pause(300);

    // Escape and Enter in the book: the quit question, answered yes.
    Key("Escape");
    Key("Return");
    int status = 0;
    for (int n = 0; n < 100 && waitpid(pid, &status, WNOHANG) == 0; n++)
        Pause(100);
    ASSERT_TRUE(WIFEXITED(status)) << "the game did not end";
    pid = -1;

    const fs::path progress = FindFile("Progress.xml");
    ASSERT_FALSE(progress.empty());
    const std::vector<GAME::PROGRESS_ENTRY> entries = GAME::PROGRESS_FILE::Read(progress.string());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].face, "square_1_s.jpg");
    EXPECT_EQ(entries[0].count, 4);
    EXPECT_GT(entries[0].score, 0);
    PUZZLE_PLAYER_PROFILE record;
    ASSERT_EQ(record.ReadFile((progress.parent_path() / "set.bin").string()), 0);
    EXPECT_EQ(record.completedPuzzles, 1);
    EXPECT_EQ(record.collectedPieces, 4u);
    EXPECT_EQ(record.levelInconstancy, 1);
    EXPECT_EQ(record.showHelp, 0);
    for (const auto& e : fs::directory_iterator(progress.parent_path()))
        EXPECT_NE(e.path().extension(), ".pzl") << "a finished puzzle left a save";
}

} // namespace
