#pragma once
#include "ST/Input.h"
#include "ST/Sprite.h"

// The plain click button: reports the press in the very frame it happens.
class ZBUTTON : public ZSPRITE {
public:
    explicit ZBUTTON(const char* textureName);

    // What Update saw in this frame.
    enum PRESS : int {
        PRESS_NONE = 0,
        PRESS_LEFT = 1,  // a left press inside
        PRESS_RIGHT = 2, // a right press inside
    };

    // The hit rectangle (before scaling) and the drawn size together.
    void SetHitSize(int w, int h);

    int Update(int event, int param) override;

    INPUT* input;
    int hitW = 0, hitH = 0;
};
