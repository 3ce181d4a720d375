// What the shell does with the result codes of the board, the tool bar, the in-game
// options and the player selection, driven through its frame with scripted input.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include "GAME/board/SavedPuzzle.h"
#include "GAME/players/ProfileManager.h"
#include "GAME/tables/ConfigTable.h"
#include "GAME/players/PuzzlePlayerProfile.h"
#include "GAME/players/TrophyRules.h"
#include "GAME/players/ProgressFile.h"
#include "GAME/shell/DialogKit.h"
#include "GAME/shell/FaqScreen.h"
#include "GAME/shell/PlayPanel.h"
#include "GAME/shell/PuzzleOptionsGame.h"
#include "GAME/shell/PuzzleMenu.h"
#include "GAME/shell/PuzzleNotice.h"
#include "GAME/shell/PuzzleQuest.h"
#include "GAME/shell/SavePanel.h"
#include "GAME/shell/ColorChooser.h"
#include "ST/Button.h"
#include "ST/ButtonChk.h"
#include "ST/ButtonMap4.h"
#include "ST/ExitStatus.h"
#include "ST/ListBox.h"
#include "TestFiles.h"
#include "board/CutFixture.h"
#include "shell/PuzzleFixture.h"
#include "ST/Input.h"
#include "ST/SystemServices.h"

namespace fs = std::filesystem;

namespace {

// A book of one 2 x 2 picture read as a loose file, so the board cuts real pieces.
class PuzzleRoutingTest : public PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        oldLowPack = chLowPack;
        chLowPack = nullptr;
        ASSERT_TRUE(cutfix::WritePicturePng((root / "work" / "p.png").string(), 160, 160));
        std::ofstream(root / "work" / "pzls.xml")
            << "<?xml version=\"1.0\"?>\n<puzzles>\n<a>\n"
               "<picture adrSm=\"p_s.jpg\" amount=\"2\" rot=\"0\" adrFm=\"p.png\" />\n"
               "<picture adrSm=\"q_s.jpg\" amount=\"2\" rot=\"0\" adrFm=\"p.png\" />\n"
               "</a>\n</puzzles>\n";
        shell.reset();
        shell = std::make_unique<PUZZLE_UNDER_TEST>();
        puzzle = shell.get();
    }
    void TearDown() override {
        PuzzleFixture::TearDown();
        chLowPack = oldLowPack;
    }

    // A started puzzle, cut and in play, without the start help.
    GAME::PUZZLE_PIECES_SYSTEM& Play() {
        shell->profile->GetSettings()->showHelp = 0;
        Frame();
        shell->StartNow();
        Frame();
        return *shell->board;
    }
    void FrameDt(float dt) {
        game->timer.delta = dt;
        Frame();
    }
    void Click(int x, int y) {
        game->input.OnMouseMove(x, y);
        INPUT::ButtonDown(game->input.buttonLeft);
        Frame();
        INPUT::ButtonUp(game->input.buttonLeft);
        Frame();
    }
    void Tool(int n) {
        Click(static_cast<int>(shell->playPanel->x + PLAY_PANEL::Offset(n)),
              static_cast<int>(shell->playPanel->y));
    }
    // Lays the pieces apart on the table, at rest, so that no two are at joining distance.
    void Spread(GAME::PUZZLE_PIECES_SYSTEM& b) {
        for (GAME::PIECE* p : b.grid)
            Put(p, 150.0f + 300.0f * p->col, 120.0f + 250.0f * p->row);
    }
    static void Put(GAME::PIECE* p, float x, float y) {
        p->sprite->x = x;
        p->sprite->y = y;
        p->targetX = static_cast<int>(x);
        p->targetY = static_cast<int>(y);
        p->velX = p->velY = 0;
    }
    // Puts every piece on its place in the picture and joins them all.
    void Solve(GAME::PUZZLE_PIECES_SYSTEM& b) {
        for (GAME::PIECE* p : b.grid)
            Put(p, 300.0f + static_cast<float>(p->cellW * p->col),
                200.0f + static_cast<float>(p->cellH * p->row));
        for (int pass = 0; pass < 4 && b.partsLeft > 1; pass++)
            for (int i = 0; i < static_cast<int>(b.drawOrder.size()); i++)
                b.TryJoin(i);
    }
    int Look(int n) { return shell->playPanel->Button(n)->stateLook; }
    // Back in the book on the saves page, as after leaving a puzzle.
    void ToSavesPage() {
        shell->board.reset();
        shell->state = 0;
        shell->ReloadSaves();
        shell->SelectCategory(10);
        ASSERT_EQ(shell->page, 10);
    }
    std::vector<GAME::PROGRESS_ENTRY> Progress() {
        return GAME::PROGRESS_FILE::Read(GAME::PROGRESS_FILE::PathIn(PlayerFolder().c_str()));
    }
    // The player as new: no progress file, no saves, no counters (in memory and in set.bin).
    void NewPlayerRecord() {
        fs::remove(GAME::PROGRESS_FILE::PathIn(PlayerFolder().c_str()));
        for (const auto& e : fs::directory_iterator(PlayerFolder()))
            if (e.path().extension() == ".pzl") fs::remove(e.path());
        GAME::TROPHY_COUNTS().Into(*shell->profile->GetSettings());
        ASSERT_EQ(shell->profile->SaveSettings(), 0);
    }
    PUZZLE_PLAYER_PROFILE SetBin() {
        PUZZLE_PLAYER_PROFILE r;
        (void)r.ReadFile(PlayerFolder() + "set.bin");
        return r;
    }
    // The counters of the player in memory and in set.bin, and the progress records: `wins`
    // wins worth `score` points in all.
    void ExpectCounted(size_t wins, uint32_t score) {
        EXPECT_EQ(Progress().size(), wins);
        for (const PUZZLE_PLAYER_PROFILE& r : {*shell->profile->GetSettings(), SetBin()}) {
            EXPECT_EQ(r.completedPuzzles, static_cast<int32_t>(wins));
            EXPECT_EQ(r.totalScore, score);
        }
    }
    // Plays the finale of the solved board to its win dialog.
    void Finale(GAME::PUZZLE_PIECES_SYSTEM& b) {
        for (int n = 0; n < 60 && !b.winDialog; n++)
            FrameDt(0.35f);
        ASSERT_TRUE(b.winDialog) << "the finale never ended";
    }
    // The game started again on the same player folder.
    void Restart() {
        shell.reset();
        shell = std::make_unique<PUZZLE_UNDER_TEST>();
        puzzle = shell.get();
    }
    // Continues a save from the saves page (a won board), the only one when no path is
    // given, and plays it to the win dialog.
    void WinKeptSave(const std::string& path = "") {
        Frame(); // a game started again applies the player's settings first
        if (path.empty()) {
            ASSERT_EQ(SaveFiles(PlayerFolder()), 1);
        }
        ASSERT_NO_FATAL_FAILURE(ToSavesPage());
        const auto& frames = shell->savePanel->frames;
        const auto at = std::find_if(frames.begin(), frames.end(),
                                     [&](const auto& f) { return path.empty() || f->savePath == path; });
        ASSERT_NE(at, frames.end()) << path << " is not on the saves page";
        shell->savePanel->selected = static_cast<int>(at - frames.begin());
        PressKey(VK_RETURN);
        ASSERT_NE(shell->board, nullptr);
        ASSERT_NO_FATAL_FAILURE(Finale(*shell->board));
    }

    const char* oldLowPack = nullptr;
};

// A dialog that answers what the test sets.
class SCRIPTED_DIALOG : public ZSPRITE {
public:
    explicit SCRIPTED_DIALOG(int* answer) : ZSPRITE(ZINNAME->DefaultTexture()), answer(answer) {}
    int Update(int, int) override { return *answer; }
    int Draw(int) override { return 1; }
    int* answer;
};

