// The preview of the whole picture and the magnifier.
#include <algorithm>
#include "GAME/board/FluingFrame.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "GAME/tables/ConfigTable.h"
#include "ST/Game.h"
#include "ST/SceneKey.h"
#include "ST/Sound.h"
#include "ST/Sprite.h"

namespace GAME {

// Flips the flag and plays the matching sound. It returns the new state.
int PUZZLE_PIECES_SYSTEM::TogglePreview() {
    previewOn = previewOn ? 0 : 1;
    SOUND::Play(previewOn ? sndToolsOn : sndToolsOff);
    return previewOn;
}

// Each time the magnifier is switched on, its sprite is pointed at the current render-target
// texture again.
int PUZZLE_PIECES_SYSTEM::ToggleMagnifier() {
    magnifierOn = magnifierOn ? 0 : 1;
    if (magnifierOn) {
        magnifierSprite->quad.texture = ZINNAME->GetRenderTargetTexture();
        SOUND::Play(sndToolsOn);
    } else {
        SOUND::Play(sndToolsOff);
    }
    return magnifierOn;
}

// The plate is enlarged by cfgWhiteSplainExtra. With e = 20 it is 20 px wider and taller than the
// picture and offset by 10, so a border shows on each side. Smoothing is on for the plate only.
void PUZZLE_PIECES_SYSTEM::DrawPreview() {
    if (!previewOn || !preview || !picture) return;
    RENDER* render = ZINNAME;
    const float zoom = preview->zoom;
    if (whitePlate) {
        const int e = cfgWhiteSplainExtra;
        whitePlate->SetSize(e + picture->Width(), e + picture->Height());
        whitePlate->SetPivot(ZSPRITE::PIVOT_CENTRE);
        render->SetSmoothing(true);
        whitePlate->DrawEx(preview->x, preview->y, zoom, zoom, 0.0f, e / 2, e / 2);
        render->SetSmoothing(false);
    }
    // Reset to opaque white so that the preview draws the picture untinted.
    picture->quad.colour = 0xFFFFFFFF;
    preview->Layout();
    picture->DrawEx(preview->x, preview->y, zoom, zoom, 0.0f, 0, 0);
    preview->Draw(0);
}

// This feeds the same inputs DrawPreview reads into the key, returning on the same condition. The
// plate's pointer is added too, so its presence or absence changes the key.
void PUZZLE_PIECES_SYSTEM::DescribePreview(SCENE_KEY& key) const {
    key.Add(int{previewOn});
    if (!previewOn || !preview || !picture) return;
    key.Add(*picture);
    key.Add(static_cast<const void*>(whitePlate));
    if (whitePlate) key.Add(*whitePlate);
    preview->Describe(key);
}

void PUZZLE_PIECES_SYSTEM::DrawMagnifier() {
    RENDER* render = ZINNAME;
    if (state == STATE_PLAY && magnifierOn) {
        render->SetSmoothing(true);
        const int w = render->GetWidth(), h = render->GetHeight();
        const float mx = static_cast<float>(std::clamp(input->mouseX, 0, w));
        const float my = static_cast<float>(std::clamp(input->mouseY, 0, h));
        // Logical points of the scene to fractions of the scene target, letterbox bars included.
        const float cw = static_cast<float>(render->BackBufferWidth());
        const float ch = static_cast<float>(render->BackBufferHeight());
        // This maps a logical x to a texture fraction. For example, with offsetX 0, scaleX 1.5, cw
        // 1920 and lx 640, it gives 960/1920 = 0.5.
        auto u = [&](float lx) { return (static_cast<float>(render->offsetX) + lx * render->scaleX) / cw; };
        auto v = [&](float ly) { return (static_cast<float>(render->offsetY) + ly * render->scaleY) / ch; };
        magnifierSprite->SetSize(200, 150);
        // A 140x105 area around the cursor is stretched into the 200x150 sprite, a zoom of about
        // 1.43.
        magnifierSprite->SetUV(u(mx - 70.0f), v(my - 52.5f), u(mx + 70.0f), v(my + 52.5f));
        magnifierSprite->SetPivot(ZSPRITE::PIVOT_CENTRE);
        magnifierSprite->quad.blend = BLEND_OPAQUE;
        const float x = static_cast<float>(static_cast<int>(mx)),
                    y = static_cast<float>(static_cast<int>(my));
        magnifierSprite->DrawAt(x, y);
        // The outline matches the 200x150 sprite and is pulled inside the screen edges.
        float x0 = x - 100.0f, y0 = y - 75.0f, x1 = x + 100.0f, y1 = y + 75.0f;
        if (x0 < 0.0f) x0 = 1.0f;
        if (y0 < 0.0f) y0 = 1.0f;
        if (x1 > static_cast<float>(w)) x1 = static_cast<float>(w - 1);
        if (y1 > static_cast<float>(h)) y1 = static_cast<float>(h - 1);
        render->SetSmoothing(false);
        const uint32_t c = 0xFF1A4780;
        render->DrawLine(x0, y0, x1, y0, c);
        render->DrawLine(x1, y0, x1, y1, c);
        render->DrawLine(x1, y1, x0, y1, c);
        render->DrawLine(x0, y1, x0, y0, c);
    }
    // The win dialog and the message are drawn whatever the state and magnifier. They come last,
    // so they lie on top of the magnifier.
    if (gridFlashIndex == GRID_FLASHED && winDialog) winDialog->Draw(0);
    if (message) message->Draw(0);
}

} // namespace GAME
