/*
 * Drives the engine's button widgets through scripted mouse frames and checks what each Update
 * returns, the state it leaves and what Draw records. Each test sets the pointer with Mouse and
 * the left button with Press or Release, then calls Update, then NextFrame, so each Update sees
 * one frame of input. A press followed by NextFrame reads as held on the next Update. The fixture
 * writes solid PNGs whose sizes give the expected numbers: a 256 x 64 strip of four frames, a 40 x
 * 20 plain picture, a 64 x 32 pair of check-box halves and a 16 x 16 cursor. Draw tests start from
 * BeginDraw and read the draws back through Records.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "ST/Button.h"
#include "ST/ButtonChk.h"
#include "ST/ButtonMap4.h"
#include "ST/Cursor.h"
#include "ST/Font.h"
#include "engine/FontFixture.h"
#include "engine/WidgetFixture.h"

namespace {

class ButtonTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        strip = dir.File("strip.png");   // four frames of 64 x 64
        plain = dir.File("plain.png");   // 40 x 20
        check = dir.File("check.png");   // two halves of 32 x 32
        cursor = dir.File("cursor.png"); // 16 x 16
        // Each picture is one solid colour, so only the sizes matter; they feed every expected
        // coordinate and UV below.
        ASSERT_TRUE(fixture::WriteSolidPng(strip, 256, 64, 0xFFFFFFFF));
        ASSERT_TRUE(fixture::WriteSolidPng(plain, 40, 20, 0xFFFFFFFF));
        ASSERT_TRUE(fixture::WriteSolidPng(check, 64, 32, 0xFFFFFFFF));
        ASSERT_TRUE(fixture::WriteSolidPng(cursor, 16, 16, 0xFFFFFFFF));
    }

    // The left quarter of the UVs: the frame on show.
    static float FrameShown(const ZSPRITE& s) { return s.quad.corners[0].u / 0.25f; }

    std::string strip, plain, check, cursor;
};

// A plain button fires when the left button goes down, not on release: only that frame returns 1,
// and holding or releasing return 0.
TEST_F(ButtonTest, PlainButtonReportsThePressFrameOnly) {
    ZBUTTON b(plain.c_str());
    b.x = 100;
    b.y = 100;
    Mouse(100, 100);
    std::vector<int> results;
    Press();
    results.push_back(b.Update(0, 0)); // pressed
    NextFrame();
    results.push_back(b.Update(0, 0)); // held
    NextFrame();
    Release();
    results.push_back(b.Update(0, 0)); // released
    NextFrame();
    // A right press on the same spot, after the left was released, gives 2.
    PressRight();
    results.push_back(b.Update(0, 0));
    NextFrame();
    EXPECT_EQ(results, (std::vector<int>{1, 0, 0, 2}));
}

TEST_F(ButtonTest, PlainButtonHitsAScaledRectangleCentredOnItsPosition) {
    ZBUTTON b(plain.c_str());
    b.x = 100;
    b.y = 100;
    b.SetPivot(ZSPRITE::PIVOT_TOP_LEFT); // the pivot does not move the hit area
    // The hit size replaces the picture's 40 x 20, and Width reports it before scaling; the scale
    // of 2 then doubles it to 40 x 20 about (100, 100).
    b.SetHitSize(20, 10);
    EXPECT_EQ(b.Width(), 20);
    b.SetScale(2.0f, 2.0f);
    // left 80, top 90, 40 x 20, strict on every side.
    struct CASE {
        int x, y, result;
    };
    const CASE cases[] = {{81, 91, 1},   {119, 109, 1}, {80, 100, 0},
                          {120, 100, 0}, {100, 90, 0},  {100, 110, 0}};
    for (const CASE& c : cases) {
        // Input is reset for each case so every press is a fresh one and not a held button.
        In() = INPUT();
        Mouse(c.x, c.y);
        Press();
        EXPECT_EQ(b.Update(0, 0), c.result) << c.x << "," << c.y;
    }
}

// One scripted frame of a strip button: where the mouse is and what the left button does.
struct STEP {
    int x, y;
    char action; // 'p' press, 'r' release, '-' nothing
    // result is what Update must return that frame and state the button's state after it: in the
    // scripts, 0 away or on the click frame, 1 hovered, 2 pressed.
    int result, state;
};

class StripButtonSequence : public ButtonTest {
protected:
    // Plays the steps in order on one button, one frame each. The action is applied before Update
    // and NextFrame after it, so a press stays held on later steps until an 'r' step. A failure
    // names the script and the step index.
    void Run(ZBUTTONMAP4& b, const std::vector<STEP>& steps, const char* name) {
        for (size_t i = 0; i < steps.size(); ++i) {
            const STEP& s = steps[i];
            Mouse(s.x, s.y);
            if (s.action == 'p') Press();
            if (s.action == 'r') Release();
            EXPECT_EQ(b.Update(0, 0), s.result) << name << " frame " << i;
            EXPECT_EQ(b.state, s.state) << name << " frame " << i;
            NextFrame();
        }
    }
};

// Update returns 1 only on a release inside after a press inside, with no frame away between. That
// release frame shows state 0, and the next hovered frame shows 1.
TEST_F(StripButtonSequence, ClicksNeedPressAndReleaseInsideWithoutLeaving) {
    struct SCRIPT {
        const char* name;
        std::vector<STEP> steps;
    };
    // In "out and back while held", leaving drops the state to 0, and coming back while still held
    // gives only 1, not 2, so the release clicks nothing.
    const SCRIPT scripts[] = {
        {"press, release",
         {{100, 100, '-', 0, 1}, {100, 100, 'p', 0, 2}, {100, 100, 'r', 1, 0}, {100, 100, '-', 0, 1}}},
        {"press, hold, release",
         {{100, 100, 'p', 0, 2}, {100, 100, '-', 0, 2}, {100, 100, '-', 0, 2}, {100, 100, 'r', 1, 0}}},
        {"out and back while held",
         {{100, 100, 'p', 0, 2},
          {200, 100, '-', 0, 0},
          {100, 100, '-', 0, 1},
          {100, 100, 'r', 0, 1},
          {100, 100, '-', 0, 1}}},
        {"pressed outside", {{200, 100, 'p', 0, 0}, {100, 100, '-', 0, 1}, {100, 100, 'r', 0, 1}}},
        {"released outside", {{100, 100, 'p', 0, 2}, {200, 200, 'r', 0, 0}, {100, 100, '-', 0, 1}}},
    };
    // Each script gets a new button and cleared input so no state carries over.
    for (const SCRIPT& s : scripts) {
        ZBUTTONMAP4 b(strip.c_str());
        b.x = 100;
        b.y = 100;
        In() = INPUT();
        Run(b, s.steps, s.name);
    }
}

// After a click the look stays on the pressed frame (2) although the state is already 0; the next
// Update away shows frame 0.
TEST_F(StripButtonSequence, ClickFrameKeepsLastFramesLook) {
    ZBUTTONMAP4 b(strip.c_str());
    b.x = 100;
    b.y = 100;
    Run(b, {{100, 100, 'p', 0, 2}}, "press");
    EXPECT_FLOAT_EQ(FrameShown(b), 2.0f);
    // A right edge of 0.75 shows that the quad spans exactly frame 2, from u 0.5 to 0.75.
    EXPECT_FLOAT_EQ(b.quad.corners[2].u, 0.75f);
    Run(b, {{100, 100, 'r', 1, 0}}, "release");
    EXPECT_FLOAT_EQ(FrameShown(b), 2.0f);
    Run(b, {{300, 300, '-', 0, 0}}, "away");
    EXPECT_FLOAT_EQ(FrameShown(b), 0.0f);
}

TEST_F(StripButtonSequence, FourthLookIsShownInEveryStateAndStillClicks) {
    ZBUTTONMAP4 b(strip.c_str());
    b.x = 100;
    b.y = 100;
    // With stateLook set to 0 the button reports state 3 and shows the last frame whether away,
    // hovered or pressed; a corners[2].u of 1.0 is that frame's right edge. A release inside still
    // returns 1 and leaves state 0.
    b.stateLook = 0;
    Run(b, {{300, 300, '-', 0, 3}, {100, 100, '-', 0, 3}, {100, 100, 'p', 0, 3}}, "look");
    EXPECT_FLOAT_EQ(FrameShown(b), 3.0f);
    EXPECT_FLOAT_EQ(b.quad.corners[2].u, 1.0f);
    Run(b, {{100, 100, 'r', 1, 0}}, "click");
}

// A new strip button starts at state 1 and shows a quarter of the texture, so its scaleX is a
// quarter of what SetScale is given: 2.0 gives 0.5. Y is taken as given.
TEST_F(ButtonTest, StripButtonShowsAQuarterAndHitsOneUnscaledFrame) {
    ZBUTTONMAP4 b(strip.c_str());
    EXPECT_EQ(b.frameW, 64);
    EXPECT_EQ(b.frameH, 64);
    EXPECT_EQ(b.state, 1);
    EXPECT_FLOAT_EQ(b.scaleX, 0.25f);
    EXPECT_FLOAT_EQ(b.quad.corners[3].u, 0.25f);
    b.SetScale(2.0f, 0.5f);
    EXPECT_FLOAT_EQ(b.scaleX, 0.5f);
    EXPECT_FLOAT_EQ(b.scaleY, 0.5f);
    // Called through the ZST::STO base, the quartering still applies: 1.4 gives 0.35.
    ZST::STO* base = &b;
    base->SetScale(1.4f, 1.4f);
    EXPECT_FLOAT_EQ(b.scaleX, 0.35f);
    // The one-argument form sets Y to the value as given.
    b.SetScale(1.4f);
    EXPECT_FLOAT_EQ(b.scaleY, 1.4f);

    b.x = 100;
    b.y = 100;
    struct CASE {
        int x, y, state;
    };
    // One 64 x 64 frame centred on (100, 100) spans 68 to 132 on each axis, whatever scale was set
    // above. Both edges are outside, so 69 and 131 hit and 68 and 132 do not.
    const CASE cases[] = {{68, 100, 0}, {69, 100, 1}, {131, 100, 1}, {132, 100, 0},
                          {100, 68, 0}, {100, 69, 1}, {100, 131, 1}, {100, 132, 0}};
    for (const CASE& c : cases) {
        Mouse(c.x, c.y);
        b.Update(0, 0);
        EXPECT_EQ(b.state, c.state) << c.x << "," << c.y;
    }

    // Drawn a quarter wide: one 64-pixel frame, centred.
    BeginDraw();
    // At scale 1 the quad is 256 x 0.25 = 64 wide and centred, so it runs from 100 - 32 = 68 to
    // 132.
    b.SetScale(1.0f);
    b.Draw(0);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_NEAR(Records()[0].corners[0].x, 68, 1e-3);
    EXPECT_NEAR(Records()[0].corners[2].x, 132, 1e-3);
}

// Adds a bitmap font whose two glyphs give hint text of known size: 'O' is 10 wide and 'K' 12
// wide, the line height is 20 and the spacing 0.
class ActionButtonTest : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        std::string page = dir.File("page.png");
        ASSERT_TRUE(fixture::WriteSolidPng(page, 64, 32, 0xFFFFFFFF));
        std::string fnt = dir.File("hint.fnt");
        fixture::WriteText(
            fnt, fixture::FntXml(20, page, {{'O', 0, 0, 10, 16, 0, 0}, {'K', 16, 0, 12, 16, 0, 0}}));
        font = std::make_unique<FONT>(fnt.c_str());
        font->spacing = 0;
        // The page colour is set to a known value so a test can check that drawing the hint leaves
        // it as it was.
        font->page->quad.colour = 0xFF123456;
    }
    // One frame over (or away from) the button at the given frame time.
    int Frame(BUTTONACT& b, int x, int y, char action = '-', float dt = 0.02f) {
        // The frame time drives the hint's hover timing; a test passes 0 to keep it from building
        // up.
        game->timer.delta = dt;
        Mouse(x, y);
        if (action == 'p') Press();
        if (action == 'r') Release();
        int r = b.Update(0, 0);
        NextFrame();
        return r;
    }
    std::unique_ptr<FONT> font;
};

// Neither callback runs on the press frame. On the release frame Update returns 1 and the plain
// callback runs, then the int one with the value given at construction. A button built with
// nullptr still returns 1.
TEST_F(ActionButtonTest, ClickRunsBothCallbacksInOrder) {
    std::string log;
    BUTTONACT plainClick(strip.c_str(), [&log] { log += "click;"; });
    BUTTONACT intClick(
        strip.c_str(), [&log](int a) { log += "int " + std::to_string(a) + ";"; }, 7);
    // This button starts at state 0, while a new ZBUTTONMAP4 starts at 1.
    EXPECT_EQ(plainClick.state, 0);
    for (BUTTONACT* b : {&plainClick, &intClick}) {
        b->x = 100;
        b->y = 100;
        In() = INPUT();
        const std::string before = log;
        EXPECT_EQ(Frame(*b, 100, 100, 'p'), 0);
        EXPECT_EQ(log, before);
        EXPECT_EQ(Frame(*b, 100, 100, 'r'), 1);
    }
    EXPECT_EQ(log, "click;int 7;");

    // Both set: the plain one first.
    log.clear();
    // Once onClick is also set on the int button, both callbacks run, the plain one first.
    intClick.onClick = [&log] { log += "first;"; };
    In() = INPUT();
    Frame(intClick, 100, 100, 'p');
    Frame(intClick, 100, 100, 'r');
    EXPECT_EQ(log, "first;int 7;");

    BUTTONACT none(strip.c_str(), nullptr);
    none.x = 100;
    none.y = 100;
    In() = INPUT();
    Frame(none, 100, 100, 'p');
    EXPECT_EQ(Frame(none, 100, 100, 'r'), 1);
}

// With 0.02 s frames the hint appears on the second hovered frame. It holds through the press
// frame, because Update judged the state as it stood before the press. It is gone while pressed,
// back after two hovered frames following the release, and gone after two frames away.
TEST_F(ActionButtonTest, HintShowsFromTheSecondHoverFrameUntilPressOrLeave) {
    BUTTONACT b(strip.c_str(), nullptr);
    b.x = 100;
    b.y = 100;
    b.hintText = "OK";
    b.hintFont = font.get();
    std::vector<int> shown;
    Frame(b, 100, 100);
    shown.push_back(b.hintShown); // first hover frame
    Frame(b, 100, 100);
    shown.push_back(b.hintShown); // second
    Frame(b, 100, 100, 'p');
    shown.push_back(b.hintShown); // state was still 1 before the press
    Frame(b, 100, 100);
    shown.push_back(b.hintShown); // pressed
    Frame(b, 100, 100, 'r');
    Frame(b, 100, 100);
    Frame(b, 100, 100);
    shown.push_back(b.hintShown);
    Frame(b, 300, 300);
    Frame(b, 300, 300);
    shown.push_back(b.hintShown);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 0, 1, 0}));

    // A hover in frames of zero length never counts up.
    BUTTONACT still(strip.c_str(), nullptr);
    still.x = 100;
    still.y = 100;
    still.hintText = "OK";
    still.hintFont = font.get();
    for (int i = 0; i < 3; ++i)
        Frame(still, 100, 100, '-', 0.0f);
    // Three frames of zero length leave the hint hidden, so hover time, not the count of frames,
    // brings it up.
    EXPECT_EQ(still.hintShown, 0);
}

// Missing either the text or the font keeps hintShown at 0 through four hovered frames and makes
// DrawHint draw nothing.
TEST_F(ActionButtonTest, HintNeedsBothTextAndFont) {
    BUTTONACT noFont(strip.c_str(), nullptr);
    noFont.hintText = "OK";
    BUTTONACT noText(strip.c_str(), nullptr);
    noText.hintFont = font.get();
    for (BUTTONACT* b : {&noFont, &noText}) {
        b->x = 100;
        b->y = 100;
        for (int i = 0; i < 4; ++i)
            Frame(*b, 100, 100);
        EXPECT_EQ(b->hintShown, 0);
        BeginDraw();
        b->DrawHint();
        EXPECT_TRUE(Records().empty());
    }
}

TEST_F(ActionButtonTest, HintBoxSitsOnTheUpperEdgeAndTheTextKeepsThePageColour) {
    BUTTONACT b(strip.c_str(), nullptr);
    b.x = 100;
    b.y = 100;
    b.hintText = "OK"; // 10 + 12 = 22 wide, line height 20
    b.hintFont = font.get();
    b.hintFillColour = 0xFF00FF00;
    b.hintLineColour = 0xFFFF0000;
    b.hintTextColour = 0xFF0000FF;
    // Two hovered frames bring the hint up, as in the test above.
    Frame(b, 100, 100);
    Frame(b, 100, 100);
    ASSERT_EQ(b.hintShown, 1);

    BeginDraw();
    b.DrawHint();
    // Fill, four lines, then the two glyphs.
    ASSERT_EQ(Records().size(), 7u);
    const DRAW_RECORD& fill = Records()[0];
    EXPECT_EQ(fill.kind, DRAW_RECORD::QUAD);
    EXPECT_EQ(fill.corners[0].colour, 0xFF00FF00u);
    // top = 100 - 32 = 68: box (89, 54) to (119, 86), 8 more on the right only.
    EXPECT_FLOAT_EQ(fill.corners[0].x, 89);
    EXPECT_FLOAT_EQ(fill.corners[0].y, 54);
    EXPECT_FLOAT_EQ(fill.corners[2].x, 119);
    EXPECT_FLOAT_EQ(fill.corners[2].y, 86);
    // All four outline lines take the line colour.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(Records()[i].kind, DRAW_RECORD::LINE);
        EXPECT_EQ(Records()[i].corners[0].colour, 0xFFFF0000u);
    }
    // Centred on (100, 68): shifted left by 11 and up by 10.
    EXPECT_EQ(Records()[5].corners[0].colour, 0xFF0000FFu);
    EXPECT_FLOAT_EQ(Records()[5].corners[0].x, 89);
    EXPECT_FLOAT_EQ(Records()[5].corners[0].y, 58);
    // The glyphs are drawn in the text colour, but the font is left with its page's own colour and
    // an alignment of 1 afterwards.
    EXPECT_EQ(font->page->quad.colour, 0xFF123456u);
    EXPECT_EQ(font->alignment, 1);
}

// Counts each rise of hoverSoundPlayed. The flag goes up when the pointer enters hover and is
// cleared by a press or by state 0. So the click frame, a release outside and a return each allow
// another play, while moving within the button does not.
TEST_F(ActionButtonTest, HoverSoundPlaysOnEachEntryIntoHover) {
    BUTTONACT b(strip.c_str(), nullptr);
    b.x = 100;
    b.y = 100;
    // The sound is counted by the flag going up: PlayHoverSound is its only setter.
    int plays = 0;
    auto frame = [&](int x, int y, char action) {
        uint8_t before = b.hoverSoundPlayed;
        Frame(b, x, y, action);
        if (!before && b.hoverSoundPlayed) ++plays;
    };
    frame(100, 100, '-'); // enter: 1
    frame(100, 100, '-');
    frame(100, 100, 'p'); // pressed: reset
    frame(100, 100, 'r'); // click frame counts as state 0
    frame(100, 100, '-'); // hover again: 2
    frame(100, 100, 'p');
    frame(300, 300, 'r'); // released outside
    frame(100, 100, '-'); // back: 3
    frame(110, 100, '-');
    EXPECT_EQ(plays, 3);
}

// Move adds to the position: (30, 40) and then (-10, 0) land at (20, 40). DistanceRatio divides
// the distance to a point by the texture height: a point (48, 64) away is 80 away, and 80 over 64
// gives 1.25.
TEST_F(ActionButtonTest, MoveAndDistanceRatio) {
    BUTTONACT b(strip.c_str(), nullptr);
    b.Move(30, 40);
    b.Move(-10, 0);
    EXPECT_FLOAT_EQ(b.x, 20);
    EXPECT_FLOAT_EQ(b.y, 40);
    // 3-4-5 triangle scaled by 16, over a texture 64 high.
    EXPECT_FLOAT_EQ(b.DistanceRatio(20 + 48, 40 + 64), 80.0f / 64.0f);
}

// A press hits only strictly less than 16 from the centre. (60, 60) is about 14.1 away and hits;
// (62, 62) is about 17.0 and misses; (66, 50) is exactly 16 and misses; (50, 35) is 15 and hits.
TEST_F(ButtonTest, CheckBoxTogglesOnAPressStrictlyWithinItsRadius) {
    ZBUTTONCHK c(check.c_str());
    c.x = 50;
    c.y = 50;
    // One half of the 64 x 32 picture is shown at a time, so scaleX is 0.5.
    EXPECT_EQ(c.radius, 16);
    EXPECT_FLOAT_EQ(c.scaleX, 0.5f);
    struct CASE {
        int x, y, result;
    };
    const CASE cases[] = {{60, 60, 1}, {62, 62, 0}, {66, 50, 0}, {50, 35, 1}};
    for (const CASE& k : cases) {
        In() = INPUT();
        c.ticked = 0;
        Mouse(k.x, k.y);
        Press();
        EXPECT_EQ(c.Update(0, 0), k.result) << k.x << "," << k.y;
        EXPECT_EQ(c.ticked, k.result);
        NextFrame();
        // A held button does not toggle again; only the frame on which the press begins counts.
        EXPECT_EQ(c.Update(0, 0), 0) << "held";
    }
    In() = INPUT();
    c.ticked = 0;
    Mouse(50, 50);
    Press();
    c.Update(0, 0);
    EXPECT_EQ(c.ticked, 1);
    NextFrame();
    Release();
    NextFrame();
    // A fresh press after a release toggles ticked back to 0 and still returns 1, so the result
    // marks a toggle, not the new value.
    Press();
    EXPECT_EQ(c.Update(0, 0), 1);
    EXPECT_EQ(c.ticked, 0); // toggled back
}

// The left half (u 0) is the box and the right half (u 0.5) the tick. An unticked box draws the
// left half even with drawBox at 0, and a ticked one adds the right half after it. With drawBox at
// 0 and a tick, only the tick is drawn. Draw returns 0 each time.
TEST_F(ButtonTest, CheckBoxDrawsBoxAndTickHalves) {
    ZBUTTONCHK c(check.c_str());
    struct CASE {
        int ticked, drawBox;
        std::vector<float> halves; // left u of each drawn quad
    };
    const CASE cases[] = {{0, 1, {0.0f}}, {1, 1, {0.0f, 0.5f}}, {0, 0, {0.0f}}, {1, 0, {0.5f}}};
    for (const CASE& k : cases) {
        c.ticked = k.ticked;
        c.drawBox = static_cast<uint8_t>(k.drawBox);
        BeginDraw();
        EXPECT_EQ(c.Draw(0), 0);
        std::vector<float> halves;
        for (const DRAW_RECORD& r : Records())
            halves.push_back(r.corners[0].u);
        EXPECT_EQ(halves, k.halves) << "ticked " << k.ticked << " box " << k.drawBox;
    }
}

class CursorTest : public ButtonTest {
protected:
    // The picture of logical w x h in a back buffer of bw x bh; the cursor drawn at (5, 6).
    std::vector<DRAW_RECORD> DrawIn(int bw, int bh, int w, int h) {
        // The back buffer and the logical picture size together set the renderer's scale and
        // offsets, which the expected bars below follow from.
        game->render.ChanegeVideoMode(bw, bh, true);
        game->render.ChangeMiddleScreen(w, h);
        c = std::make_unique<ZMOUSEB>(cursor.c_str());
        c->SetPivot(ZSPRITE::PIVOT_TOP_LEFT);
        Mouse(5, 6);
        EXPECT_EQ(c->Update(0, 0), 0);
        EXPECT_FLOAT_EQ(c->x, 5);
        // Drawn last in the interface pass, as the game does.
        EXPECT_EQ(game->render.BeginFrame(), 0);
        EXPECT_EQ(game->render.EndScenePass(), 0);
        EXPECT_EQ(game->render.BeginCompositePass(), 0);
        // Records are cleared after the passes begin, so the returned list holds only what the
        // cursor's Draw produced: any bars, then the cursor.
        Records().clear();
        EXPECT_EQ(c->Draw(0), 1);
        std::vector<DRAW_RECORD> out = Records();
        EXPECT_EQ(game->render.EndFrame(), 0);
        return out;
    }
    // Opposite corners 0 and 2 of a drawn quad; the defaulted == lets EXPECT_EQ compare whole
    // rectangles.
    struct RECT {
        float x0, y0, x1, y1;
        bool operator==(const RECT&) const = default;
    };
    std::unique_ptr<ZMOUSEB> c;
    static RECT Rect(const DRAW_RECORD& r) {
        return {r.corners[0].x, r.corners[0].y, r.corners[2].x, r.corners[2].y};
    }
};

// The picture is scaled by the smaller of the two ratios and the spare space is split, with the
// odd pixel going right or below. For example, 1440 x 900 on 1280 x 1024 scales by 1280 / 1440,
// which leaves 224 rows, 112 on each side, so the lower bar starts at 112 + 800 = 912.
TEST_F(CursorTest, BarsCoverTheMarginsOutsideTheScaledPicture) {
    struct CASE {
        int bw, bh, w, h;
        std::vector<RECT> bars;
    };
    const CASE cases[] = {
        // 1024 x 768 scaled by 1.40625 to 1440 x 1080 on 1920 x 1080: 240 on each side.
        {1920, 1080, 1024, 768, {{0, 0, 240, 1080}, {1680, 0, 1920, 1080}}},
        // 1440 x 900 on 1280 x 1024: 1280 x 800, 112 rows above and below.
        {1280, 1024, 1440, 900, {{0, 0, 1280, 112}, {0, 912, 1280, 1024}}},
        // One spare column: the right bar takes it although the left one is empty.
        {1025, 768, 1024, 768, {{1024, 0, 1025, 768}}},
        // Three spare rows: one above, two below.
        {1024, 771, 1024, 768, {{0, 0, 1024, 1}, {0, 769, 1024, 771}}},
        // The picture fills the window: nothing black.
        {1024, 768, 1024, 768, {}},
    };
    for (const CASE& k : cases) {
        std::vector<DRAW_RECORD> records = DrawIn(k.bw, k.bh, k.w, k.h);
        // The cursor's Draw puts out one quad per non-empty margin and then the cursor, so a
        // filled window gives the cursor alone.
        ASSERT_EQ(records.size(), k.bars.size() + 1) << k.bw << "x" << k.bh;
        for (size_t i = 0; i < k.bars.size(); ++i) {
            EXPECT_EQ(Rect(records[i]), k.bars[i]) << k.bw << "x" << k.bh << " bar " << i;
            EXPECT_EQ(records[i].texture->pixels[0], 0xFF000000u);
        }
        // The cursor itself goes through the logical mapping again, hot spot top-left.
        const DRAW_RECORD& r = records.back();
        EXPECT_EQ(r.texture, c->quad.texture);
        // With the hot spot top-left, the cursor's corner is the offset plus the logical (5, 6)
        // times the scale, and its width is 16 scaled.
        EXPECT_NEAR(r.corners[0].x, game->render.offsetX + 5 * game->render.scaleX, 1e-3);
        EXPECT_NEAR(r.corners[0].y, game->render.offsetY + 6 * game->render.scaleY, 1e-3);
        EXPECT_NEAR(r.corners[2].x - r.corners[0].x, 16 * game->render.scaleX, 1e-3);
        // Drawing the cursor leaves the logical size that the case set.
        EXPECT_EQ(game->render.logicalW, k.w);
    }
}

} // namespace
