#pragma once
#include "ST/Input.h"
#include "ST/Sprite.h"

// The plain click button: reports the press in the very frame it happens.
// Update: 0 nothing, 1 left press inside, 2 right press inside.
class ZBUTTON : public ZSPRITE {
public:
    explicit ZBUTTON(const char* textureName);

    // The hit rectangle (before scaling) and the drawn size together.
    void SetHitSize(int w, int h);

    int Update(int event, int param) override;

    INPUT* input;
    int hitW = 0, hitH = 0;
};
