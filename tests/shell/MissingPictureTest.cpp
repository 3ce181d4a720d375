// A puzzle whose picture does not load never becomes a board: the player stays in the book
// with a notice, and the save it came from is never written over, not even by Ctrl+Q.
#include <filesystem>
#include <fstream>
#include <sstream>
#include "GAME/shell/FramesList.h"
#include "GAME/shell/PuzzleNotice.h"
#include "GAME/shell/PzlOptions.h"
#include "GAME/tables/ResourceTable.h"
#include "GAME/tables/StringTable.h"
#include "ST/PackPasswords.h"
#include "ST/PackWriter.h"
#include "board/CutFixture.h"
#include "shell/PuzzleFixture.h"
#include "ST/Input.h"

namespace fs = std::filesystem;

namespace {

// Reads a whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The book's pictures come from a real pack, low.zip, as the game's do: p.png is in it,
// gone.png is not.
class MissingPictureTest : public PuzzleFixture {
protected:
    // Points the low pack at low.zip and writes a book whose picture 0 names gone.png and picture
    // 1 names p.png. It then builds a fresh shell so that shell reads this book, with showHelp 0
    // so no start help opens.
    void SetUp() override {
        PuzzleFixture::SetUp();
        oldLowPack = chLowPack;
        chLowPack = "low.zip";
        ASSERT_TRUE(cutfix::WritePicturePng((root / "p.png").string(), 160, 160));
        ASSERT_TRUE(WritePack({"p.png"}));
        std::ofstream(root / "work" / "pzls.xml")
            << "<?xml version=\"1.0\"?>\n<puzzles>\n<a>\n"
               "<picture adrSm=\"g_s.jpg\" amount=\"2\" rot=\"0\" adrFm=\"gone.png\" />\n"
               "<picture adrSm=\"p_s.jpg\" amount=\"2\" rot=\"0\" adrFm=\"p.png\" />\n"
               "</a>\n</puzzles>\n";
        // The old shell is destroyed before the new one is built, so the two never exist together.
        shell.reset();
        shell = std::make_unique<PUZZLE_UNDER_TEST>();
        puzzle = shell.get();
        shell->profile->GetSettings()->showHelp = 0;
        Frame();
    }
    void TearDown() override {
        PuzzleFixture::TearDown();
        chLowPack = oldLowPack;
    }

    // Each name is stored with p.png's bytes under the pack password. The first failure returns
    // false, and the pack holds only the names given, so {"other.png"} removes p.png.
    bool WritePack(std::initializer_list<const char*> names) {
        PACK_WRITER pack;
        if (!pack.Open((root / "work" / "low.zip").string())) return false;
        for (const char* name : names)
            if (!pack.Add(name, Bytes(root / "p.png"), PackPassword())) return false;
        return pack.Close();
    }
    void SelectPicture(int n) { shell->PageBook()->selected = n; }
    // A puzzle of p.png in play, saved as the player's 1.pzl; answers the save's bytes.
    std::string SavedPuzzle() {
        SelectPicture(1);
        shell->StartNow();
        Frame();
        EXPECT_NE(shell->board, nullptr);
        if (!shell->board) return {};
        shell->board->score = 40;
        EXPECT_EQ(shell->board->SaveGame(PlayerFolder().c_str(), shell->resolutionCode), 0);
        shell->board.reset();
        shell->state = 0;
        return Bytes(PlayerFolder() + "1.pzl");
    }
    void ExpectRefusedWithNotice() {
        EXPECT_EQ(shell->board, nullptr);
        EXPECT_EQ(shell->state, 0);
        EXPECT_EQ(shell->options, nullptr);
        ASSERT_NE(shell->notice, nullptr);
        EXPECT_EQ(shell->notice->text, strPictureNotLoaded);
    }

    const char* oldLowPack = nullptr;
};

TEST_F(MissingPictureTest, ASaveWhosePictureIsGoneStaysInTheBookAndItsFileIsKept) {
    enum LOSS { PICTURE_NOT_IN_PACK, PACK_DELETED };
    // Either loss must leave the save untouched: the pack rewritten without p.png, or the pack
    // removed entirely.
    for (LOSS loss : {PICTURE_NOT_IN_PACK, PACK_DELETED}) {
        SCOPED_TRACE(loss);
        game->running = 1;
        shell->quitting = 0;
        // Removing the earlier save keeps SaveFiles at exactly one on each pass.
        fs::remove(PlayerFolder() + "1.pzl");
        const std::string before = SavedPuzzle();
        ASSERT_FALSE(before.empty());
        if (loss == PICTURE_NOT_IN_PACK)
            ASSERT_TRUE(WritePack({"other.png"}));
        else
            fs::remove(root / "work" / "low.zip");
        shell->ReloadSaves();
        shell->SelectCategory(10);
        ASSERT_EQ(shell->page, 10);

        // Enter tries to open the selected save, whose picture no longer loads.
        PressKey(VK_RETURN);
        ExpectRefusedWithNotice();
        EXPECT_EQ(Bytes(PlayerFolder() + "1.pzl"), before);
        PressKey(VK_RETURN); // closes the notice
        // Quitting with Ctrl+Q ends the game, yet the save's bytes stay as they were and no second
        // save appears.
        CtrlQ();
        EXPECT_EQ(game->running, 0);
        EXPECT_EQ(Bytes(PlayerFolder() + "1.pzl"), before);
        EXPECT_EQ(SaveFiles(PlayerFolder()), 1);

        // The pack is restored and the category reset so the next pass starts from a save that
        // loads.
        ASSERT_TRUE(WritePack({"p.png"}));
        shell->SelectCategory(1);
    }
}

TEST_F(MissingPictureTest, ABookPictureThatDoesNotLoadStartsNothing) {
    // One save of p.png is made up front; neither way of trying gone.png may change it.
    const std::string save = SavedPuzzle();
    enum WAY { ENTER, OPTIONS_SCREEN };
    for (WAY way : {ENTER, OPTIONS_SCREEN}) {
        SCOPED_TRACE(way);
        game->running = 1;
        shell->quitting = 0;
        // Picture 0 names gone.png, which the pack does not hold.
        SelectPicture(0);
        if (way == ENTER)
            PressKey(VK_RETURN);
        else
            shell->SetPzlOpt();
        ExpectRefusedWithNotice();
        // Closing the notice must not fall through into starting the puzzle.
        PressKey(VK_RETURN); // closes the notice and starts nothing
        EXPECT_EQ(shell->notice, nullptr);
        EXPECT_EQ(shell->board, nullptr);
        CtrlQ();
        EXPECT_EQ(game->running, 0);
        EXPECT_EQ(SaveFiles(PlayerFolder()), 1);
        EXPECT_EQ(Bytes(PlayerFolder() + "1.pzl"), save);
    }
}

} // namespace
