#pragma once
#include <memory>
#include "ST/ButtonMap4.h"
#include "ST/Input.h"
#include "ST/Sprite.h"

// Sliders drawn from one texture of four quarters: start cap, track slice, end cap, knob.
// `v` is the knob position in percent, `rv` the value in minValue..maxValue; owners set
// range and value, call SetPosition, and read `rv` after an Update result of 1.
namespace ZIN {

// The horizontal slider: drag the knob, or press a cap to step by one. The upright one is the
// same class turned: `vertical` picks the coordinate along the track. The strip's size is the
// sprite's own texW x texH, as the renderer reports it for the strip.
class ZSLIDER : public ZSPRITE {
public:
    explicit ZSLIDER(const char* textureName) : ZSLIDER(textureName, false) {}
    ~ZSLIDER() override;

    int Update(int event, int param) override; // 1 when the value changed
    int Draw(int param) override;
    int GetClassFlag() override { return 1; }
    void SetPosition(float x, float y);
    // The knob where `v` puts it on the track.
    void PlaceKnob();
    float StripW() const { return static_cast<float>(texW); }
    float StripH() const { return static_cast<float>(texH); }

    float trackX = 100, trackY = 100;
    float length = 0;
    float minValue = 0, maxValue = 100;
    float v = 0, rv = 0;
    float lastV = 0;
    uint8_t dragging = 0;
    float sliderX = 0, sliderY = 0;
    float radius = 0;
    INPUT* input;

protected:
    ZSLIDER(const char* textureName, bool vertical);

    // The step variants' part: buttons placed around the track, stepped in place of the caps.
    void PlaceButtons(ZBUTTONMAP4& minus, ZBUTTONMAP4& plus);
    int UpdateWithButtons(ZBUTTONMAP4& minus, ZBUTTONMAP4& plus);

private:
    float Track() const { return vertical ? trackY : trackX; }
    float& Knob() { return vertical ? sliderY : sliderX; }
    float Travel() const;
    int Drag(ZBUTTONMAP4* minus, ZBUTTONMAP4* plus);
    int Step(bool up, bool log);
    int CapSteps();
    void Piece(float start, float span, float across, float uLeft, float uRight);

    bool vertical;
};

// The same slider standing upright: the track runs down from (trackX, trackY).
class ZVSLIDER : public ZSLIDER {
public:
    explicit ZVSLIDER(const char* textureName) : ZSLIDER(textureName, true) {}
};

// The horizontal slider with minus and plus buttons in place of the cap presses.
class ZSLIDER_E : public ZSLIDER {
public:
    ZSLIDER_E(const char* textureName, const char* minusTexture, const char* plusTexture);

    int Update(int event, int param) override;
    int Draw(int param) override;
    void SetPosition(float x, float y);
    void SetLength(float len);

    std::unique_ptr<ZBUTTONMAP4> minusButton;
    std::unique_ptr<ZBUTTONMAP4> plusButton;
};

} // namespace ZIN

// The upright slider with step buttons; the scroll bar of lists. Hidden while maxValue <= 0.
class ZVSLIDER_E : public ZIN::ZVSLIDER {
public:
    ZVSLIDER_E(const char* textureName, const char* minusTexture, const char* plusTexture);

    int Update(int event, int param) override;
    int Draw(int param) override;
    void SetPosition(float x, float y);
    void SetLength(float len);

    std::unique_ptr<ZBUTTONMAP4> minusButton;
    std::unique_ptr<ZBUTTONMAP4> plusButton;
};
