#include "ST/Slider.h"
#include <cstdio>
#include "ST/Game.h"

namespace {

constexpr float QUARTER_TURN = 1.5707964f;

void ShowState(ZBUTTONMAP4* b) {
    if (b) b->SetUV(b->state * 0.25f, 0, b->state * 0.25f + 0.25f, 1);
}

} // namespace

namespace ZIN {

ZSLIDER::ZSLIDER(const char* textureName, bool vertical)
    : ZSPRITE(textureName), input(gInput), vertical(vertical) {
    // The renderer's answer for the strip, also for the default texture of a missing one.
    texW = render ? render->TextureWidth(quad.texture) : 0;
    texH = render ? render->TextureHeight(quad.texture) : 0;
    length = StripW() / 4 + 100;
    radius = StripH() / 2;
    sliderX = sliderY = 100;
    Knob() = 100 + StripW() / 8;
    if (!vertical) std::printf("sliderX = %f\n", sliderX);
}

ZSLIDER::~ZSLIDER() {
    if (!vertical) std::printf("zslider delete");
}

// Percent per pixel of knob travel; 0 when the track has no room (length = W / 4).
float ZSLIDER::Travel() const {
    return (length - StripW() / 4) / 100;
}

void ZSLIDER::PlaceKnob() {
    Knob() = Track() + StripW() / 8 + v * Travel();
}

void ZSLIDER::SetPosition(float x, float y) {
    trackX = x;
    trackY = y;
    if (vertical)
        sliderX = x;
    else
        sliderY = y;
    PlaceKnob();
}

// The knob drag: -1 when no drag runs this frame (the caller goes on to the steps),
// else the frame's result.
int ZSLIDER::Drag(ZBUTTONMAP4* minus, ZBUTTONMAP4* plus) {
    INPUT* in = input;
    if (!in) return -1;
    if (in->buttonLeft == 1 && in->MouseInCircle(sliderX, sliderY, radius)) dragging = 1;
    if (dragging && in->buttonLeft != 0) {
        lastV = v;
        const float t = Track();
        const float lo = t + StripW() / 8, hi = t + length - StripW() / 8;
        float k = static_cast<float>(vertical ? in->mouseY : in->mouseX);
        if (k < lo) k = lo;
        if (k > hi) k = hi;
        Knob() = k;
        const float travel = Travel();
        v = travel != 0 ? (k - t - StripW() / 8) / travel : 0;
        rv = minValue + v * (maxValue - minValue) / 100;
        if (rv > maxValue) rv = maxValue;
        ShowState(minus);
        ShowState(plus);
        if (v == lastV) return 0;
        lastV = v;
        return 1;
    }
    if (in->buttonLeft == 0) dragging = 0;
    return -1;
}

int ZSLIDER::Step(bool up, bool log) {
    if (log) std::printf(up ? "++b v=%f rv=%f\n" : "--b v=%f rv=%f\n", v, rv);
    if (up ? !(rv < maxValue) : !(rv > minValue)) return 0;
    rv += up ? 1 : -1;
    if (log) std::printf(up ? "++a v=%f rv=%f\n" : "--a v=%f rv=%f\n", v, rv);
    const float range = maxValue - minValue;
    v = range != 0 ? 100 / range * (rv - minValue) : 0;
    PlaceKnob();
    const float t = Track();
    float& k = Knob();
    if (!up && k < t + StripW() / 8) k = t + StripW() / 8;
    if (up && k > t + length - StripW() / 8) k = t + length - StripW() / 8;
    return 1;
}

// Cap presses of the plain classes.
int ZSLIDER::CapSteps() {
    INPUT* in = input;
    if (!in || in->buttonLeft != 1) return 0;
    const float endX = vertical ? trackX : trackX + length;
    const float endY = vertical ? trackY + length : trackY;
    if (in->MouseInCircle(trackX, trackY, radius)) return Step(false, true);
    if (in->MouseInCircle(endX, endY, radius)) return Step(true, true);
    return 0;
}

int ZSLIDER::Update(int, int) {
    const int r = Drag(nullptr, nullptr);
    if (r >= 0) return r;
    return CapSteps();
}

// The minus button a little inside the start cap, the plus button further out past the end.
void ZSLIDER::PlaceButtons(ZBUTTONMAP4& minus, ZBUTTONMAP4& plus) {
    const float minusAt = static_cast<float>(static_cast<int>(Track() - minus.frameW / 8));
    const float plusAt = static_cast<float>(static_cast<int>(Track() + length + plus.frameW / 4));
    const float acrossX = static_cast<float>(static_cast<int>(trackX));
    const float acrossY = static_cast<float>(static_cast<int>(trackY));
    minus.x = vertical ? acrossX : minusAt;
    minus.y = vertical ? minusAt : acrossY;
    plus.x = vertical ? acrossX : plusAt;
    plus.y = vertical ? plusAt : acrossY;
}

// The upright variant keeps its buttons' looks during a drag and logs its steps; the
// horizontal one does neither.
int ZSLIDER::UpdateWithButtons(ZBUTTONMAP4& minus, ZBUTTONMAP4& plus) {
    const int r = vertical ? Drag(&minus, &plus) : Drag(nullptr, nullptr);
    if (r >= 0) return r;
    if (minus.Update(0, 0)) return Step(false, vertical);
    if (plus.Update(0, 0)) return Step(true, vertical);
    return 0;
}

// One quarter of the strip stretched over [start, start + span) along the track and
// centred on `across`; the sprite's own pivot stays where it is.
void ZSLIDER::Piece(float start, float span, float across, float uLeft, float uRight) {
    const float h = StripH();
    SetSize(span > 0 ? static_cast<int>(span) : 0, static_cast<int>(h));
    SetUV(uLeft, 0, uRight, 1);
    const int a = static_cast<int>(start);
    const int c = static_cast<int>(across - h / 2);
    if (vertical) {
        // Turned a quarter clockwise: the sprite's x runs down the screen, its y to the left.
        x = static_cast<float>(c + static_cast<int>(h) - pivotY);
        y = static_cast<float>(a + pivotX);
        angle = QUARTER_TURN;
    } else {
        x = static_cast<float>(a + pivotX);
        y = static_cast<float>(c + pivotY);
        angle = 0;
    }
    ZSPRITE::Draw(0);
}

int ZSLIDER::Draw(int) {
    const float t = Track();
    const float across = vertical ? trackX : trackY;
    const float knobAcross = vertical ? sliderX : sliderY;
    const float q = StripW() / 4, e = StripW() / 8;
    Piece(t - e, q, across, 0.0f, 0.25f);
    Piece(t + e, length - q, across, 0.25f, 0.5f);
    Piece(t + length - e, q, across, 0.5f, 0.75f);
    Piece(Knob() - e, q, knobAcross, 0.75f, 1.0f);
    return 0;
}

ZSLIDER_E::ZSLIDER_E(const char* textureName, const char* minusTexture, const char* plusTexture)
    : ZSLIDER(textureName), minusButton(std::make_unique<ZBUTTONMAP4>(minusTexture)),
      plusButton(std::make_unique<ZBUTTONMAP4>(plusTexture)) {}

void ZSLIDER_E::SetPosition(float x, float y) {
    ZSLIDER::SetPosition(x, y);
    PlaceButtons(*minusButton, *plusButton);
}

void ZSLIDER_E::SetLength(float len) {
    length = len;
    PlaceButtons(*minusButton, *plusButton);
}

int ZSLIDER_E::Update(int, int) {
    return UpdateWithButtons(*minusButton, *plusButton);
}

int ZSLIDER_E::Draw(int) {
    ZSLIDER::Draw(0);
    minusButton->Draw(0);
    plusButton->Draw(0);
    return 0;
}

} // namespace ZIN

ZVSLIDER_E::ZVSLIDER_E(const char* textureName, const char* minusTexture, const char* plusTexture)
    : ZVSLIDER(textureName), minusButton(std::make_unique<ZBUTTONMAP4>(minusTexture)),
      plusButton(std::make_unique<ZBUTTONMAP4>(plusTexture)) {}

void ZVSLIDER_E::SetPosition(float x, float y) {
    ZVSLIDER::SetPosition(x, y);
    PlaceButtons(*minusButton, *plusButton);
}

void ZVSLIDER_E::SetLength(float len) {
    length = len;
    PlaceButtons(*minusButton, *plusButton);
}

int ZVSLIDER_E::Update(int, int) {
    return UpdateWithButtons(*minusButton, *plusButton);
}

int ZVSLIDER_E::Draw(int) {
    if (maxValue <= 0) return 0;
    ZVSLIDER::Draw(0);
    minusButton->Draw(0);
    plusButton->Draw(0);
    return 0;
}
