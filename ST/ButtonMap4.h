#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include "ST/Input.h"
#include "ST/Sprite.h"

class SOUND;
class FONT;

// A button on a strip of four equal frames: normal, hover, pressed, fourth look. The
// click is reported in the frame the left button is released over it, and only when
// it went down over it and never left. Update: 0 nothing, 1 click.
class ZBUTTONMAP4 : public ZSPRITE {
public:
    explicit ZBUTTONMAP4(const char* textureName);

    int Update(int event, int param) override;
    // The quad spans the whole strip, so a quarter of the horizontal factor is kept.
    void SetScale(float sx, float sy) override;
    void SetScale(float s);

    int frameW = 0, frameH = 0;
    // Whether the look follows the mouse or stays on the fourth frame.
    enum STATE_LOOK : uint8_t {
        LOOK_HELD = 0, // always the fourth frame: a mode switched on, a button with nothing to do
        LOOK_LIVE = 1,
    };
    uint8_t stateLook = LOOK_LIVE;
    uint8_t pressedInside = 0; // went down inside and has not left since
    // The frame of the strip shown, in its order on the strip.
    enum LOOK : int {
        LOOK_NORMAL = 0,
        LOOK_HOVER = 1,
        LOOK_PRESSED = 2,
        LOOK_FOURTH = 3, // a button switched off or on, as its owner uses it
    };
    int state = LOOK_HOVER;
    INPUT* input;

    // Holds the fourth frame, or gives the look back to the mouse from the normal frame;
    // the new frame shows at once.
    void HoldLook(bool held);
    // Shows the frame `state` names.
    void ShowState();
};

// The strip button with a hover sound, a hint box shown from the second hover frame,
// and click callbacks. Update: 0 nothing, 1 click (after the callbacks ran).
class BUTTONACT : public ZBUTTONMAP4 {
public:
    BUTTONACT(const char* textureName, std::function<void()> click);
    BUTTONACT(const char* textureName, std::function<void(int)> click, int arg);

    int Update(int event, int param) override;

    void Move(int dx, int dy);
    // Distance from the position to (mx, my) in texture heights.
    float DistanceRatio(int mx, int my) const;
    // The owner calls this after drawing everything else, so the box lies on top.
    void DrawHint();
    void ResetHoverSound();
    void PlayHoverSound();

    SOUND* hoverSound = nullptr;
    FONT* hintFont = nullptr;
    uint8_t hoverSoundPlayed = 0;
    std::function<void()> onClick;
    std::function<void(int)> onClickInt;
    int clickArg = 0;
    float hintTimer = 0.0f;
    std::string hintText;
    uint8_t hintShown = 0;
    uint32_t hintLineColour = 0xFFFFFFFF;
    uint32_t hintFillColour = 0xFF000000;
    uint32_t hintTextColour = 0xFF000000;
};
