#pragma once
#include <cstdint>
#include "ST/Input.h"
#include "ST/Sprite.h"

// The check box: a texture of two halves, the empty box on the left and the tick on
// the right; a left press within the radius toggles it. Update: 0 nothing, 1 toggled.
class ZBUTTONCHK : public ZSPRITE {
public:
    explicit ZBUTTONCHK(const char* textureName);

    int Update(int event, int param) override;
    int Draw(int param) override;

    int ticked = 0;
    int radius = 0; // texture height / 2
    INPUT* input;
    uint8_t drawBox = 1; // 0: the tick replaces the box instead of lying on it
};