TEST_F(PuzzleRoutingTest, FinishedPuzzleIsRecordedOnceAndTheWinDialogReturnsToTheBook) {
    GAME::PUZZLE_PIECES_SYSTEM& b = Play();
    ASSERT_EQ(b.rows * b.cols, 4);
    ASSERT_EQ(b.SaveGame(PlayerFolder().c_str(), shell->resolutionCode), 0);
    b.savePath = PlayerFolder() + "1.pzl"; // as if continued from that save
    ASSERT_TRUE(fs::exists(b.savePath));
    shell->ReloadSaves();
    ASSERT_EQ(shell->savesExist, 1);
    EXPECT_EQ(shell->scoresButton->stateLook, 0);
    const std::string progress = GAME::PROGRESS_FILE::PathIn(PlayerFolder().c_str());
    const std::string setBin = PlayerFolder() + "set.bin";
    fs::remove(setBin);

    Solve(b);
    ASSERT_EQ(b.partsLeft, 1);
    FrameDt(0.016f); // the last join: the tools stop answering
    EXPECT_EQ(shell->playPanel->enabled, 0);
    EXPECT_FALSE(fs::exists(progress));
    for (int n = 0; n < 60 && !b.winDialog; n++)
        FrameDt(0.35f);
    ASSERT_TRUE(b.winDialog) << "the finale never ended";
    std::vector<GAME::PROGRESS_ENTRY> entries = GAME::PROGRESS_FILE::Read(progress);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].face, "q_s.jpg"); // the second picture is selected at start
    EXPECT_EQ(entries[0].count, 4);
    EXPECT_EQ(entries[0].score, b.score);
    EXPECT_EQ(b.firstCompletion, 1);
    EXPECT_TRUE(fs::exists(setBin));
    EXPECT_FALSE(fs::exists(b.savePath));

    for (int n = 0; n < 5; n++) // the open win dialog: nothing more is recorded
        FrameDt(0.35f);
    EXPECT_EQ(GAME::PROGRESS_FILE::Read(progress).size(), 1u);
    Tool(4); // the tool bar no longer answers
    EXPECT_EQ(b.hintActive, 0);

    PressKey(VK_RETURN); // the win dialog's OK
    EXPECT_EQ(shell->board, nullptr);
    EXPECT_EQ(shell->state, 0);
    EXPECT_EQ(shell->savesExist, 0);
    EXPECT_EQ(shell->scoresButton->stateLook, 1);
    EXPECT_NE(shell->playPanel, nullptr);
}

// The save of a won puzzle goes only once the progress file and set.bin (the trophies the win
// raised) are both written. Where either cannot be (a folder stands in its place), the save
// stays on the saves page and the player is told: at the finale's end, or on Ctrl+Q over the
// solved board, which then keeps the game running until it is asked again.
TEST_F(PuzzleRoutingTest, AWinThatCannotBeRecordedKeepsItsSaveAndSaysSo) {
    enum WAY { FINALE, CTRL_Q };
    for (const char* blocked : {"Progress.xml", "set.bin"}) {
        for (WAY way : {FINALE, CTRL_Q}) {
            SCOPED_TRACE(std::string(blocked) + (way == FINALE ? ", finale" : ", Ctrl+Q"));
            GAME::PUZZLE_PIECES_SYSTEM& b = Play();
            ASSERT_EQ(b.SaveGame(PlayerFolder().c_str(), shell->resolutionCode), 0);
            b.savePath = PlayerFolder() + "1.pzl"; // continued from that save
            fs::remove_all(PlayerFolder() + blocked);
            fs::create_directories(PlayerFolder() + blocked + "/inner"); // no file can be written there

            Solve(b);
            CAPTURED_STDOUT capture;
            if (way == FINALE) {
                for (int n = 0; n < 60 && !b.winDialog; n++)
                    FrameDt(0.35f);
                ASSERT_TRUE(b.winDialog) << "the finale never ended";
            } else {
                CtrlQ();
                EXPECT_EQ(game->running, 1);
            }
            EXPECT_NE(capture.Take().find("1.pzl is kept"), std::string::npos);
            ASSERT_NE(shell->notice, nullptr);
            EXPECT_EQ(shell->notice->text, strWinNotRecordedKeptError);
            if (way == FINALE) {
                PressKey(VK_RETURN); // the notice's OK
                EXPECT_EQ(shell->notice, nullptr);
                PressKey(VK_RETURN); // the win dialog's OK
                ASSERT_EQ(shell->board, nullptr);
                EXPECT_EQ(shell->savesExist, 1);
            } else {
                CtrlQ(); // asked again: the player goes without the win
                EXPECT_EQ(game->running, 0);
                EXPECT_EQ(game->exitStatus, 0);
                game->running = 1;
                shell->quitting = 0;
                shell->notice.reset();
                shell->board.reset();
                shell->playPanel.reset();
                shell->state = GAME::PUZZLE::SCREEN_MENU;
            }
            EXPECT_EQ(SaveFiles(PlayerFolder()), 1);
            fs::remove_all(PlayerFolder() + blocked);
            fs::remove(PlayerFolder() + "1.pzl");
        }
    }
}

// A win that could not be recorded is in neither file nor in the player's counters, as the
// notice says. Won again from its kept save once the cause is gone, it is one progress record
// and one count in memory and in set.bin.
TEST_F(PuzzleRoutingTest, AWinNotRecordedIsCountedOnceWhenItsKeptSaveIsWon) {
    for (const char* blocked : {"Progress.xml", "set.bin"}) {
        SCOPED_TRACE(blocked);
        ASSERT_NO_FATAL_FAILURE(NewPlayerRecord());
        GAME::PUZZLE_PIECES_SYSTEM& b = Play();
        ASSERT_EQ(b.SaveGame(PlayerFolder().c_str(), shell->resolutionCode), 0);
        b.savePath = PlayerFolder() + "1.pzl"; // continued from that save
        fs::remove_all(PlayerFolder() + blocked);
        fs::create_directories(PlayerFolder() + blocked + "/inner");
        Solve(b);
        ASSERT_NO_FATAL_FAILURE(Finale(b));
        ASSERT_NE(shell->notice, nullptr);
        EXPECT_EQ(shell->notice->text, strWinNotRecordedKeptError);
        const uint32_t score = static_cast<uint32_t>(b.score);
        ASSERT_GT(score, 0u);
        ExpectCounted(0, 0);
        PressKey(VK_RETURN); // the notice's OK
        PressKey(VK_RETURN); // the win dialog's OK
        ASSERT_EQ(shell->board, nullptr);

        fs::remove_all(PlayerFolder() + blocked);
        ASSERT_NO_FATAL_FAILURE(WinKeptSave());
        EXPECT_EQ(shell->notice, nullptr);
        ExpectCounted(1, score);
        EXPECT_EQ(SaveFiles(PlayerFolder()), 0);
        PressKey(VK_RETURN);
    }
}

