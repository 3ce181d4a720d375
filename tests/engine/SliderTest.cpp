#include "ST/Slider.h"

#include <cmath>
#include <memory>

#include "engine/WidgetFixture.h"

namespace {

// Strip W = 64, H = 16: quarters 16 wide. Step buttons: strips of four 16 x 16 frames.
class SliderTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        strip = Strip("slider.png", 64, 16, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00});
        minus = Strip("minus.png", 64, 16, {0xFF111111, 0xFF222222, 0xFF333333, 0xFF444444});
        plus = Strip("plus.png", 64, 16, {0xFF555555, 0xFF666666, 0xFF777777, 0xFF888888});
    }

    template <class S> void Range(S& s, float lo, float hi, float value) {
        s.minValue = lo;
        s.maxValue = hi;
        s.rv = value;
        s.v = (value - lo) * 100 / (hi - lo);
    }

    // A click on a step button: press in one frame, release in the next.
    template <class S> int Click(S& s, int x, int y) {
        Mouse(x, y);
        Press();
        int first = s.Update(0, 0);
        EXPECT_EQ(first, 0);
        NextFrame();
        Release();
        int r = s.Update(0, 0);
        NextFrame();
        return r;
    }

    std::string strip, minus, plus;
};

TEST_F(SliderTest, KnobDragFollowsTheMouseWithinTheTrack) {
    ZIN::ZSLIDER_E s(strip.c_str(), minus.c_str(), plus.c_str());
    EXPECT_EQ(s.texW, 64);
    EXPECT_FLOAT_EQ(s.radius, 8);
    Range(s, 0, 10, 0);
    s.SetLength(200);
    s.SetPosition(100, 100);
    EXPECT_FLOAT_EQ(s.sliderX, 108);

    Mouse(110, 101);
    Press();
    EXPECT_EQ(s.Update(0, 0), 1); // knob jumps to the mouse: v changes
    EXPECT_FLOAT_EQ(s.sliderX, 110);
    NextFrame();

    Mouse(500, 300); // beyond the end, and off the track
    EXPECT_EQ(s.Update(0, 0), 1);
    EXPECT_FLOAT_EQ(s.sliderX, 292);
    EXPECT_FLOAT_EQ(s.v, 100);
    EXPECT_FLOAT_EQ(s.rv, 10);
    NextFrame();
    Mouse(520, 300);
    EXPECT_EQ(s.Update(0, 0), 0); // still at the end: no change reported
    NextFrame();

    Mouse(200, 50);
    EXPECT_EQ(s.Update(0, 0), 1);
    EXPECT_FLOAT_EQ(s.v, 50);
    EXPECT_FLOAT_EQ(s.rv, 5);
    NextFrame();

    Mouse(0, 100);
    Release(); // the release frame still drags
    EXPECT_EQ(s.Update(0, 0), 1);
    EXPECT_FLOAT_EQ(s.sliderX, 108);
    EXPECT_FLOAT_EQ(s.v, 0);
    NextFrame();
    EXPECT_EQ(s.Update(0, 0), 0);
    EXPECT_EQ(s.dragging, 0);
    Mouse(200, 100);
    EXPECT_EQ(s.Update(0, 0), 0); // no button: the knob stays
    EXPECT_FLOAT_EQ(s.sliderX, 108);
}

TEST_F(SliderTest, SetPositionPutsTheKnobOnTheDragLimits) {
    ZIN::ZSLIDER_E s(strip.c_str(), minus.c_str(), plus.c_str());
    s.SetLength(200);
    Range(s, 0, 50, 50);
    s.SetPosition(100, 100);
    EXPECT_FLOAT_EQ(s.sliderX, 100 + 200 - 8);
    EXPECT_FLOAT_EQ(s.sliderY, 100);
    // Buttons: minus f / 8 before the start, plus f / 4 after the end (f = 16).
    EXPECT_FLOAT_EQ(s.minusButton->x, 98);
    EXPECT_FLOAT_EQ(s.plusButton->x, 304);
    EXPECT_FLOAT_EQ(s.plusButton->y, 100);
    Range(s, 0, 50, 0);
    s.SetPosition(100, 100);
    EXPECT_FLOAT_EQ(s.sliderX, 108);

    ZVSLIDER_E vs(strip.c_str(), minus.c_str(), plus.c_str());
    vs.SetLength(200);
    Range(vs, 0, 4, 4);
    vs.SetPosition(50, 60);
    EXPECT_FLOAT_EQ(vs.sliderX, 50);
    EXPECT_FLOAT_EQ(vs.sliderY, 60 + 200 - 8);
    EXPECT_FLOAT_EQ(vs.minusButton->y, 58);
    EXPECT_FLOAT_EQ(vs.plusButton->y, 264);
    EXPECT_FLOAT_EQ(vs.plusButton->x, 50);
}

