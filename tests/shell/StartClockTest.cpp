// The timing of a puzzle's start: the frame it names as the first with pieces, and the
// fly-in's frames it counts.
#include <gtest/gtest.h>
#include "GAME/shell/StartClock.h"

using GAME::START_CLOCK;

namespace {

START_CLOCK::TIME At(int ms) {
    return START_CLOCK::TIME{} + std::chrono::milliseconds(1000 + ms);
}

// The pieces are drawn into a frame that fails to show, then into the next, which shows; the
// fly-in's passes meet frames shown, a pass without a frame, and then the rest.
TEST(StartClock, TimesTheFirstFrameShownWithPiecesAndTheLongestGapOfTheFlyIn) {
    START_CLOCK clock;
    clock.Chosen(At(0));
    EXPECT_EQ(clock.Shown(10, At(8), false), "") << "the frame of the choice holds no pieces";
    clock.PiecesDrawn(11);
    EXPECT_EQ(clock.Shown(10, At(8), false), "") << "the frame with pieces was not shown";
    clock.PiecesDrawn(11);
    EXPECT_EQ(clock.Shown(11, At(140), false), "Pieces shown after 140 ms\n");
    clock.PiecesDrawn(12);
    EXPECT_EQ(clock.Shown(12, At(151), false), "");
    EXPECT_EQ(clock.Shown(12, At(151), false), "") << "a pass that drew nothing";
    EXPECT_EQ(clock.Shown(13, At(200), false), "");
    EXPECT_EQ(clock.Shown(14, At(211), true), "Fly-in over: 3 frames, the longest 49 ms\n");
    EXPECT_EQ(clock.Shown(15, At(300), true), "") << "logged once";
}

// Each start is timed from its own choice: nothing of a board left halfway, nothing of a
// board whose pieces never came.
TEST(StartClock, ANewChoiceForgetsTheLastStart) {
    START_CLOCK clock;
    clock.Chosen(At(0));
    clock.PiecesDrawn(5);
    EXPECT_EQ(clock.Shown(5, At(100), false), "Pieces shown after 100 ms\n");
    clock.Stop();
    EXPECT_EQ(clock.Shown(6, At(110), true), "") << "the board went during its fly-in";

    clock.Chosen(At(1000));
    EXPECT_EQ(clock.Shown(7, At(1010), false), "") << "pieces drawn before this choice do not count";
    clock.PiecesDrawn(8);
    EXPECT_EQ(clock.Shown(8, At(1250), false), "Pieces shown after 250 ms\n");

    clock.Chosen(At(2000)); // chosen again before the last fly-in ended
    clock.PiecesDrawn(20);
    EXPECT_EQ(clock.Shown(20, At(2090), false), "Pieces shown after 90 ms\n");
    EXPECT_EQ(clock.Shown(21, At(2101), true), "Fly-in over: 1 frames, the longest 11 ms\n");
}

} // namespace