// A new puzzle whose win cannot be recorded is kept as a continued one is: before either
// file, a save of its own takes the win's mark, and with every numbered name taken it goes
// past them, so no other save is overwritten. The notice says the puzzle is kept. Won again
// once the cause is gone it is one record and one count, with the first win's time (the
// finale played again adds none), and its save goes; the other saves stay as they were.
TEST_F(PuzzleRoutingTest, ANewPuzzleWhoseWinIsNotRecordedIsKeptInASaveOfItsOwn) {
    struct MAX_SAVE {
        int old = cfgMaxSave;
        ~MAX_SAVE() { cfgMaxSave = old; }
    } restore;
    cfgMaxSave = 3;
    for (bool slotsTaken : {false, true}) {
        for (const char* blocked : {"Progress.xml", "set.bin"}) {
            SCOPED_TRACE(std::string(blocked) + (slotsTaken ? ", every numbered save taken" : ""));
            ASSERT_NO_FATAL_FAILURE(NewPlayerRecord());
            std::vector<std::pair<std::string, std::string>> others;
            for (int n = 1; slotsTaken && n < cfgMaxSave; n++) {
                others.emplace_back(PlayerFolder() + std::to_string(n) + ".pzl",
                                    "<?xml version=\"1.0\"?>\n<Save Min=\"2\" regSc=\"" + std::to_string(n) +
                                        "\" />\n");
                WriteFileBytes(others.back().first, others.back().second);
            }
            fs::remove_all(PlayerFolder() + blocked);
            fs::create_directories(PlayerFolder() + blocked + "/inner");

            shell->SelectCategory(1); // the last case ended on the saves page
            GAME::PUZZLE_PIECES_SYSTEM& b = Play();
            ASSERT_TRUE(b.savePath.empty());
            Solve(b);
            ASSERT_NO_FATAL_FAILURE(Finale(b));
            ASSERT_NE(shell->notice, nullptr);
            EXPECT_EQ(shell->notice->text, strWinNotRecordedKeptError);
            ExpectCounted(0, 0);
            const std::string kept = PlayerFolder() + (slotsTaken ? "3.pzl" : "1.pzl");
            EXPECT_EQ(b.savePath, kept);
            GAME::SAVED_PUZZLE save;
            ASSERT_EQ(save.Read(kept.c_str()), 0);
            EXPECT_EQ(save.winMark, b.winMark);
            EXPECT_EQ(save.partsLeft, 1);
            const float wonIn = b.playTime;
            const uint32_t score = static_cast<uint32_t>(b.score);
            PressKey(VK_RETURN); // the notice's OK
            PressKey(VK_RETURN); // the win dialog's OK
            ASSERT_EQ(shell->board, nullptr);
            EXPECT_EQ(shell->savesExist, 1);

            fs::remove_all(PlayerFolder() + blocked);
            ASSERT_NO_FATAL_FAILURE(WinKeptSave(kept));
            EXPECT_EQ(shell->notice, nullptr);
            ExpectCounted(1, score);
            const std::vector<GAME::PROGRESS_ENTRY> records = Progress();
            ASSERT_EQ(records.size(), 1u);
            EXPECT_NEAR(records[0].time, wonIn, 0.01);
            EXPECT_FALSE(fs::exists(kept));
            EXPECT_EQ(SaveFiles(PlayerFolder()), static_cast<int>(others.size()));
            for (const auto& [path, bytes] : others)
                EXPECT_EQ(ReadFileBytes(path), bytes) << path;
            PressKey(VK_RETURN);
        }
    }
}

// Killed at any step of a win, the save kept counts it once when won again: the mark the save
// took first tells what the progress file and set.bin hold already. The states are those a
// kill leaves: the save marked and nothing more, the progress record written, both files
// written but the save not yet deleted; the last also with another puzzle won first, which
// deletes that save, its win being whole.
TEST_F(PuzzleRoutingTest, AWinKilledBetweenItsStepsCountsOnceWhenItsSaveIsWon) {
    struct CASE {
        const char* killed;
        bool progress, setBin, otherWinFirst;
    } cases[] = {
        {"after the save took the mark", false, false, false},
        {"after the progress file", true, false, false},
        {"after set.bin", true, true, false},
        {"after set.bin, another puzzle won first", true, true, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.killed);
        ASSERT_NO_FATAL_FAILURE(NewPlayerRecord());
        GAME::PUZZLE_PIECES_SYSTEM& b = Play();
        Solve(b);
        const int mark = 7001;
        b.winMark = mark;
        b.savePath = PlayerFolder() + "1.pzl";
        ASSERT_EQ(b.SaveGame(PlayerFolder().c_str(), shell->resolutionCode), 0);
        const uint32_t score = static_cast<uint32_t>(b.score);
        if (c.progress) {
            GAME::PROGRESS_ENTRY entry;
            entry.face = b.thumbnailPath;
            entry.score = b.score;
            entry.win = mark;
            ASSERT_EQ(GAME::PROGRESS_FILE::Append(GAME::PROGRESS_FILE::PathIn(PlayerFolder().c_str()), entry,
                                                  nullptr),
                      0);
        }
        if (c.setBin) {
            PUZZLE_PLAYER_PROFILE& record = *shell->profile->GetSettings();
            WIN_RECORD words;
            GAME::TROPHY_RULES::Apply(record, b.TrophyGame(), GAME::TROPHY_THRESHOLDS::FromConfig(), words);
            record.lastWin = mark;
            ASSERT_EQ(shell->profile->SaveSettings(), 0);
        }
        Restart();

        if (c.otherWinFirst) {
            GAME::PUZZLE_PIECES_SYSTEM& other = Play();
            Solve(other);
            ASSERT_NO_FATAL_FAILURE(Finale(other));
            EXPECT_EQ(SaveFiles(PlayerFolder()), 0) << "the whole win's save stays";
            ExpectCounted(2, score + static_cast<uint32_t>(other.score));
        } else {
            ASSERT_NO_FATAL_FAILURE(WinKeptSave());
            ExpectCounted(1, score);
            EXPECT_EQ(SaveFiles(PlayerFolder()), 0);
        }
        EXPECT_EQ(shell->notice, nullptr);
        PressKey(VK_RETURN);
    }
}

// A quit signal after a win that could not be recorded tries it again: still blocked, the game
// ends with status 1 and says so; the cause gone, the win is recorded and the game ends with 0.
TEST_F(PuzzleRoutingTest, AQuitSignalAfterAWinNotRecordedTriesAgain) {
    for (bool causeGone : {false, true}) {
        SCOPED_TRACE(causeGone ? "cause gone" : "still blocked");
        ASSERT_NO_FATAL_FAILURE(NewPlayerRecord());
        GAME::PUZZLE_PIECES_SYSTEM& b = Play();
        ASSERT_EQ(b.SaveGame(PlayerFolder().c_str(), shell->resolutionCode), 0);
        b.savePath = PlayerFolder() + "1.pzl";
        const std::string blocked = GAME::PROGRESS_FILE::PathIn(PlayerFolder().c_str());
        fs::create_directories(blocked + "/inner");
        Solve(b);
        ASSERT_NO_FATAL_FAILURE(Finale(b));
        ASSERT_NE(shell->notice, nullptr);
        const float wonIn = b.playTime;
        PressKey(VK_RETURN);        // the notice's OK
        for (int n = 0; n < 3; n++) // the player reads the win dialog: the board's clock runs on
            FrameDt(0.35f);
        if (causeGone) fs::remove_all(blocked);

        const uint32_t score = static_cast<uint32_t>(b.score);
        CAPTURED_STDOUT capture;
        shell->SaveAndQuit(true); // what SIGTERM, SIGINT and SIGHUP end in
        const std::string log = capture.Take();
        EXPECT_EQ(game->running, 0);
        EXPECT_NE(log.find("Saving score..."), std::string::npos) << "no retry";
        if (causeGone) {
            EXPECT_EQ(game->exitStatus, 0);
            ExpectCounted(1, score);
            ASSERT_EQ(Progress().size(), 1u);
            EXPECT_NEAR(Progress()[0].time, wonIn, 0.01) << "the time of the win, not of the quit";
            EXPECT_EQ(SaveFiles(PlayerFolder()), 0);
        } else {
            EXPECT_EQ(game->exitStatus, EXIT_NOT_SAVED);
            EXPECT_NE(log.find("Quit: the win was not recorded"), std::string::npos);
            ExpectCounted(0, 0);
            EXPECT_EQ(SaveFiles(PlayerFolder()), 1);
            fs::remove_all(blocked);
        }
        game->running = 1;
        game->exitStatus = 0;
        Restart();
    }
}

