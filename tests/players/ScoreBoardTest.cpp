/*
 * Drives the score board on records written through PROGRESS_FILE::Append, with thumbnails read
 * from a pack built in SetUp. Each test writes its faces, then LoadProgress turns them into rows
 * and keeps one cached thumbnail per distinct face. Draw and Update are then run frame by frame
 * through the fixture's draw, click and key helpers. The board shows three rows at a time from
 * firstRow, and its slider ranges over the rows beyond these.
 */
#include "GAME/players/ScoreBoard.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BoardWindowFixture.h"
#include "GAME/players/ProgressFile.h"
#include "GAME/tables/StringTable.h"
#include "ST/PackPasswords.h"
#include "ST/PackWriter.h"
#include "ST/Slider.h"
#include "ST/SystemServices.h"
#include "TestFiles.h"

using GAME::PROGRESS_ENTRY;
using GAME::PROGRESS_FILE;
using GAME::SCORE_BOARD;

namespace {

// The pre_pack pack holds a wide and a tall thumbnail; "gone.jpg" is not in it.
class ScoreBoardTest : public BoardWindowFixture {
protected:
    void SetUp() override {
        BoardWindowFixture::SetUp();
        PACK_WRITER pack;
        packPath = dir.File("pre.pak");
        ASSERT_TRUE(pack.Open(packPath));
        // Each strip PNG is read back by its path and added to the pack under its own name with
        // the pack password.
        for (auto [name, w, h] : {std::tuple{"wide.png", 200, 100}, std::tuple{"tall.png", 100, 200}}) {
            std::string png = Strip(name, w, h, {0xFF00FF00});
            ASSERT_TRUE(pack.Add(name, ReadFileBytes(png), PackPassword()));
        }
        ASSERT_TRUE(pack.Close());
        // chPrePack points into packPath's buffer, so packPath must not change while the global is
        // set; TearDown clears the global.
        chPrePack = packPath.c_str();
        progress = dir.File("Progress.xml");
    }
    void TearDown() override {
        // The board is destroyed first, so it gives back its textures before the pack name is
        // cleared and the fixture's own TearDown runs.
        board.reset();
        chPrePack = nullptr;
        BoardWindowFixture::TearDown();
    }

    // Writes the faces as records (score 10 * row number) and opens a board on them.
    SCORE_BOARD& Open(const std::vector<std::string>& faces, double seconds = 61) {
        int n = 0;
        for (const std::string& face : faces) {
            PROGRESS_ENTRY e;
            e.face = face;
            // Scores are 10, 20, 30, and so on, so row i carries 10 * (i + 1).
            e.score = 10 * ++n;
            e.count = 48;
            e.time = seconds;
            bool first = false;
            EXPECT_EQ(0, PROGRESS_FILE::Append(progress, e, &first));
        }
        board = std::make_unique<SCORE_BOARD>(font.get());
        // LoadProgress answers the number of rows it made, one per record.
        EXPECT_EQ(static_cast<int>(faces.size()), board->LoadProgress(progress));
        return *board;
    }
    // The row index is not checked; callers pass rows that exist.
    ZINTEX Texture(size_t row) { return board->rows[row]->thumbnail->quad.texture; }
    void DrawBoard() {
        BeginDraw();
        EXPECT_EQ(1, board->Draw(0));
        EndDraw();
    }
    // Frame answers what Update returned before the frame advanced.
    int Frame() {
        int r = board->Update(0, 0);
        NextFrame();
        return r;
    }

    std::string packPath, progress;
    std::unique_ptr<SCORE_BOARD> board;
};

} // namespace

TEST_F(ScoreBoardTest, RowsFollowTheFileAndShareCachedThumbnails) {
    SCORE_BOARD& b = Open({"wide.png", "tall.png", "wide.png", "gone.jpg", "tall.png"});
    ASSERT_EQ(5u, b.rows.size());
    // Five rows name only three faces (wide.png, tall.png and gone.jpg), so there are three cache
    // entries.
    EXPECT_EQ(3u, b.thumbnails.size());
    EXPECT_EQ(3u, b.thumbnailNames.size());
    for (size_t i = 0; i < b.rows.size(); ++i) {
        EXPECT_EQ(static_cast<int>(i + 1), b.rows[i]->number);
        EXPECT_EQ(static_cast<int>(10 * (i + 1)), b.rows[i]->record[WIN_RECORD::SCORE]);
        EXPECT_EQ(48, b.rows[i]->record[WIN_RECORD::PIECES]);
        EXPECT_EQ(b.x, b.rows[i]->x);
    }
    // Rows with the same face share one cached texture.
    EXPECT_EQ(Texture(0), Texture(2));
    EXPECT_EQ(Texture(1), Texture(4));
    EXPECT_EQ(game->render.DefaultTexture(), Texture(3));
    EXPECT_NE(Texture(0), game->render.DefaultTexture());

    struct SIZE {
        size_t row;
        int w, h;
    } sizes[] = {{0, 130, 65}, {1, 65, 130}, {3, 130, 130}};
    for (const SIZE& s : sizes) {
        EXPECT_EQ(s.w, b.rows[s.row]->thumbnail->Width()) << s.row;
        EXPECT_EQ(s.h, b.rows[s.row]->thumbnail->Height()) << s.row;
    }
    // Five rows less three shown leaves a scroll range of 2.
    EXPECT_EQ(2.0f, b.slider->maxValue);

    // Rows never give back the board's textures; the board gives each back once (ASan
    // catches a second release).
    ZINTEX wide = Texture(0);
    // Clearing the rows leaves the board's texture alive, still 200 wide.
    b.rows.clear();
    EXPECT_EQ(200, game->render.TextureWidth(wide));
    // Destroying the board releases its textures, but the default texture stays valid at 8 wide,
    // and the pack path is cleared.
    board.reset();
    EXPECT_EQ(8, game->render.TextureWidth(game->render.DefaultTexture()));
    EXPECT_EQ(nullptr, iSys.packPath);
}

