#include <SDL.h>
#include "BoardPlayFixture.h"
#include "ST/Window.h"
#include "ST/platform/Messages.h"
#include "ST/platform/Video.h"

using namespace GAME;

namespace {

// A piece dragged past the window's left and top edges through the real event path: SDL
// reports the pointer left of and above the window, the piece follows it there, and the
// board pushes it back onto the table once it is dropped.
class DragOut : public BoardPlayFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(VideoStart());
        BoardPlayFixture::SetUp();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        BoardPlayFixture::TearDown();
    }

    static void Push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // One pass of the loop: the pump, then the board's frame.
    void Pass() {
        PumpMessages(nullptr, WndProc);
        Frame();
    }
};

TEST_F(DragOut, PieceDroppedLeftOfAndAboveTheWindowComesBackOntoTheTable) {
    MakeBoard();
    board->boardLeft = board->boardTop = 50;
    board->boardRight = 1024 - 50;
    board->boardBottom = 768 - 50;
    PIECE* p = Grid(0, 0);
    Place(p, 300, 300);
    const int x0 = static_cast<int>(p->sprite->x), y0 = static_cast<int>(p->sprite->y);
    Push(SDL_MOUSEMOTION, x0, y0);
    Push(SDL_MOUSEBUTTONDOWN, x0, y0);
    Pass();
    ASSERT_NE(board->grabbed, 0);
    Push(SDL_MOUSEMOTION, 100, 100);
    Pass();
    Push(SDL_MOUSEMOTION, -68, -40);
    Pass();
    EXPECT_LT(p->sprite->x, 0.0f); // follows the pointer off the window
    EXPECT_LT(p->sprite->y, 0.0f);
    Push(SDL_MOUSEBUTTONUP, -68, -40);
    Pass();
    ASSERT_EQ(board->grabbed, 0);
    for (int i = 0; i < 120; ++i)
        Pass();
    // Pushed until its centre is half a cell inside the table's edges.
    EXPECT_GE(p->sprite->x, 50.0f + CELL / 2);
    EXPECT_LT(p->sprite->x, 50.0f + CELL);
    EXPECT_GE(p->sprite->y, 50.0f + CELL / 2);
    EXPECT_LT(p->sprite->y, 50.0f + CELL);
}

} // namespace