// A full disk asks the player for space (the other text tells of a write error). The player
// folder is a full file system of its own in a child process, in a mount namespace that
// nobody else sees.
TEST_F(PuzzleRoutingTest, AWinNotRecordedOnAFullDiskAsksForSpace) {
    GAME::PUZZLE_PIECES_SYSTEM& b = Play();
    Solve(b);
    const std::string folder = PlayerFolder();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // Each step has an exit status of its own: only a system that makes no namespace at all
    // may skip; a step after that failing is a fault of the test or of the machine.
    enum : int { SHOWN, NOT_SHOWN, NO_ID_MAP, NOT_PRIVATE, NO_TMPFS, NOT_FILLED, NO_NAMESPACE = 77 };
    if (child == 0) {
        const auto writeProc = [](const char* path, const std::string& text) {
            const int fd = open(path, O_WRONLY);
            const bool ok =
                fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (fd >= 0) close(fd);
            return ok;
        };
        // Root in a container may lack the right to mount, yet be let make a user namespace.
        if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0) {
            const std::string uid = "0 " + std::to_string(geteuid()) + " 1";
            const std::string gid = "0 " + std::to_string(getegid()) + " 1";
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(NO_NAMESPACE);
            if (!writeProc("/proc/self/setgroups", "deny") || !writeProc("/proc/self/uid_map", uid) ||
                !writeProc("/proc/self/gid_map", gid))
                _exit(NO_ID_MAP);
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(NOT_PRIVATE);
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) _exit(NO_TMPFS);
        const int filler = open((folder + "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        if (filler < 0) _exit(NOT_FILLED);
        const std::string block(4096, 'x');
        while (write(filler, block.data(), block.size()) > 0) {
        }
        for (int n = 0; n < 60 && !b.winDialog; n++)
            FrameDt(0.35f);
        _exit(shell->notice && shell->notice->text == strWinNotRecorded ? SHOWN : NOT_SHOWN);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    if (code == NO_NAMESPACE) GTEST_SKIP() << "no mount namespace for a full file system here";
    static const char* const SAID[] = {
        "",
        "the full disk did not show win_not_recorded",
        "the user namespace was made but its id maps could not be written",
        "the namespace was made but its mounts could not be made private",
        "the namespace was made but no tmpfs could be mounted on the player folder",
        "the tmpfs was mounted but no file could be made in it"};
    static_assert(std::size(SAID) == NOT_FILLED + 1);
    ASSERT_LT(code, static_cast<int>(std::size(SAID))) << "exit status " << code;
    EXPECT_EQ(code, SHOWN) << SAID[code];
}

// A per-user folder that cannot be written (a file stands where it would be made): the player
// is told once, confirms the player the first start offers, plays, leaves a puzzle and quits
// as usual; nothing is written and nothing more is said.
TEST_F(PuzzleRoutingTest, AFolderThatCannotBeWrittenIsToldOnceAndTheGamePlaysAndQuitsAsUsual) {
    const fs::path blocked = root / "blocked";
    WriteFileBytes(blocked.string(), "a file");
    setenv("XDG_DATA_HOME", blocked.c_str(), 1);
    shell.reset();
    GAME::firstSettingsOff = 0;
    shell = std::make_unique<PUZZLE_UNDER_TEST>();
    puzzle = shell.get();
    shell->profile->GetSettings()->showHelp = 0;
    Frame();
    ASSERT_NE(shell->notice, nullptr);
    EXPECT_EQ(shell->notice->text, strDataNotKept);
    PressKey(VK_RETURN);
    ASSERT_EQ(shell->notice, nullptr);

    PAZZLE_PROFILE_MANAGER* manager = shell->profile->GetManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->GetSelectedName(), nullptr) << "the first start offers no player";
    manager->okButton->frameW = 40; // the button's texture is a stand-in here
    manager->okButton->frameH = 40;
    Click(static_cast<int>(manager->okButton->x), static_cast<int>(manager->okButton->y));
    EXPECT_EQ(shell->profile->GetManager(), nullptr);

    GAME::PUZZLE_PIECES_SYSTEM& b = Play();
    b.score = 30;
    b.joins = 1;
    Tool(2);
    PressKey(VK_RETURN); // leave
    ASSERT_NE(shell->saveQuest, nullptr);
    PressKey(VK_RETURN); // save: back in the book
    EXPECT_EQ(shell->state, 0);
    EXPECT_EQ(shell->notice, nullptr);

    Play();
    CtrlQ();
    EXPECT_EQ(game->running, 0);
    EXPECT_EQ(game->exitStatus, 0);
    EXPECT_EQ(shell->notice, nullptr);
    EXPECT_EQ(ReadFileBytes(blocked.string()), "a file");
}

// The per-user folder can be written but the player's own folder cannot (a file stands where
// it would be made): nothing of the player's would be kept, and the player is told so.
TEST_F(PuzzleRoutingTest, APlayersFolderThatCannotBeWrittenIsToldToo) {
    const std::string player = PlayerFolder();
    ASSERT_EQ(player.back(), '/');
    shell.reset();
    fs::remove_all(player);
    WriteFileBytes(player.substr(0, player.size() - 1), "a file");
    GAME::firstSettingsOff = 0;
    shell = std::make_unique<PUZZLE_UNDER_TEST>();
    puzzle = shell.get();
    ASSERT_EQ(shell->profile->GetManager(), nullptr) << "not the same player as before";
    ASSERT_EQ(shell->profile->GetPlayerFolder(), player);
    ASSERT_TRUE(iSys.CanWriteInto(GetGameDataFolder()));
    Frame();
    ASSERT_NE(shell->notice, nullptr);
    EXPECT_EQ(shell->notice->text, strDataNotKept);
}

TEST_F(PuzzleRoutingTest, ResolutionMessageLeaveClosesTheBoardAndRefreshesTheMenu) {
    GAME::PUZZLE_PIECES_SYSTEM& b = Play();
    ASSERT_EQ(b.SaveGame(PlayerFolder().c_str(), shell->resolutionCode), 0); // not yet on the saves page
    GAME::PROGRESS_ENTRY done;
    done.face = "q_s.jpg";
    ASSERT_EQ(GAME::PROGRESS_FILE::Append(GAME::PROGRESS_FILE::PathIn(PlayerFolder().c_str()), done, nullptr),
              0);
    ASSERT_EQ(shell->savesExist, 0);
    ASSERT_EQ(shell->scoresButton->stateLook, 0);

    int answer = 0;
    b.message = std::make_unique<SCRIPTED_DIALOG>(&answer);
    Frame();
    ASSERT_NE(shell->board, nullptr);
    answer = -1;
    Frame();
    EXPECT_EQ(shell->board, nullptr);
    EXPECT_EQ(shell->state, 0);
    EXPECT_EQ(shell->savesExist, 1);
    EXPECT_EQ(shell->scoresButton->stateLook, 1);
    Frame(); // the menu runs on
    EXPECT_EQ(shell->state, 0);
}

TEST_F(PuzzleRoutingTest, PressOnAPieceShowsThePocketHelpOnce) {
    GAME::PUZZLE_PIECES_SYSTEM& b = Play();
    Spread(b);
    shell->profile->GetSettings()->showHelp = 1;
    b.introClosed = 1;
    GAME::PIECE* p = b.grid[0];
    Click(static_cast<int>(p->sprite->x), static_cast<int>(p->sprite->y));
    ASSERT_NE(shell->faq, nullptr);
    EXPECT_EQ(shell->faq->type, 2);
    EXPECT_EQ(shell->profile->GetSettings()->showHelp, 0);
}

TEST_F(PuzzleRoutingTest, GhostAndBorderToolsFlipTheBoardFlags) {
    GAME::PUZZLE_PIECES_SYSTEM& b = Play();
    Spread(b);
    b.picture->SetScale(0.5f, 0.5f);
    Tool(1);
    EXPECT_EQ(b.ghostOn, 1);
    EXPECT_EQ(b.picture->quad.colour, 0xAAFFFFFFu);
    EXPECT_EQ(b.picture->scaleX, 1.0f);
    EXPECT_EQ(b.picture->x, 400.0f);
    EXPECT_EQ(b.picture->y, 300.0f);
    EXPECT_EQ(Look(1), 0);
    Tool(1);
    EXPECT_EQ(b.ghostOn, 0);
    EXPECT_EQ(Look(1), 1);

    Tool(3);
    EXPECT_EQ(b.borderToolOn, 1);
    EXPECT_EQ(Look(3), 0);
    Tool(3);
    EXPECT_EQ(b.borderToolOn, 0);
    EXPECT_EQ(Look(3), 1);
    b.ringFlashIndex = -2; // the border is complete: the tool no longer switches on
    Tool(3);
    EXPECT_EQ(b.borderToolOn, 0);
    EXPECT_EQ(Look(3), 1);
}

TEST_F(PuzzleRoutingTest, HintPictureWindowSortAndMagnifierTools) {
    GAME::PUZZLE_PIECES_SYSTEM& b = Play();
    Spread(b);
    Tool(4);
    EXPECT_EQ(b.hintActive, 1);
    EXPECT_EQ(b.hintsUsed, 1);
    EXPECT_EQ(Look(4), 0);

    Tool(6); // every tool clears the hint first
    EXPECT_EQ(b.hintActive, 0);
    EXPECT_EQ(b.sortUsed, 1);

    b.bandActive = 1;
    Tool(5);
    EXPECT_EQ(b.previewOn, 1);
    EXPECT_EQ(b.bandActive, 0);
    EXPECT_EQ(Look(5), 0);
    Tool(5);
    EXPECT_EQ(b.previewOn, 0);
    EXPECT_EQ(Look(5), 1);

    Tool(7);
    EXPECT_EQ(b.magnifierOn, 1);
    EXPECT_EQ(Look(7), 0);
    // The next press only switches the magnifier off; the piece under it is not picked.
    Spread(b);
    GAME::PIECE* p = b.grid[3];
    game->input.OnMouseMove(static_cast<int>(p->sprite->x), static_cast<int>(p->sprite->y));
    INPUT::ButtonDown(game->input.buttonLeft);
    Frame();
    EXPECT_EQ(b.magnifierOn, 0);
    EXPECT_EQ(Look(7), 1);
    EXPECT_EQ(b.grabbed, 0);
    INPUT::ButtonUp(game->input.buttonLeft);
    Frame();
}

TEST_F(PuzzleRoutingTest, ExitToolWithPointsAsksToSaveAndYesReloadsTheSaves) {
    for (int joins : {0, 1}) {
        SCOPED_TRACE(joins);
        GAME::PUZZLE_PIECES_SYSTEM& b = Play();
        b.score = 30;
        b.joins = joins;
        if (joins == 0) { // a save already on disk, not yet on the saves page
            ASSERT_EQ(b.SaveGame(PlayerFolder().c_str(), shell->resolutionCode), 0);
            b.savePath.clear();
        }
        ASSERT_EQ(shell->savesExist, 0);
        Tool(2);
        ASSERT_NE(shell->quitQuest, nullptr);
        PressKey(VK_RETURN);
        ASSERT_NE(shell->saveQuest, nullptr);
        EXPECT_NE(shell->board, nullptr);
        EXPECT_EQ(shell->state, 6);
        PressKey(VK_RETURN);
        EXPECT_EQ(shell->saveQuest, nullptr);
        EXPECT_EQ(shell->board, nullptr);
        EXPECT_EQ(shell->state, 0);
        EXPECT_EQ(SaveFiles(PlayerFolder()), 1);
        EXPECT_EQ(shell->savesExist, 1);
        for (const auto& e : fs::directory_iterator(PlayerFolder()))
            if (e.path().extension() == ".pzl") fs::remove(e.path());
        shell->ReloadSaves();
    }
}

TEST_F(PuzzleRoutingTest, InGameOptionsPreviewTheTableColourAndOnlyOkKeepsIt) {
    GAME::PUZZLE_PIECES_SYSTEM& b = Play();
    PUZZLE_PLAYER_PROFILE* record = shell->profile->GetSettings();
    const uint32_t kept = static_cast<uint32_t>(record->backgroundColor);
    ASSERT_EQ(b.background->quad.colour, kept);
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        Tool(8);
        ASSERT_NE(shell->optionsGame, nullptr);
        COLOR_CHOOSER& chooser = *shell->optionsGame->colorChooser;
        const int other = (chooser.chosen + 1) % 4;
        Click(static_cast<int>(chooser.swatches[other]->x), static_cast<int>(chooser.swatches[other]->y));
        EXPECT_EQ(b.background->quad.colour, chooser.colors[other]);
        EXPECT_EQ(static_cast<uint32_t>(record->backgroundColor), kept);
        Tool(4); // the tool bar does not answer behind the dialog
        EXPECT_EQ(b.hintActive, 0);
        const uint32_t chosen = chooser.colors[other];
        fs::remove(PlayerFolder() + "set.bin");
        PressKey(ok ? VK_RETURN : VK_ESCAPE);
        EXPECT_EQ(shell->optionsGame, nullptr);
        EXPECT_TRUE(fs::exists(PlayerFolder() + "set.bin"));
        const uint32_t now = ok ? chosen : kept;
        EXPECT_EQ(static_cast<uint32_t>(record->backgroundColor), now);
        EXPECT_EQ(b.background->quad.colour, now);
    }
}

