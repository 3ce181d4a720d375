/*
 * Tests INPUT's per-frame counters for buttons and keys, its mouse helpers and MapMouseAxis. A
 * press starts a counter at 1, and each Age call moves it on once per frame until it wraps. A
 * release leaves a mark that the next Age clears. The tests call these in the order a frame would.
 */
#include <gtest/gtest.h>
#include "ST/Input.h"
#include "ST/Window.h"

namespace {

TEST(Input, ButtonCounterRunsPressHeldWrapAndRelease) {
    INPUT in;
    // The button runs 1 on press, then 2 to 128 over the next Age calls, 3 after the wrap, -1 on
    // release and 0 after one more Age.
    INPUT::ButtonDown(in.buttonLeft);
    EXPECT_EQ(in.buttonLeft, 1);
    for (int frame = 2; frame <= 128; ++frame) {
        in.Age();
        ASSERT_EQ(in.buttonLeft, frame);
    }
    in.Age();
    EXPECT_EQ(in.buttonLeft, 3); // past 128 it wraps to 3, never back to 1
    INPUT::ButtonUp(in.buttonLeft);
    EXPECT_EQ(in.buttonLeft, -1);
    in.Age();
    EXPECT_EQ(in.buttonLeft, 0);
}

TEST(Input, ClickBetweenFramesIsSeenAsReleaseOnly) {
    INPUT in;
    INPUT::ButtonDown(in.buttonLeft);
    // Down and up before any Age leave only the release mark, so readers never see the 1 of the
    // press.
    INPUT::ButtonUp(in.buttonLeft);
    EXPECT_EQ(in.buttonLeft, -1);
    // A release while up (pressed outside the window) changes nothing.
    INPUT::ButtonUp(in.buttonRight);
    EXPECT_EQ(in.buttonRight, 0);
}

TEST(Input, HeldKeyClimbsTo127AndWrapsTo2) {
    INPUT in;
    in.OnKeyDown('A');
    EXPECT_EQ(in.Key('A'), 1);
    EXPECT_EQ(in.lastKey, 'A');
    // Keys stop at 127, one short of buttons, then wrap to 2. A key's release reads 0xFF.
    for (int f = 2; f <= 127; ++f) {
        in.Age();
        ASSERT_EQ(in.Key('A'), f);
    }
    in.Age();
    EXPECT_EQ(in.Key('A'), 2);
    in.OnKeyUp('A');
    EXPECT_EQ(in.Key('A'), 0xFF);
    // The same Age that clears the release also clears lastKey.
    in.Age();
    EXPECT_EQ(in.Key('A'), 0);
    EXPECT_EQ(in.lastKey, 0);
}

TEST(Input, ShiftLatchesCapsAndItsReleaseClearsIt) {
    INPUT in;
    // Shift sets the VK_CAPITAL entry rather than counting as a key.
    in.OnKeyDown(VK_SHIFT);
    EXPECT_EQ(in.keys[VK_CAPITAL], 1);
    EXPECT_EQ(in.lastKey, 0); // Shift is no key of its own for readers
    in.Age();
    EXPECT_EQ(in.keys[VK_CAPITAL], 1); // the latch is never aged
    in.OnKeyUp(VK_SHIFT);
    EXPECT_EQ(in.keys[VK_CAPITAL], 0);
}

TEST(Input, TextIsReadyOnlyForKeysThatType) {
    INPUT in;
    const char16_t ya[] = {u'я'};
    // The text must be set before the key that types it, and it stays ready only until the next
    // Age.
    in.SetText(ya, 1);
    in.OnKeyDown('Z');
    EXPECT_TRUE(in.textReady);
    in.Age();
    EXPECT_FALSE(in.textReady);
    in.SetText(ya, 1);
    in.OnKeyDown(VK_BACK); // editing keys never count as text
    EXPECT_FALSE(in.textReady);
}

TEST(Input, MoveKeepsOnlyTheLastStep) {
    INPUT in;
    in.OnMouseMove(10, 10);
    // The delta is only the last step: (15 - 10, 7 - 10) = (5, -3). Age zeroes it but keeps the
    // position.
    in.OnMouseMove(15, 7);
    EXPECT_EQ(in.deltaX, 5);
    EXPECT_EQ(in.deltaY, -3);
    EXPECT_EQ(in.prevX, 10);
    in.Age();
    EXPECT_EQ(in.deltaX, 0);
    EXPECT_EQ(in.mouseX, 15);
}

TEST(Input, RectAndCircleTestsAreStrict) {
    INPUT in;
    struct {
        int x, y;
        bool inside;
    } rect[] = {{10, 12, false}, {15, 12, false}, {11, 14, true}};
    for (auto c : rect) {
        in.mouseX = c.x;
        in.mouseY = c.y;
        EXPECT_EQ(in.MouseInRect(10, 10, 5, 5), c.inside) << c.x << "," << c.y;
    }
    in.mouseX = 5;
    in.mouseY = 0;
    // The point 5,0 lies exactly on the radius and counts as outside. 4,0 counts as inside.
    EXPECT_FALSE(in.MouseInCircle(0, 0, 5));
    in.mouseX = 4;
    EXPECT_TRUE(in.MouseInCircle(0, 0, 5));
}

// 1920 x 1080 back buffer, logical 1024 x 768: scaled 1440 x 1080 at offset 240.
TEST(MouseMapping, LetterboxedFullScreen) {
    struct {
        int pixel, logical, scaled, offset, expected;
    } cases[] = {
        {240, 1024, 1440, 240, 0}, {1679, 1024, 1440, 240, 1023}, {0, 768, 1080, 0, 0},
        {1079, 768, 1080, 0, 767}, {100, 1024, 1440, 240, -99},   {500, 1024, 1024, 0, 500},
        {112, 900, 800, 112, 0},
    };
    // The cases fit (pixel - offset) * logical / scaled, truncated toward zero: (1679 - 240) *
    // 1024 / 1440 = 1023.29, giving 1023, and (100 - 240) * 1024 / 1440 = -99.56, giving -99.
    for (auto c : cases)
        EXPECT_EQ(MapMouseAxis(c.pixel, c.logical, c.scaled, c.offset), c.expected) << c.pixel;
}

} // namespace