TEST_F(SliderTest, StepButtonsMoveByOneWithinTheRange) {
    ZIN::ZSLIDER_E s(strip.c_str(), minus.c_str(), plus.c_str());
    s.SetLength(200);
    Range(s, 3, 22, 22);
    s.SetPosition(100, 100);

    testing::internal::CaptureStdout();
    EXPECT_EQ(Click(s, 306, 100), 0); // plus at the top of the range
    EXPECT_FLOAT_EQ(s.rv, 22);
    EXPECT_EQ(Click(s, 97, 100), 1);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("v="), std::string::npos); // the horizontal step slider logs nothing
    EXPECT_FLOAT_EQ(s.rv, 21);
    EXPECT_FLOAT_EQ(s.v, 100.0f / 19 * 18);
    EXPECT_FLOAT_EQ(s.sliderX, 108 + s.v * (200 - 16) / 100);
    EXPECT_EQ(Click(s, 306, 100), 1);
    EXPECT_FLOAT_EQ(s.rv, 22);
    EXPECT_FLOAT_EQ(s.sliderX, 292);
}

TEST_F(SliderTest, VerticalStepSliderDragsDownAndLogsItsSteps) {
    ZVSLIDER_E s(strip.c_str(), minus.c_str(), plus.c_str());
    s.SetLength(200);
    Range(s, 0, 3, 0);
    s.SetPosition(100, 100);

    Mouse(100, 108);
    Press();
    EXPECT_EQ(s.Update(0, 0), 0); // pressed exactly on the knob: no change yet
    NextFrame();
    Mouse(400, 200);
    EXPECT_EQ(s.Update(0, 0), 1);
    EXPECT_FLOAT_EQ(s.sliderY, 200);
    EXPECT_FLOAT_EQ(s.sliderX, 100);
    EXPECT_FLOAT_EQ(s.v, 50);
    EXPECT_FLOAT_EQ(s.rv, 1.5f);
    NextFrame();
    Release();
    s.Update(0, 0);
    NextFrame();
    EXPECT_EQ(s.Update(0, 0), 0); // the first frame with the button up ends the drag
    EXPECT_EQ(s.dragging, 0);

    testing::internal::CaptureStdout();
    EXPECT_EQ(Click(s, 100, 97), 1);
    EXPECT_EQ(Click(s, 100, 97), 1);
    EXPECT_EQ(Click(s, 100, 97), 0);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.rfind("--b v=50.000000 rv=1.500000\n--a v=50.000000 rv=0.500000\n", 0), 0u) << log;
    size_t before = 0, after = 0;
    for (size_t p = 0; (p = log.find("--b", p)) != std::string::npos; ++p)
        ++before;
    for (size_t p = 0; (p = log.find("--a", p)) != std::string::npos; ++p)
        ++after;
    EXPECT_EQ(before, 3u);
    EXPECT_EQ(after, 2u);
    // A step from a value that is not whole went past the bound; it is not clamped,
    // but the knob stays on the track.
    EXPECT_FLOAT_EQ(s.rv, -0.5f);
    EXPECT_FLOAT_EQ(s.sliderY, 108);
}

TEST_F(SliderTest, PlainSlidersStepOnCapPressesAndLog) {
    auto s = std::make_unique<ZIN::ZSLIDER>(strip.c_str());
    Range(*s, 0, 10, 5);
    s->length = 200;
    s->SetPosition(100, 100);
    testing::internal::CaptureStdout();
    Mouse(300, 103); // end cap
    Press();
    EXPECT_EQ(s->Update(0, 0), 1);
    EXPECT_FLOAT_EQ(s->rv, 6);
    NextFrame();
    Release();
    NextFrame();
    Mouse(96, 100); // start cap
    Press();
    EXPECT_EQ(s->Update(0, 0), 1);
    EXPECT_FLOAT_EQ(s->rv, 5);
    s.reset();
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("++b v=50.000000 rv=5.000000\n++a v=50.000000 rv=6.000000\n"), std::string::npos);
    EXPECT_NE(log.find("--b v=60.000000 rv=6.000000\n"), std::string::npos);
    EXPECT_EQ(log.substr(log.size() - 14), "zslider delete");
}

