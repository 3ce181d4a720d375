/*
 * Tests for the puzzle board: a fresh board's defaults, fitting the picture into its area, the
 * preview cut grid, and cutting into pieces with golden pixel hashes and a start layout replayed
 * from the random draws. They also cover the state steps that lead to the cut, one-piece and
 * one-row pictures, and the failure paths. The fixture starts a null 1024 x 768 renderer on the
 * game object and writes generated PNGs into a temporary folder. Boards are built and cut from
 * those files. Log lines are checked by capturing stdout around the calls.
 */
#include "GAME/board/PuzzlePiecesSystem.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <string>
#include "BoardUnderTest.h"
#include "CutFixture.h"
#include "TestFiles.h"
#include "ST/Game.h"
#include "ST/Partic.h"
#include "ST/Random.h"
#include "ST/Sprite.h"
#include "ST/platform/NullDevice.h"

using namespace GAME;

namespace {

// A 1024 x 768 game on the recording device, with generated pictures on disk.
class BoardTest : public ::testing::Test {
protected:
    // The renderer must start before any board is built, and the centre must be the screen middle,
    // since the tests expect the picture at x 512. An empty dir would turn every picture path into
    // one at the filesystem root, so it stops the test here.
    void SetUp() override {
        game = ZGAMENAME;
        ASSERT_EQ(game->render.InitNull(1024, 768), 0);
        game->render.ChangeMiddleScreen(1024, 768);
        game->centerX = 512;
        game->centerY = 384;
        ASSERT_FALSE(dir.empty());
    }

    // The file name carries only the size, so a 300 x 200 picture is always dir/p300x200.png and a
    // second request of that size rewrites the same file. A failed write is only an EXPECT, so the
    // name is still returned and the later Init shows the failure.
    std::string Picture(int w, int h) {
        std::string file = dir + "/p" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        EXPECT_TRUE(cutfix::WritePicturePng(file, w, h));
        return file;
    }
    // The piece count n and the rotation flag are passed straight to Init with area 0, so the
    // picture is placed at its natural fit. A cut that does not return 0 is reported, but the
    // board is still handed back.
    std::unique_ptr<BOARD_UNDER_TEST> Cut(int w, int h, int n, bool rotation) {
        auto b = std::make_unique<BOARD_UNDER_TEST>();
        b->Init(Picture(w, h).c_str(), n, 0, nullptr, rotation, 1.0f, 0);
        EXPECT_EQ(b->CutPieces(), 0);
        return b;
    }

    ZIN::ST_GAME* game = nullptr;
    // folder must be declared before dir: members are built in declaration order, and dir is a
    // reference bound to folder's string.
    TEMP_FOLDER folder{"board"};
    const std::string& dir = folder.dir;
};

TEST_F(BoardTest, ConstructionBuildsAnIdleBoardAndDeletionLeavesTheSceneTarget) {
    ZINTEX target = game->render.GetRenderTargetTexture();
    {
        BOARD_UNDER_TEST board;
        EXPECT_EQ(board.state, 0);
        EXPECT_EQ(board.ringFlashIndex, -1);
        EXPECT_EQ(board.gridFlashIndex, PUZZLE_PIECES_SYSTEM::GRID_NOT_FLASHED);
        EXPECT_EQ(board.lastJoinedGroup, -1);
        // 974 and 718 are the screen's right and bottom less 50, the same margin the layout draws
        // below start from.
        EXPECT_EQ(board.boardRight, 974);
        EXPECT_EQ(board.boardBottom, 718);
        EXPECT_EQ(board.input, &game->input);
        EXPECT_EQ(board.magnifierSprite->quad.texture, target);
        EXPECT_EQ(board.magnifierSprite->Width(), 200);
        EXPECT_EQ(board.bandSprite->quad.texture->pixels[0], 0x661E90FFu);
        // The particle systems are reached outside the board object, yet a board's construction
        // sets them up and its deletion clears them.
        ASSERT_NE(particHint, nullptr);
        EXPECT_EQ(particHint->particleTemplate.vx, 8.0f);
        EXPECT_EQ(particHint->blend, BLEND_ALPHA_POINTS);
        // 6.2831855f is 2π as a float, so trail particles spread over a full circle.
        EXPECT_EQ(particTrail->spread, 6.2831855f);
        testing::internal::CaptureStdout();
        board.Reset(0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Piece system reset ...\n state<3 \n");
        // Capture starts again inside the scope so the destructor's output, written when the
        // closing brace is reached, is the text read just after it.
        testing::internal::CaptureStdout();
    }
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.rfind("~PUZZLE_PIECES_SYSTEM()\n", 0), 0u);
    EXPECT_NE(log.find("Pisec ok\n"), std::string::npos);
    EXPECT_EQ(particHint, nullptr);
    EXPECT_EQ(particJoin, nullptr);
    EXPECT_EQ(particTrail, nullptr);
    // The renderer's scene target outlives every board.
    EXPECT_EQ(game->render.GetRenderTargetTexture(), target);
    EXPECT_TRUE(target->renderTarget);
}

// The third case is taller than the screen less 76, so it scales to 692 / 800 = 0.865. A nonzero
// area keeps the scale but moves the picture up to y 358.
TEST_F(BoardTest, InitFitsThePictureIntoItsArea) {
    struct CASE {
        int w, h, area;
        float scale, y;
    } cases[] = {
        {200, 100, 0, 1.0f, 384.0f},   // smaller than the area: scale 1, centred on the screen
        {200, 100, 716, 1.0f, 358.0f}, // the shell's area of 0.7 x the screen width
        {300, 800, 0, (768.0f - 76.0f) / 800.0f, 384.0f},
    };
    for (const CASE& c : cases) {
        BOARD_UNDER_TEST board;
        board.Init(Picture(c.w, c.h).c_str(), 3, c.area, nullptr, 0, 1.0f, 0);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " area " << c.area);
        EXPECT_FLOAT_EQ(board.picture->scaleX, c.scale);
        EXPECT_FLOAT_EQ(board.cutMap->scaleX, c.scale);
        EXPECT_EQ(board.picture->x, 512.0f);
        EXPECT_EQ(board.picture->y, c.y);
        EXPECT_EQ(board.cutMap->texW, c.w);
        EXPECT_EQ(board.cutMap->texH, c.h);
    }
}

