#include "ST/platform/NullDevice.h"

NULL_DEVICE::NULL_DEVICE() {
    scene.renderTarget = true;
}

std::unique_ptr<NULL_DEVICE> CreateNullDevice() {
    return std::make_unique<NULL_DEVICE>();
}

bool NULL_DEVICE::Resize(int w, int h) {
    backW = w;
    backH = h;
    scene.width = w;
    scene.height = h;
    return true;
}

bool NULL_DEVICE::BeginPass(bool isScene, uint32_t) {
    inScene = isScene;
    keeping = false;
    ++passes;
    return true;
}

void NULL_DEVICE::EndPass() {
    keeping = false;
}

bool NULL_DEVICE::KeepScene() {
    if (!inScene || keeping) return false;
    keeping = true;
    ++keptScenes;
    return true;
}
bool NULL_DEVICE::Present() {
    ++presents;
    return true;
}

void NULL_DEVICE::BeginLayer() {
    if (inScene && !keeping) layers.push_back({records.size(), records.size()});
}

void NULL_DEVICE::EndLayer() {
    if (inScene && !keeping && !layers.empty()) layers.back().end = records.size();
}

void NULL_DEVICE::SetTransform(float sx, float sy, float ox, float oy) {
    scaleX = sx;
    scaleY = sy;
    offsetX = ox;
    offsetY = oy;
}

void NULL_DEVICE::SetBlendPreset(int p) {
    preset = p;
}
void NULL_DEVICE::SetFiltering(bool s) {
    smooth = s;
}

void NULL_DEVICE::DrawQuad(const VERTEX* corners, ZINTEX texture, const CLIP_RECT* clip) {
    if (keeping) return;
    DRAW_RECORD r{};
    r.kind = DRAW_RECORD::QUAD;
    r.texture = texture;
    for (int i = 0; i < 4; ++i) {
        r.corners[i] = corners[i];
        r.corners[i].x = offsetX + scaleX * corners[i].x;
        r.corners[i].y = offsetY + scaleY * corners[i].y;
    }
    r.preset = preset;
    r.count = 4;
    r.scenePass = inScene;
    if (clip) {
        r.clipped = true;
        r.clip = {offsetX + scaleX * clip->x0, offsetY + scaleY * clip->y0, offsetX + scaleX * clip->x1,
                  offsetY + scaleY * clip->y1};
    }
    records.push_back(r);
}

void NULL_DEVICE::DrawLine(const VERTEX* ends) {
    if (keeping) return;
    DRAW_RECORD r{};
    r.kind = DRAW_RECORD::LINE;
    for (int i = 0; i < 2; ++i) {
        r.corners[i] = ends[i];
        r.corners[i].x = offsetX + scaleX * ends[i].x;
        r.corners[i].y = offsetY + scaleY * ends[i].y;
    }
    r.preset = preset;
    r.count = 2;
    r.scenePass = inScene;
    records.push_back(r);
}

void NULL_DEVICE::DrawPoints(const POINT_VERTEX* points, int count, ZINTEX texture, float size) {
    if (keeping) return;
    DRAW_RECORD r{};
    r.kind = DRAW_RECORD::POINTS;
    r.texture = texture;
    if (count > 0) {
        r.corners[0].x = offsetX + scaleX * points[0].x;
        r.corners[0].y = offsetY + scaleY * points[0].y;
        r.corners[0].colour = points[0].colour;
    }
    r.preset = preset;
    r.count = count;
    r.pointSize = size;
    r.scenePass = inScene;
    records.push_back(r);
}