TEST_F(PuzzleRoutingTest, PlayerChangeLoadsTheOtherPlayersSavesAndSettings) {
    // A second player with a save and another video mode.
    Play();
    const std::string first = shell->profile->GetPlayerName();
    {
        PROFILE other(nullptr);
        ASSERT_TRUE(other.ChangePlayer("Второй"));
        other.GetSettings()->videoMode = 786432;
        other.GetSettings()->fullScreen = 0;
        other.SaveSettings();
        ASSERT_EQ(shell->board->SaveGame(other.GetPlayerFolder(), shell->resolutionCode), 0);
    }
    PressKey(VK_ESCAPE);
    PressKey(VK_RETURN);
    ASSERT_EQ(shell->state, 0);
    ASSERT_EQ(shell->savesExist, 0);

    shell->profile->OpenProfileManager();
    PAZZLE_PROFILE_MANAGER* manager = shell->profile->GetManager();
    ASSERT_NE(manager, nullptr);
    PressKey(VK_RETURN); // the open selection holds the menu's keys
    EXPECT_EQ(shell->state, 0);
    EXPECT_EQ(shell->board, nullptr);
    auto& items = manager->list->items;
    for (size_t i = 0; i < items.size(); i++)
        if (items[i].name == "Второй") manager->list->selectedIndex = static_cast<int32_t>(i);
    Click(static_cast<int>(manager->okButton->x), static_cast<int>(manager->okButton->y));
    EXPECT_EQ(shell->profile->GetManager(), nullptr);
    EXPECT_EQ(shell->profile->GetPlayerName(), "Второй");
    EXPECT_EQ(shell->savesExist, 1);
    EXPECT_EQ(shell->resolutionCode, 786432);
    EXPECT_EQ(game->centerX, 512);
    EXPECT_NE(first, "Второй");
}