// For 300 x 200 cut with 3, the grid is 5 x 3 and each of the 15 cells gives 48 outline points.
// The final sum proves that every map pixel is opaque line, 0x77 halo or fully transparent, with
// nothing else.
TEST_F(BoardTest, PreviewCutDrawsWhiteLinesWithAHalo) {
    BOARD_UNDER_TEST board;
    board.Init(Picture(300, 200).c_str(), 3, 0, nullptr, 0, 1.0f, 0);
    ASSERT_EQ(board.MakeCutGrid(0xFFFFFFFF, 1, nullptr), 0);
    EXPECT_EQ(board.cols, 5);
    EXPECT_EQ(board.rows, 3);
    EXPECT_EQ(board.outlines.size(), 15u * 48);
    const std::vector<uint32_t>& px = board.cutMap->quad.texture->pixels;
    long lines = std::count(px.begin(), px.end(), 0xFFFFFFFFu),
         halo = std::count(px.begin(), px.end(), 0x77FFFFFFu);
    EXPECT_GT(lines, 0);
    EXPECT_GT(halo, lines / 2);
    EXPECT_EQ(lines + halo + std::count(px.begin(), px.end(), 0x00FFFFFFu), static_cast<long>(px.size()));
}

TEST_F(BoardTest, CutOf1024x768GivesTheGoldenPiecesAndStartLayout) {
    testing::internal::CaptureStdout();
    // The reservations made before the cut are counted first, so the test checks that the cut
    // itself adds exactly one.
    const size_t asked = game->render.Recorder()->reserved.size();
    auto board = Cut(1024, 768, 3, true);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("narezator \n"), std::string::npos);
    ASSERT_EQ(board->cols, 4);
    ASSERT_EQ(board->rows, 3);
    ASSERT_EQ(board->grid.size(), 12u);
    // The device was asked once for room for all the pieces, at their texture's size.
    const auto& reserved = game->render.Recorder()->reserved;
    ASSERT_EQ(reserved.size(), asked + 1);
    ZINTEX t = board->grid[0]->sprite->quad.texture;
    EXPECT_EQ(reserved.back().w, game->render.TextureWidth(t));
    EXPECT_EQ(reserved.back().h, game->render.TextureHeight(t));
    EXPECT_EQ(reserved.back().count, 12);
    ASSERT_EQ(board->drawOrder.size(), 12u);
    // The same pixels as the pure cut of the same picture.
    const uint64_t golden[12] = {4199532679696775546ull,  7824193310568355025ull,  8417835728893483530ull,
                                 14833979338821630655ull, 18219856663532822555ull, 10066643451902501159ull,
                                 3426598144390776901ull,  15767187105957193615ull, 7640850733933999100ull,
                                 9107371433993462770ull,  5279522366718603867ull,  12329743466143884690ull};
    // Per piece the draws are: turns, target x, target y, fly-in angle, speed factor.
    uint32_t seed = 0;
    // The draws are replayed from seed 0 in the cut's own order: turns, target x and y inset 128
    // past the board margins, fly-in angle, and speed factor. The start point lies 712 from the
    // centre along the angle. For piece 0 that start is (897, -214), about 711 from (512, 384).
    // velX is the truncated fraction f of the distance still to go.
    for (int i = 0; i < 12; i++) {
        PIECE* p = board->grid[i];
        SCOPED_TRACE(testing::Message() << "piece " << i);
        EXPECT_EQ(board->drawOrder[i], p);
        EXPECT_EQ(p->col, i % 4);
        EXPECT_EQ(p->row, i / 4);
        // In a 4 x 3 grid only cells 5 and 6 touch no side, which also gives the ten border parts
        // checked below.
        EXPECT_EQ(p->edge, i != 5 && i != 6);
        EXPECT_EQ(p->sprite->texW, 511);
        EXPECT_EQ(p->sprite->texH, 511);
        EXPECT_EQ(cutfix::Hash(p->sprite->quad.texture->pixels), golden[i]);
        EXPECT_EQ(p->shape->Count(), 24);
        int turns = RandomInt(&seed, 0, 3);
        int tx = RandomInt(&seed, 50 + 128, 974 - 128), ty = RandomInt(&seed, 50 + 128, 718 - 128);
        float angle = RandomFloat(&seed, 0.0f, 6.2831855f);
        float f = RandomFloat(&seed, 0.5f, 0.8f);
        int sx = static_cast<int>(712.0f * std::cos(angle)) + 512,
            sy = static_cast<int>(712.0f * std::sin(angle)) + 384;
        EXPECT_EQ(p->turns, turns);
        EXPECT_EQ(p->targetX, tx);
        EXPECT_EQ(p->targetY, ty);
        EXPECT_EQ(p->sprite->x, static_cast<float>(sx));
        EXPECT_EQ(p->sprite->y, static_cast<float>(sy));
        EXPECT_EQ(p->velX, static_cast<int>(f * (tx - sx)));
        // 1.570796325f is π/2, so the sprite's start angle is a quarter turn for each drawn turn.
        EXPECT_FLOAT_EQ(p->sprite->angle, turns * 1.570796325f);
        EXPECT_GE(std::hypot(sx - 512.0, sy - 384.0), 710.0); // outside the screen
    }
    // Golden start layout from seed 0 (columns: turns, target, start).
    const int layout[12][5] = {{3, 210, 338, 897, -214}, {3, 492, 515, -142, 665}, {1, 493, 567, 401, 1087},
                               {0, 292, 395, 972, 926},  {2, 441, 425, 1105, 777}, {0, 614, 303, 1208, 237},
                               {1, 339, 465, 1050, -82}, {3, 711, 301, 83, 951},   {3, 550, 297, 1179, 632},
                               {1, 592, 209, -161, 616}, {3, 694, 508, 438, -324}, {3, 804, 231, 1041, -91}};
    for (int i = 0; i < 12; i++) {
        PIECE* p = board->grid[i];
        EXPECT_EQ(p->turns, layout[i][0]) << i;
        EXPECT_EQ(p->targetX, layout[i][1]) << i;
        EXPECT_EQ(p->targetY, layout[i][2]) << i;
        EXPECT_EQ(static_cast<int>(p->sprite->x), layout[i][3]) << i;
        EXPECT_EQ(static_cast<int>(p->sprite->y), layout[i][4]) << i;
    }
    EXPECT_EQ(board->partsLeft, 12);
    EXPECT_EQ(board->borderParts, 10);
    // In both tested boards the period is 1.6 divided by the ring's length: 1.6 / 10 here and 1.6
    // / 2 for the single piece.
    EXPECT_FLOAT_EQ(board->ringFlashPeriod, 0.16f);
    EXPECT_EQ(board->finaleFlashesLeft, 12);
    // The ring runs clockwise from the top-left corner: the top row, down the right column, back
    // along the bottom row, then up the left column.
    const int ring[] = {0, 1, 2, 3, 7, 11, 10, 9, 8, 4};
    ASSERT_EQ(board->borderRing.size(), 10u);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(board->borderRing[i], board->grid[ring[i]]) << i;
}

