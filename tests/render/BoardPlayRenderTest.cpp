#include <memory>
#include <string>
#include <vector>
#include "GAME/board/PuzzlePiecesSystem.h"
#include "RenderFixture.h"
#include "ST/Sprite.h"
#include "TestFiles.h"
#include "board/CutFixture.h"

namespace {

// A board in play with two pieces joined into a group: the board's own Draw shows the
// picture seamlessly across the joint, each piece casts its shadow and the table shows around them.
TEST_F(RenderFixture, BoardInPlayDrawsAJoinedGroup) {
    OpenDevice(1024, 768);
    game->centerX = 512;
    game->centerY = 384;
    TEMP_FOLDER tmp("playrender");
    ASSERT_FALSE(tmp.dir.empty());
    const std::string file = tmp.Path("picture.png");
    const int W = 400, H = 320;
    ASSERT_TRUE(cutfix::WritePicturePng(file, W, H));
    const std::vector<uint32_t> picture = cutfix::Picture(W, H);

    auto board = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
    board->Init(file.c_str(), 4, 0, nullptr, 0, 1.0f, 0);
    ASSERT_EQ(board->CutPieces(), 0);
    board->state = 4;
    board->Reset(0);
    const int cell = board->grid[0]->cellW;
    // Everything off to the right; pieces (0,0) and (0,1) joined at (300, 300).
    for (GAME::PIECE* p : board->grid) {
        p->sprite->x = 900.0f;
        p->sprite->y = 600.0f;
        p->velX = p->velY = 0;
    }
    GAME::PIECE* a = board->grid[0];
    GAME::PIECE* b = board->grid[1];
    a->sprite->x = 300.0f;
    b->sprite->x = 300.0f + cell + 3; // AlignGroups in Draw pulls it onto its cell
    a->sprite->y = b->sprite->y = 300.0f;
    a->group = b->group = 1;
    board->SendGroupToBack(1, 0);

    BeginInterface(0xFF000000);
    board->Draw(0);
    Finish();

    EXPECT_EQ(b->sprite->x, 300.0f + cell);
    // Inside both pieces, away from their bevels, the screen shows the picture in place.
    int checked = 0;
    for (int px : {cell / 2 - 10, cell / 2 - 3, cell / 2 + 4, cell + cell / 2 - 10, cell + cell / 2 - 3,
                   cell + cell / 2 + 4})
        for (int py : {cell / 2 - 5, cell / 2 + 5}) {
            if ((px % 16) < 2 || (px % 16) > 13 || (py % 16) < 2 || (py % 16) > 13) continue;
            const uint32_t want = picture[static_cast<size_t>(py - 1) * W + px - 1];
            const uint32_t got = Pixel(300 - cell / 2 + px, 300 - cell / 2 + py);
            EXPECT_TRUE(Near(got, want, 6))
                << std::hex << got << " vs " << want << std::dec << " at " << px << "," << py;
            checked++;
        }
    EXPECT_GE(checked, 6);
    // Away from the pieces the table backdrop is drawn over the clear colour.
    const uint32_t table = Pixel(150, 600);
    EXPECT_FALSE(Near(table, 0xFF000000, 2)) << std::hex << table;
    // The shadow darkens the table just beyond the group's lower edge (2 px down-right).
    const uint32_t shade = Pixel(300 + cell / 2 + cell, 300 + cell / 2 + 1);
    const uint32_t open = Pixel(300 + cell / 2 + cell + 40, 300 + cell / 2 + 40);
    EXPECT_LT(Channel(shade, 8) + Channel(shade, 16), Channel(open, 8) + Channel(open, 16))
        << std::hex << shade << " vs " << open;

    board.reset();
}

} // namespace
