#include <memory>
#include "GAME/board/PuzzlePiecesSystem.h"
#include "RenderFixture.h"

namespace {

class MagnifierRenderTest : public RenderFixture {
protected:
    // A red scene of 320 x 240 with a green square at (175..185, 110..130); the magnifier
    // over (150, 120) in the interface pass.
    void DrawFrame(GAME::PUZZLE_PIECES_SYSTEM& board, bool magnifier) {
        RENDER& r = game->render;
        r.clearColor = 0xFF000000;
        ASSERT_EQ(r.BeginFrame(), 0);
        r.FrameRect(0, 0, 320, 240, 0xFFFF0000, 0xFFFF0000);
        r.FrameRect(175, 110, 185, 130, 0xFF00FF00, 0xFF00FF00);
        ASSERT_EQ(r.EndScenePass(), 0);
        ASSERT_EQ(r.BeginCompositePass(), 0);
        board.magnifierOn = 0;
        if (magnifier) board.ToggleMagnifier();
        game->input.OnMouseMove(150, 120);
        board.DrawMagnifier();
        Finish();
    }
    // The back-buffer pixel of a logical point.
    uint32_t At(float lx, float ly) {
        RENDER& r = game->render;
        return Pixel(static_cast<int>(r.offsetX + lx * r.scaleX),
                     static_cast<int>(r.offsetY + ly * r.scaleY));
    }
};

TEST_F(MagnifierRenderTest, ShowsTheAreaUnderTheCursorEnlargedWithAndWithoutLetterboxBars) {
    struct CASE {
        int w, h;
    } cases[] = {{320, 240}, {400, 240}, {640, 360}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        OpenDevice(c.w, c.h, 320, 240);
        auto board = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
        board->state = 4;
        DrawFrame(*board, false);
        EXPECT_TRUE(Near(At(180, 120), 0xFF00FF00));
        EXPECT_TRUE(Near(At(193, 120), 0xFFFF0000));
        DrawFrame(*board, true);
        // 140 x 105 shown in 200 x 150: the square's x 175..185 lands at 186..200.
        EXPECT_TRUE(Near(At(193, 120), 0xFF00FF00, 40)) << std::hex << At(193, 120);
        EXPECT_TRUE(Near(At(180, 120), 0xFFFF0000, 40)) << std::hex << At(180, 120);
        // The frame around the window.
        EXPECT_TRUE(Near(At(150, 45), 0xFF1A4780, 40)) << std::hex << At(150, 45);
        board.reset();
    }
}

} // namespace
