/*
 * A two-half check box: a left press inside the radius flips ticked, and Draw shows the box half,
 * the tick half or both.
 */
#include "ST/ButtonChk.h"
#include "ST/Game.h"

ZBUTTONCHK::ZBUTTONCHK(const char* textureName) : ZSPRITE(textureName), input(gInput) {
    radius = texH / 2;
    // Half the horizontal scale makes the quad show one half of the texture.
    scaleX = 0.5f;
    scaleY = 1.0f;
}

int ZBUTTONCHK::Update(int, int) {
    if (input->MouseInCircle(x, y, static_cast<float>(radius)) && input->buttonLeft == 1) {
        ticked = !ticked;
        return 1;
    }
    return 0;
}

int ZBUTTONCHK::Draw(int param) {
    if (drawBox || ticked == 0) {
        SetUV(0.0f, 0.0f, 0.5f, 1.0f);
        ZSPRITE::Draw(param);
    }
    if (ticked == 1) {
        SetUV(0.5f, 0.0f, 1.0f, 1.0f);
        ZSPRITE::Draw(param);
    }
    return 0;
}
