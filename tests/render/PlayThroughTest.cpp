// The real game played with X input (xdotool): from start-up through the book to a solved
// 2 x 2 puzzle, its finale and win dialog, and back to the book; then the files on disk.
#include <gtest/gtest.h>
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

// The saves tab of the book at 1024 x 768, below the category tabs.
constexpr int SAVES_TAB_X = 127, SAVES_TAB_Y = 528;

struct START_PLACE {
    int index = -1, row = 0, col = 0, x = 0, y = 0, w = 0, h = 0, depth = 0;
};

class PlayThrough : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xdotool Xvfb > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "xdotool or Xvfb is not installed";
        if (!folders.Make("play")) GTEST_SKIP() << "the data set builder is not built";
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
        GAME_LAUNCH launch;
        launch.work = root / "work";
        launch.log = root / "log.txt";
        launch.set = {"DISPLAY=" + server.name, "XDG_DATA_HOME=" + (root / "data").string(),
                      "SDL_AUDIODRIVER=dummy", "KOLVARO_NO_MESSAGE_BOX=1", "KOLVARO_LOG_PIECES=1"};
        // The test reads each log line as it is written; the game stops by itself after 90 s
        // of frames at the latest.
        launch.lineBuffered = true;
        launch.args = {"--frames", "8100"};
        pid = launch.Start();
    }
    std::string Log() const {
        std::stringstream s;
        s << std::ifstream(root / "log.txt").rdbuf();
        return s.str();
    }
    // Waits until the log holds text after position from; the position after it, or npos
    // when the game ended or the limit passed. The limit only bounds a failing run.
    size_t WaitFor(const std::string& text, size_t from = 0, double seconds = 120.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            const std::string log = Log();
            const size_t at = log.find(text, std::min(from, log.size()));
            if (at != std::string::npos) return at + text.size();
            if (waitpid(pid, nullptr, WNOHANG) != 0) return std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
    // The game started, its window found and focused, the pointer over the book.
    void StartFocused() {
        Start();
        ASSERT_NE(WaitFor("Prefences ok"), std::string::npos) << Log();
        window = Output("DISPLAY=" + server.name + " timeout 10 xdotool search --sync --onlyvisible --pid " +
                        std::to_string(pid) + " | head -1");
        while (!window.empty() && (window.back() == '\n' || window.back() == ' '))
            window.pop_back();
        ASSERT_FALSE(window.empty()) << "no window of the game";
        Xdo("windowfocus --sync " + window);
        MoveTo(900, 300);
    }

    void MoveTo(int x, int y) {
        Xdo("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
    }
    // Instant presses and keys, as a quick player gives them: the game sees each press, move
    // and release in a frame of its own, so nothing waits for a frame here.
    void Click(int x, int y) {
        MoveTo(x, y);
        Xdo("click 1");
    }
    void Key(const char* key) { Xdo(std::string("key ") + key); }
    // Presses the Enter key on the help that the log shows next after from, once it is on
    // screen; the log position after its closing, or npos.
    size_t CloseHelp(int type, size_t from) {
        const std::string help = "Help " + std::to_string(type);
        const size_t shown = WaitFor(help + " shown", from);
        if (shown == std::string::npos) return shown;
        Key("Return");
        return WaitFor(help + " closed", shown);
    }
    // Drags the piece from (x0, y0) to (x1, y1); where the game dropped it, or false.
    bool Drag(const START_PLACE& piece, int x0, int y0, int x1, int y1, int& droppedX, int& droppedY) {
        const size_t from = Log().size();
        const std::string name =
            "piece row " + std::to_string(piece.row) + " col " + std::to_string(piece.col);
        MoveTo(x0, y0);
        Xdo("mousedown 1");
        const size_t taken = WaitFor(name + " taken at ", from);
        if (taken == std::string::npos) {
            ADD_FAILURE() << name << " was not taken at " << x0 << " " << y0 << "\n" << Log().substr(from);
            return false;
        }
        MoveTo(x0 + 2, y0 + 2);
        MoveTo((x0 + x1) / 2, (y0 + y1) / 2);
        MoveTo(x1, y1);
        Xdo("mouseup 1");
        const size_t dropped = WaitFor(name + " dropped at ", taken);
        if (dropped == std::string::npos ||
            std::sscanf(Log().c_str() + dropped, "%d %d", &droppedX, &droppedY) != 2) {
            ADD_FAILURE() << name << " was not dropped\n" << Log().substr(from);
            return false;
        }
        return true;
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

    // From the book: Enter starts the selected picture, the helps are closed and every piece
    // is dragged home. The log position before the start; the log then holds the places.
    void SolveSelected(size_t& started, size_t& rest) {
        // Enter starts the selected picture: a 2 x 2 cut, whose pieces fly in to their places.
        started = Log().size();
        Key("Return");
        rest = WaitFor("Pieces at rest", started);
        ASSERT_NE(rest, std::string::npos) << "the pieces never came to rest\n" << Log().substr(started);
        const size_t last = WaitFor("piece 3 row", rest); // the places follow, the last one whole
        ASSERT_NE(last, std::string::npos);
        ASSERT_NE(WaitFor("\n", last), std::string::npos);
        std::vector<START_PLACE> places = StartPlaces(rest);
        ASSERT_EQ(places.size(), 4u) << Log().substr(started);

        // Enter closes the start help once it shows; the first press on a piece opens the pocket
        // help, which Enter closes as well.
        size_t at = CloseHelp(1, rest);
        ASSERT_NE(at, std::string::npos) << "the start help did not open and close\n" << Log().substr(rest);
        const START_PLACE& front =
            *std::min_element(places.begin(), places.end(),
                              [](const START_PLACE& a, const START_PLACE& b) { return a.depth < b.depth; });
        Click(front.x, front.y);
        at = CloseHelp(2, at);
        ASSERT_NE(at, std::string::npos) << "the pocket help did not open and close\n" << Log().substr(rest);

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
                        covered = covered || (std::abs(cx - q.homeX) < w * 8 / 10 &&
                                              std::abs(cy - q.homeY) < h * 8 / 10);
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
            const int x1 = k.homeX + (k.x - places[i].x), y1 = k.homeY + (k.y - places[i].y);
            int dx = 0, dy = 0;
            ASSERT_TRUE(Drag(places[i], k.x, k.y, x1, y1, dx, dy));
            // The piece went exactly as far as the pointer: nothing of the drag was lost.
            EXPECT_EQ(dx, k.homeX) << "piece " << places[i].index;
            EXPECT_EQ(dy, k.homeY) << "piece " << places[i].index;
        }
    }
    // Escape and Enter in the book: the quit question, answered yes; the game ends.
    void QuitFromBook() {
        Key("Escape");
        Key("Return");
        int status = 0;
        for (int n = 0; n < 6000 && waitpid(pid, &status, WNOHANG) == 0; n++)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(WIFEXITED(status)) << "the game did not end";
        pid = -1;
    }

    GAME_FOLDERS folders;
    fs::path root;
    X_SERVER server;
    pid_t pid = -1;
    std::string window;
};

TEST_F(PlayThrough, BookToASolvedPuzzleItsWinDialogAndBackWithTheFilesWritten) {
    ASSERT_NO_FATAL_FAILURE(StartFocused());

    size_t started = 0, rest = 0;
    ASSERT_NO_FATAL_FAILURE(SolveSelected(started, rest));

    // The last join starts the finale; its end records the win and opens the win dialog.
    ASSERT_NE(WaitFor("Level win OK", started), std::string::npos) << "the puzzle was not solved\n"
                                                                   << Log().substr(rest);
    ASSERT_NE(WaitFor("Saving score...", started), std::string::npos);
    Key("Return"); // the win dialog's OK: back to the book
    ASSERT_NE(WaitFor("~PUZZLE_PIECES_SYSTEM()", started), std::string::npos);

    ASSERT_NO_FATAL_FAILURE(QuitFromBook());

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

// A new puzzle won while its win cannot be recorded (a folder stands where set.bin goes) is
// kept in a save of its own and the notice says so. Won again from the saves page once
// set.bin can be written, it is one record and one count, and its save goes.
TEST_F(PlayThrough, ANewPuzzleWhoseWinIsNotRecordedIsKeptAndCountsOnceWonAgain) {
    ASSERT_NO_FATAL_FAILURE(StartFocused());
    const fs::path setBin = FindFile("set.bin");
    ASSERT_FALSE(setBin.empty());
    fs::rename(setBin, root / "set.bin.aside");
    fs::create_directories(setBin / "inner");

    size_t started = 0, rest = 0;
    ASSERT_NO_FATAL_FAILURE(SolveSelected(started, rest));
    const size_t kept = WaitFor("win not recorded: the finished puzzle's save ", started);
    ASSERT_NE(kept, std::string::npos) << "the puzzle was not kept\n" << Log().substr(rest);
    const std::string save = Log().substr(kept, Log().find(" is kept", kept) - kept);
    EXPECT_TRUE(fs::exists(save)) << save;
    Key("Return"); // the notice's OK
    Key("Return"); // the win dialog's OK: back to the book
    ASSERT_NE(WaitFor("~PUZZLE_PIECES_SYSTEM()", kept), std::string::npos);
    EXPECT_TRUE(GAME::PROGRESS_FILE::Read((setBin.parent_path() / "Progress.xml").string()).empty());

    fs::remove_all(setBin);
    fs::rename(root / "set.bin.aside", setBin);
    const size_t book = Log().size();
    Click(SAVES_TAB_X, SAVES_TAB_Y);
    ASSERT_NE(WaitFor("Screen: menu page 10", book), std::string::npos) << Log().substr(book);
    Key("Return"); // continues the selected save: the finale plays again
    ASSERT_NE(WaitFor("Level win OK", book), std::string::npos) << Log().substr(book);
    ASSERT_NE(WaitFor("Saving score...", book), std::string::npos);
    Key("Return");
    ASSERT_NE(WaitFor("~PUZZLE_PIECES_SYSTEM()", book), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(QuitFromBook());
    EXPECT_EQ(Log().find("is kept", book), std::string::npos);

    EXPECT_EQ(GAME::PROGRESS_FILE::Read((setBin.parent_path() / "Progress.xml").string()).size(), 1u);
    PUZZLE_PLAYER_PROFILE record;
    ASSERT_EQ(record.ReadFile(setBin.string()), 0);
    EXPECT_EQ(record.completedPuzzles, 1);
    EXPECT_EQ(record.collectedPieces, 4u);
    EXPECT_FALSE(fs::exists(save));
}

// A pair joined inside the open pocket is drawn above the panel, though it settles behind
// every loose piece, table pieces hidden under the panel among them: it must be taken
// wherever it shows. The book's first picture in 12 pieces, in the 1024 x 768 window.
TEST_F(PlayThrough, APairJoinedInTheOpenPocketIsTakenWhereverItShows) {
    std::ofstream(root / "work" / "pzls.xml")
        << "<?xml version=\"1.0\"?>\n<puzzles>\n<landscapes>\n"
           "<picture adrSm=\"landscape_1_s.jpg\" amount=\"12\" rot=\"0\" adrFm=\"landscape_1.jpg\" />\n"
           "<picture adrSm=\"landscape_1_s.jpg\" amount=\"12\" rot=\"0\" adrFm=\"landscape_1.jpg\" />\n"
           "</landscapes>\n</puzzles>\n";
    ASSERT_NO_FATAL_FAILURE(StartFocused());
    const size_t started = Log().size();
    Key("Return");
    const size_t rest = WaitFor("Pieces at rest", started);
    ASSERT_NE(rest, std::string::npos) << Log().substr(started);
    const size_t last = WaitFor("piece 11 row", rest);
    ASSERT_NE(last, std::string::npos);
    ASSERT_NE(WaitFor("\n", last), std::string::npos);
    const std::vector<START_PLACE> places = StartPlaces(rest);
    ASSERT_EQ(places.size(), 12u) << Log().substr(started);
    size_t at = CloseHelp(1, rest);
    ASSERT_NE(at, std::string::npos) << Log().substr(rest);
    // The first press on a piece brings the pocket help.
    const START_PLACE& front =
        *std::min_element(places.begin(), places.end(),
                          [](const START_PLACE& a, const START_PLACE& b) { return a.depth < b.depth; });
    Click(front.x, front.y);
    at = CloseHelp(2, at);
    ASSERT_NE(at, std::string::npos) << Log().substr(rest);

    Click(40, 38); // the pocket button
    ASSERT_NE(WaitFor("Screen: board pocket", at), std::string::npos) << Log().substr(at);
    // Row 0 and row 1 of the first column, one above the other in the pocket: they join.
    const START_PLACE& a = places[0];
    const START_PLACE& b = places[4];
    ASSERT_TRUE(a.row == 0 && a.col == 0 && b.row == 1 && b.col == 0);
    int dx = 0, dy = 0;
    ASSERT_TRUE(Drag(a, a.x, a.y, 150, 150, dx, dy));
    const size_t joined = Log().size();
    ASSERT_TRUE(Drag(b, b.x, b.y, 150, 150 + a.h, dx, dy));
    ASSERT_NE(WaitFor("Test complete", joined), std::string::npos) << Log().substr(joined);
    ASSERT_NE(WaitFor(" settled at ", joined), std::string::npos) << Log().substr(joined);

    // Too tall for the pocket's lower limit, the pair rests on the table's top bound (half a
    // cell below the table's edge at 50).
    const int top = 50 + a.w / 2;
    // Over either piece and across their seam, each time after the pair has settled again.
    for (const auto& p : {std::pair{150, 150}, std::pair{150, 250}, std::pair{160, 320}}) {
        const size_t from = Log().size();
        MoveTo(p.first, p.second);
        Xdo("mousedown 1");
        const size_t taken = WaitFor(" taken at ", from, 20.0);
        EXPECT_NE(taken, std::string::npos) << "nothing taken at " << p.first << " " << p.second << "\n"
                                            << Log().substr(from);
        Xdo("mouseup 1");
        if (taken == std::string::npos) continue;
        const std::string line = Log().substr(from, taken - from);
        int x = 0, y = 0;
        EXPECT_EQ(std::sscanf(Log().c_str() + taken, "%d %d", &x, &y), 2);
        if (line.find("row 0 col 0") != std::string::npos)
            EXPECT_EQ(y, top) << line;
        else if (line.find("row 1 col 0") != std::string::npos)
            EXPECT_EQ(y, top + a.h) << line;
        else
            ADD_FAILURE() << line;
        ASSERT_NE(WaitFor(" settled at ", taken), std::string::npos) << Log().substr(from);
    }
}

} // namespace
