#include "ST/Slider.h"
#include <cstdio>
#include "ST/Game.h"

namespace {

constexpr float kQuarterTurn = 1.5707964f;

// The horizontal and vertical classes share their fields by name; these helpers work on
// either, with `vertical` choosing the coordinate along the track.

template <class S> void InitSlider(S& s) {
    s.texW = static_cast<float>(s.render ? s.render->TextureWidth(s.quad.texture) : 0);
    s.texH = static_cast<float>(s.render ? s.render->TextureHeight(s.quad.texture) : 0);
    s.dragging = 0;
    s.trackX = s.trackY = 100;
    s.minValue = 0;
    s.maxValue = 100;
    s.length = s.texW / 4 + 100;
    s.v = s.rv = 0;
    s.radius = s.texH / 2;
}

template <class S> float Track(const S& s, bool vertical) {
    return vertical ? s.trackY : s.trackX;
}
template <class S> float& Knob(S& s, bool vertical) {
    return vertical ? s.sliderY : s.sliderX;
}

// Percent per pixel of knob travel; 0 when the track has no room (length = W / 4).
template <class S> float Travel(const S& s) {
    return (s.length - s.texW / 4) / 100;
}

template <class S> void PlaceKnob(S& s, bool vertical) {
    Knob(s, vertical) = Track(s, vertical) + s.texW / 8 + s.v * Travel(s);
}

void ShowState(ZBUTTONMAP4* b) {
    if (b) b->SetUV(b->state * 0.25f, 0, b->state * 0.25f + 0.25f, 1);
}

// The knob drag: -1 when no drag runs this frame (the caller goes on to the steps),
// else the frame's result.
template <class S> int Drag(S& s, bool vertical, ZBUTTONMAP4* minus = nullptr, ZBUTTONMAP4* plus = nullptr) {
    INPUT* in = s.input;
    if (!in) return -1;
    if (in->buttonLeft == 1 && in->MouseInCircle(s.sliderX, s.sliderY, s.radius)) s.dragging = 1;
    if (s.dragging && in->buttonLeft != 0) {
        s.lastV = s.v;
        const float t = Track(s, vertical);
        const float lo = t + s.texW / 8, hi = t + s.length - s.texW / 8;
        float k = static_cast<float>(vertical ? in->mouseY : in->mouseX);
        if (k < lo) k = lo;
        if (k > hi) k = hi;
        Knob(s, vertical) = k;
        const float travel = Travel(s);
        s.v = travel != 0 ? (k - t - s.texW / 8) / travel : 0;
        s.rv = s.minValue + s.v * (s.maxValue - s.minValue) / 100;
        if (s.rv > s.maxValue) s.rv = s.maxValue;
        ShowState(minus);
        ShowState(plus);
        if (s.v == s.lastV) return 0;
        s.lastV = s.v;
        return 1;
    }
    if (in->buttonLeft == 0) s.dragging = 0;
    return -1;
}

template <class S> int Step(S& s, bool vertical, bool up, bool log) {
    if (log) std::printf(up ? "++b v=%f rv=%f\n" : "--b v=%f rv=%f\n", s.v, s.rv);
    if (up ? !(s.rv < s.maxValue) : !(s.rv > s.minValue)) return 0;
    s.rv += up ? 1 : -1;
    if (log) std::printf(up ? "++a v=%f rv=%f\n" : "--a v=%f rv=%f\n", s.v, s.rv);
    const float range = s.maxValue - s.minValue;
    s.v = range != 0 ? 100 / range * (s.rv - s.minValue) : 0;
    PlaceKnob(s, vertical);
    const float t = Track(s, vertical);
    float& k = Knob(s, vertical);
    if (!up && k < t + s.texW / 8) k = t + s.texW / 8;
    if (up && k > t + s.length - s.texW / 8) k = t + s.length - s.texW / 8;
    return 1;
}

// Cap presses of the plain classes.
template <class S> int CapSteps(S& s, bool vertical) {
    INPUT* in = s.input;
    if (!in || in->buttonLeft != 1) return 0;
    const float endX = vertical ? s.trackX : s.trackX + s.length;
    const float endY = vertical ? s.trackY + s.length : s.trackY;
    if (in->MouseInCircle(s.trackX, s.trackY, s.radius)) return Step(s, vertical, false, true);
    if (in->MouseInCircle(endX, endY, s.radius)) return Step(s, vertical, true, true);
    return 0;
}

template <class S> int ButtonSteps(S& s, bool vertical, ZBUTTONMAP4* minus, ZBUTTONMAP4* plus, bool log) {
    if (minus && minus->Update(0, 0)) return Step(s, vertical, false, log);
    if (plus && plus->Update(0, 0)) return Step(s, vertical, true, log);
    return 0;
}

// One quarter of the strip stretched over [start, start + span) along the track and
// centred on `across`; the sprite's own pivot stays where it is.
template <class S>
void Piece(S& s, bool vertical, float start, float span, float across, float uLeft, float uRight) {
    const float h = s.texH;
    s.SetSize(span > 0 ? static_cast<int>(span) : 0, static_cast<int>(h));
    s.SetUV(uLeft, 0, uRight, 1);
    const int a = static_cast<int>(start);
    const int c = static_cast<int>(across - h / 2);
    if (vertical) {
        // Turned a quarter clockwise: the sprite's x runs down the screen, its y to the left.
        s.x = static_cast<float>(c + static_cast<int>(h) - s.pivotY);
        s.y = static_cast<float>(a + s.pivotX);
        s.angle = kQuarterTurn;
    } else {
        s.x = static_cast<float>(a + s.pivotX);
        s.y = static_cast<float>(c + s.pivotY);
        s.angle = 0;
    }
    s.ZSPRITE::Draw(0);
}

template <class S> void DrawSlider(S& s, bool vertical) {
    const float t = Track(s, vertical);
    const float across = vertical ? s.trackX : s.trackY;
    const float knobAcross = vertical ? s.sliderX : s.sliderY;
    const float q = s.texW / 4, e = s.texW / 8;
    Piece(s, vertical, t - e, q, across, 0.0f, 0.25f);
    Piece(s, vertical, t + e, s.length - q, across, 0.25f, 0.5f);
    Piece(s, vertical, t + s.length - e, q, across, 0.5f, 0.75f);
    Piece(s, vertical, Knob(s, vertical) - e, q, knobAcross, 0.75f, 1.0f);
}

} // namespace