TEST_F(SliderTest, DrawsFourPiecesAlongTheTrack) {
    struct SPAN {
        float x0, y0, x1, y1, u0, u1;
    };
    ZIN::ZSLIDER_E h(strip.c_str(), minus.c_str(), plus.c_str());
    h.SetLength(200);
    Range(h, 0, 100, 50);
    h.SetPosition(100, 100);
    BeginDraw();
    h.Draw(0);
    ASSERT_EQ(Records().size(), 6u); // four pieces and two buttons
    const SPAN hs[] = {{92, 92, 108, 108, 0, 0.25f},
                       {108, 92, 292, 108, 0.25f, 0.5f},
                       {292, 92, 308, 108, 0.5f, 0.75f},
                       {192, 92, 208, 108, 0.75f, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const DRAW_RECORD& r = Records()[i];
        EXPECT_NEAR(r.corners[0].x, hs[i].x0, 1e-3);
        EXPECT_NEAR(r.corners[0].y, hs[i].y0, 1e-3);
        EXPECT_NEAR(r.corners[2].x, hs[i].x1, 1e-3);
        EXPECT_NEAR(r.corners[2].y, hs[i].y1, 1e-3);
        EXPECT_FLOAT_EQ(r.corners[0].u, hs[i].u0);
        EXPECT_FLOAT_EQ(r.corners[2].u, hs[i].u1);
    }
    EndDraw();

    ZVSLIDER_E v(strip.c_str(), minus.c_str(), plus.c_str());
    v.SetLength(200);
    Range(v, 0, 100, 50);
    v.SetPosition(100, 100);
    BeginDraw();
    v.Draw(0);
    ASSERT_EQ(Records().size(), 6u);
    const SPAN vs[] = {{92, 92, 108, 108, 0, 0.25f},
                       {92, 108, 108, 292, 0.25f, 0.5f},
                       {92, 292, 108, 308, 0.5f, 0.75f},
                       {92, 192, 108, 208, 0.75f, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const DRAW_RECORD& r = Records()[i];
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const VERTEX& c : r.corners) {
            x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
            x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
        }
        EXPECT_NEAR(x0, vs[i].x0, 1e-3);
        EXPECT_NEAR(y0, vs[i].y0, 1e-3);
        EXPECT_NEAR(x1, vs[i].x1, 1e-3);
        EXPECT_NEAR(y1, vs[i].y1, 1e-3);
        // The strip's start runs down the screen: the top corners carry u0.
        EXPECT_FLOAT_EQ(std::min(r.corners[0].u, r.corners[3].u), vs[i].u0);
    }
    EndDraw();

    v.maxValue = 0; // nothing to scroll: the bar is hidden
    BeginDraw();
    v.Draw(0);
    EXPECT_TRUE(Records().empty());
}

TEST_F(SliderTest, TrackWithoutRoomDoesNotDivideByZero) {
    ZIN::ZSLIDER_E s(strip.c_str(), minus.c_str(), plus.c_str());
    s.SetLength(16); // a quarter of the strip: the knob has nowhere to go
    Range(s, 0, 10, 0);
    s.SetPosition(100, 100);
    Mouse(108, 100);
    Press();
    s.Update(0, 0);
    NextFrame();
    Mouse(300, 100);
    s.Update(0, 0);
    EXPECT_TRUE(std::isfinite(s.v));
    EXPECT_TRUE(std::isfinite(s.rv));
    EXPECT_FLOAT_EQ(s.sliderX, 108);
}

// A missing strip is drawn from the default texture: both orientations measure that one, not
// the size the renderer recorded for the last texture it loaded.
TEST_F(SliderTest, AMissingStripMeasuresTheDefaultTexture) {
    ZIN::ZSLIDER_E loaded(strip.c_str(), minus.c_str(), plus.c_str()); // the last load was 64 x 16
    ZINTEX fallback = loaded.render->DefaultTexture();
    ASSERT_NE(fallback, nullptr);
    const int w = loaded.render->TextureWidth(fallback), h = loaded.render->TextureHeight(fallback);
    ASSERT_NE(w, 64);
    testing::internal::CaptureStdout();
    ZIN::ZSLIDER across("missing.png");
    ZIN::ZVSLIDER upright("missing.png");
    testing::internal::GetCapturedStdout();
    const ZIN::ZSLIDER* both[] = {&across, &upright};
    for (const ZIN::ZSLIDER* s : both) {
        EXPECT_EQ(s->texW, w);
        EXPECT_EQ(s->texH, h);
        EXPECT_FLOAT_EQ(s->radius, h / 2.0f);
        EXPECT_FLOAT_EQ(s->length, w / 4.0f + 100);
    }
    EXPECT_FLOAT_EQ(across.sliderX, 100 + w / 8.0f);
    EXPECT_FLOAT_EQ(upright.sliderY, 100 + w / 8.0f);
}

} // namespace
