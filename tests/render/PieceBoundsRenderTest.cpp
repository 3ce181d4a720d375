#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "GAME/board/Piece.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "RenderFixture.h"
#include "ST/Sprite.h"
#include "ST/platform/GLDevice.h"
#include "TestFiles.h"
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

    // The picture the boards are cut from, written into the test's own folder; empty on failure.
    std::string Picture() {
        const std::string file = tmp.Path("picture.png");
        return !tmp.dir.empty() && cutfix::WritePicturePng(file, 900, 506) ? file : "";
    }

    TEMP_FOLDER tmp{"bounds"};
};

// The board of the data set's largest cut, scattered over the table, overlapping, some off
// whole pixels; every seventh lifted (drawn above the rest with a far shadow), some
// selected, hovered or faded.
std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> ScatteredBoard(const std::string& file) {
    auto board = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
    board->Init(file.c_str(), 22, 0, nullptr, 1, 1.0f, 0);
    if (board->CutPieces() != 0) return nullptr;
    int n = 0;
    for (GAME::PIECE* p : board->drawOrder) {
        p->sprite->x = static_cast<float>(p->targetX) + (n % 3 == 0 ? 0.37f : 0.0f);
        p->sprite->y = static_cast<float>(p->targetY) + (n % 5 == 0 ? 0.61f : 0.0f);
        if (n % 7 == 0) p->lift = 0.5f + 0.5f * static_cast<float>(n % 2);
        if (n % 11 == 0) p->selected = 1;
        if (n % 13 == 0) p->hover = 1;
        if (n % 17 == 0) p->alpha = 0.5f;
        n++;
    }
    return board;
}

size_t Differ(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, std::string& where) {
    size_t differ = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        if ((a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF) && differ++ == 0) {
            char text[96];
            std::snprintf(text, sizeof text, "first at %zu,%zu: %x vs %x", i % 1024, i / 1024, a[i], b[i]);
            where = text;
        }
    return differ;
}

TEST_F(PieceBoundsRender, BoardOf858PiecesLooksTheSameAsWithWholeTextureQuads) {
    OpenDevice(1024, 768);
    const std::string file = Picture();
    ASSERT_FALSE(file.empty());

    auto board = ScatteredBoard(file);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->grid.size(), 858u);
    int turned = 0, cropped = 0;
    for (GAME::PIECE* p : board->drawOrder) {
        turned += p->turns != 0;
        const int area = (p->opaqueX1 - p->opaqueX0) * (p->opaqueY1 - p->opaqueY0);
        cropped += area > 0 && area < p->sprite->Width() * p->sprite->Height();
    }
    EXPECT_GT(turned, 500);
    EXPECT_EQ(cropped, 858) << "every piece paints less than its whole texture";

    const std::vector<uint32_t> bounded = DrawBoard(*board);
    for (GAME::PIECE* p : board->drawOrder)
        p->opaqueX0 = p->opaqueY0 = p->opaqueX1 = p->opaqueY1 = 0;
    const std::vector<uint32_t> whole = DrawBoard(*board);

    ASSERT_EQ(bounded.size(), whole.size());
    ASSERT_FALSE(bounded.empty());
    std::string where;
    EXPECT_EQ(Differ(bounded, whole, where), 0u) << where;

    board.reset();
}

// The pieces sampled from shared atlas pages paint exactly what textures of their own do,
// filtered, turned and off whole pixels alike: the pad round each never lets a neighbour in.
TEST_F(PieceBoundsRender, BoardOf858PiecesLooksTheSameWithTheAtlasAsWithoutIt) {
    OpenDevice(1024, 768);
    const std::string file = Picture();
    ASSERT_FALSE(file.empty());

    std::vector<uint32_t> shots[2];
    for (bool atlas : {false, true}) {
        game->render.Device()->SetAtlas(atlas);
        auto board = ScatteredBoard(file);
        ASSERT_NE(board, nullptr);
        shots[atlas] = DrawBoard(*board);
    }
    game->render.Device()->SetAtlas(true);
    ASSERT_EQ(shots[0].size(), 1024u * 768u);
    ASSERT_EQ(shots[1].size(), shots[0].size());
    std::string where;
    EXPECT_EQ(Differ(shots[1], shots[0], where), 0u) << where;
}

// A cut makes the atlas room for all its pieces at once: each page made or grown costs the
// driver a clear of its whole storage, nine of them for 858 pieces grown as they came.
TEST_F(PieceBoundsRender, ACutMakesItsAtlasPageOnce) {
    OpenDevice(1024, 768);
    const std::string file = Picture();
    ASSERT_FALSE(file.empty());
    auto* device = dynamic_cast<GL_DEVICE*>(game->render.Device());
    ASSERT_NE(device, nullptr);
    const unsigned before = device->AtlasPageAllocations();
    auto board = ScatteredBoard(file);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->grid.size(), 858u);
    EXPECT_EQ(device->AtlasPageAllocations() - before, 1u);
}

} // namespace
