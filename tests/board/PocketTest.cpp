#include "GAME/board/Pocket.h"
#include <gtest/gtest.h>
#include "ST/ButtonMap4.h"
#include "ST/Sprite.h"
#include "ToolFixture.h"

using namespace GAME;

namespace {

class PocketTest : public ToolFixture {
protected:
    // A full click on the pocket button; returns the results of the press, the held
    // frame and the release frame.
    std::vector<int> Click(POCKET& pocket) {
        std::vector<int> r;
        Mouse(30, 30);
        Press();
        r.push_back(pocket.Update());
        NextFrame();
        r.push_back(pocket.Update());
        Release();
        r.push_back(pocket.Update());
        NextFrame();
        return r;
    }
    // Updates until the panel rests; the number of frames it took.
    int Settle(POCKET& pocket) {
        Mouse(900, 700);
        int frames = 0;
        while (pocket.slide != 0 && frames < 100) {
            pocket.Update();
            NextFrame();
            frames++;
        }
        return frames;
    }
};

TEST_F(PocketTest, LaysOutTheClosedPanelInTheCorner) {
    POCKET pocket;
    EXPECT_EQ(pocket.width, 614);
    EXPECT_EQ(pocket.height, 460);
    EXPECT_EQ(pocket.openX, 574);
    EXPECT_EQ(pocket.openY, 420);
    EXPECT_EQ(pocket.x, 20.0f);
    EXPECT_EQ(pocket.y, 20.0f);
    EXPECT_EQ(pocket.isOpen, 0);
    EXPECT_EQ(pocket.button->x, 32.0f);
    EXPECT_EQ(pocket.button->y, 32.0f);
    // The main tile spans up and left of the anchor; the rims stretch along it.
    EXPECT_EQ(pocket.mainTile->Width(), 574);
    EXPECT_EQ(pocket.mainTile->Height(), 420);
    EXPECT_EQ(pocket.mainTile->pivotX, 574);
    EXPECT_EQ(pocket.bottomTile->Width(), 574);
    EXPECT_EQ(pocket.bottomTile->Height(), 40);
    EXPECT_EQ(pocket.rightTile->Height(), 420);
    EXPECT_EQ(pocket.rightTile->pivotY, 420);
    EXPECT_FLOAT_EQ(pocket.mainTile->quad.corners[2].u, 574.0f / 64.0f);
}

TEST_F(PocketTest, ButtonOpensAndClosesThePanelWhichSlidesToRest) {
    POCKET pocket;
    // Held on the button the table is frozen (-2); the release toggles (1).
    EXPECT_EQ(Click(pocket), (std::vector<int>{-2, -2, 1}));
    EXPECT_EQ(pocket.isOpen, 1);
    EXPECT_EQ(pocket.slide, 1);
    EXPECT_EQ(pocket.button->state, 3);
    EXPECT_EQ(pocket.button->stateLook, 0);
    // Twice its size per second: at 0.05 s a frame about ten frames.
    int frames = Settle(pocket);
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 11);
    EXPECT_EQ(pocket.x, 574.0f);
    EXPECT_EQ(pocket.y, 420.0f);
    EXPECT_EQ(pocket.ShiftX(), 0.0f);
    // The open look survives hovering elsewhere.
    EXPECT_EQ(pocket.button->state, 3);

    EXPECT_EQ(Click(pocket).back(), 1);
    EXPECT_EQ(pocket.isOpen, 0);
    EXPECT_EQ(pocket.slide, -1);
    EXPECT_EQ(pocket.button->stateLook, 1);
    Settle(pocket);
    EXPECT_EQ(pocket.x, 20.0f);
    EXPECT_EQ(pocket.y, 20.0f);
}

TEST_F(PocketTest, ClickWhileSlidingReversesAtOnce) {
    POCKET pocket;
    Click(pocket);
    const float x = pocket.x;
    EXPECT_GT(x, 20.0f);
    Click(pocket);
    EXPECT_EQ(pocket.isOpen, 0);
    EXPECT_EQ(pocket.slide, -1);
    EXPECT_LT(pocket.x, 574.0f);
}

TEST_F(PocketTest, MouseOverIsTheButtonWhenClosedAndThePanelWhenOpen) {
    POCKET pocket;
    struct CASE {
        int x, y;
        bool closed, open;
    } cases[] = {
        // Strictly inside (-1, -1)-(65, 65) and (-1, -1)-(613, 459).
        {0, 0, true, true},      {64, 64, true, true},     {65, 10, false, true},    {10, 65, false, true},
        {612, 458, false, true}, {613, 100, false, false}, {100, 459, false, false}, {-1, 10, false, false},
    };
    for (const CASE& c : cases) {
        Mouse(c.x, c.y);
        EXPECT_EQ(pocket.IsMouseOver(), c.closed) << c.x << ", " << c.y;
    }
    Click(pocket);
    Settle(pocket);
    for (const CASE& c : cases) {
        Mouse(c.x, c.y);
        EXPECT_EQ(pocket.IsMouseOver(), c.open) << c.x << ", " << c.y;
    }
}

TEST_F(PocketTest, DrawsShadowThenTheFourTilesAroundTheAnchor) {
    POCKET pocket;
    ZSPRITE shadow(dir.File("p1_1.png").c_str());
    pocket.shadow = &shadow;
    // Closed at rest: the button alone, no felt or rim peeking out around it.
    BeginDraw();
    pocket.Draw();
    pocket.DrawButton();
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].texture, pocket.button->quad.texture);
    EndDraw();
    // Setting out from the corner: the whole panel.
    pocket.isOpen = 1;
    pocket.slide = 1;
    BeginDraw();
    pocket.Draw();
    pocket.DrawButton();
    ASSERT_EQ(Records().size(), 6u);
    // Shadow: (width + 10) x (height + 10) ending 20 px beyond the outer corner.
    const DRAW_RECORD& s = Records()[0];
    EXPECT_EQ(s.corners[2].x, 20.0f + 40.0f + 20.0f);
    EXPECT_EQ(s.corners[0].x, 80.0f - 624.0f);
    // Main tile: bottom-right corner on the anchor.
    const DRAW_RECORD& m = Records()[3];
    EXPECT_EQ(m.corners[2].x, 20.0f);
    EXPECT_EQ(m.corners[2].y, 20.0f);
    EXPECT_EQ(m.corners[0].x, 20.0f - 574.0f);
    // Corner tile: top-left on the anchor.
    const DRAW_RECORD& c = Records()[4];
    EXPECT_EQ(c.corners[0].x, 20.0f);
    EXPECT_EQ(c.corners[2].x, 60.0f);
    EXPECT_EQ(Records()[5].texture, pocket.button->quad.texture);
    pocket.shadow = nullptr;
}

} // namespace
