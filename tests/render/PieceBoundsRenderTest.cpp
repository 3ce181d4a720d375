#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "GAME/board/Piece.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "RenderFixture.h"
#include "ST/Sprite.h"
#include "board/CutFixture.h"

namespace {

// Pieces and their shadows and glows are drawn as quads of the pieces' opaque bounds
// only; the screen must not change by a single pixel against quads of whole textures.
class PieceBoundsRender : public RenderFixture {
protected:
    std::vector<uint32_t> DrawBoard(GAME::PUZZLE_PIECES_SYSTEM& board) {
        BeginInterface(0xFF305070);
        board.DrawPieces();
        board.DrawPocketPieces();
        Finish();
        std::vector<uint32_t> px;
        game->render.Device()->ReadPixels(0, 0, 1024, 768, px);
        return px;
    }
};

TEST_F(PieceBoundsRender, BoardOf858PiecesLooksTheSameAsWithWholeTextureQuads) {
    OpenDevice(1024, 768);
    char tmpl[] = "/tmp/kv_bounds_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string file = std::string(tmpl) + "/picture.png";
    ASSERT_TRUE(cutfix::WritePicturePng(file, 900, 506));

    auto board = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
    board->Init(file.c_str(), 22, 0, nullptr, 1, 1.0f, 0);
    ASSERT_EQ(board->CutPieces(), 0);
    ASSERT_EQ(board->grid.size(), 858u);

    // Scattered over the table, overlapping, some off whole pixels; every seventh lifted
    // (drawn above the rest with a far shadow), some selected, hovered or faded.
    int n = 0, turned = 0, cropped = 0;
    for (GAME::PIECE* p : board->drawOrder) {
        p->sprite->x = static_cast<float>(p->targetX) + (n % 3 == 0 ? 0.37f : 0.0f);
        p->sprite->y = static_cast<float>(p->targetY) + (n % 5 == 0 ? 0.61f : 0.0f);
        if (n % 7 == 0) p->lift = 0.5f + 0.5f * static_cast<float>(n % 2);
        if (n % 11 == 0) p->selected = 1;
        if (n % 13 == 0) p->hover = 1;
        if (n % 17 == 0) p->alpha = 0.5f;
        turned += p->turns != 0;
        const int area = (p->opaqueX1 - p->opaqueX0) * (p->opaqueY1 - p->opaqueY0);
        cropped += area > 0 && area < p->sprite->Width() * p->sprite->Height();
        n++;
    }
    EXPECT_GT(turned, 500);
    EXPECT_EQ(cropped, 858) << "every piece paints less than its whole texture";

    const std::vector<uint32_t> bounded = DrawBoard(*board);
    for (GAME::PIECE* p : board->drawOrder)
        p->opaqueX0 = p->opaqueY0 = p->opaqueX1 = p->opaqueY1 = 0;
    const std::vector<uint32_t> whole = DrawBoard(*board);

    ASSERT_EQ(bounded.size(), whole.size());
    ASSERT_FALSE(bounded.empty());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < whole.size(); i++)
        if ((bounded[i] & 0xFFFFFF) != (whole[i] & 0xFFFFFF) && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << "first at " << first % 1024 << "," << first / 1024 << std::hex << ": "
                          << bounded[first] << " vs " << whole[first];

    board.reset();
    std::filesystem::remove_all(tmpl);
}

} // namespace