namespace ZIN {

ZSLIDER::ZSLIDER(const char* textureName) : ZSPRITE(textureName), input(gInput) {
    InitSlider(*this);
    sliderX = 100 + texW / 8;
    sliderY = 100;
    std::printf("sliderX = %f\n", sliderX);
}

ZSLIDER::~ZSLIDER() {
    std::printf("zslider delete");
}

void ZSLIDER::SetPosition(float x, float y) {
    trackX = x;
    trackY = y;
    sliderY = y;
    PlaceKnob(*this, false);
}

int ZSLIDER::Update(int, int) {
    int r = Drag(*this, false);
    if (r >= 0) return r;
    return CapSteps(*this, false);
}

int ZSLIDER::Draw(int) {
    DrawSlider(*this, false);
    return 0;
}

ZVSLIDER::ZVSLIDER(const char* textureName) : ZSPRITE(textureName), input(gInput) {
    InitSlider(*this);
    sliderX = 100;
    sliderY = 100 + texW / 8;
}

void ZVSLIDER::SetPosition(float x, float y) {
    trackX = x;
    trackY = y;
    sliderX = x;
    PlaceKnob(*this, true);
}

int ZVSLIDER::Update(int, int) {
    int r = Drag(*this, true);
    if (r >= 0) return r;
    return CapSteps(*this, true);
}

int ZVSLIDER::Draw(int) {
    DrawSlider(*this, true);
    return 0;
}

ZSLIDER_E::ZSLIDER_E(const char* textureName, const char* minusTexture, const char* plusTexture)
    : ZSLIDER(textureName), minusButton(std::make_unique<ZBUTTONMAP4>(minusTexture)),
      plusButton(std::make_unique<ZBUTTONMAP4>(plusTexture)) {}

void ZSLIDER_E::SetPosition(float x, float y) {
    ZSLIDER::SetPosition(x, y);
    SetLength(length);
}

void ZSLIDER_E::SetLength(float len) {
    length = len;
    minusButton->x = static_cast<float>(static_cast<int>(trackX - minusButton->frameW / 8));
    minusButton->y = static_cast<float>(static_cast<int>(trackY));
    plusButton->x = static_cast<float>(static_cast<int>(trackX + length + plusButton->frameW / 4));
    plusButton->y = static_cast<float>(static_cast<int>(trackY));
}

int ZSLIDER_E::Update(int, int) {
    int r = Drag(*this, false);
    if (r >= 0) return r;
    return ButtonSteps(*this, false, minusButton.get(), plusButton.get(), false);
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
    SetLength(length);
}

void ZVSLIDER_E::SetLength(float len) {
    length = len;
    minusButton->x = static_cast<float>(static_cast<int>(trackX));
    minusButton->y = static_cast<float>(static_cast<int>(trackY - minusButton->frameW / 8));
    plusButton->x = static_cast<float>(static_cast<int>(trackX));
    plusButton->y = static_cast<float>(static_cast<int>(trackY + length + plusButton->frameW / 4));
}

int ZVSLIDER_E::Update(int, int) {
    int r = Drag(*this, true, minusButton.get(), plusButton.get());
    if (r >= 0) return r;
    return ButtonSteps(*this, true, minusButton.get(), plusButton.get(), true);
}

int ZVSLIDER_E::Draw(int) {
    if (maxValue <= 0) return 0;
    ZVSLIDER::Draw(0);
    minusButton->Draw(0);
    plusButton->Draw(0);
    return 0;
}
