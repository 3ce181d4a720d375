#include "ST/platform/NullDevice.h"
#include <algorithm>

NULL_DEVICE::NULL_DEVICE() {
    // The scene target is flagged as a render target, as the GL device's scene texture is.
    scene.renderTarget = true;
}

std::unique_ptr<NULL_DEVICE> CreateNullDevice() {
    return std::make_unique<NULL_DEVICE>();
}

// Always succeeds, and the scene texture follows the back buffer's size.
bool NULL_DEVICE::Resize(int w, int h) {
    backW = w;
    backH = h;
    scene.width = w;
    scene.height = h;
    return true;
}

// The clear colour is ignored; each pass starts out not keeping.
bool NULL_DEVICE::BeginPass(bool isScene, uint32_t) {
    inScene = isScene;
    keeping = false;
    ++passes;
    return true;
}

void NULL_DEVICE::EndPass() {
    keeping = false;
}

// Succeeds at most once per scene pass; from then until EndPass or the next BeginPass every draw
// is dropped, and Present treats the frame's scene as equal to the last one.
bool NULL_DEVICE::KeepScene() {
    if (!inScene || keeping) return false;
    keeping = true;
    sceneKept = true;
    ++keptScenes;
    return true;
}

static bool SameVertex(const VERTEX& a, const VERTEX& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.colour == b.colour && a.u == b.u && a.v == b.v;
}

// Floats are compared exactly, and the clip rectangle only matters when both draws are clipped.
static bool SameDraw(const DRAW_RECORD& a, const DRAW_RECORD& b) {
    if (a.kind != b.kind || a.texture != b.texture || a.preset != b.preset || a.count != b.count ||
        a.pointSize != b.pointSize || a.scenePass != b.scenePass || a.clipped != b.clipped)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!SameVertex(a.corners[i], b.corners[i])) return false;
    return !a.clipped || (a.clip.x0 == b.clip.x0 && a.clip.y0 == b.clip.y0 && a.clip.x1 == b.clip.x1 &&
                          a.clip.y1 == b.clip.y1);
}

static bool SameDraws(const std::vector<DRAW_RECORD>& a, const std::vector<DRAW_RECORD>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameDraw);
}

bool NULL_DEVICE::Present() {
    ++presents;
    if (compareFrames) {
        std::vector<DRAW_RECORD> sceneDraws, backDraws;
        // The min guards against records having been shortened below frameFirst.
        for (size_t i = std::min(frameFirst, records.size()); i < records.size(); ++i)
            (records[i].scenePass ? sceneDraws : backDraws).push_back(records[i]);
        // A kept scene equals lastScene, so only the back-buffer draws can make the frame count as
        // changed.
        if (sceneKept) sceneDraws = lastScene;
        changed = !SameDraws(sceneDraws, lastScene) || !SameDraws(backDraws, lastBack);
        lastScene = std::move(sceneDraws);
        lastBack = std::move(backDraws);
    }
    // Advances even when frames are not compared, so a later compareFrames only sees new records.
    frameFirst = records.size();
    sceneKept = false;
    return true;
}

void NULL_DEVICE::BeginLayer() {
    // Layers are noted only in scene passes still drawing; the span starts empty and EndLayer
    // closes the newest one.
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
        // Example: with scaleX 2 and offsetX 10, x = 5 is recorded as 20.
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
    // Only the first point is kept; count holds how many there were, and with none the corners
    // stay zero.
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