TEST_F(ScoreBoardTest, MissingOrUnusableFileGivesNoRows) {
    board = std::make_unique<SCORE_BOARD>(font.get());
    EXPECT_EQ(0, board->LoadProgress(dir.File("none.xml")));
    // A file that is not XML also gives 0 rows.
    WriteFileBytes(progress, "\x01\x02 not xml");
    EXPECT_EQ(0, board->LoadProgress(progress));
    EXPECT_TRUE(board->rows.empty());
    // The slider keeps its initial range, so it is drawn but nothing scrolls.
    EXPECT_EQ(100.0f, board->slider->maxValue);
    DrawBoard();
    EXPECT_FALSE(DrawnWith({board->slider->quad.texture}).empty());
}

TEST_F(ScoreBoardTest, DrawsThreeRowsFromTheFirstVisible) {
    SCORE_BOARD& b = Open({"wide.png", "tall.png", "wide.png", "gone.jpg", "tall.png"});
    ZINTEX wide = Texture(0), tall = Texture(1), none = Texture(3);
    // With five rows, 2 is the last first row that still shows three; 99 is held to 2 and -4 to 0.
    for (int first : {2, 99, -4}) {
        b.firstRow = first;
        DrawBoard();
        auto drawn = DrawnWith({wide, tall, none});
        ASSERT_EQ(3u, drawn.size()) << first;
        // Out-of-range values stay inside the list.
        const std::vector<ZINTEX> expected =
            first == -4 ? std::vector<ZINTEX>{wide, tall, wide} : std::vector<ZINTEX>{wide, none, tall};
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(expected[k], drawn[k]->texture) << first << " " << k;
            // Thumbnails are centred 125 left of the board's x, rows 140 apart, starting 80 below
            // the list sprite.
            EXPECT_NEAR(b.x - 125, CentreX(*drawn[k]), 1);
            EXPECT_NEAR(b.listSprite->y + 80 + 140 * k, CentreY(*drawn[k]), 1);
        }
    }
}

TEST_F(ScoreBoardTest, TimeShowsMinutesBeyondAnHour) {
    // 3725.9 s is 62 minutes and 5 s; the fraction is dropped.
    SCORE_BOARD& b = Open({"wide.png"}, 3725.9);
    EXPECT_EQ(62, b.rows[0]->record[WIN_RECORD::MINUTES]);
    EXPECT_EQ(5, b.rows[0]->record[WIN_RECORD::SECONDS]);
    DrawBoard();
    // The time line is drawn last.
    EXPECT_STREQ("Время:\t\t62:05", font->formatBuffer);
}

TEST_F(ScoreBoardTest, TimeLineWithAWidthOfItsOwnDrawsTheBuiltInLine) {
    // A width in the text could have printf pad each frame to a gigabyte; this one takes the
    // same arguments as the built-in line and differs only in its written digit count.
    const char* const saved = strScoreBoardItemTime;
    // The star widths in this format would take field widths from the arguments.
    strScoreBoardItemTime = "Время:\t\t%0*.9i:%0*i";
    Open({"wide.png"}, 3725.9);
    DrawBoard();
    strScoreBoardItemTime = saved;
    EXPECT_STREQ("Время:\t\t62:05", font->formatBuffer);
}

TEST_F(ScoreBoardTest, FewRowsNeitherShowNorUseTheSlider) {
    SCORE_BOARD& b = Open({"wide.png", "tall.png", "wide.png"});
    // Three rows fill the view, so the range is 0.
    EXPECT_EQ(0.0f, b.slider->maxValue);
    DrawBoard();
    EXPECT_TRUE(DrawnWith({b.slider->quad.texture}).empty());
    // The plus button does nothing here and Update answers 0.
    EXPECT_EQ(0, Click(*b.slider->plusButton, [&] { return b.Update(0, 0); }));
    EXPECT_EQ(0, b.firstRow);
}

TEST_F(ScoreBoardTest, SliderScrollsALongList) {
    SCORE_BOARD& b = Open({"wide.png", "tall.png", "wide.png", "tall.png", "wide.png"});
    // One plus step moves firstRow forward but not past the range of 2.
    EXPECT_EQ(0, Click(*b.slider->plusButton, [&] { return b.Update(0, 0); }));
    EXPECT_GT(b.firstRow, 0);
    EXPECT_LE(b.firstRow, 2);
}

TEST_F(ScoreBoardTest, OkOrEnterCloses) {
    SCORE_BOARD& b = Open({"wide.png"});
    EXPECT_EQ(SCORE_BOARD::NO_ANSWER, Frame());
    EXPECT_EQ(SCORE_BOARD::CANCELLED, Click(*b.okButton, [&] { return b.Update(0, 0); }));
    // The key is pressed before the next Frame, so that Frame sees Enter in its first frame.
    Key(VK_RETURN);
    EXPECT_EQ(SCORE_BOARD::CANCELLED, Frame());
    EXPECT_EQ(SCORE_BOARD::NO_ANSWER, Frame()); // Enter counts only in its first frame
}
