/*
 * Strip buttons. ZBUTTONMAP4 turns the mouse state into one of four frames and a click result, and
 * ShowState maps that frame to a quarter of the texture. BUTTONACT adds a hover sound, a hover
 * hint and click callbacks around its base Update. The hint test reads state before the base
 * Update rewrites it, so it sees the previous frame's look.
 */
#include "ST/ButtonMap4.h"
#include <cmath>
#include "ST/Font.h"
#include "ST/Game.h"
#include "ST/Sound.h"

ZBUTTONMAP4::ZBUTTONMAP4(const char* textureName) : ZSPRITE(textureName), input(gInput) {
    // scaleX and the UV both cover one quarter of the texture, so frameW is the width of one frame
    // as drawn.
    frameW = texW / 4;
    frameH = texH;
    scaleX = 0.25f;
    scaleY = 1.0f;
    SetUV(0.0f, 0.0f, 0.25f, 1.0f);
}

void ZBUTTONMAP4::SetScale(float sx, float sy) {
    scaleX = sx * 0.25f;
    scaleY = sy;
}

void ZBUTTONMAP4::SetScale(float s) {
    SetScale(s, s);
}

int ZBUTTONMAP4::Update(int, int) {
    state = LOOK_NORMAL;
    // One frame's area whatever the scale.
    const int left = static_cast<int>(x - static_cast<float>(frameW / 2));
    const int top = static_cast<int>(y - static_cast<float>(frameH / 2));
    if (input->MouseInRect(left, top, frameW, frameH)) {
        // The click frame keeps last frame's look.
        if (pressedInside && input->buttonLeft == -1) return 1;
        state = LOOK_HOVER;
        if (input->buttonLeft == 1) {
            state = LOOK_PRESSED;
            pressedInside = 1;
        } else if (pressedInside && input->buttonLeft != 0) {
            state = LOOK_PRESSED;
        } else {
            pressedInside = 0;
        }
    } else {
        // Leaving while held cancels the click even if the mouse comes back.
        pressedInside = 0;
    }
    // A held look overrides whatever the mouse did, except on the click frame, which has already
    // returned.
    if (stateLook == LOOK_HELD) state = LOOK_FOURTH;
    ShowState();
    return 0;
}

void ZBUTTONMAP4::HoldLook(bool held) {
    stateLook = held ? LOOK_HELD : LOOK_LIVE;
    state = held ? LOOK_FOURTH : LOOK_NORMAL;
    ShowState();
}

void ZBUTTONMAP4::ShowState() {
    // A state of 2 gives u 0.5, so the strip shows from 0.5 to 0.75.
    const float u = static_cast<float>(state) * 0.25f;
    SetUV(u, 0.0f, u + 0.25f, 1.0f);
}

BUTTONACT::BUTTONACT(const char* textureName, std::function<void()> click)
    : ZBUTTONMAP4(textureName), onClick(std::move(click)) {
    // The base starts at LOOK_HOVER; without this reset, the first Update would treat the button
    // as hovered.
    state = LOOK_NORMAL;
}

BUTTONACT::BUTTONACT(const char* textureName, std::function<void(int)> click, int arg)
    : ZBUTTONMAP4(textureName), onClickInt(std::move(click)), clickArg(arg) {
    state = LOOK_NORMAL;
}

int BUTTONACT::Update(int event, int param) {
    if (!hintText.empty() && hintFont) {
        // state still holds last frame's value: the hint shows from the second hover frame.
        if (state == LOOK_HOVER) {
            hintTimer += ZGAMENAME->timer.GetDelta();
            // Any positive frame delta passes this test, so the hint appears on the second hovered
            // frame and the timer restarts.
            if (hintTimer > 0.0f) {
                hintShown = 1;
                hintTimer = 0.0f;
            }
        } else {
            hintShown = 0;
        }
    }
    const int r = ZBUTTONMAP4::Update(event, param);
    // The sound plays once per hover stretch and is re-armed whenever the look is not hover,
    // pressed included.
    if (state != LOOK_HOVER)
        ResetHoverSound();
    else if (!hoverSoundPlayed)
        PlayHoverSound();
    if (r == 0) return 0;
    // Both callbacks run if both are set.
    if (onClick) onClick();
    if (onClickInt) onClickInt(clickArg);
    return 1;
}

void BUTTONACT::Move(int dx, int dy) {
    x += static_cast<float>(dx);
    y += static_cast<float>(dy);
}

float BUTTONACT::DistanceRatio(int mx, int my) const {
    const float dx = static_cast<float>(mx) - x, dy = static_cast<float>(my) - y;
    // A point 50 pixels away on a texture 100 pixels high gives 0.5.
    return std::sqrt(dx * dx + dy * dy) / static_cast<float>(texH);
}

void BUTTONACT::ResetHoverSound() {
    hoverSoundPlayed = 0;
}

void BUTTONACT::PlayHoverSound() {
    SOUND::Play(hoverSound);
    hoverSoundPlayed = 1;
}

void BUTTONACT::DrawHint() {
    if (!hintShown || !hintFont) return;
    const int w = hintFont->TextWidth(hintText.c_str());
    const float lineH = static_cast<float>(hintFont->size);
    const float top = y - static_cast<float>(frameH) * scaleY * 0.5f;
    // The box reaches 8 pixels past the text's half width on the right only.
    render->FrameRect(static_cast<float>(static_cast<int>(x - static_cast<float>(w / 2))),
                      static_cast<float>(static_cast<int>(top - 0.7f * lineH)),
                      static_cast<float>(static_cast<int>(x + static_cast<float>(w / 2) + 8.0f)),
                      static_cast<float>(static_cast<int>(top + 0.9f * lineH)), hintLineColour,
                      hintFillColour);
    hintFont->alignment = 0;
    // The page colour is shared with every other text in this font, so it is saved and restored
    // around the hint.
    const uint32_t pageColour = hintFont->page->quad.colour;
    hintFont->page->quad.colour = hintTextColour;
    hintFont->DrawTextUtf8(static_cast<int>(x), static_cast<int>(top), hintText.c_str());
    hintFont->page->quad.colour = pageColour;
}
