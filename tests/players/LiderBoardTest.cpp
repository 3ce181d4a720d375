/*
 * Tests the leader board: how added entries are ordered by score, how it fills from the per-player
 * records on disk, the row backgrounds and top-three highlights it draws, scrolling with its
 * slider, and closing with OK or Enter. The fixture makes the data folder under the temporary home
 * and then builds the board with the shared font. The board is destroyed before the base teardown
 * restores the fonts and clears the texture names it draws with.
 */
#include "GAME/players/LiderBoard.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BoardWindowFixture.h"
#include "GAME/players/Profile.h"
#include "ST/Slider.h"

namespace fs = std::filesystem;
using GAME::LIDER_BOARD;
using GAME::LIDER_ENTRY;

namespace {

class LiderBoardTest : public BoardWindowFixture {
protected:
    void SetUp() override {
        BoardWindowFixture::SetUp();
        data = home / "Tarnhill" / "Kolvaro 2";
        fs::create_directories(data);
        board = std::make_unique<LIDER_BOARD>(font.get());
    }
    void TearDown() override {
        board.reset();
        BoardWindowFixture::TearDown();
    }

    // Writes a record holding only a total score into the player's own folder, which is where Fill
    // looks for players and their scores.
    void Player(const std::string& name, uint32_t totalScore) {
        fs::create_directories(data / name);
        PUZZLE_PLAYER_PROFILE r;
        r.totalScore = totalScore;
        ASSERT_EQ(0, r.WriteFile((data / name / "set.bin").string()));
    }
    void Add(const std::vector<std::pair<std::string, int32_t>>& players) {
        for (auto& p : players)
            board->AddEntry({p.first, p.second});
    }
    std::vector<std::pair<std::string, int32_t>> Rows() const {
        std::vector<std::pair<std::string, int32_t>> out;
        for (const LIDER_ENTRY& e : board->rows)
            out.emplace_back(e.name, e.score);
        return out;
    }
    // Runs one board update, moves the input on to the next frame and returns that update's
    // answer.
    int Frame() {
        int r = board->Update(0, 0);
        NextFrame();
        return r;
    }

    fs::path data;
    std::unique_ptr<LIDER_BOARD> board;
};

using ROWS = std::vector<std::pair<std::string, int32_t>>;

} // namespace

TEST_F(LiderBoardTest, HighestFirstAndTiesKeepTheirOrder) {
    Add({{"Anna", 500}, {"Boris", 900}, {"Vera", 500}});
    EXPECT_EQ((ROWS{{"Boris", 900}, {"Anna", 500}, {"Vera", 500}}), Rows());
    // The board shows five rows, so three entries give a slider maximum of 3 - 5 = -2. The seven
    // entries below give 7 - 5 = 2.
    EXPECT_EQ(-2.0f, board->slider->maxValue);

    // Covers the largest int32 score and a negative one, plus a third 500 added later that must
    // land after the two earlier ones.
    Add({{"Gleb", -7}, {"Dima", 2147483647}, {"Zoya", 500}, {"Egor", 0}});
    EXPECT_EQ((ROWS{{"Dima", 2147483647},
                    {"Boris", 900},
                    {"Anna", 500},
                    {"Vera", 500},
                    {"Zoya", 500},
                    {"Egor", 0},
                    {"Gleb", -7}}),
              Rows());
    EXPECT_EQ(2.0f, board->slider->maxValue);
}

TEST_F(LiderBoardTest, FillListsPlayersWithARecordOnly) {
    Player("Anna", 500);
    Player("Boris", 900);
    Player("Vera", 500);
    Player("100%s%n", 300);     // made outside the game: shown as it is
    Player("Dima", 0xFFFFFFFF); // reads as -1, like no record at all
    Player("bad\nname", 800);   // could never be typed: not a player
    fs::create_directories(data / "Gleb");

    PROFILE profile(nullptr, game);
    profile.GetSettings()->totalScore = 1000; // the current player counts from memory
    const std::string current = profile.GetPlayerName();

    // Five rows: the current player, the three ordinary records and the oddly named one. The
    // 0xFFFFFFFF record, the name with a newline and the folder with no record are left out.
    EXPECT_EQ(5, board->Fill(profile));
    // Folders come last-named first, so of the equal scores Vera was added before Anna.
    EXPECT_EQ((ROWS{{current, 1000}, {"Boris", 900}, {"Vera", 500}, {"Anna", 500}, {"100%s%n", 300}}),
              Rows());

    BeginDraw();
    EXPECT_EQ(1, board->Draw(0));
    EndDraw();
    EXPECT_STREQ("300", font->formatBuffer); // the last row's score; its name never went through a format
}

TEST_F(LiderBoardTest, EmptyBoardDrawsFiveRowBackgroundsAndTheSlider) {
    BeginDraw();
    board->Draw(0);
    EndDraw();
    // An empty board still draws all five row backgrounds and three highlight quads for the top
    // places.
    EXPECT_EQ(5u, DrawnWith({board->rowSprite->quad.texture}).size());
    EXPECT_EQ(3u, DrawnWith({board->topRowSprite->quad.texture}).size());
    EXPECT_FALSE(DrawnWith({board->slider->quad.texture}).empty());
    // On an empty list the plus button answers 0 and does not move the first shown row.
    EXPECT_EQ(0, Click(*board->slider->plusButton, [&] { return board->Update(0, 0); }));
    EXPECT_EQ(0, board->firstRow);
}

TEST_F(LiderBoardTest, ScrolledListHighlightsOnlyTheTopThreePlaces) {
    for (int i = 0; i < 7; ++i)
        board->AddEntry({std::string("P") + std::to_string(i), 100 - i});
    // Seven entries against five visible rows leave two to scroll, so one plus click moves the
    // first shown row to 1.
    EXPECT_EQ(0, Click(*board->slider->plusButton, [&] { return board->Update(0, 0); }));
    ASSERT_EQ(1, board->firstRow);

    BeginDraw();
    board->Draw(0);
    EndDraw();
    auto rows = DrawnWith({board->rowSprite->quad.texture});
    auto highlights = DrawnWith({board->topRowSprite->quad.texture});
    ASSERT_EQ(5u, rows.size());
    // With row 1 at the top, places two and three are still on screen, so exactly two highlights
    // appear, each centred on one of the first two drawn rows.
    ASSERT_EQ(2u, highlights.size());
    for (size_t k = 0; k < 2; ++k)
        EXPECT_NEAR(CentreY(*rows[k]), CentreY(*highlights[k]), 1);
    EXPECT_STREQ("95", font->formatBuffer); // rows 2 to 6 are visible: the last is P5 with 95
}

TEST_F(LiderBoardTest, OkOrEnterCloses) {
    EXPECT_EQ(LIDER_BOARD::NO_ANSWER, Frame());
    EXPECT_EQ(LIDER_BOARD::CANCELLED, Click(*board->okButton, [&] { return board->Update(0, 0); }));
    Key(VK_RETURN);
    // Enter closes on the next frame only. The frame after that is back to no answer, so one key
    // press acts once.
    EXPECT_EQ(LIDER_BOARD::CANCELLED, Frame());
    EXPECT_EQ(LIDER_BOARD::NO_ANSWER, Frame());
}
