#include "GAME/board/FluingFrame.h"
#include <gtest/gtest.h>
#include "ST/ButtonMap4.h"
#include "ToolFixture.h"

using namespace GAME;

namespace {

using FluingFrameTest = ToolFixture;

TEST_F(FluingFrameTest, ZoomStepsSizeTheWindowAndPressTheirButton) {
    FLUING_FRAME frame(400, 300);
    frame.SetPosition(50, 50);
    struct CASE {
        int step, w, h;
    } cases[] = {{1, 120, 90}, {2, 240, 180}, {3, 360, 270}};
    for (const CASE& c : cases) {
        frame.SetZoom(c.step);
        EXPECT_EQ(frame.frameWidth, c.w) << c.step;
        EXPECT_EQ(frame.frameHeight, c.h) << c.step;
        ZBUTTONMAP4* buttons[] = {frame.zoomButton1.get(), frame.zoomButton2.get(), frame.zoomButton3.get()};
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(buttons[i]->stateLook, i + 1 == c.step ? 0 : 1) << c.step << " button " << i + 1;
    }
    // Buttons along the top edge; the close button centred on the top-right corner.
    EXPECT_EQ(frame.zoomButton1->x, 50.0f + 12.0f);
    EXPECT_EQ(frame.zoomButton1->y, 50.0f + 12.0f);
    EXPECT_EQ(frame.zoomButton2->x, 50.0f + 24.0f + 12.0f);
    EXPECT_EQ(frame.zoomButton3->x, 50.0f + 48.0f + 12.0f);
    EXPECT_EQ(frame.closeButton->x, 50.0f + 360.0f);
    EXPECT_EQ(frame.closeButton->y, 50.0f);
    // Out of range: no button pressed, the zoom follows anyway.
    frame.SetZoom(4);
    EXPECT_EQ(frame.zoomButton3->stateLook, 1);
    EXPECT_FLOAT_EQ(frame.zoom, 1.2f);
}

// The close button, centred on the top-right corner, stays wholly on the screen.
TEST_F(FluingFrameTest, StaysOnScreenWithTheSizeFromBeforeAZoomChange) {
    FLUING_FRAME frame(400, 300);
    const float closeW = float(frame.closeButton->texW / 8), closeH = float(frame.closeButton->texH / 2);
    ASSERT_GT(closeW, 0.0f);
    frame.SetZoom(1);
    frame.SetPosition(-30, -40);
    EXPECT_EQ(frame.x, 0.0f);
    EXPECT_EQ(frame.y, closeH);
    frame.MoveBy(2000, 2000);
    EXPECT_EQ(frame.x, 1024.0f - 120.0f - closeW);
    EXPECT_EQ(frame.y, 768.0f - 90.0f);
    // Zooming up at the edge leaves it partly outside until the next layout.
    frame.SetZoom(3);
    EXPECT_EQ(frame.x, 1024.0f - 120.0f - closeW);
    frame.Layout();
    EXPECT_EQ(frame.x, 1024.0f - 360.0f - closeW);
    EXPECT_EQ(frame.y, 768.0f - 270.0f);
}

// A corner held by something drawn over the window (the pocket button): the button row is
// pushed out of it the shorter way, and only as far as the screen leaves room.
TEST_F(FluingFrameTest, ButtonRowKeepsOutOfTheHeldCorner) {
    FLUING_FRAME frame(400, 300);
    frame.SetZoom(1); // 120 x 90
    struct CASE {
        float px, py, x, y;
    } cases[] = {
        {0, 0, 0, 82},    // the top room for the close button makes down shorter
        {70, 20, 82, 20}, // right is shorter
        {10, 60, 10, 82}, // down is shorter
        {90, 10, 90, 10}, // clear already
        {10, 400, 10, 400},
    };
    frame.KeepOutOfCorner(82, 82);
    const float closeH = float(frame.closeButton->texH / 2);
    for (const CASE& c : cases) {
        frame.SetPosition(c.px, c.py);
        EXPECT_EQ(frame.x, c.x) << c.px << ", " << c.py;
        EXPECT_EQ(frame.y, std::max(c.y, closeH)) << c.px << ", " << c.py;
        EXPECT_TRUE(frame.zoomButton1->x - float(frame.zoomButton1->frameW / 2) >= 82 ||
                    frame.zoomButton1->y - float(frame.zoomButton1->frameH / 2) >= 82);
    }
    // No room to the right for a window as wide as the screen allows: down instead.
    frame.KeepOutOfCorner(1000, 82);
    frame.SetPosition(0, 0);
    EXPECT_EQ(frame.x, 0.0f);
    EXPECT_EQ(frame.y, 82.0f);
}

TEST_F(FluingFrameTest, MouseClicksZoomsClosesAndDrags) {
    FLUING_FRAME frame(400, 300);
    frame.SetPosition(100, 100);
    frame.SetZoom(2); // 240 x 180
    Mouse(600, 600);
    EXPECT_EQ(frame.Update(), 0);
    // Hover, then a press with either button starts a drag that lasts while held.
    Mouse(200, 200);
    EXPECT_EQ(frame.Update(), -3);
    PressRight();
    EXPECT_EQ(frame.Update(), 4);
    NextFrame();
    EXPECT_EQ(frame.Update(), 4);
    ReleaseRight();
    EXPECT_EQ(frame.Update(), -3);
    EXPECT_EQ(frame.dragging, 0);
    NextFrame();
    // A drag that leaves the window ends.
    Press();
    EXPECT_EQ(frame.Update(), 4);
    NextFrame();
    Mouse(500, 500);
    EXPECT_EQ(frame.Update(), 0);
    EXPECT_EQ(frame.dragging, 0);
    Release();
    NextFrame();
    NextFrame();

    // Zoom button 3, then the close button (over it even outside the window: -3).
    Mouse(static_cast<int>(frame.zoomButton3->x), static_cast<int>(frame.zoomButton3->y));
    Press();
    frame.Update();
    NextFrame();
    Release();
    EXPECT_EQ(frame.Update(), 3);
    NextFrame();
    frame.SetZoom(3);
    Mouse(static_cast<int>(frame.closeButton->x) + 10, static_cast<int>(frame.closeButton->y) - 10);
    EXPECT_EQ(frame.Update(), -3);
    Press();
    frame.Update();
    NextFrame();
    Release();
    EXPECT_EQ(frame.Update(), 5);
}

TEST_F(FluingFrameTest, APictureLargerThanTheScreenIsShownSmallerWithEveryButtonOnScreen) {
    FLUING_FRAME frame(1920, 1440);
    frame.SetPosition(50, 50);
    for (int step : {1, 2, 3}) {
        SCOPED_TRACE(step);
        frame.SetZoom(step);
        frame.Layout(); // as every draw does
        EXPECT_LE(frame.zoom, 0.3f * static_cast<float>(step) + 1e-6f);
        EXPECT_GE(frame.x, 0.0f);
        EXPECT_GE(frame.y, 0.0f);
        // Room for half the close button's frame (16 px) on either side.
        EXPECT_LE(frame.frameWidth, 1024 - 32);
        EXPECT_LE(frame.frameHeight, 768 - 32);
        EXPECT_LE(frame.x + static_cast<float>(frame.frameWidth), 1024.0f);
        EXPECT_LE(frame.y + static_cast<float>(frame.frameHeight), 768.0f);
        for (ZBUTTONMAP4* b : {frame.zoomButton1.get(), frame.zoomButton2.get(), frame.zoomButton3.get(),
                               frame.closeButton.get()}) {
            EXPECT_TRUE(b->x >= 0.0f && b->x <= 1024.0f && b->y >= 0.0f && b->y <= 768.0f)
                << b->x << ", " << b->y;
        }
    }
    frame.SetZoom(1); // fits as asked
    EXPECT_EQ(frame.frameWidth, 576);
    EXPECT_EQ(frame.frameHeight, 432);

    // The close button of the largest step can be clicked.
    frame.SetZoom(3);
    frame.Layout();
    Mouse(static_cast<int>(frame.closeButton->x) - 8, static_cast<int>(frame.closeButton->y) + 8);
    Press();
    frame.Update();
    NextFrame();
    Release();
    EXPECT_EQ(frame.Update(), 5);
}

} // namespace
