// The real game as a player meets it: its own X server, real pointer input from xdotool
// (instant clicks, as a touchpad tap gives), and the desktop's SIGTERM during loading and
// during play.
#include <gtest/gtest.h>
#include "GameRun.h"
#include "XServer.h"
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Share of pixels whose colour moved by more than a little.
double Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size() || a.empty()) return 0.0;
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int d = 0;
        for (int s = 0; s < 24; s += 8)
            d += std::abs(static_cast<int>((a[i] >> s) & 0xFF) - static_cast<int>((b[i] >> s) & 0xFF));
        n += d > 60;
    }
    return static_cast<double>(n) / static_cast<double>(a.size());
}

class DesktopPlay : public ::testing::Test {
protected:
    // The 1024 x 768 window centred on the 1280 x 1024 screen: logical (x, y) is on screen here.
    static constexpr int LEFT = 128, TOP = 128;

    void SetUp() override {
        if (std::system("command -v xdotool > /dev/null 2>&1 && command -v Xvfb > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "xdotool or Xvfb is not installed";
        if (!folders.Make("desktop")) GTEST_SKIP() << "the data set builder is not built";
        root = folders.root;
        ASSERT_TRUE(x.Start()) << "no X server";
    }
    void TearDown() override {
        if (game > 0) {
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
        }
        folders.Remove();
    }

    fs::path GameFolder() { return folders.GameFolder(); }
    fs::path PlayerFolder() { return GameFolder() / "Игрок"; }

    // With a shot path the game writes its last frame there when it ends; `more` adds to its
    // environment.
    void StartGame(const std::string& shot = "", const std::vector<std::string>& more = {}) {
        GAME_LAUNCH launch;
        launch.work = root / "work";
        launch.log = root / "log.txt";
        launch.set = {"DISPLAY=" + x.name, "XDG_DATA_HOME=" + (root / "data").string(),
                      "SDL_AUDIODRIVER=dummy", "KOLVARO_NO_MESSAGE_BOX=1"};
        launch.set.insert(launch.set.end(), more.begin(), more.end());
        if (!shot.empty()) launch.args = {"--screenshot", shot};
        game = launch.Start();
    }

    std::string Log() {
        std::stringstream s;
        s << std::ifstream(root / "log.txt").rdbuf();
        return s.str();
    }
    // Waits for a log line; the machine may be busy, so the limits are generous.
    bool WaitForLog(const std::string& line, int seconds = 120) {
        for (int i = 0; i < seconds * 20; ++i) {
            if (Log().find(line) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // The game's exit: its wait status, or -1 when it did not end in time.
    int WaitForExit(int seconds = 60) {
        for (int i = 0; i < seconds * 20; ++i) {
            int status = 0;
            if (waitpid(game, &status, WNOHANG) == game) {
                game = -1;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }
    // Moves the pointer to a screen point and waits until the game has redrawn the logical
    // point (wx, wy) where its cursor comes or goes: its cursor drawn there, or gone from there.
    bool PointerRedraws(int sx, int sy, int wx, int wy) {
        const int rx = std::max(wx - 8, 0), ry = std::max(wy - 8, 0);
        const std::vector<uint32_t> before = x.Grab(LEFT + rx, TOP + ry, 40, 40);
        if (!x.Xdo("mousemove " + std::to_string(sx) + " " + std::to_string(sy))) return false;
        for (int i = 0; i < 1200; ++i) { // a limit for a busy machine
            if (Changed(before, x.Grab(LEFT + rx, TOP + ry, 40, 40)) > 0.05) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Moves the pointer to a logical point and waits until the game has drawn its cursor there
    // (and with it whatever the pointer hovers); the point is where the cursor is drawn last.
    bool MoveTo(int px, int py) {
        if (!PointerRedraws(LEFT + px, TOP + py, px, py)) return false;
        pointerX = px;
        pointerY = py;
        return true;
    }
    // Moves the pointer off the window and waits until the game has taken its cursor away.
    bool MoveOff() {
        if (!PointerRedraws(1270, 1010, pointerX, pointerY)) return false;
        pointerX = pointerY = -1;
        return true;
    }
    // Clicks at a logical point with an instant press and release, and waits until the given
    // share of the logical rectangle has changed.
    bool ClickChanges(int px, int py, int rx, int ry, int rw, int rh, double share) {
        if (!MoveTo(px, py)) return false; // the hover look is drawn before the click
        const std::vector<uint32_t> before = x.Grab(LEFT + rx, TOP + ry, rw, rh);
        if (!x.Xdo("click 1")) return false;
        for (int i = 0; i < 600; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (Changed(before, x.Grab(LEFT + rx, TOP + ry, rw, rh)) > share) return true;
        }
        return false;
    }
    // How many times the log has a line.
    size_t LogCount(const std::string& line) {
        const std::string log = Log();
        size_t n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++n;
        return n;
    }
    // The window's pixels once they stop changing after `move` has taken the pointer off it
    // (no cursor, no trail): the game says so when it goes idle after a second of unchanged
    // frames. Empty when the move failed or the game never went idle.
    template <class MOVE> std::vector<uint32_t> IdleWindowAfter(MOVE move) {
        static constexpr const char* IDLE_LINE = "Nothing new to show: waiting for events";
        const size_t idle = LogCount(IDLE_LINE);
        if (!move()) return {};
        for (int i = 0; i < 1200 && LogCount(IDLE_LINE) == idle; ++i) // a limit for a busy machine
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (LogCount(IDLE_LINE) == idle) return {};
        return x.Grab(LEFT, TOP, 1024, 768);
    }
    std::vector<uint32_t> RestingWindow() {
        return IdleWindowAfter([this] { return MoveOff(); });
    }
    // The menu at rest: the start's settings closed, the pointer brought to a logical point
    // off the book and the buttons, drawn there, then off the window; empty when the game
    // did not get there.
    std::vector<uint32_t> RestingMenu(int px, int py) {
        // The first move may be answered by the menu's first frame rather than the cursor
        // ("Settings off ok" comes before that frame is shown); the second is the cursor's.
        const int nearX = px > 512 ? px - 150 : px + 150;
        if (!WaitForLog("Settings off ok") || !MoveTo(nearX, py) || !MoveTo(px, py)) return {};
        return RestingWindow();
    }
    // The window once it shows `want` again after the pointer has left it: a click's sparks
    // fade out in their own time. The last picture when it never does (a limit for a busy
    // machine, not a pause).
    std::vector<uint32_t> WindowBack(const std::vector<uint32_t>& want) {
        std::vector<uint32_t> window;
        if (!MoveOff()) return window;
        for (int i = 0; i < 600 && window != want; ++i) {
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            window = x.Grab(LEFT, TOP, 1024, 768);
        }
        return window;
    }
    // The book holds one picture of the data set in `amount` pieces, twice: the book selects
    // the second at start.
    void Book(const std::string& shelf, const std::string& picture, int amount) {
        const std::string entry = "<picture adrSm=\"" + picture + "_s.jpg\" amount=\"" +
                                  std::to_string(amount) + "\" rot=\"0\" adrFm=\"" + picture + ".jpg\" />\n";
        std::ofstream(root / "work" / "pzls.xml") << "<?xml version=\"1.0\"?>\n<puzzles>\n<" << shelf << ">\n"
                                                  << entry << entry << "</" << shelf << ">\n</puzzles>\n";
    }
    std::vector<fs::path> Saves() {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(PlayerFolder(), ec))
            if (e.path().extension() == ".pzl") out.push_back(e.path());
        return out;
    }

    GAME_FOLDERS folders;
    fs::path root;
    X_SERVER x;
    pid_t game = -1;
    int pointerX = -1, pointerY = -1; // logical, where the game drew its cursor last
};

// Book tabs 1 and 2 and the two pages of the book, in logical pixels.
constexpr int TAB1_X = 127, TAB1_Y = 216, TAB2_X = 127, TAB2_Y = 294;
constexpr int BOOK_X = 200, BOOK_Y = 200, BOOK_W = 700, BOOK_H = 420;

TEST_F(DesktopPlay, InstantClickOnABookTabTurnsThePageAndSigtermQuitsWithStatus0) {
    StartGame();
    ASSERT_TRUE(WaitForLog("Settings off ok")) << Log();
    EXPECT_TRUE(ClickChanges(TAB2_X, TAB2_Y, BOOK_X, BOOK_Y, BOOK_W, BOOK_H, 0.05))
        << "the page did not turn";
    kill(game, SIGTERM);
    const int status = WaitForExit();
    ASSERT_NE(status, -1) << "no exit after SIGTERM\n" << Log();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << Log();
    EXPECT_TRUE(Saves().empty()); // nothing in play, nothing to save
}

// The menu takes the very first click: one instant click as soon as the log says the menu
// shows opens what it was aimed at.
TEST_F(DesktopPlay, TheFirstClickOnTheMenuActs) {
    const struct {
        int x, y;
        const char* opens;
    } clicks[] = {{343, 708, "Screen: leader-board"}, {TAB2_X, TAB2_Y, "Screen: menu page 2"}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.opens);
        fs::remove(root / "log.txt"); // the last run's lines must not answer for this one
        StartGame();
        ASSERT_TRUE(WaitForLog("Screen: menu page 1")) << Log();
        ASSERT_TRUE(
            x.Xdo("mousemove " + std::to_string(LEFT + c.x) + " " + std::to_string(TOP + c.y) + " click 1"));
        EXPECT_TRUE(WaitForLog(c.opens, 60)) << Log();
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
        game = -1;
        ASSERT_TRUE(x.Xdo("mousemove 1270 1010"));
    }
}

// With no window manager, once another window has taken the input focus the game pauses,
// and nobody gives the focus back: a click in the window must, so that the game draws and
// answers again.
TEST_F(DesktopPlay, WithoutAWindowManagerAClickTakesTheFocusBack) {
    StartGame();
    ASSERT_TRUE(WaitForLog("Screen: menu page 1")) << Log();
    ASSERT_TRUE(x.FocusElsewhere());
    // Off the book and the buttons: whether the click that takes the focus back acts as well
    // depends on when the focus arrives, and here it must lead nowhere either way.
    ASSERT_TRUE(
        x.Xdo("mousemove " + std::to_string(LEFT + 1000) + " " + std::to_string(TOP + 300) + " click 1"));
    // Paused, the game draws nothing: its cursor following the pointer shows it runs again.
    ASSERT_TRUE(MoveTo(TAB2_X + 60, TAB2_Y)) << "the game stayed paused\n" << Log();
    ASSERT_TRUE(x.Xdo("mousemove " + std::to_string(LEFT + TAB2_X) + " " + std::to_string(TOP + TAB2_Y) +
                      " click 1"));
    EXPECT_TRUE(WaitForLog("Screen: menu page 2", 60)) << Log();
}

// Once another window has taken the focus the game pauses; the press in its window that
// brings it back acts as well, as it would had the game kept the focus: an instant click
// (press and release in one batch), a held one, the press that starts a drag. Without a window
// manager the game takes the focus itself; under openbox the manager gives it on the press.
class DesktopFocus : public DesktopPlay, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        DesktopPlay::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (GetParam()) {
            ASSERT_TRUE(x.StartWindowManager()) << "openbox did not start";
        }
    }
    // Waits until the log has more of a line than `before`.
    bool WaitForMore(const std::string& line, size_t before) {
        for (int i = 0; i < 1200 && LogCount(line) <= before; ++i) // a limit for a busy machine
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return LogCount(line) > before;
    }
    // Another window takes the focus, as another program's would, and the game pauses.
    bool FocusAway() {
        const size_t paused = LogCount("Game paused");
        return (GetParam() ? x.ActivateAnotherWindow() : x.FocusElsewhere()) &&
               WaitForMore("Game paused", paused);
    }
    // xdotool commands run on the game's window, points in its logical pixels: a manager's
    // frame moves it from where it asked to be.
    bool InWindow(const std::string& commands) {
        return x.Xdo("search --onlyvisible --name Kolvaro " + commands);
    }
    // The log, and under openbox whether it still runs: a start that stalls waits for it.
    std::string Said() {
        return Log() + (GetParam() ? (x.WindowManagerRuns() ? "[openbox runs]" : "[openbox is gone]") : "");
    }
    static std::string MoveTo(int px, int py) {
        return "mousemove --window %1 " + std::to_string(px) + " " + std::to_string(py);
    }
};

TEST_P(DesktopFocus, TheClickThatTakesTheFocusBackActs) {
    StartGame();
    ASSERT_TRUE(WaitForLog("Screen: menu page 1")) << Said();
    const struct {
        const char* press;
        int tabY;
        const char* opens;
    } clicks[] = {
        {"mousedown 1 sleep 0.05 mouseup 1", TAB2_Y, "Screen: menu page 2"},
        {"click 1", TAB1_Y, "Screen: menu page 1"},
        {"click 1", TAB2_Y, "Screen: menu page 2"},
        {"mousedown 1 sleep 0.3 mouseup 1", TAB1_Y, "Screen: menu page 1"},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.press);
        const size_t opened = LogCount(c.opens);
        ASSERT_TRUE(FocusAway()) << "the game did not pause\n" << Log();
        ASSERT_TRUE(InWindow(MoveTo(TAB2_X, c.tabY) + " " + c.press));
        EXPECT_TRUE(WaitForMore(c.opens, opened)) << "the click was lost\n" << Log();
    }
}

TEST_P(DesktopFocus, ThePressThatTakesTheFocusBackTakesAPiece) {
    Book("squares", "square_1", 4);
    StartGame("", {"KOLVARO_LOG_PIECES=1"});
    ASSERT_TRUE(WaitForLog("Settings off ok")) << Said();
    // The play button starts the selected picture; keys go to the game from here on.
    ASSERT_TRUE(InWindow("windowfocus --sync %1 " + MoveTo(511, 708) + " click 1"));
    ASSERT_TRUE(WaitForLog("piece 3 row")) << Log();
    ASSERT_TRUE(WaitForLog("Help 1 shown")) << Log();
    const std::string log = Log();
    struct PLACE {
        int depth = 1 << 30, row = 0, col = 0, x = 0, y = 0;
    } front;
    for (size_t at = log.find("\npiece "); at != std::string::npos; at = log.find("\npiece ", at + 1)) {
        PLACE p;
        int index = 0, w = 0, h = 0;
        if (std::sscanf(log.c_str() + at, "\npiece %d row %d col %d at %d %d cell %d %d depth %d", &index,
                        &p.row, &p.col, &p.x, &p.y, &w, &h, &p.depth) == 8 &&
            p.depth < front.depth)
            front = p;
    }
    ASSERT_LT(front.depth, 4) << log;
    // The start help, then the pocket help that the first press on a piece brings.
    ASSERT_TRUE(x.Xdo("key Return"));
    ASSERT_TRUE(WaitForLog("Help 1 closed")) << Log();
    ASSERT_TRUE(InWindow(MoveTo(front.x, front.y) + " click 1"));
    ASSERT_TRUE(WaitForLog("Help 2 shown")) << Log();
    ASSERT_TRUE(x.Xdo("key Return"));
    ASSERT_TRUE(WaitForLog("Help 2 closed")) << Log();

    const std::string piece = "piece row " + std::to_string(front.row) + " col " + std::to_string(front.col);
    const size_t taken = LogCount(piece + " taken at "), dropped = LogCount(piece + " dropped at ");
    ASSERT_TRUE(FocusAway()) << "the game did not pause\n" << Log();
    ASSERT_TRUE(InWindow(MoveTo(front.x, front.y) + " mousedown 1"));
    EXPECT_TRUE(WaitForMore(piece + " taken at ", taken)) << "the press was lost\n" << Log();
    ASSERT_TRUE(
        InWindow(MoveTo(front.x + 2, front.y + 2) + " " + MoveTo(front.x + 40, front.y + 30) + " mouseup 1"));
    EXPECT_TRUE(WaitForMore(piece + " dropped at ", dropped)) << Log();
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopFocus, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "UnderOpenbox" : "WithoutAWindowManager");
});

TEST_F(DesktopPlay, SigtermDuringLoadingStopsTheLoadingThreadAndExits0) {
    StartGame();
    ASSERT_TRUE(WaitForLog("Initialising game")) << Log();
    kill(game, SIGTERM);
    const int status = WaitForExit();
    ASSERT_NE(status, -1) << "no exit after SIGTERM\n" << Log();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << Log();
    const std::string log = Log();
    EXPECT_EQ(log.find("Init Complete"), std::string::npos) << log; // stopped before its end
    std::stringstream conf;
    conf << std::ifstream(GameFolder() / "game.xml").rdbuf();
    EXPECT_EQ(conf.str(), GAME_FOLDERS::Config(false));
    EXPECT_TRUE(Saves().empty());
}

TEST_F(DesktopPlay, SigtermDuringPlaySavesThePuzzleAndExits0) {
    StartGame();
    ASSERT_TRUE(WaitForLog("Settings off ok")) << Log();
    // The first picture of the book (the second is selected at start), then the play button
    // below the book: two instant clicks queued one after the other.
    ASSERT_TRUE(
        x.Xdo("mousemove " + std::to_string(LEFT + 269) + " " + std::to_string(TOP + 271) + " click 1"));
    ASSERT_TRUE(
        x.Xdo("mousemove " + std::to_string(LEFT + 511) + " " + std::to_string(TOP + 708) + " click 1"));
    ASSERT_TRUE(WaitForLog(" state=4 ")) << Log(); // the pieces are cut and in play
    EXPECT_NE(Log().find("===================== landscape_1.jpg"), std::string::npos) << Log();
    kill(game, SIGTERM);
    const int status = WaitForExit();
    ASSERT_NE(status, -1) << "no exit after SIGTERM\n" << Log();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << Log();
    const std::vector<fs::path> saves = Saves();
    ASSERT_EQ(saves.size(), 1u) << Log();
    EXPECT_NE(Log().find("writing " + saves[0].string()), std::string::npos) << Log();
    std::stringstream text;
    text << std::ifstream(saves[0]).rdbuf();
    EXPECT_NE(text.str().find("posx="), std::string::npos) << text.str();
}

// The game repaints only what changed and puts only that on screen. Hovering over the menu
// and turning a page there and back ends on the screen it began with, which must come back
// pixel for pixel (a repaint that forgot where a draw was before leaves it behind); and the
// window must hold exactly the frame the game drew last.
TEST_F(DesktopPlay, TheWindowShowsExactlyTheLastFrameAfterPartialUpdates) {
    const fs::path shot = root / "last.ppm";
    StartGame(shot.string());
    constexpr int REST_X = 1000, REST_Y = 300; // off the book and the buttons
    const std::vector<uint32_t> start = RestingMenu(REST_X, REST_Y);
    ASSERT_FALSE(start.empty()) << Log();
    for (auto [px, py] : {std::pair{300, 300}, {500, 250}, {700, 420}, {860, 300}, {511, 708}, {200, 500}})
        ASSERT_TRUE(MoveTo(px, py)) << "nothing drawn at " << px << " " << py;
    ASSERT_TRUE(ClickChanges(TAB2_X, TAB2_Y, BOOK_X, BOOK_Y, BOOK_W, BOOK_H, 0.05))
        << "the page did not turn";
    ASSERT_TRUE(ClickChanges(TAB1_X, TAB1_Y, BOOK_X, BOOK_Y, BOOK_W, BOOK_H, 0.05))
        << "the page did not turn back";
    ASSERT_TRUE(MoveTo(REST_X, REST_Y));
    const std::vector<uint32_t> window = WindowBack(start);
    ASSERT_EQ(window.size(), start.size());
    size_t stale = 0, firstStale = 0;
    for (size_t i = 0; i < window.size(); ++i)
        if (window[i] != start[i] && stale++ == 0) firstStale = i;
    EXPECT_EQ(stale, 0u) << "pixels left from earlier frames, the first at " << firstStale % 1024 << ","
                         << firstStale / 1024;
    kill(game, SIGTERM);
    ASSERT_NE(WaitForExit(), -1) << Log();
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    ASSERT_TRUE(ReadPpm(shot, w, h, rgb)) << Log();
    ASSERT_EQ(w, 1024);
    ASSERT_EQ(h, 768);
    ASSERT_EQ(window.size(), static_cast<size_t>(w) * h);
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < window.size(); ++i) {
        const uint32_t drawn =
            (uint32_t{rgb[3 * i]} << 16) | (uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
        if ((window[i] & 0xFFFFFF) != drawn && differ++ == 0) first = i;
    }
    EXPECT_EQ(differ, 0u) << "first at " << first % w << "," << first / w;
}

// The largest cut a player can choose, the data set's 896 x 504 picture in 858 pieces, started
// with an instant click on the play button: the game says when the first frame with its pieces
// reached the window and when the fly-in ended, and then the pieces lie on the table, which
// without them is pale paper all over.
TEST_F(DesktopPlay, The858PieceCutLogsItsFirstFrameAndFlyInAndShowsItsPieces) {
    Book("landscapes", "landscape_2", 858);
    StartGame("", {"KOLVARO_LOG_PIECES=1"});
    ASSERT_TRUE(WaitForLog("Settings off ok")) << Log();
    ASSERT_TRUE(
        x.Xdo("mousemove " + std::to_string(LEFT + 511) + " " + std::to_string(TOP + 708) + " click 1"));
    ASSERT_TRUE(WaitForLog("Fly-in over: ")) << Log();
    const std::string log = Log();
    const size_t shown = log.find("Pieces shown after ");
    ASSERT_NE(shown, std::string::npos) << log;
    int ms = -1, frames = -1, longest = -1;
    EXPECT_EQ(std::sscanf(log.c_str() + shown, "Pieces shown after %d ms", &ms), 1);
    EXPECT_GE(ms, 0);
    const size_t over = log.find("Fly-in over: ", shown);
    ASSERT_NE(over, std::string::npos) << "the fly-in ended before the first frame was shown\n" << log;
    ASSERT_EQ(std::sscanf(log.c_str() + over, "Fly-in over: %d frames, the longest %d ms", &frames, &longest),
              2)
        << log.substr(over);
    EXPECT_GT(frames, 1);
    EXPECT_GE(longest, 0);
    EXPECT_LT(log.find("Screen: board"), shown);
    // The places, logged at rest in the pass before the fly-in's end: 858 pieces.
    int last = -1;
    for (size_t at = log.find("\npiece ", shown); at != std::string::npos;
         at = log.find("\npiece ", at + 1)) {
        int index = -1;
        if (std::sscanf(log.c_str() + at, "\npiece %d row", &index) == 1) last = std::max(last, index);
    }
    EXPECT_EQ(last, 857);

    // The table inside its frame, clear of the score panel and the tool bar (the start help
    // may open over its middle: light as well).
    const std::vector<uint32_t> table = x.Grab(LEFT + 80, TOP + 100, 860, 580);
    ASSERT_FALSE(table.empty());
    const auto dark = std::count_if(table.begin(), table.end(), [](uint32_t p) {
        return 299 * ((p >> 16) & 0xFF) + 587 * ((p >> 8) & 0xFF) + 114 * (p & 0xFF) < 184000;
    });
    EXPECT_GT(static_cast<double>(dark) / static_cast<double>(table.size()), 0.2)
        << "the table is bare: the pieces are not on screen";
}

// The pointer leaving the window takes the game cursor with it, and its snow trail stops
// and fades, so the window comes to rest as it was before the pointer came in and the game
// stops drawing until the pointer is back. The last
// changes (the cursor gone, the last flakes) are small: each is put on the window on its
// own, and the window must then hold exactly the game's last frame.
TEST_F(DesktopPlay, ThePointerLeavingTakesTheCursorAndTrailAndTheWindowHoldsTheLastFrame) {
    const fs::path shot = root / "left.ppm";
    StartGame(shot.string());
    ASSERT_TRUE(WaitForLog("Settings off ok")) << Log();
    // Off the window up and left of it: a cursor left at the nearest corner would show there
    // (at the bottom right it would be drawn outside the picture).
    // With nothing left to change the game goes idle and says so; each return of the pointer
    // has to wake it for the cursor to be drawn again.
    auto leftWindow = [this] { return IdleWindowAfter([this] { return x.Xdo("mousemove 10 10"); }); };
    const std::vector<uint32_t> before = leftWindow();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(MoveTo(300, 300)) << "no cursor drawn"; // over the book's textured page
    EXPECT_EQ(LogCount("Drawing again"), 1u) << Log();
    ASSERT_TRUE(x.Xdo("mousemove " + std::to_string(LEFT + 320) + " " + std::to_string(TOP + 310)));
    const std::vector<uint32_t> after = leftWindow();
    ASSERT_EQ(after.size(), before.size());
    size_t left = 0, firstLeft = 0;
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i] && left++ == 0) firstLeft = i;
    EXPECT_EQ(left, 0u) << "the cursor or its trail left behind, the first pixel at " << firstLeft % 1024
                        << "," << firstLeft / 1024;
    kill(game, SIGTERM);
    ASSERT_NE(WaitForExit(), -1) << Log();
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    ASSERT_TRUE(ReadPpm(shot, w, h, rgb)) << Log();
    ASSERT_EQ(static_cast<size_t>(w) * h, after.size());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        const uint32_t drawn =
            (uint32_t{rgb[3 * i]} << 16) | (uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
        if ((after[i] & 0xFFFFFF) != drawn && differ++ == 0) first = i;
    }
    EXPECT_EQ(differ, 0u) << "the window is not the last frame, the first pixel at " << first % w << ","
                          << first / w;
}

