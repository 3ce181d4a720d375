/*
 * Builds the pocket's sliding panel and reads its button each frame. The constructor sizes the
 * panel to 60 % of the screen and lays out four tiles that all meet at the inner corner (x, y).
 * Update moves that corner between its rest spot (20, 20) and its open spot (openX, openY) while
 * `slide` is nonzero. Draw, the hit tests and Describe all read the same x, y, isOpen and slide,
 * so the key changes whenever the picture does.
 */
#include "GAME/board/Pocket.h"
#include <cstdio>
#include "GAME/tables/ResourceTable.h"
#include "ST/SelectedPack.h"
#include "ST/ButtonMap4.h"
#include "ST/Game.h"
#include "ST/SceneKey.h"
#include "ST/Sound.h"
#include "ST/Sprite.h"
#include "ST/SystemServices.h"

namespace GAME {

POCKET::POCKET() {
    RENDER* render = ZINNAME;
    width = static_cast<int>(0.6 * render->GetWidth());
    height = static_cast<int>(0.6 * render->GetHeight());

    {
        SELECTED_PACK pack(chPocketPack);
        button = std::make_unique<ZBUTTONMAP4>(chPocketButton);
        cornerTile = std::make_unique<ZSPRITE>(chPocket2_2);
        bottomTile = std::make_unique<ZSPRITE>(chPocket1_2);
        rightTile = std::make_unique<ZSPRITE>(chPocket2_1);
        mainTile = std::make_unique<ZSPRITE>(chPocket1_1);
    }

    x = 20.0f;
    y = 20.0f;
    // The open corner leaves room for the corner tile inside the panel: a width of 768 with a
    // 32-pixel tile gives openX 736.
    openX = width - cornerTile->texW;
    openY = height - cornerTile->texH;

    // The tiles are placed at whole pixels; the slide itself keeps fractional x and y.
    const float ax = static_cast<float>(static_cast<int>(x)), ay = static_cast<float>(static_cast<int>(y));
    // Each pivot makes its tile hang off a different side of the shared corner. The bottom strip
    // reaches openX to the left, the right strip openY upward, the main tile fills the space up
    // and to the left, and the corner tile sits below and to the right.
    bottomTile->quad.corners[2].x = bottomTile->quad.corners[3].x = static_cast<float>(openX);
    bottomTile->SetPivot(ZSPRITE::PIVOT_TOP_RIGHT);
    bottomTile->UpdateUV();
    rightTile->quad.corners[1].y = rightTile->quad.corners[2].y = static_cast<float>(openY);
    rightTile->SetPivot(ZSPRITE::PIVOT_BOTTOM_LEFT);
    rightTile->UpdateUV();
    mainTile->SetSize(openX, openY);
    mainTile->SetPivot(ZSPRITE::PIVOT_BOTTOM_RIGHT);
    mainTile->UpdateUV();
    cornerTile->SetPivot(ZSPRITE::PIVOT_TOP_LEFT);
    for (ZSPRITE* s : {bottomTile.get(), rightTile.get(), mainTile.get(), cornerTile.get()}) {
        s->x = ax;
        s->y = ay;
    }

    button->x = static_cast<float>(button->frameW / 2);
    button->y = static_cast<float>(button->frameH / 2);
    isOpen = 0;
    slide = 0;
}

POCKET::~POCKET() = default;

int POCKET::Update() {
    const float dt = ZGAMENAME->timer.GetDelta();
    // Opening ends once either axis is within 5 pixels of the open spot, and both axes are snapped
    // there.
    if (slide == 1 && x > static_cast<float>(openX - 5)) {
        slide = 0;
        x = static_cast<float>(openX);
        y = static_cast<float>(openY);
    }
    if (slide == 1 && y > static_cast<float>(openY - 5)) {
        slide = 0;
        x = static_cast<float>(openX);
        y = static_cast<float>(openY);
    }
    // Closing checks only x; once it passes inside the corner tile's width, the panel returns to
    // its rest spot.
    if (slide == -1 && x < static_cast<float>(cornerTile->texW)) {
        slide = 0;
        x = 20.0f;
        y = 20.0f;
    }

    const bool clicked = button->Update(0, 0) == 1;
    if (clicked) {
        if (!isOpen) {
            SOUND::Play(sndUsePocket);
            isOpen = 1;
            slide = 1;
            // The button keeps its fourth frame while the pocket is open.
            button->HoldLook(true);
        } else {
            SOUND::Play(sndClosePocket);
            isOpen = 0;
            slide = -1;
            button->HoldLook(false);
        }
    }

    // Twice the panel's size per second; the snap above lands it on the next update.
    if (slide == 1) {
        // At 60 frames a second with a width of 768, x moves 25.6 pixels a frame, so opening from
        // 20 to 736 takes about 28 frames.
        x += 2.0f * dt * static_cast<float>(width);
        y += 2.0f * dt * static_cast<float>(height);
    } else if (slide == -1) {
        x -= 2.0f * dt * static_cast<float>(width);
        y -= 2.0f * dt * static_cast<float>(height);
    }

    if (clicked) return TOGGLED;
    // A press held on the button reports HELD every frame until it is released.
    return button->pressedInside ? HELD : UNTOUCHED;
}

bool POCKET::IsMouseOver() const {
    const INPUT* in = button->input;
    if (!isOpen) {
        // The button is centred at half its frame, so this rectangle ends 2 pixels past the
        // button's far edge.
        const int w = static_cast<int>(static_cast<float>(button->frameW / 2) + button->x + 2.0f);
        const int h = static_cast<int>(static_cast<float>(button->frameH / 2) + button->y + 2.0f);
        return in->MouseInRect(-1, -1, w, h);
    }
    return IsMouseOverPanel();
}

bool POCKET::IsMouseOverPanel() const {
    if (!isOpen && slide == 0) return false; // closed at rest: only the button shows
    // The panel spans from the screen corner to the outer edge of the corner tile at its current
    // spot.
    return button->input->MouseInRect(-1, -1, static_cast<int>(x + static_cast<float>(cornerTile->texW)),
                                      static_cast<int>(y + static_cast<float>(cornerTile->texH)));
}

bool POCKET::IsMouseOverOpenArea() const {
    // Uses the open spot, not the current one, so the answer never depends on how far the slide
    // has come.
    return button->input->MouseInRect(-1, -1, openX + cornerTile->texW, openY + cornerTile->texH);
}

bool POCKET::OpenAreaHolds(float px, float py) const {
    return px > -1.0f && py > -1.0f && px < static_cast<float>(openX + cornerTile->texW - 1) &&
           py < static_cast<float>(openY + cornerTile->texH - 1);
}

void POCKET::Draw() {
    // Closed and at rest, the panel would only peek out around the round button as a felt
    // corner: only the button shows then.
    if (!isOpen && slide == 0) return;
    // The shadow is 10 pixels larger than the panel and offset 20 pixels beyond its outer corner.
    if (shadow) {
        shadow->SetSize(width + 10, height + 10);
        shadow->SetPivot(ZSPRITE::PIVOT_BOTTOM_RIGHT);
        shadow->DrawAt(x + static_cast<float>(cornerTile->texW) + 20.0f,
                       y + static_cast<float>(cornerTile->texH) + 20.0f);
    }
    bottomTile->DrawAt(x, y);
    rightTile->DrawAt(x, y);
    mainTile->DrawAt(x, y);
    cornerTile->DrawAt(x, y);
}

void POCKET::DrawButton() {
    button->Draw(0);
}

void POCKET::Describe(SCENE_KEY& key) const {
    key.Add(*button);
    for (int v : {int{isOpen}, slide})
        key.Add(v);
    // This return matches Draw's early return, so a hidden panel's geometry stays out of the key.
    if (!isOpen && slide == 0) return;
    key.Add(x);
    key.Add(y);
    for (int v : {width, height})
        key.Add(v);
    // Adding the pointer itself means swapping or clearing the plate changes the key.
    key.Add(static_cast<const void*>(shadow));
    if (shadow) key.Add(*shadow);
    for (const ZSPRITE* s : {bottomTile.get(), rightTile.get(), mainTile.get(), cornerTile.get()})
        key.Add(*s);
}

} // namespace GAME
