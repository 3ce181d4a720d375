// Every piece of the largest puzzles starts where the player can take it: not under the
// tool bar, the score plate or the pocket button, and a press at its centre takes it.
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "GAME/shell/Frame.h"
#include "GAME/shell/FramesList.h"
#include "board/CutFixture.h"
#include "engine/FontFixture.h"
#include "shell/PuzzleFixture.h"
#include "ST/Input.h"

namespace {

using fixture::KEEP_TEXT;

// The shell at the game's two window sizes, with the tool bar, its tools, the score plate
// and the pocket button at the data set's sizes, read as loose files.
class PieceReachTest : public PuzzleFixture {
protected:
    // The data set's sizes.
    static constexpr int BAR_W = 800, BAR_H = 88, PLATE_W = 360, PLATE_H = 96, POCKET_FRAME = 80;

    void SetUp() override {
        PuzzleFixture::SetUp();
        const std::string dir = (root / "work").string() + "/";
        ASSERT_TRUE(fixture::WriteSolidPng(dir + "bar.png", BAR_W, BAR_H, 0xFF806040));
        ASSERT_TRUE(fixture::WriteSolidPng(dir + "tool.png", 256, 64, 0xFF2060A0));
        ASSERT_TRUE(fixture::WriteSolidPng(dir + "plate.png", PLATE_W, PLATE_H, 0xFFF0E0C0));
        ASSERT_TRUE(fixture::WriteSolidPng(dir + "pocket.png", 4 * POCKET_FRAME, POCKET_FRAME, 0xFF306040));
        ASSERT_TRUE(cutfix::WritePicturePng(dir + "square.png", 768, 576));
        ASSERT_TRUE(cutfix::WritePicturePng(dir + "wide.png", 896, 504));
        const std::pair<const char**, const char*> names[] = {
            {&chLowPack, nullptr},         {&chLevelPack, nullptr},        {&chPocketPack, nullptr},
            {&chPlayPanel, "bar.png"},     {&chUpScorePunel, "plate.png"}, {&chPocketButton, "pocket.png"},
            {&chPlayExit, "tool.png"},     {&chPlayBorder, "tool.png"},    {&chPlayFrame, "tool.png"},
            {&chPlayHint, "tool.png"},     {&chPlayImage, "tool.png"},     {&chPlaySort, "tool.png"},
            {&chPlayMagnifer, "tool.png"}, {&chPlaySettings, "tool.png"}};
        for (const auto& n : names)
            keep.push_back(std::make_unique<KEEP_TEXT>(*n.first, n.second));
    }
    void TearDown() override {
        PuzzleFixture::TearDown();
        keep.clear();
    }

    // A fresh shell in the player's video mode (1024 x 768 or 1920 x 1080 in a window), in
    // play with the picture cut into that many rows, every piece at rest after its fly-in.
    GAME::PUZZLE_PIECES_SYSTEM& Play(int mode, const char* picture, int rows) {
        const std::string entry =
            std::string("<picture adrSm=\"s.jpg\" amount=\"12\" rot=\"0\" adrFm=\"") + picture + "\" />\n";
        std::ofstream(root / "work" / "pzls.xml") << "<?xml version=\"1.0\"?>\n<puzzles>\n<a>\n"
                                                  << entry << entry << "</a>\n</puzzles>\n";
        shell.reset();
        shell = std::make_unique<PUZZLE_UNDER_TEST>();
        puzzle = shell.get();
        PUZZLE_PLAYER_PROFILE* settings = shell->profile->GetSettings();
        settings->showHelp = 0;
        settings->videoMode = mode;
        settings->fullScreen = 0;
        shell->SetPrefences();
        Frame();
        // The rows as the options screen sets them (the book's amount reads the thumbnail).
        shell->PageBook()->Selected()->sideCount = rows;
        shell->StartNow();
        game->timer.delta = 0.05f;
        for (int n = 0;
             n < 5 && shell->board && shell->board->state != GAME::PUZZLE_PIECES_SYSTEM::STATE_PLAY; n++)
            Frame();
        if (shell->board)
            for (const GAME::PIECE* p : shell->board->grid)
                targets.push_back({p->targetX, p->targetY});
        for (int n = 0; n < 400 && !AtRest(); n++)
            Frame();
        return *shell->board;
    }
    bool AtRest() const {
        if (!shell->board || shell->board->grid.empty()) return false;
        for (const GAME::PIECE* p : shell->board->grid)
            if (p->velX != 0 || p->velY != 0 || p->lift != 0.0f) return false;
        return true;
    }