// A window that lay over the game's and went away leaves the game's picture whole again,
// though the game has nothing new to paint.
TEST_F(DesktopPlay, AnUncoveredWindowShowsTheGameAgain) {
    StartGame();
    const std::vector<uint32_t> before = RestingMenu(1000, 300);
    ASSERT_FALSE(before.empty()) << Log();
    ASSERT_TRUE(x.Cover(LEFT + 200, TOP + 150, 600, 400, 300));
    std::vector<uint32_t> after;
    for (int i = 0; i < 600 && after != before; ++i) { // a limit for a busy machine
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        after = x.Grab(LEFT, TOP, 1024, 768);
    }
    EXPECT_TRUE(after == before) << "changed share " << Changed(before, after);
}

// How the game ends when it cannot end normally: a signal while it starts, a signal when the
// puzzle cannot be saved, its window taken away by another program.
class DesktopPlayEnd : public DesktopPlay {
protected:
    // The first picture of the book through the play button, cut and in play.
    void StartPlay() {
        ASSERT_TRUE(WaitForLog("Settings off ok")) << Log();
        ASSERT_TRUE(
            x.Xdo("mousemove " + std::to_string(LEFT + 269) + " " + std::to_string(TOP + 271) + " click 1"));
        ASSERT_TRUE(
            x.Xdo("mousemove " + std::to_string(LEFT + 511) + " " + std::to_string(TOP + 708) + " click 1"));
        ASSERT_TRUE(WaitForLog(" state=4 ")) << Log();
    }
    // Whether the game binary runs and holds a socket: at its start, only its X connection.
    bool HoldsASocket() {
        std::error_code ec;
        const fs::path proc = "/proc/" + std::to_string(game);
        if (!fs::equivalent(fs::read_symlink(proc / "exe", ec), KV_GAME_BINARY, ec)) return false;
        for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(game) + "/fd", ec))
            if (fs::read_symlink(e.path(), ec).string().rfind("socket:", 0) == 0) return true;
        return false;
    }
    static bool Exited(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

// The start opens the X connection when it makes the game object, after main has caught the
// quit signals; the server frozen, the start waits right there when SIGTERM comes.
TEST_F(DesktopPlayEnd, SigtermWhileTheStartWaitsForTheXServerExits0) {
    ASSERT_TRUE(x.Pause(true));
    StartGame();
    bool connected = false;
    for (int i = 0; i < 2400 && !(connected = HoldsASocket()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!connected) x.Pause(false);
    ASSERT_TRUE(connected) << Log();
    kill(game, SIGTERM);
    ASSERT_TRUE(x.Pause(false));
    const int status = WaitForExit();
    ASSERT_NE(status, -1) << "no exit after SIGTERM\n" << Log();
    EXPECT_TRUE(Exited(status, 0)) << status << "\n" << Log();
    EXPECT_NE(Log().find("Quit during the start"), std::string::npos) << Log();
    EXPECT_TRUE(Saves().empty());
}

TEST_F(DesktopPlayEnd, SigtermWhenThePuzzleCannotBeSavedExits1) {
    StartGame();
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    // The player's folder becomes a file: root writes through permissions, not through this.
    fs::rename(PlayerFolder(), root / "player-folder");
    std::ofstream(PlayerFolder()) << "not a folder";
    kill(game, SIGTERM);
    const int status = WaitForExit();
    ASSERT_NE(status, -1) << "no exit after SIGTERM\n" << Log();
    EXPECT_TRUE(Exited(status, 1)) << status << "\n" << Log();
    EXPECT_NE(Log().find("Quit: the puzzle was not saved"), std::string::npos) << Log();
    EXPECT_NE(Log().find("kolvaro2: the open puzzle was not saved: "), std::string::npos) << Log();
}

// Destroyed by a window tool (the next drawing fails) or the connection killed (Xlib ends the
// process after its handler): either way the puzzle in play is saved first. With the pointer
// resting on the board the cursor trail keeps drawing, and the GL driver's errors about its
// own resources on the gone window name no window.
TEST_F(DesktopPlayEnd, AWindowTakenAwayDuringPlaySavesThePuzzleAndExits1) {
    const char* destroyed = "kolvaro2: the window was destroyed by another program\n";
    const char* killed = "kolvaro2: the connection to the X server is gone: the window was taken away\n";
    const struct CASE {
        const char* way;
        bool pointerOnBoard;
        const char* line; // the one the game writes on stderr
    } cases[] = {
        {"windowclose", false, destroyed}, {"windowclose", true, destroyed}, {"windowkill", true, killed}};
    size_t saves = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.way) + (c.pointerOnBoard ? ", pointer on the board" : ""));
        fs::remove(root / "log.txt"); // the last run's lines must not answer for this one
        StartGame();
        ASSERT_NO_FATAL_FAILURE(StartPlay());
        if (c.pointerOnBoard)
            ASSERT_TRUE(MoveTo(600, 400)) << "no cursor drawn on the board";
        else
            ASSERT_TRUE(x.Xdo("mousemove 1270 1010"));
        ASSERT_TRUE(x.Xdo(std::string("search --name Kolvaro ") + c.way));
        const int status = WaitForExit();
        ASSERT_NE(status, -1) << "no exit after the window went\n" << Log();
        EXPECT_TRUE(Exited(status, 1)) << status << "\n" << Log();
        EXPECT_NE(Log().find("window lost: "), std::string::npos) << Log();
        EXPECT_NE(Log().find(c.line), std::string::npos) << Log();
        ASSERT_EQ(Saves().size(), ++saves) << Log();
        EXPECT_NE(Log().find("writing " + PlayerFolder().string()), std::string::npos) << Log();
    }
}

} // namespace