// Players A, then B, the current one: Delete asks about B by name, No keeps everyone, Yes
// removes B alone.
TEST_F(PuzzleRoutingTest, DeleteInThePlayerSelectionAsksAboutTheCurrentPlayerFirst) {
    Frame();
    ASSERT_TRUE(shell->profile->ChangePlayer("A"));
    ASSERT_TRUE(shell->profile->ChangePlayer("B%s"));
    const fs::path data = shell->profile->dataFolder;
    std::ofstream(data / "B%s" / "1.pzl") << "B's save";
    std::ofstream(data / "A" / "1.pzl") << "A's save";
    shell->profile->OpenProfileManager();
    PAZZLE_PROFILE_MANAGER* manager = shell->profile->GetManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_STREQ(manager->GetSelectedName(), "B%s");
    // Without the picture packs the buttons have no size of their own: Delete gets one, apart.
    const int delX = 200, delY = 150;
    manager->deleteButton->x = delX;
    manager->deleteButton->y = delY;
    manager->deleteButton->frameW = 40;
    manager->deleteButton->frameH = 20;

    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        Click(delX, delY);
        ASSERT_NE(shell->deleteQuest, nullptr);
        EXPECT_NE(TableText(shell->deleteQuest->text).find("B%s"), std::string::npos)
            << shell->deleteQuest->text;
        EXPECT_TRUE(fs::exists(data / "B%s" / "1.pzl")); // nothing goes before the answer
        Click(delX, delY);                               // the selection behind the question takes no clicks
        PressKey(yes ? VK_RETURN : VK_ESCAPE);
        EXPECT_EQ(shell->deleteQuest, nullptr);
        ASSERT_EQ(shell->profile->GetManager(), manager); // the selection stays open
        EXPECT_EQ(fs::exists(data / "B%s"), !yes);
        EXPECT_TRUE(fs::exists(data / "A" / "1.pzl"));
    }
    EXPECT_NE(shell->profile->GetPlayerName(), "B%s");
    EXPECT_EQ(shell->state, 0);
}

TEST_F(PuzzleRoutingTest, CtrlQDuringTheFinaleOrTheWinDialogRecordsTheWinAndSavesNothing) {
    for (bool dialogOpen : {false, true}) {
        SCOPED_TRACE(dialogOpen);
        GAME::PUZZLE_PIECES_SYSTEM& b = Play();
        ASSERT_EQ(b.SaveGame(PlayerFolder().c_str(), shell->resolutionCode), 0);
        b.savePath = PlayerFolder() + "1.pzl"; // continued from that save
        const size_t before = Progress().size();
        Solve(b);
        FrameDt(0.016f); // the last join: the finale runs
        ASSERT_EQ(b.gridFlashIndex >= 0, true);
        for (int n = 0; dialogOpen && n < 60 && !b.winDialog; n++)
            FrameDt(0.35f);
        ASSERT_EQ(b.winDialog != nullptr, dialogOpen);
        fs::remove(PlayerFolder() + "set.bin");

        shell->quitting = 0;
        CtrlQ();
        EXPECT_EQ(game->running, 0);
        EXPECT_EQ(SaveFiles(PlayerFolder()), 0) << "a solved puzzle was saved as unfinished";
        ASSERT_EQ(Progress().size(), before + 1);
        EXPECT_EQ(Progress().back().score, b.score);
        EXPECT_TRUE(fs::exists(PlayerFolder() + "set.bin") || dialogOpen);
        EXPECT_NE(b.winDialog, nullptr);
        game->running = 1;
    }
}

TEST_F(PuzzleRoutingTest, ASaveHoldingAFinishedBoardPlaysTheFinaleAndTheWinDialog) {
    GAME::PUZZLE_PIECES_SYSTEM& b = Play();
    Solve(b);
    ASSERT_EQ(b.partsLeft, 1);
    ASSERT_EQ(b.SaveGame(PlayerFolder().c_str(), shell->resolutionCode), 0); // as older builds did
    ASSERT_NO_FATAL_FAILURE(ToSavesPage());
    const size_t before = Progress().size();

    PressKey(VK_RETURN);
    ASSERT_NE(shell->board, nullptr);
    GAME::PUZZLE_PIECES_SYSTEM& loaded = *shell->board;
    for (int n = 0; n < 60 && !loaded.winDialog; n++)
        FrameDt(0.35f);
    ASSERT_NE(loaded.winDialog, nullptr) << "the finale never came";
    EXPECT_EQ(Progress().size(), before + 1);
    EXPECT_EQ(SaveFiles(PlayerFolder()), 0);
    PressKey(VK_RETURN); // the win dialog's OK leads back to the book
    EXPECT_EQ(shell->board, nullptr);
    EXPECT_EQ(shell->state, 0);
}

TEST_F(PuzzleRoutingTest, ASaveThatNoLongerLoadsLeavesThePlayerInTheBookWithANotice) {
    GAME::PUZZLE_PIECES_SYSTEM& b = Play();
    ASSERT_EQ(b.SaveGame(PlayerFolder().c_str(), shell->resolutionCode), 0);
    ASSERT_NO_FATAL_FAILURE(ToSavesPage());
    fs::remove(PlayerFolder() + "1.pzl");

    PressKey(VK_RETURN);
    EXPECT_EQ(shell->board, nullptr);
    EXPECT_EQ(shell->state, 0);
    ASSERT_NE(shell->notice, nullptr);
    EXPECT_EQ(shell->notice->text, strSaveNotLoaded);
    EXPECT_EQ(shell->savesExist, 0); // the page was read again
    PressKey(VK_RETURN);             // closes the notice and starts nothing
    EXPECT_EQ(shell->notice, nullptr);
    EXPECT_EQ(shell->board, nullptr);
    PressKey(VK_RETURN);
    EXPECT_NE(shell->board, nullptr);
}

// The saves tab goes with the last save and comes back with the next one: saved on leaving
// a puzzle, or a file put back into the player folder while the book is shown.
TEST_F(PuzzleRoutingTest, TheSavesTabComesBackWhenASaveAppearsAgain) {
    enum WAY { SAVED_ON_LEAVING, FILE_PUT_BACK };
    for (WAY way : {SAVED_ON_LEAVING, FILE_PUT_BACK}) {
        SCOPED_TRACE(way);
        GAME::PUZZLE_PIECES_SYSTEM& b = Play();
        ASSERT_EQ(b.SaveGame(PlayerFolder().c_str(), shell->resolutionCode), 0);
        const std::string kept = ReadFileBytes(PlayerFolder() + "1.pzl");
        ASSERT_NO_FATAL_FAILURE(ToSavesPage());
        ASSERT_EQ(shell->menu->savesTabShown, 1);
        fs::remove(PlayerFolder() + "1.pzl");
        PressKey(VK_RETURN);
        ASSERT_NE(shell->notice, nullptr);
        PressKey(VK_RETURN);
        ASSERT_EQ(shell->notice, nullptr);
        EXPECT_EQ(shell->menu->savesTabShown, 0);
        if (way == SAVED_ON_LEAVING) {
            GAME::PUZZLE_PIECES_SYSTEM& next = Play();
            next.score = 30;
            next.joins = 1;
            Tool(2);
            PressKey(VK_RETURN);
            ASSERT_NE(shell->saveQuest, nullptr);
            PressKey(VK_RETURN);
            ASSERT_EQ(shell->state, 0);
        } else {
            WriteFileBytes(PlayerFolder() + "1.pzl", kept);
            FrameDt(0.5f);
            FrameDt(0.6f); // the book looks at the player folder about once a second
        }
        EXPECT_EQ(shell->savesExist, 1);
        EXPECT_EQ(shell->menu->savesTabShown, 1);
        shell->SelectCategory(10);
        EXPECT_EQ(shell->page, 10);
        for (const auto& e : fs::directory_iterator(PlayerFolder()))
            if (e.path().extension() == ".pzl") fs::remove(e.path());
        if (way == FILE_PUT_BACK) { // taken away again while a category page is shown
            shell->SelectCategory(2);
            FrameDt(1.1f);
            EXPECT_EQ(shell->menu->savesTabShown, 0);
            EXPECT_EQ(shell->page, 2);
        }
        shell->ReloadSaves();
    }
}

