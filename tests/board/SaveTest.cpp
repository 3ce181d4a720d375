/*
 * Exercises the whole save and load path of a board. A fixture builds a 4 x 3 board in mid-play.
 * SaveGame writes it as a numbered .pzl file into the fixture's folder, and LoadSave reads it back
 * into a fresh board or one already played. The tests check that pieces, groups, draw order and
 * counters come back, and how slots are picked and reused. Broken files must leave the board
 * untouched, while mendable ones load clamped with a "save: " log line and then keep playing
 * through Update. cfgMaxSave is global state that each test's SetUp sets before any save.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include "GAME/board/BoardHost.h"
#include "GAME/tables/ConfigTable.h"
#include "TestFiles.h"
#include "ToolFixture.h"

using namespace GAME;

namespace {

class SaveTest : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        // SaveSlots lowers this global limit to 1, so every test sets it back to 150 before
        // saving.
        cfgMaxSave = 150;
        EnterDir();
    }
    // A 4 x 3 board in mid-play: two groups, turned pieces, a pocket piece, counters.
    std::unique_ptr<BOARD_UNDER_TEST> Played(float distortion = 1.0f) {
        // Board(400, 300, 3) cuts 12 pieces in grid order, 4 to a row, as the indices below
        // assume: grid 1 and 2 are neighbours in a row, and grid 9 is one row under grid 5.
        auto b = Board(400, 300, 3, distortion);
        b->rotationOn = 1;
        for (size_t i = 0; i < b->grid.size(); i++) {
            PIECE* p = b->grid[i];
            // Each piece starts loose at its own spot: x steps by 70 px and y cycles through five
            // rows 30 px apart, so grid 7 rests at (590, 260).
            Rest(p, 100 + 70 * static_cast<int>(i), 200 + 30 * static_cast<int>(i % 5));
        }
        // The groups lie as the cut joins them.
        const int w = b->grid[0]->cellW, h = b->grid[0]->cellH;
        // Grouped pieces must lie as the cut joins them, or the load loosens them, as
        // GroupsThatDoNotHoldTogetherComeBackLoose shows. So grid 2 sits one cell right of grid 1,
        // grid 6 one cell right of grid 5, and grid 9 one cell under grid 5.
        Rest(b->grid[1], 300, 500);
        Rest(b->grid[2], 300 + w, 500);
        Rest(b->grid[5], 600, 500);
        Rest(b->grid[6], 600 + w, 500);
        Rest(b->grid[9], 600, 500 + h);
        b->grid[1]->group = b->grid[2]->group = 1;
        b->grid[5]->group = b->grid[6]->group = b->grid[9]->group = 2;
        // The counter matches the highest group id in use, so a load finds nothing above it to
        // raise.
        b->groupCounter = 2;
        b->grid[3]->turns = 2;
        // The sprite gets the half-turn angle but the outline is left as cut; the load test
        // expects the outline to be turned from the stored turns alone.
        b->grid[3]->sprite->angle = 3.1415927f;
        b->grid[11]->inPocket = 1;
        // A fractional x checks that positions survive the text form exactly.
        b->grid[7]->sprite->x = 333.25f;
        b->score = 120;
        b->joins = 3;
        b->partsLeft = 9;
        b->hintsUsed = 2;
        b->playTime = 61.5f;
        b->quickJoins = 1;
        b->pocketUsed = 1;
        // borderParts is recounted here so the file holds the value a load would recount (9), and
        // no "save: " mend line appears for it.
        b->borderParts = b->CountBorderParts();
        // Both groups go behind the loose pieces in drawOrder; the load is expected to rebuild the
        // same layering.
        b->SendGroupToBack(1, 0);
        b->SendGroupToBack(2, 0);
        return b;
    }
    std::string Folder() const { return dir.path.string() + "/"; }
};

TEST_F(SaveTest, LoadingASaveRebuildsTheSameBoard) {
    auto a = Played();
    // The last argument is the resolution written to the file; loading with the same value raises
    // no message, as AnotherVideoModeAsksThroughTheHost checks.
    ASSERT_EQ(a->SaveGame(Folder().c_str(), 786432), 0);
    // In an empty folder the first free slot is 1.pzl.
    const std::string file = Folder() + "1.pzl";
    const std::string bytes = ReadFileBytes(file);
    ASSERT_FALSE(bytes.empty());

    BOARD_UNDER_TEST b;
    // The log is held until Take, so the load's lines can be searched afterwards.
    CAPTURED_STDOUT capture;
    ASSERT_EQ(b.LoadSave(file.c_str(), nullptr, 786432), 0);
    std::string log = capture.Take();
    EXPECT_NE(log.find("Loading... " + file + "\nloaded\ninitialisation\n"), std::string::npos);
    EXPECT_NE(log.find("tmp= 786432\nres= 786432\n"), std::string::npos);
    // A refused load leaves state at 0 (see BadFilesLeaveTheBoardUntouchedAndMendedOnesPlay); 4 is
    // what every successful load here reaches.
    EXPECT_EQ(b.state, 4);
    EXPECT_EQ(b.savePath, file);
    EXPECT_EQ(b.rotationOn, 1);
    ASSERT_EQ(b.grid.size(), a->grid.size());
    for (size_t i = 0; i < b.grid.size(); i++) {
        const PIECE *p = a->grid[i], *q = b.grid[i];
        SCOPED_TRACE(testing::Message() << "piece " << i);
        EXPECT_EQ(q->sprite->x, p->sprite->x);
        EXPECT_EQ(q->sprite->y, p->sprite->y);
        EXPECT_EQ(q->turns, p->turns);
        EXPECT_EQ(q->group, p->group);
        EXPECT_EQ(q->inPocket, p->inPocket);
        // Loaded pieces rest, unlike a save without pieces, whose fresh cut sets some of them
        // flying.
        EXPECT_EQ(q->velX, 0);
        // Identical pixels show the cut is rebuilt from the stored picture, piece count and
        // distortion.
        EXPECT_EQ(q->sprite->quad.texture->pixels, p->sprite->quad.texture->pixels);
    }
    // Groups behind the loose pieces, the group seen last in grid order at the very back.
    EXPECT_EQ(b.drawOrder.back()->group, 2);
    // Group 1's two pieces come just before group 2's three, so the fourth entry from the end
    // belongs to group 1.
    EXPECT_EQ(b.drawOrder[b.drawOrder.size() - 4]->group, 1);
    EXPECT_EQ(b.drawOrder.front()->group, 0);
    // The outline is turned by the stored turns (the test set them without turning it).
    EXPECT_EQ(b.grid[3]->shape->head->x, -a->grid[3]->shape->head->x);
    EXPECT_EQ(b.grid[3]->shape->head->y, -a->grid[3]->shape->head->y);
    EXPECT_EQ(b.score, 120);
    EXPECT_EQ(b.partsLeft, 9);
    EXPECT_EQ(b.groupCounter, 2);
    EXPECT_FLOAT_EQ(b.playTime, 61.5f);
    EXPECT_EQ(b.scoreCounter->target, 120);
    // Saving again overwrites the same file with the same bytes.
    ASSERT_EQ(b.SaveGame(Folder().c_str(), 786432), 0);
    EXPECT_EQ(ReadFileBytes(file), bytes);
    EXPECT_FALSE(std::filesystem::exists(Folder() + "2.pzl"));
}

TEST_F(SaveTest, DistortionIsStoredRoundedSoTheCutComesBackTheSame) {
    auto a = Played(0.35f);
    // The distortion is written as the whole percent 35; loading divides it back to 0.35, so the
    // same pixels come out.
    ASSERT_EQ(a->SaveGame(Folder().c_str(), 1), 0);
    EXPECT_NE(ReadFileBytes(Folder() + "1.pzl").find("distort=\"35\""), std::string::npos);
    BOARD_UNDER_TEST b;
    ASSERT_EQ(b.LoadSave((Folder() + "1.pzl").c_str(), nullptr, 1), 0);
    EXPECT_FLOAT_EQ(b.distortion, 0.35f);
    for (size_t i = 0; i < b.grid.size(); i++)
        EXPECT_EQ(b.grid[i]->sprite->quad.texture->pixels, a->grid[i]->sprite->quad.texture->pixels) << i;
}

TEST_F(SaveTest, APieceInMidTurnIsSavedWithItsTurnFinished) {
    auto a = Played();
    PIECE* p = a->grid[0];
    p->StartTurn(p->sprite->x + 20.0f, p->sprite->y);
    p->turnProgress = 0.5f;
    p->StepTurn();
    // The save is taken halfway through the turn, yet the file must hold the finished turn count
    // and end position.
    ASSERT_EQ(a->SaveGame(Folder().c_str(), 1), 0);
    // A progress of 2.0 lets StepTurn finish the turn on the original, so its end position can be
    // compared with the loaded one.
    p->turnProgress = 2.0f; // let the turn finish here too
    p->StepTurn();
    BOARD_UNDER_TEST b;
    ASSERT_EQ(b.LoadSave((Folder() + "1.pzl").c_str(), nullptr, 1), 0);
    EXPECT_EQ(b.grid[0]->turns, 1);
    EXPECT_FLOAT_EQ(b.grid[0]->sprite->x, p->sprite->x);
    EXPECT_FLOAT_EQ(b.grid[0]->sprite->y, p->sprite->y);
}

TEST_F(SaveTest, SaveSlots) {
    auto a = Played();
    // Slot 2 is taken by a junk file, so the saves must pass over it.
    WriteFileBytes(Folder() + "2.pzl", "x");
    ASSERT_EQ(a->SaveGame(Folder().c_str(), 1), 0);
    // A board not loaded from a file takes a new slot on each save, so the two saves land in 1.pzl
    // and 3.pzl.
    ASSERT_EQ(a->SaveGame(Folder().c_str(), 1), 0);
    EXPECT_TRUE(std::filesystem::exists(Folder() + "1.pzl"));
    EXPECT_TRUE(std::filesystem::exists(Folder() + "3.pzl"));
    // Loaded from save 3, it overwrites 3 even with 1 free.
    std::filesystem::remove(Folder() + "1.pzl");
    BOARD_UNDER_TEST b;
    ASSERT_EQ(b.LoadSave((Folder() + "3.pzl").c_str(), nullptr, 1), 0);
    b.score = 999;
    // The board loaded from 3.pzl writes back there, even though 1.pzl has just been freed.
    ASSERT_EQ(b.SaveGame(Folder().c_str(), 1), 0);
    EXPECT_FALSE(std::filesystem::exists(Folder() + "1.pzl"));
    EXPECT_NE(ReadFileBytes(Folder() + "3.pzl").find("regSc=\"999\""), std::string::npos);
    // No numbered names at all with a limit of 1; a failed write is reported.
    cfgMaxSave = 1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(a->SaveGame(Folder().c_str(), 1), -1);
    EXPECT_EQ(a->SaveGame("/nonexistent/folder/", 1), -1);
    // A savePath into a missing folder is used as is; the write fails and the path is logged.
    a->savePath = "/nonexistent/folder/1.pzl";
    EXPECT_EQ(a->SaveGame(Folder().c_str(), 1), -1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("save not written: /nonexistent/folder/1.pzl"),
              std::string::npos);
}

// The host counts how often the board asks it for a resolution message; its other hooks do
// nothing.
class QUESTION_HOST : public BOARD_HOST {
public:
    void EnableBorderButton() override {}
    ZSPRITE* LevelWin(PUZZLE_PIECES_SYSTEM&) override { return nullptr; }
    ZSPRITE* ResolutionMessage() override {
        asked++;
        return new ZSPRITE(ZINNAME->DefaultTexture());
    }
    int asked = 0;
};

TEST_F(SaveTest, AnotherVideoModeAsksThroughTheHost) {
    auto a = Played();
    ASSERT_EQ(a->SaveGame(Folder().c_str(), 786432), 0);
    QUESTION_HOST host;
    // Only the mode that differs from the stored one should make the board ask, so one ask is
    // counted over both loads.
    for (int mode : {786432, 2073600}) {
        BOARD_UNDER_TEST b;
        b.host = &host;
        ASSERT_EQ(b.LoadSave((Folder() + "1.pzl").c_str(), nullptr, mode), 0);
        EXPECT_EQ(b.message != nullptr, mode != 786432);
    }
    EXPECT_EQ(host.asked, 1);
}

TEST_F(SaveTest, BadFilesLeaveTheBoardUntouchedAndMendedOnesPlay) {
    auto a = Played();
    ASSERT_EQ(a->SaveGame(Folder().c_str(), 1), 0);
    const std::string good = ReadFileBytes(Folder() + "1.pzl");
    // The lambda edits the first match in the good file, so each case differs from it in one
    // attribute.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Refused: an empty or cut-off file, a piece count of 0, below 0 or far too large, a picture
    // name that climbs out of its folder or is absolute, and a pack name that climbs out.
    const std::string refused[] = {
        "",
        good.substr(0, good.size() / 2),
        with("Min=\"3\"", "Min=\"0\""),
        with("Min=\"3\"", "Min=\"-1\""),
        with("Min=\"3\"", "Min=\"9999\""),
        with("ImgAdr=\"", "ImgAdr=\"../"),
        with("ImgAdr=\"", "ImgAdr=\"/"),
        with("ImgPkAdr=\"\"", "ImgPkAdr=\"../x.pak\""),
    };
    for (const std::string& bytes : refused) {
        WriteFileBytes(Folder() + "bad.pzl", bytes);
        BOARD_UNDER_TEST b;
        testing::internal::CaptureStdout();
        EXPECT_EQ(b.LoadSave((Folder() + "bad.pzl").c_str(), nullptr, 1), -1);
        testing::internal::GetCapturedStdout();
        // A refused load must leave the board as it was: no state, no pieces and no savePath.
        EXPECT_EQ(b.state, 0);
        EXPECT_TRUE(b.grid.empty());
        EXPECT_TRUE(b.savePath.empty());
    }
    // Each entry sets one value out of range: distortion 400, turn 9, an x of 1e30, group 77 above
    // the counter, borderGroupSize 500, pocket mark 3, and a border count of 1 where 9 is right.
    const std::string mended[] = {
        with("distort=\"100\"", "distort=\"400\""),
        with("trt=\"2\"", "trt=\"9\""),
        with("posx=\"100\"", "posx=\"1e30\""),
        with("nstr=\"1\"", "nstr=\"77\""),
        with("regFinishP=\"0\"", "regFinishP=\"500\""),
        with("BK=\"1\"", "BK=\"3\""),
        with("regBr=\"9\"", "regBr=\"1\""),
    };
    for (const std::string& bytes : mended) {
        WriteFileBytes(Folder() + "m.pzl", bytes);
        BOARD_UNDER_TEST b;
        CAPTURED_STDOUT capture;
        ASSERT_EQ(b.LoadSave((Folder() + "m.pzl").c_str(), nullptr, 1), 0);
        std::string log = capture.Take();
        // Every mended value must be reported with a "save: " line.
        EXPECT_NE(log.find("save: "), std::string::npos) << log;
        EXPECT_EQ(b.state, 4);
        for (PIECE* p : b.grid) {
            EXPECT_TRUE(p->turns >= 0 && p->turns <= 3);
            EXPECT_LE(p->group, b.groupCounter);
            EXPECT_LE(p->sprite->x, 2048.0f);
        }
        // borderGroupSize is held to the 12 pieces of the cut.
        EXPECT_LE(b.borderGroupSize, 12);
        // The game goes on: a few frames of play.
        Mouse(900, 700);
        // A few Update calls show the mended board plays on.
        for (int i = 0; i < 5; i++) {
            b.Update(0, 0);
            NextFrame();
        }
    }
}

TEST_F(SaveTest, CountersAreHeldToWhatTheCutAllowsAndNeverWrap) {
    auto a = Played();
    ASSERT_EQ(a->SaveGame(Folder().c_str(), 1), 0);
    std::string bytes = ReadFileBytes(Folder() + "1.pzl");
    // The lambda asserts the attribute is present, so a change in the written form fails loudly
    // instead of silently editing nothing.
    auto set = [&](const std::string& name, const std::string& from, const std::string& to) {
        const std::string was = name + "=\"" + from + "\"";
        ASSERT_NE(bytes.find(was), std::string::npos) << was;
        bytes.replace(bytes.find(was), was.size(), name + "=\"" + to + "\"");
    };
    set("regH", "2", "2147483647");
    set("regSc", "120", "2147483647");
    set("regCg", "3", "2147483647");
    set("regFastGlue", "1", "-5");
    set("regF", "9", "2");
    set("regBr", "9", "3");
    set("cstr", "2", "2147483647");
    set("nstr", "1", "2147483647"); // the first piece of group 1 (grid 1)
    set("nstr", "1", "2147483647"); // and the second (grid 2)
    WriteFileBytes(Folder() + "c.pzl", bytes);

    BOARD_UNDER_TEST b;
    testing::internal::CaptureStdout();
    ASSERT_EQ(b.LoadSave((Folder() + "c.pzl").c_str(), nullptr, 1), 0);
    const std::string log = testing::internal::GetCapturedStdout();
    // regFastGlue is quickJoins and regCg is joins, held to 12 - 1 = 11. regF is partsLeft,
    // recounted as 12 pieces minus 1 join in group 1 and 2 in group 2 = 9. regBr is the border
    // count, recounted as CountBorderParts gave it for the fixture.
    for (const char* line : {"save: regFastGlue -5 set to 0", "save: regCg 2147483647 clamped to 11",
                             "save: group ids up to 2147483647 renumbered", "save: regF 2 recounted as 9",
                             "save: regBr 3 recounted as 9"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    // 12 pieces in 9 parts: the join count is held to the 11 joins a 12-piece cut allows, and
    // ids stay within the pieces.
    EXPECT_EQ(b.partsLeft, 9);
    EXPECT_EQ(b.joins, 11);
    EXPECT_EQ(b.quickJoins, 0);
    EXPECT_LE(b.groupCounter, 12);
    // Renumbering keeps grid 1 and 2 together, apart from group 2 and off the loose id 0.
    EXPECT_EQ(b.grid[1]->group, b.grid[2]->group);
    EXPECT_NE(b.grid[1]->group, b.grid[5]->group);
    EXPECT_NE(b.grid[1]->group, 0);

    // The next hint and the next join count on without wrapping.
    EXPECT_EQ(b.Hint(), 1);
    EXPECT_EQ(b.hintsUsed, INT_MAX);
    b.ClearHint();
    b.joins = b.quickJoins = INT_MAX;
    const int before = b.groupCounter;
    b.holdTime = 0.0f;
    // JoinPieces takes positions in drawOrder, not grid indices.
    const auto at = [&](const PIECE* p) {
        return static_cast<int>(std::find(b.drawOrder.begin(), b.drawOrder.end(), p) - b.drawOrder.begin());
    };
    // Grid 0 and grid 4 are loose neighbours in a column, so joining them makes a new group before
    // + 1 and takes partsLeft from 9 to 8.
    b.JoinPieces(at(b.grid[0]), at(b.grid[4]));
    EXPECT_EQ(b.joins, INT_MAX);
    EXPECT_EQ(b.quickJoins, INT_MAX);
    EXPECT_EQ(b.score, INT_MAX);
    EXPECT_EQ(b.partsLeft, 8);
    EXPECT_EQ(b.groupCounter, before + 1);
    EXPECT_EQ(b.grid[0]->group, before + 1);
}

TEST_F(SaveTest, GroupsThatDoNotHoldTogetherComeBackLoose) {
    auto a = Played();
    // Once the groups are loosened, the load is expected to recount these 10 joins to 0.
    a->joins = 10;
    for (size_t i = 0; i < a->grid.size(); i++) {
        // All twelve pieces on one spot cannot lie as the cut joins them, so neither id can hold.
        Rest(a->grid[i], 400, 300); // every piece on one spot, in two "groups"
        a->grid[i]->turns = 0;
        a->grid[i]->group = i < 6 ? 1 : 2;
    }
    ASSERT_EQ(a->SaveGame(Folder().c_str(), 1), 0);
    BOARD_UNDER_TEST b;
    CAPTURED_STDOUT capture;
    ASSERT_EQ(b.LoadSave((Folder() + "1.pzl").c_str(), nullptr, 1), 0);
    const std::string log = capture.Take();
    for (const char* line : {"save: group 1 does not hold together, 6 pieces made loose",
                             "save: group 2 does not hold together, 6 pieces made loose"})
        EXPECT_NE(log.find(line), std::string::npos) << log;
    for (const PIECE* p : b.grid)
        EXPECT_EQ(p->group, 0);
    // Twelve loose pieces make 12 parts.
    EXPECT_EQ(b.partsLeft, 12);
    EXPECT_EQ(b.joins, 0);
    // A group that holds comes back whole (the fixture's two).
    auto c = Played();
    std::filesystem::remove(Folder() + "1.pzl");
    ASSERT_EQ(c->SaveGame(Folder().c_str(), 1), 0);
    BOARD_UNDER_TEST d;
    CAPTURED_STDOUT again;
    ASSERT_EQ(d.LoadSave((Folder() + "1.pzl").c_str(), nullptr, 1), 0);
    EXPECT_EQ(again.Take().find("does not hold together"), std::string::npos);
    for (size_t i = 0; i < d.grid.size(); i++)
        EXPECT_EQ(d.grid[i]->group, c->grid[i]->group) << i;
}

TEST_F(SaveTest, ASaveWithoutPiecesGivesAFreshlyCutBoard) {
    auto a = Board(400, 300, 3);
    // With no pieces the file has no Piece elements, and the load must cut a fresh board.
    a->grid.clear(); // a preview board has no pieces yet
    ASSERT_EQ(a->SaveGame(Folder().c_str(), 1), 0);
    EXPECT_EQ(ReadFileBytes(Folder() + "1.pzl").find("<Piece"), std::string::npos);
    BOARD_UNDER_TEST b;
    ASSERT_EQ(b.LoadSave((Folder() + "1.pzl").c_str(), nullptr, 1), 0);
    ASSERT_EQ(b.grid.size(), 12u);
    int flying = 0;
    for (PIECE* p : b.grid)
        flying += p->velX != 0 || p->velY != 0;
    EXPECT_GT(flying, 0);
    // drawOrder kept the pieces through the clear, so grid gets them back before the board goes
    // out of scope.
    a->grid = std::vector<PIECE*>(a->drawOrder.begin(), a->drawOrder.end());
}

// A save loaded over a board that played brings its own groups, here as many ids as the board
// had: the clear pieces the board remembers say nothing of them, and a group with a piece
// clear of the tool bar stays where it was saved.
TEST_F(SaveTest, ALoadedSaveHasItsGroupsLookedAtAfresh) {
    auto b = Board(400, 300, 3); // 3 rows of 4
    // The tool bar spans y 650 to 787, so a piece of group 2 resting low enough lies under it.
    b->toolBar = {112, 650, 912, 787};
    const int h = b->grid[0]->cellH;
    // Each frame updates the board and ages the input, as a running game would.
    auto frames = [&](int n) {
        for (int k = 0; k < n; k++) {
            b->Update(0, 0);
            game->input.Age();
        }
    };
    // Saved: group 1 a clear pair, group 2 a column with its lower piece under the bar.
    b->groupCounter = 2;
    Rest(b->grid[0], 300, 300);
    Rest(b->grid[1], 300 + b->grid[0]->cellW, 300);
    b->grid[0]->group = b->grid[1]->group = 1;
    Rest(b->grid[5], 600, 560);
    Rest(b->grid[9], 600, 560 + h);
    b->grid[5]->group = b->grid[9]->group = 2;
    ASSERT_EQ(b->SaveGame(Folder().c_str(), 1), 0);
    // Played before the load: only group 1, found clear.
    b->grid[5]->group = b->grid[9]->group = 0;
    Rest(b->grid[9], 600, 300);
    frames(3);

    // The save is loaded over this played board, so what the board noted before the load must not
    // carry over.
    ASSERT_EQ(b->LoadSave((Folder() + "1.pzl").c_str(), nullptr, 1), 0);
    ASSERT_EQ(b->grid[9]->group, 2);
    // Forty frames give any push off the bar time to act; group 2 must stay where it was saved,
    // since one of its pieces lies clear.
    frames(40);
    EXPECT_FLOAT_EQ(b->grid[5]->sprite->y, 560.0f);
    EXPECT_FLOAT_EQ(b->grid[9]->sprite->y, 560.0f + h);
}

TEST_F(SaveTest, ABoardLoadedWithOnePartLeftPlaysItsFinaleToTheEnd) {
    struct CASE {
        bool allJoined;
        int fileParts, parts;
        bool finale;
    } cases[] = {{true, 1, 1, true}, {true, 3, 1, true}, {false, 1, 9, false}, {false, 9, 9, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.allJoined << " " << c.fileParts);
        auto a = Played();
        if (c.allJoined)
            for (PIECE* p : a->grid) {
                // Each piece is placed at its cell in the solved picture, so one group of 12 holds
                // together.
                Rest(p, 200 + p->col * p->cellW, 200 + p->row * p->cellH);
                p->turns = 0;
                p->group = 2;
            }
        // The stored count is overwritten with a wrong value; the load is expected to recount it
        // from the pieces (3 to 1, and 1 to 9).
        a->partsLeft = c.fileParts;
        std::filesystem::remove(Folder() + "1.pzl");
        ASSERT_EQ(a->SaveGame(Folder().c_str(), 1), 0);
        BOARD_UNDER_TEST b;
        testing::internal::CaptureStdout();
        ASSERT_EQ(b.LoadSave((Folder() + "1.pzl").c_str(), nullptr, 1), 0);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(b.partsLeft, c.parts);
        EXPECT_EQ(b.Solved(), c.finale);
        // Never a board that answers "solved" for ever: the finale ends in the trophy rules.
        Mouse(900, 700);
        int r = 0;
        // Frames of 0.35 s are run until Update returns 54, the value that ends the finale here,
        // giving up after 60 frames.
        for (int n = 0; n < 60 && r != 54; n++) {
            game->timer.delta = 0.35f;
            r = b.Update(0, 0);
            NextFrame();
        }
        EXPECT_EQ(r == 54, c.finale);
    }
}

} // namespace
