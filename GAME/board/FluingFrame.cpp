/*
 * Runs the floating picture window. The constructor loads four buttons that share the game's
 * input, Update turns clicks, hover and presses into one RESULT, and each setter stores its value
 * and calls Layout. Layout keeps the window on the screen and out of the kept corner, takes its
 * zoom from FitZoom, resizes it and places the buttons. Update only reports dragging; the position
 * changes only through MoveBy or SetPosition.
 */
#include "GAME/board/FluingFrame.h"
#include <algorithm>
#include "GAME/tables/ConfigTable.h"
#include "GAME/tables/ResourceTable.h"
#include "ST/ButtonMap4.h"
#include "ST/Game.h"
#include "ST/SceneKey.h"

namespace GAME {

FLUING_FRAME::FLUING_FRAME(int w, int h) : input(gInput), pictureWidth(w), pictureHeight(h) {
    zoomButton1 = std::make_unique<ZBUTTONMAP4>(chFlyFrameX1);
    zoomButton2 = std::make_unique<ZBUTTONMAP4>(chFlyFrameX2);
    zoomButton3 = std::make_unique<ZBUTTONMAP4>(chFlyFrameX3);
    closeButton = std::make_unique<ZBUTTONMAP4>(chFlyFrameClose);
    for (ZBUTTONMAP4* b : {zoomButton1.get(), zoomButton2.get(), zoomButton3.get(), closeButton.get()})
        b->input = input;
}

FLUING_FRAME::~FLUING_FRAME() = default;

// Buttons are polled first, so a click on one wins over dragging. The close button's hover is
// checked before the window rectangle because half of that button lies outside the window.
int FLUING_FRAME::Update(int, int) {
    if (zoomButton1->Update(0, 0) == 1) return ZOOM_1;
    if (zoomButton2->Update(0, 0) == 1) return ZOOM_2;
    if (zoomButton3->Update(0, 0) == 1) return ZOOM_3;
    if (closeButton->Update(0, 0) == 1) return CLOSED;
    if (closeButton->state != ZBUTTONMAP4::LOOK_NORMAL) return OVER;
    // Leaving the window ends a drag, so a cursor that outruns the window stops dragging it.
    if (!input->MouseInRect(static_cast<int>(x), static_cast<int>(y), frameWidth, frameHeight)) {
        dragging = 0;
        return ELSEWHERE;
    }
    // A button value of 1 starts a drag and 2 or more continues it; otherwise the drag flag
    // resets.
    const bool pressed = input->buttonLeft == 1 || input->buttonRight == 1;
    if (pressed && !dragging) {
        dragging = 1;
        return DRAGGED;
    }
    if ((input->buttonLeft >= 2 || input->buttonRight >= 2) && dragging) return DRAGGED;
    dragging = 0;
    return OVER;
}

int FLUING_FRAME::Draw(int) {
    zoomButton1->Draw(0);
    zoomButton2->Draw(0);
    zoomButton3->Draw(0);
    closeButton->Draw(0);
    return 1;
}

void FLUING_FRAME::Describe(SCENE_KEY& key) const {
    for (float v : {x, y, zoom, stepZoom})
        key.Add(v);
    for (int v : {pictureWidth, pictureHeight, frameWidth, frameHeight, cornerW, cornerH})
        key.Add(v);
    for (const ZBUTTONMAP4* b : {zoomButton1.get(), zoomButton2.get(), zoomButton3.get(), closeButton.get()})
        key.Add(*b);
}

int FLUING_FRAME::GetClassFlag() {
    return 1;
}

void FLUING_FRAME::SetZoom(int n) {
    ZBUTTONMAP4* buttons[3] = {zoomButton1.get(), zoomButton2.get(), zoomButton3.get()};
    for (ZBUTTONMAP4* b : buttons)
        b->HoldLook(false);
    // An n outside 1..3 holds no button but still sets 0.3 n. For example, n = 2 gives 0.6, and n
    // = 0 gives a window of zero size.
    if (n >= 1 && n <= 3) buttons[n - 1]->HoldLook(true);
    stepZoom = static_cast<float>(n) * 0.3f;
    zoom = stepZoom;
    Layout();
}

void FLUING_FRAME::MoveBy(float dx, float dy) {
    x += dx;
    y += dy;
    Layout();
}

void FLUING_FRAME::SetPosition(float px, float py) {
    x = px;
    y = py;
    Layout();
}

void FLUING_FRAME::KeepOutOfCorner(int w, int h) {
    cornerW = w;
    cornerH = h;
    Layout();
}

void FLUING_FRAME::Layout() {
    RENDER* render = ZINNAME;
    const float screenW = static_cast<float>(render->GetWidth());
    const float screenH = static_cast<float>(render->GetHeight());
    const int w1 = zoomButton1->texW, w2 = zoomButton2->texW, w3 = zoomButton3->texW;
    const int h1 = zoomButton1->texH, h2 = zoomButton2->texH, h3 = zoomButton3->texH;
    // The close button sits on the top-right corner: half of it above and right of the
    // window, and all of it must stay on the screen.
    const float closeHalfW = static_cast<float>(closeButton->texW / 8);
    const float closeHalfH = static_cast<float>(closeButton->texH / 2);
    // The right and bottom limits are applied last, so they win when the window is larger than the
    // screen.
    x = std::max(x, 0.0f);
    y = std::max(y, closeHalfH);
    x = std::min(x, screenW - static_cast<float>(frameWidth) - closeHalfW);
    y = std::min(y, screenH - static_cast<float>(frameHeight));
    // Out of the kept corner by the shorter way that leaves the window on the screen.
    const float pushX = static_cast<float>(cornerW) - x, pushY = static_cast<float>(cornerH) - y;
    // For a corner of 100 x 80 and a position of (30, 50), pushX is 70 and pushY is 30. So y moves
    // to 80, unless the window would not fit below but would fit to the right; x then moves to
    // 100.
    if (pushX > 0 && pushY > 0) {
        const bool rightFits = static_cast<float>(cornerW + frameWidth) + closeHalfW <= screenW;
        const bool downFits = static_cast<float>(cornerH + frameHeight) <= screenH;
        if (rightFits && (pushX <= pushY || !downFits))
            x = static_cast<float>(cornerW);
        else
            y = static_cast<float>(cornerH);
    }
    zoom = FitZoom(render->GetWidth(), render->GetHeight());
    frameHeight = static_cast<int>(static_cast<float>(pictureHeight) * zoom);
    frameWidth = static_cast<int>(zoom * static_cast<float>(pictureWidth));

    auto place = [](ZBUTTONMAP4& b, float bx, float by) {
        b.x = static_cast<float>(static_cast<int>(bx));
        b.y = static_cast<float>(static_cast<int>(by));
    };
    // Each zoom button is offset by a quarter of the earlier buttons' widths plus an eighth of its
    // own. Widths of 128 give x + 16, x + 48 and x + 80.
    place(*zoomButton1, x + static_cast<float>(w1 / 8), static_cast<float>(h1 / 2) + y);
    place(*zoomButton2, x + static_cast<float>(w1 / 4 + w2 / 8), static_cast<float>(h2 / 2) + y);
    place(*zoomButton3, x + static_cast<float>(w1 / 4 + w2 / 4 + w3 / 8), static_cast<float>(h3 / 2) + y);
    place(*closeButton, static_cast<float>(frameWidth) + x, y);
}

float FLUING_FRAME::FitZoom(int w, int h) const {
    if (pictureWidth <= 0 || pictureHeight <= 0) return stepZoom;
    // Room on every side for the plate and for the close button on the top-right corner.
    const float plate = static_cast<float>(cfgWhiteSplainExtra / 2) * stepZoom;
    const float mx = std::max(plate, static_cast<float>(closeButton->texW / 8));
    const float my = std::max(plate, static_cast<float>(closeButton->texH / 2));
    // The plate scales with stepZoom. With margins of 40 on 1024 x 768, a 1600 x 1200 picture fits
    // at min(944/1600, 688/1200) = 0.573, so a step of 0.9 shows 0.573.
    const float fit = std::min((static_cast<float>(w) - 2.0f * mx) / static_cast<float>(pictureWidth),
                               (static_cast<float>(h) - 2.0f * my) / static_cast<float>(pictureHeight));
    return std::min(stepZoom, std::max(fit, 0.0f));
}

} // namespace GAME