// Setting game->seed between the cuts must not change the layout, so the layout comes from the
// fixed start seed replayed above. With rotation off, no turn is drawn, the later draws fall on
// other values, and at least one target has to differ.
TEST_F(BoardTest, CuttingAgainGivesTheSameLayoutAndRotationOffDrawsNoTurns) {
    auto a = Cut(600, 400, 4, true);
    game->seed = 12345;
    auto b = Cut(600, 400, 4, true);
    auto off = Cut(600, 400, 4, false);
    ASSERT_EQ(a->grid.size(), b->grid.size());
    bool differs = false;
    for (size_t i = 0; i < a->grid.size(); i++) {
        EXPECT_EQ(a->grid[i]->targetX, b->grid[i]->targetX);
        EXPECT_EQ(a->grid[i]->turns, b->grid[i]->turns);
        EXPECT_EQ(a->grid[i]->sprite->x, b->grid[i]->sprite->x);
        EXPECT_EQ(off->grid[i]->turns, 0);
        differs |= off->grid[i]->targetX != a->grid[i]->targetX;
    }
    EXPECT_TRUE(differs);
}

// Update steps the state from 1 through 3 without cutting, and the cut happens on the third call.
// The background is the screen less 50 on each side: 924 x 668.
TEST_F(BoardTest, LifeCycleCutsOnTheThirdStepAndLaysOutThePlay) {
    BOARD_UNDER_TEST board;
    board.Init(Picture(400, 300).c_str(), 3, 0, nullptr, 1, 1.0f, 0);
    board.state = 1;
    board.Update(0, 0);
    EXPECT_EQ(board.state, 2);
    board.Update(0, 0);
    EXPECT_EQ(board.state, 3);
    EXPECT_TRUE(board.grid.empty());
    EXPECT_EQ(board.Update(0, 0), 0);
    EXPECT_EQ(board.state, 4);
    EXPECT_EQ(board.grid.size(), 12u);
    EXPECT_EQ(board.background->Width(), 924);
    EXPECT_EQ(board.background->Height(), 668);
    EXPECT_EQ(board.background->x, 512.0f);
    EXPECT_EQ(board.picture->y, 384.0f);
    // The fly-in: every piece glides from outside the screen onto its place.
    for (int frame = 0; frame < 200; frame++)
        for (PIECE* p : board.drawOrder)
            p->Update(0, 0.02f);
    for (PIECE* p : board.drawOrder) {
        EXPECT_LT(std::abs(p->sprite->x - p->targetX), 6.0f);
        EXPECT_LT(std::abs(p->sprite->y - p->targetY), 6.0f);
        EXPECT_EQ(p->velX, 0);
        EXPECT_EQ(p->velY, 0);
    }
}