// The notice says what failed: only a full disk is told to look at the disk space.
TEST_F(PuzzleRoutingTest, ASaveThatCannotBeWrittenOnLeavingKeepsThePuzzleAndSaysWhy) {
    // sysfs refuses new files even to root; where it is mounted read-only the cause differs.
    const int sysfs = open("/sys/kv-probe", O_CREAT | O_WRONLY, 0644) < 0 ? errno : 0;
    const struct {
        std::string savePath;
        const char* const* text;
    } cases[] = {
        {(root / "gone" / "1.pzl").string(), &strSaveNotWrittenGone}, // a folder that does not exist
        {"/sys/1.pzl", sysfs == EACCES ? &strSaveNotWrittenDenied : &strSaveNotWrittenReadOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.savePath);
        if (c.savePath == "/sys/1.pzl" && sysfs != EACCES && sysfs != EROFS) continue;
        GAME::PUZZLE_PIECES_SYSTEM& b = Play();
        b.score = 30;
        b.joins = 1;
        b.savePath = c.savePath;
        Tool(2);
        PressKey(VK_RETURN); // leave
        ASSERT_NE(shell->saveQuest, nullptr);
        PressKey(VK_RETURN); // save
        EXPECT_EQ(shell->board.get(), &b);
        EXPECT_EQ(shell->state, 6);
        EXPECT_EQ(shell->saveQuest, nullptr);
        ASSERT_NE(shell->notice, nullptr);
        EXPECT_EQ(shell->notice->text, *c.text);
        EXPECT_NE(shell->notice->text, strSaveNotWritten);
        PressKey(VK_RETURN);
        EXPECT_EQ(shell->notice, nullptr);
        EXPECT_EQ(shell->board.get(), &b); // still in play
        Tool(4);
        EXPECT_EQ(b.hintActive, 1);
        // Back to the book for the next case.
        shell->board.reset();
        shell->playPanel.reset();
        shell->state = GAME::PUZZLE::SCREEN_MENU;
    }
}

TEST_F(PuzzleRoutingTest, EveryWayOutOfPlayDeletesTheStartHelp) {
    enum WAY { EXIT_TOOL, RESOLUTION_LEAVE, CTRL_Q };
    for (WAY way : {EXIT_TOOL, RESOLUTION_LEAVE, CTRL_Q}) {
        SCOPED_TRACE(way);
        shell->profile->GetSettings()->showHelp = 1;
        Frame();
        shell->StartNow();
        Frame();
        ASSERT_NE(shell->faq, nullptr);
        EXPECT_EQ(shell->faq->modal, 0); // not shown yet
        int answer = -1;
        if (way == EXIT_TOOL) {
            Tool(2);
            ASSERT_NE(shell->quitQuest, nullptr);
            // Pictures missing from the packs are 1 x 1: the yes button gets an area of its
            // own, away from the help's OK.
            shell->faq->okButton->x = shell->faq->okButton->y = 0.0f;
            shell->quitQuest->yesButton->frameW = shell->quitQuest->yesButton->frameH = 40;
            Click(static_cast<int>(shell->quitQuest->yesButton->x),
                  static_cast<int>(shell->quitQuest->yesButton->y));
        } else if (way == RESOLUTION_LEAVE) {
            shell->board->message = std::make_unique<SCRIPTED_DIALOG>(&answer);
            Frame();
        } else {
            shell->quitting = 0;
            CtrlQ();
            game->running = 1;
            shell->board.reset();
            shell->state = 0;
        }
        EXPECT_EQ(shell->faq, nullptr);
        ASSERT_EQ(shell->state, 0);
        PressKey(VK_RETURN); // the menu's Enter starts the selected picture again
        EXPECT_EQ(shell->state, 6);
        EXPECT_NE(shell->board, nullptr);
        shell->board.reset();
        shell->faq.reset();
        shell->state = 0;
    }
}
// The options screen's cancel leaves no help behind, and its start brings the help with the
// puzzle; a change of player drops a help left over, so the menu's next Enter starts a picture.
TEST_F(PuzzleRoutingTest, TheStartHelpComesOnlyWithAPuzzleThroughTheOptionsScreenAndAPlayerChange) {
    using GAME::PUZZLE;
    shell->profile->GetSettings()->showHelp = 1;
    Frame();
    shell->SetPzlOpt();
    Frame();
    ASSERT_EQ(shell->state, PUZZLE::SCREEN_OPTIONS);
    PressKey(VK_ESCAPE); // cancel
    EXPECT_EQ(shell->state, PUZZLE::SCREEN_MENU);
    EXPECT_EQ(shell->board, nullptr);
    EXPECT_EQ(shell->faq, nullptr);

    shell->SetPzlOpt();
    Frame();
    PressKey(VK_RETURN); // start
    ASSERT_EQ(shell->state, PUZZLE::SCREEN_PLAY);
    ASSERT_NE(shell->faq, nullptr);
    EXPECT_EQ(shell->faq->type, 1);
    shell->board.reset(); // the ways out of play have a test of their own
    shell->state = PUZZLE::SCREEN_MENU;

    {
        PROFILE other(nullptr);
        ASSERT_TRUE(other.ChangePlayer("Второй"));
        other.SaveSettings();
    }
    shell->faq = FAQ_SCREEN::Open(1); // a help left over in the menu
    shell->profile->OpenProfileManager();
    PAZZLE_PROFILE_MANAGER* manager = shell->profile->GetManager();
    ASSERT_NE(manager, nullptr);
    auto& items = manager->list->items;
    for (size_t i = 0; i < items.size(); i++)
        if (items[i].name == "Второй") manager->list->selectedIndex = static_cast<int32_t>(i);
    Click(static_cast<int>(manager->okButton->x), static_cast<int>(manager->okButton->y));
    ASSERT_EQ(shell->profile->GetPlayerName(), "Второй");
    EXPECT_EQ(shell->faq, nullptr);
    PressKey(VK_RETURN);
    EXPECT_EQ(shell->state, PUZZLE::SCREEN_PLAY);
    EXPECT_NE(shell->board, nullptr);
}
// The screen name that automated runs wait for follows what is open, in play tool by tool.
TEST_F(PuzzleRoutingTest, TheScreenNameFollowsWhatIsOpen) {
    Frame();
    EXPECT_EQ(shell->ScreenName(), "menu page 1");
    PressKey(VK_ESCAPE);
    EXPECT_EQ(shell->ScreenName(), "quit-question");
    PressKey(VK_ESCAPE);
    GAME::PUZZLE_PIECES_SYSTEM& b = Play();
    Spread(b);
    EXPECT_EQ(shell->ScreenName(), "board");
    const struct {
        int tool;
        const char* name;
    } tools[] = {{PLAY_PANEL::TOOL_FRAME, "board ghost"},
                 {PLAY_PANEL::TOOL_BORDER, "board ghost border"},
                 {PLAY_PANEL::TOOL_IMAGE, "board picture x2 ghost border"},
                 {PLAY_PANEL::TOOL_IMAGE, "board ghost border"},
                 {PLAY_PANEL::TOOL_FRAME, "board border"},
                 {PLAY_PANEL::TOOL_BORDER, "board"},
                 {PLAY_PANEL::TOOL_HINT, "board hint"},
                 {PLAY_PANEL::TOOL_SETTINGS, "options-in-game"}};
    for (const auto& t : tools) {
        Tool(t.tool);
        EXPECT_EQ(shell->ScreenName(), t.name) << t.tool;
    }
    testing::internal::CaptureStdout();
    shell->LogScreen();
    shell->LogScreen(); // unchanged: logged once
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Screen: options-in-game\n");
}
} // namespace

