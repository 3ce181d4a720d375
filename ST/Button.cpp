/*
 * A sprite button that tests the mouse against a scaled hit rectangle centred on its position, and
 * reports a left or right press inside it.
 */
#include "ST/Button.h"
#include "ST/Game.h"

ZBUTTON::ZBUTTON(const char* textureName) : ZSPRITE(textureName), input(gInput) {
    hitW = Width();
    hitH = Height();
}

void ZBUTTON::SetHitSize(int w, int h) {
    hitW = w;
    hitH = h;
    SetSize(w, h);
}

int ZBUTTON::Update(int, int) {
    // Centred on the position whatever the pivot.
    const int left = static_cast<int>(x - scaleX * static_cast<float>(hitW / 2));
    const int top = static_cast<int>(y - scaleY * static_cast<float>(hitH / 2));
    const int width = static_cast<int>(scaleX * static_cast<float>(hitW));
    const int height = static_cast<int>(scaleY * static_cast<float>(hitH));
    if (!input->MouseInRect(left, top, width, height)) return PRESS_NONE;
    if (input->buttonLeft == 1) return PRESS_LEFT;
    if (input->buttonRight == 1) return PRESS_RIGHT;
    return PRESS_NONE;
}