// A count of 1 still gives two pieces for 400 x 300 and nine for 900 x 100. Every piece then lies
// on the border, yet each must be listed in the ring only once.
TEST_F(BoardTest, ASinglePiecePictureIsCutInTwoAndItsRingListsEachOnce) {
    auto board = Cut(400, 300, 1, false);
    ASSERT_EQ(board->grid.size(), 2u);
    EXPECT_EQ(board->partsLeft, 2);
    ASSERT_EQ(board->borderRing.size(), 2u);
    EXPECT_NE(board->borderRing[0], board->borderRing[1]);
    EXPECT_FLOAT_EQ(board->ringFlashPeriod, 0.8f);
    auto row = Cut(900, 100, 1, false); // 9 x 1
    ASSERT_EQ(row->grid.size(), 9u);
    EXPECT_EQ(row->borderRing.size(), 9u);
}

// The preview's outlines are a texture as large as the picture that play never shows.
TEST_F(BoardTest, TheCutLetsGoOfThePreviewsMapAndTheBoardCanStillBeCutAgain) {
    // The second CutPieces works without the map the first one released, and gives the same number
    // of pieces.
    BOARD_UNDER_TEST board;
    board.Init(Picture(600, 400).c_str(), 4, 0, nullptr, 0, 1.0f, 0);
    ASSERT_EQ(board.MakeCutGrid(0xFFFFFFFF, 1, nullptr), 0);
    ASSERT_EQ(board.CutPieces(), 0);
    EXPECT_EQ(board.cutMap, nullptr);
    const size_t pieces = board.grid.size();
    ASSERT_EQ(board.CutPieces(), 0);
    EXPECT_EQ(board.grid.size(), pieces);
}

// With no picture, both cutting calls fail with -1, and the failure reaches the log instead of
// leaving a half-built grid.
TEST_F(BoardTest, CutWithoutAPictureEndsWithALogLine) {
    BOARD_UNDER_TEST board;
    testing::internal::CaptureStdout();
    EXPECT_EQ(board.CutPieces(), -1);
    EXPECT_EQ(board.MakeCutGrid(0xFFFFFFFF, 0, nullptr), -1);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("narezator: no picture or cut map to cut"), std::string::npos);
    EXPECT_TRUE(board.grid.empty());
}

// Cut, the default texture would be a board of blank pieces that a save writes over the
// player's puzzle.
TEST_F(BoardTest, APictureThatDoesNotLoadIsNeverCut) {
    // A failed Init makes CutPieces refuse. A later Init with a real picture on the same board
    // returns 0, so the failure leaves the board usable.
    BOARD_UNDER_TEST board;
    testing::internal::CaptureStdout();
    EXPECT_EQ(board.Init((dir + "/missing.png").c_str(), 3, 0, nullptr, 0, 1.0f, 0), -1);
    EXPECT_EQ(board.CutPieces(), -1);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("picture not loaded: "), std::string::npos);
    EXPECT_TRUE(board.grid.empty());
    EXPECT_EQ(board.Init(Picture(40, 30).c_str(), 3, 0, nullptr, 0, 1.0f, 0), 0);
}

} // namespace
