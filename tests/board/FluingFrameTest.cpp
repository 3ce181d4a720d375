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

TEST_F(FluingFrameTest, StaysOnScreenWithTheSizeFromBeforeAZoomChange) {
    FLUING_FRAME frame(400, 300);
    frame.SetZoom(1);
    frame.SetPosition(-30, -40);
    EXPECT_EQ(frame.x, 0.0f);
    EXPECT_EQ(frame.y, 0.0f);
    frame.MoveBy(2000, 2000);
    EXPECT_EQ(frame.x, 1024.0f - 120.0f);
    EXPECT_EQ(frame.y, 768.0f - 90.0f);
    // Zooming up at the edge leaves it partly outside until the next layout.
    frame.SetZoom(3);
    EXPECT_EQ(frame.x, 904.0f);
    frame.Layout();
    EXPECT_EQ(frame.x, 1024.0f - 360.0f);
    EXPECT_EQ(frame.y, 768.0f - 270.0f);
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

} // namespace