    std::vector<std::unique_ptr<KEEP_TEXT>> keep;
    std::vector<std::pair<int, int>> targets; // where the pieces flew in to
};

TEST_F(PieceReachTest, EveryPieceOfTheLargestPuzzlesIsTakenAtItsCentre) {
    const struct {
        int mode, w, h;
        const char* picture;
        int rows, pieces;
    } cases[] = {// 22 rows, the most the options offer, of each shape in the book.
                 {786432, 1024, 768, "square.png", 22, 22 * 29},
                 {786432, 1024, 768, "wide.png", 22, 22 * 39},
                 {2073600, 1920, 1080, "square.png", 22, 22 * 29},
                 {2073600, 1920, 1080, "wide.png", 22, 22 * 39}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + ", " + c.picture);
        targets.clear();
        GAME::PUZZLE_PIECES_SYSTEM& b = Play(c.mode, c.picture, c.rows);
        ASSERT_EQ(game->render.GetWidth(), c.w);
        ASSERT_EQ(game->render.GetHeight(), c.h);
        ASSERT_EQ(b.grid.size(), static_cast<size_t>(c.pieces));
        ASSERT_TRUE(AtRest());
        const int barTop = static_cast<int>(0.97 * c.h) - BAR_H / 2;
        auto under = [&](int x, int y) -> const char* {
            if (y >= barTop && x > c.w / 2 - BAR_W / 2 && x < c.w / 2 + BAR_W / 2) return "tool bar";
            if (y < PLATE_H && x > c.w / 2 - PLATE_W / 2 && x < c.w / 2 + PLATE_W / 2) return "score plate";
            if (x <= POCKET_FRAME && y <= POCKET_FRAME) return "pocket button";
            return nullptr;
        };
        int covered = 0, missed = 0, socketed = 0;
        ASSERT_EQ(targets.size(), b.grid.size());
        for (size_t i = 0; i < targets.size(); i++)
            if (const char* what = under(targets[i].first, targets[i].second); what && covered++ < 5)
                ADD_FAILURE() << "piece " << i << " flies in to " << targets[i].first << ", "
                              << targets[i].second << " under the " << what;
        for (GAME::PIECE* p : b.grid) {
            const int x = static_cast<int>(p->sprite->x), y = static_cast<int>(p->sprite->y);
            if (const char* what = under(x, y); what && covered++ < 5)
                ADD_FAILURE() << "row " << p->row << " col " << p->col << " at " << x << ", " << y
                              << " under the " << what;
            // A tiny piece may have its centre in a socket, where its neighbour's tab lies.
            if (!p->ContainsPoint(x, y, x, y)) {
                socketed++;
                continue;
            }
            // On top of the others, a press at its centre takes it (or its group, after a join).
            auto& order = b.drawOrder;
            order.erase(std::find(order.begin(), order.end(), p));
            order.push_front(p);
            game->input.OnMouseMove(x, y);
            INPUT::ButtonDown(game->input.buttonLeft);
            Frame();
            const GAME::PIECE* got = b.grabbed != 0 ? b.drawOrder[b.grabbed - 1] : nullptr;
            if (!(got == p || (got && p->group != 0 && got->group == p->group)) && missed++ < 5)
                ADD_FAILURE() << "row " << p->row << " col " << p->col << " at " << x << ", " << y
                              << " not taken";
            INPUT::ButtonUp(game->input.buttonLeft);
            Frame();
        }
        EXPECT_LE(socketed, 2);
        EXPECT_EQ(covered, 0);
        EXPECT_EQ(missed, 0);
    }
}

} // namespace
