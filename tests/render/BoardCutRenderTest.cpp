#include <memory>
#include <string>
#include <vector>
#include "GAME/board/PuzzlePiecesSystem.h"
#include "RenderFixture.h"
#include "ST/Sprite.h"
#include "TestFiles.h"
#include "board/CutFixture.h"

namespace {

// A generated picture is cut for real, and the pieces, laid on their home cells, show
// the picture again on screen.
TEST_F(RenderFixture, CutPiecesLaidHomeShowThePicture) {
    OpenDevice(640, 480);
    TEMP_FOLDER tmp("boardrender");
    ASSERT_FALSE(tmp.dir.empty());
    const std::string file = tmp.Path("picture.png");
    const int W = 320, H = 240, X = 150, Y = 120;
    ASSERT_TRUE(cutfix::WritePicturePng(file, W, H));
    const std::vector<uint32_t> picture = cutfix::Picture(W, H);

    auto board = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
    board->Init(file.c_str(), 3, 0, nullptr, 0, 1.0f, 0);
    ASSERT_EQ(board->CutPieces(), 0);
    ASSERT_EQ(board->grid.size(), 12u);
    const int cellW = board->grid[0]->cellW, cellH = board->grid[0]->cellH;
    // The cut hands every piece to the device at once: none waits for its first draw.
    for (GAME::PIECE* p : board->grid)
        EXPECT_NE(p->sprite->quad.texture->glName, 0u) << "piece " << p->col << "," << p->row;

    BeginInterface(0xFF000000);
    for (GAME::PIECE* p : board->grid) {
        p->sprite->x = static_cast<float>(X + p->col * cellW + cellW / 2);
        p->sprite->y = static_cast<float>(Y + p->row * cellH + cellH / 2);
        p->sprite->Draw(0);
    }
    Finish();

    // Inside every piece, away from the bevelled edges, the screen shows the picture.
    int checked = 0;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 4; c++)
            for (int dy : {-5, 0, 5})
                for (int dx : {-5, 0, 5}) {
                    int px = c * cellW + cellW / 2 + dx, py = r * cellH + cellH / 2 + dy;
                    if ((px % 16) < 2 || (px % 16) > 13 || (py % 16) < 2 || (py % 16) > 13) continue;
                    // The sprite's pivot sits one pixel before the texture's cell centre.
                    uint32_t want = picture[static_cast<size_t>(py - 1) * W + px - 1];
                    uint32_t got = Pixel(X + px, Y + py);
                    EXPECT_TRUE(Near(got, want, 4))
                        << std::hex << got << " vs " << want << " at " << std::dec << px << "," << py;
                    checked++;
                }
    EXPECT_GT(checked, 40);
    // Outside the laid picture the table stays clear.
    EXPECT_TRUE(Near(Pixel(X - 40, Y - 40), 0xFF000000));
    EXPECT_TRUE(Near(Pixel(X + W + 40, Y + H + 40), 0xFF000000));
    // The top-left corner piece is lit along its top edge by the bevel.
    uint32_t lit = Pixel(X + cellW / 2, Y + 1), plain = picture[static_cast<size_t>(0) * W + cellW / 2 - 1];
    EXPECT_GT(Channel(lit, 0), Channel(plain, 0) + 8) << std::hex << lit << " vs " << plain;

    board.reset();
}

} // namespace
