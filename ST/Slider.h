#pragma once
#include <memory>
#include "ST/ButtonMap4.h"
#include "ST/Input.h"
#include "ST/Sprite.h"

// Sliders drawn from one texture of four quarters: start cap, track slice, end cap, knob.
// `v` is the knob position in percent, `rv` the value in minValue..maxValue; owners set
// range and value, call SetPosition, and read `rv` after an Update result of 1.
namespace ZIN {

// The horizontal slider: drag the knob, or press a cap to step by one.
class ZSLIDER : public ZSPRITE {
public:
    explicit ZSLIDER(const char* textureName);
    ~ZSLIDER() override;

    int Update(int event, int param) override; // 1 when the value changed
    int Draw(int param) override;
    int GetClassFlag() override { return 1; }
    void SetPosition(float x, float y);

    float trackX = 100, trackY = 100;
    float length = 0;
    float minValue = 0, maxValue = 100;
    float v = 0, rv = 0;
    float lastV = 0;
    uint8_t dragging = 0;
    float texW = 0, texH = 0; // W and H of the strip
    float sliderX = 0, sliderY = 0;
    float radius = 0;
    INPUT* input;
};

// The same slider standing upright: the track runs down from (trackX, trackY).
class ZVSLIDER : public ZSPRITE {
public:
    explicit ZVSLIDER(const char* textureName);

    int Update(int event, int param) override;
    int Draw(int param) override;
    int GetClassFlag() override { return 1; }
    void SetPosition(float x, float y);

    float trackX = 100, trackY = 100;
    float length = 0;
    float minValue = 0, maxValue = 100;
    float v = 0, rv = 0;
    float lastV = 0;
    uint8_t dragging = 0;
    float texW = 0, texH = 0;
    float sliderX = 0, sliderY = 0;
    float radius = 0;
    INPUT* input;
};

// The horizontal slider with minus and plus buttons in place of the cap presses.
class ZSLIDER_E : public ZSLIDER {
public:
    ZSLIDER_E(const char* textureName, const char* minusTexture, const char* plusTexture);

    int Update(int event, int param) override;
    int Draw(int param) override;
    int GetClassFlag() override { return 1; }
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
    int GetClassFlag() override { return 1; }
    void SetPosition(float x, float y);
    void SetLength(float len);

    std::unique_ptr<ZBUTTONMAP4> minusButton;
    std::unique_ptr<ZBUTTONMAP4> plusButton;
};
