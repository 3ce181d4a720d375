// Drawing the board: the pieces on the table and in the pocket, and the key that tells a changed frame.
#include <cmath>
#include "GAME/board/FluingFrame.h"
#include "GAME/board/Pocket.h"
#include "GAME/board/PuzzlePiecesSystem.h"
#include "ST/ButtonMap4.h"
#include "ST/Game.h"
#include "ST/Partic.h"
#include "ST/Sprite.h"

namespace GAME {

int PUZZLE_PIECES_SYSTEM::Draw(int) {
    RENDER* render = ZINNAME;
    if (state == STATE_WAIT) {
        DrawPicture();
    } else if (state == STATE_PREVIEW) {
        if (whitePlate && picture) {
            // The picture on a white plate 65 px larger than itself, scaled with it.
            whitePlate->SetSize(static_cast<int>(picture->Width() + 65.0f),
                                static_cast<int>(picture->Height() + 65.0f));
            whitePlate->SetScale(picture->scaleX, picture->scaleY);
            whitePlate->SetPivot(ZSPRITE::PIVOT_CENTRE);
            render->SetSmoothing(true);
            whitePlate->DrawAt(picture->x, picture->y);
            render->SetSmoothing(false);
        }
        DrawPicture();
        DrawCutMap();
    } else if (state == STATE_PLAY) {
        AlignGroups();
        if (background) background->Draw(0);
        if (ghostOn && picture) {
            picture->quad.colour = 0xAAFFFFFF;
            picture->Draw(0);
            picture->quad.colour = 0xFFFFFFFF;
        }
        DrawPieces();
        if (scorePanel) scorePanel->Draw(0);
        if (scoreCounter && scorePanel)
            scoreCounter->Draw(render->GetWidth() / 2, static_cast<int>(scorePanel->texH / 3.0));
        DrawPreview();
        BOARD_FEATURES& f = Features();
        f.DrawPocket(*this);
        DrawPocketPieces();
        f.DrawPocketButton(*this);
        if (bandActive) {
            bandSprite->Draw(0);
            const float x0 = std::trunc(bandSprite->x), y0 = std::trunc(bandSprite->y);
            const float x1 = std::trunc(bandSprite->x + bandSprite->Width());
            const float y1 = std::trunc(bandSprite->y + bandSprite->Height());
            render->DrawLine(x0, y0, x1, y0, 0xFF1E90FF);
            render->DrawLine(x1, y0, x1, y1, 0xFF1E90FF);
            render->DrawLine(x1, y1, x0, y1, 0xFF1E90FF);
            render->DrawLine(x0, y1, x0, y0, 0xFF1E90FF);
        }
        if (particHint) particHint->Draw(0);
        if (particJoin) particJoin->Draw(0);
        if (particTrail) particTrail->Draw(0);
        ZST::DrawEffects(effects);
    }
    return 0;
}

void PUZZLE_PIECES_SYSTEM::DescribeScene(SCENE_KEY& key) {
    // Only play rests: the preview and the cut change their textures as they go.
    if (state != STATE_PLAY) return key.Moving();
    if (!effects.empty()) return key.Moving();
    const ZIN::PARTIC* systems[] = {particHint, particJoin, particTrail};
    for (const ZIN::PARTIC* p : systems)
        if (p && !p->particles.empty()) return key.Moving();
    BOARD_FEATURES& f = Features();
    if (f.PocketSliding()) return key.Moving();
    // What Draw itself reads; its parts add their own below, in the order Draw draws them.
    key.Add(static_cast<const void*>(this));
    key.Add(ZINNAME->GetWidth());
    key.Add(ZINNAME->GetHeight());
    for (int v : {int{ghostOn}, int{bandActive}, int{borderToolOn}, int{magnifierOn}, pulseGroup,
                  ringFlashIndex, gridFlashIndex})
        key.Add(v);
    for (float v : {pulsePhase, ringFlashTimer, finaleFlashTimer})
        key.Add(v);
    if (background) key.Add(*background);
    if (picture) key.Add(*picture);
    if (scorePanel) key.Add(*scorePanel);
    if (scoreCounter) scoreCounter->Describe(key);
    DescribePreview(key);
    f.DescribePocket(*this, key);
    float sx = 0.0f, sy = 0.0f;
    f.PocketShift(sx, sy);
    key.Add(sx);
    key.Add(sy);
    key.Add(int{f.PocketOpen()});
    if (bandActive && bandSprite) key.Add(*bandSprite);
    // The pieces in stacking order, with what the walks of DrawPieces and DrawPocketPieces read.
    for (size_t i = 0; i < drawOrder.size(); i++) {
        FetchAhead(drawOrder, i);
        const PIECE* p = drawOrder[i];
        p->Describe(key);
        if (key.IsMoving()) return;
        for (int v : {p->group, p->inPocket})
            key.Add(v);
    }
}

void PUZZLE_PIECES_SYSTEM::DrawPieces() {
    RENDER* render = ZINNAME;
    render->SetSmoothing(true);
    for (int i = static_cast<int>(drawOrder.size()) - 1; i >= 0;) {
        PIECE* p = drawOrder[i];
        // Pocket pieces and lifted pieces are drawn later, above the pocket panel.
        if (p->inPocket || p->lift != 0.0f) {
            i--;
        } else if (p->group == 0) {
            p->DrawShadow();
            p->DrawHighlight();
            i--;
        } else {
            i = DrawGroup(i) - 1;
        }
    }
    render->SetSmoothing(false);
    // The hint sparkles right above the resting pieces.
    if (particHint) particHint->Draw(0);
}

int PUZZLE_PIECES_SYSTEM::DrawGroup(int k) {
    const int g = drawOrder[k]->group;
    // Shadows of a group lie under all of its pieces.
    for (int j = k; j >= 0 && drawOrder[j]->group == g; j--)
        drawOrder[j]->DrawShadow();
    for (int j = k; j >= 0; j--) {
        PIECE* p = drawOrder[j];
        if (p->group != g) return j + 1;
        p->DrawHighlight();
        if (g == pulseGroup) p->DrawGlow(std::sin(pulsePhase));
        if (ringFlashIndex >= 0 && ringFlashIndex < static_cast<int>(borderRing.size()) &&
            p == borderRing[ringFlashIndex])
            p->DrawGlow(std::sin(ringFlashTimer * 6.2f));
        if (gridFlashIndex >= 0 && gridFlashIndex < static_cast<int>(grid.size()) &&
            p == grid[gridFlashIndex])
            p->DrawGlow(std::sin(finaleFlashTimer * 6.2f));
    }
    return 0;
}

void PUZZLE_PIECES_SYSTEM::DrawPocketPieces() {
    RENDER* render = ZINNAME;
    render->SetSmoothing(true);
    float sx = 0.0f, sy = 0.0f;
    Features().PocketShift(sx, sy);
    for (int i = static_cast<int>(drawOrder.size()) - 1; i >= 0;) {
        PIECE* p = drawOrder[i];
        if (p->inPocket) {
            p->DrawShadowAt(sx + p->sprite->x, sy + p->sprite->y);
            p->DrawHighlightAt(sx + p->sprite->x, sy + p->sprite->y);
            i--;
        } else if (p->lift != 0.0f && p->group != 0) {
            // A held group moves as one: the device may paint it once and move the picture,
            // unless the magnifier shows the scene target, which then lacks it.
            if (!magnifierOn) render->BeginLayer();
            i = DrawGroup(i) - 1;
            if (!magnifierOn) render->EndLayer();
        } else {
            if (p->lift != 0.0f) {
                p->DrawShadow();
                p->DrawHighlight();
            }
            i--;
        }
    }
    render->SetSmoothing(false);
}

void PUZZLE_PIECES_SYSTEM::OutlineRegion(uint32_t key) {
    if (!cutMap) return;
    RENDER* render = ZINNAME;
    ZINTEX t = cutMap->quad.texture;
    const int w = render->TextureWidth(t), h = render->TextureHeight(t);
    uint32_t* px = w > 0 && h > 0 ? render->LockTexture(t) : nullptr;
    if (!px) return;
    auto fringe = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint32_t& c = px[static_cast<size_t>(y) * w + x];
        if (c != key) c = 0x77FFFFFF;
    };
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (px[static_cast<size_t>(y) * w + x] != key) continue;
            fringe(x - 1, y);
            fringe(x + 1, y);
            fringe(x, y - 1);
            fringe(x, y + 1);
        }
    render->UnlockTexture(t);
}

} // namespace GAME