namespace {

// A window over the play screen takes the frames; the tool the pointer had swollen must not
// stay swollen and hovered under it once the pointer has left, and pressed looks stay.
TEST_F(PuzzleRoutingTest, ToolBarLetsGoOfTheHoverUnderAWindow) {
    enum WINDOW { HELP, QUIT_QUESTION };
    for (WINDOW window : {HELP, QUIT_QUESTION}) {
        SCOPED_TRACE(window);
        Play();
        shell->playPanel->SetButtonPressed(PLAY_PANEL::TOOL_FRAME);
        BUTTONACT* hint = shell->playPanel->Button(PLAY_PANEL::TOOL_HINT);
        game->input.OnMouseMove(static_cast<int>(hint->x), static_cast<int>(hint->y));
        Frame();
        Frame();
        ASSERT_EQ(hint->state, 1);
        ASSERT_GT(hint->scaleY, 0.7f);
        if (window == HELP) {
            shell->profile->GetSettings()->showHelp = 1;
            shell->ShowFAQ(2);
            ASSERT_NE(shell->faq, nullptr);
            ASSERT_EQ(shell->faq->modal, 1);
        } else {
            shell->ShowQuitQuest();
            ASSERT_NE(shell->quitQuest, nullptr);
        }
        game->input.OnMouseMove(20, 20);
        Frame();
        for (int n = PLAY_PANEL::TOOL_FRAME; n <= PLAY_PANEL::TOOL_SETTINGS; ++n) {
            const BUTTONACT* b = shell->playPanel->Button(n);
            EXPECT_FLOAT_EQ(b->scaleY, 0.7f) << n;
            EXPECT_FLOAT_EQ(b->y, shell->playPanel->y) << n;
            EXPECT_EQ(b->state, n == PLAY_PANEL::TOOL_FRAME ? 3 : 0) << n;
            EXPECT_EQ(b->hintShown, 0) << n;
        }
        shell->faq.reset();
        shell->quitQuest.reset();
        shell->board.reset();
        shell->state = 0;
    }
}

} // namespace

namespace {

// Whatever window opens over the play screen, the tool bar under it neither swells, hints nor
// answers a click, and a press on a piece takes nothing, until the window is gone.
TEST_F(PuzzleRoutingTest, EveryWindowOverThePlayScreenHoldsTheToolBarAndTheTable) {
    enum WINDOW { RESOLUTION_MESSAGE, WIN_DIALOG, HELP, QUIT_QUESTION, SAVE_QUESTION, OPTIONS, NOTICE };
    int answer = 0;
    for (WINDOW window :
         {RESOLUTION_MESSAGE, WIN_DIALOG, HELP, QUIT_QUESTION, SAVE_QUESTION, OPTIONS, NOTICE}) {
        SCOPED_TRACE(window);
        GAME::PUZZLE_PIECES_SYSTEM& b = Play();
        Spread(b);
        GAME::PIECE* piece = b.grid[0];
        Put(piece, 60.0f, 60.0f); // clear of every window at the screen centre
        switch (window) {
        case RESOLUTION_MESSAGE:
            b.message.reset(shell->ResolutionMessage());
            break;
        case WIN_DIALOG:
            b.gridFlashIndex = -2;
            b.winDialog = std::make_unique<SCRIPTED_DIALOG>(&answer);
            break;
        case HELP:
            shell->profile->GetSettings()->showHelp = 1;
            shell->ShowFAQ(GAME::PUZZLE::HELP_AT_FIRST_PICK);
            break;
        case QUIT_QUESTION:
            shell->ShowQuitQuest();
            break;
        case SAVE_QUESTION:
            shell->saveQuest = PUZZLE_SAVE_QUEST::Open();
            break;
        case OPTIONS:
            shell->ToggleOptionsGame();
            break;
        case NOTICE:
            shell->ShowNotice(strSaveNotWritten);
            break;
        }
        ASSERT_TRUE(shell->WindowOverPlay());

        BUTTONACT* ghost = shell->playPanel->Button(PLAY_PANEL::TOOL_FRAME);
        game->input.OnMouseMove(static_cast<int>(ghost->x), static_cast<int>(ghost->y));
        for (int n = 0; n < 3; n++)
            Frame();
        EXPECT_FLOAT_EQ(ghost->scaleY, 0.7f);
        EXPECT_EQ(ghost->state, 0);
        EXPECT_EQ(ghost->hintShown, 0);
        Tool(PLAY_PANEL::TOOL_FRAME);
        EXPECT_EQ(b.ghostOn, 0);
        EXPECT_EQ(shell->playPanel->Button(PLAY_PANEL::TOOL_FRAME)->stateLook, 1);

        game->input.OnMouseMove(60, 60);
        INPUT::ButtonDown(game->input.buttonLeft);
        Frame();
        EXPECT_EQ(b.grabbed, 0);
        INPUT::ButtonUp(game->input.buttonLeft);
        Frame();
        EXPECT_TRUE(shell->WindowOverPlay()) << "the clicks closed the window";

        shell->faq.reset();
        shell->quitQuest.reset();
        shell->saveQuest.reset();
        shell->notice.reset();
        if (shell->optionsGame) shell->ToggleOptionsGame();
        shell->board.reset();
        shell->state = 0;
    }
}

} // namespace

namespace {

// A save deleted behind the game's back while the saves page is open: the page reads the
// folder again, nothing is selected any more, and Enter starts nothing until the player
// picks a save.
TEST_F(PuzzleRoutingTest, EnterStartsNothingAfterTheSelectedSaveWentAway) {
    GAME::PUZZLE_PIECES_SYSTEM& b = Play();
    ASSERT_EQ(b.SaveGame(PlayerFolder().c_str(), shell->resolutionCode), 0);
    b.savePath.clear();
    ASSERT_EQ(b.SaveGame(PlayerFolder().c_str(), shell->resolutionCode), 0);
    ASSERT_NO_FATAL_FAILURE(ToSavesPage());
    ASSERT_EQ(shell->savePanel->frames.size(), 2u);
    const std::string chosen = shell->savePanel->Selected()->savePath;
    fs::remove(chosen);
    FrameDt(0.6f);
    FrameDt(0.6f); // the book looks at the player folder about once a second
    ASSERT_EQ(shell->savePanel->frames.size(), 1u);
    EXPECT_EQ(shell->savePanel->Selected(), nullptr);

    PressKey(VK_RETURN);
    EXPECT_EQ(shell->board, nullptr);
    EXPECT_EQ(shell->notice, nullptr);
    EXPECT_EQ(shell->state, 0);
    shell->savePanel->selected = 0; // the player picks the save left
    PressKey(VK_RETURN);
    EXPECT_NE(shell->board, nullptr);
    EXPECT_EQ(shell->state, 6);
}

} // namespace
