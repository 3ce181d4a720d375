/*
 * Builds and draws textured sprites. Each constructor gets a texture, by loading it or by taking
 * one over, and then Setup lays the quad out as a w x h rectangle with a centred pivot. SetSize,
 * SetUV, UpdateUV and ClampUV then reshape the source rectangle and its coordinates. Width and
 * Height read the quad's corners back, so SetPivot and UpdateUV follow the latest SetSize. Every
 * draw goes through DrawEx to the renderer's DrawSprite, and the destructor releases any texture
 * the sprite still holds.
 */
#include "ST/Sprite.h"
#include <mutex>
#include "ST/Game.h"
#include "ST/SystemServices.h"

ZINTEX ZSPRITE::LoadNamedTexture(RENDER* render, const char* name, int& w, int& h) {
    // The size is read from the renderer's last-texture fields, so hold them still.
    std::lock_guard<std::recursive_mutex> hold(render->textureLock);
    ZINTEX t = iSys.packPath ? render->LoadTextureFromPack(iSys.packPath, name, iSys.packPass)
                             : render->LoadTextureFromFile(name);
    w = render->lastTextureW;
    h = render->lastTextureH;
    return t;
}

ZSPRITE::ZSPRITE(const char* textureName) : render(ZINNAME) {
    int w = 0, h = 0;
    // A null name is loaded as the empty name. The size is whatever the renderer recorded for that
    // load, and a uvMax of 1.0 spans the whole texture.
    quad.texture = LoadNamedTexture(render, textureName ? textureName : "", w, h);
    Setup(w, h, 1.0f);
}

ZSPRITE::ZSPRITE(ZINTEX texture) : render(ZINNAME) {
    quad.texture = texture;
    Setup(render->TextureWidth(texture), render->TextureHeight(texture), 0.99f);
}

void ZSPRITE::TakeTexture(ZINTEX texture) {
    // A sprite that already holds a texture ignores the new one, so that texture is not taken over
    // and this sprite never releases it.
    if (quad.texture) return;
    quad.texture = texture;
    Setup(render->TextureWidth(texture), render->TextureHeight(texture), 0.99f);
}

// Corners run top-left, bottom-left, bottom-right, top-right. For example, w = 64 and h = 32 give
// corners (0,0), (0,32), (64,32) and (64,0) with the pivot at (32,16).
void ZSPRITE::Setup(int w, int h, float uvMax) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    quad.corners[0] = {0.0f, 0.0f, 0.0f, 0.0f};
    quad.corners[1] = {0.0f, fh, 0.0f, uvMax};
    quad.corners[2] = {fw, fh, uvMax, uvMax};
    quad.corners[3] = {fw, 0.0f, uvMax, 0.0f};
    pivotX = w / 2;
    pivotY = h / 2;
    texW = w;
    texH = h;
    quad.colour = 0xFFFFFFFF;
    quad.blend = BLEND_ALPHA;
    quad.layer = 50;
}

ZSPRITE::~ZSPRITE() {
    if (quad.texture) {
        render->ReleaseTexture(quad.texture);
        quad.texture = nullptr;
    }
}

// Only the right and bottom edges move. The coordinates and the pivot stay, so the texture
// stretches unless UpdateUV or SetUV follows.
void ZSPRITE::SetSize(int w, int h) {
    quad.corners[2].x = quad.corners[3].x = static_cast<float>(w);
    quad.corners[1].y = quad.corners[2].y = static_cast<float>(h);
}

void ZSPRITE::SetUV(float uLeft, float vTop, float uRight, float vBottom) {
    quad.corners[0].u = uLeft;
    quad.corners[0].v = vTop;
    quad.corners[1].u = uLeft;
    quad.corners[1].v = vBottom;
    quad.corners[2].u = uRight;
    quad.corners[2].v = vBottom;
    quad.corners[3].u = uRight;
    quad.corners[3].v = vTop;
}

// The size comes from the current corners, so a 65 x 33 rectangle centres at (32,16).
void ZSPRITE::SetPivot(int mode) {
    const int w = Width(), h = Height();
    switch (mode) {
    case PIVOT_CENTRE:
        SetPivotXY(w / 2, h / 2);
        break;
    case PIVOT_TOP_LEFT:
        SetPivotXY(0, 0);
        break;
    case PIVOT_TOP_RIGHT:
        SetPivotXY(w, 0);
        break;
    case PIVOT_BOTTOM_LEFT:
        SetPivotXY(0, h);
        break;
    case PIVOT_BOTTOM_RIGHT:
        SetPivotXY(w, h);
        break;
    case PIVOT_TOP_CENTRE:
        SetPivotXY(w / 2, 0);
        break;
    case PIVOT_LEFT_MIDDLE:
        SetPivotXY(0, h / 2);
        break;
    case PIVOT_RIGHT_MIDDLE:
        SetPivotXY(w, h / 2);
        break;
    default:
        break;
    }
}

void ZSPRITE::SetPivotXY(int px, int py) {
    pivotX = px;
    pivotY = py;
}

// For example, a 64-wide rectangle on a 256-wide texture gives a right u of 0.25.
void ZSPRITE::UpdateUV() {
    SetUV(0.0f, 0.0f, static_cast<float>(Width()) / static_cast<float>(texW),
          static_cast<float>(Height()) / static_cast<float>(texH));
}

// Only exact values move, so the 0.99 edges left by the texture constructor stay as they are.
void ZSPRITE::ClampUV() {
    for (auto& c : quad.corners) {
        for (float* uv : {&c.u, &c.v}) {
            if (*uv == 0.0f)
                *uv = 0.005f;
            else if (*uv == 1.0f)
                *uv = 0.995f;
        }
    }
}

int ZSPRITE::DrawEx(float dx, float dy, float sx, float sy, float turn, int px, int py) {
    render->DrawSprite(quad, dx, dy, sx, sy, turn, px, py);
    return 0;
}

int ZSPRITE::DrawAt(float dx, float dy) {
    return DrawEx(dx, dy, scaleX, scaleY, angle, pivotX, pivotY);
}

// The argument is ignored. The sprite's own position, scale, angle and pivot are used.
int ZSPRITE::Draw(int) {
    return DrawEx(x, y, scaleX, scaleY, angle, pivotX, pivotY);
}
