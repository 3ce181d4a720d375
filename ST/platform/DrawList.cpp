#include "ST/platform/DrawList.h"
#include <algorithm>
#include <cmath>
#include <cstring>

PIXEL_RECT PIXEL_RECT::Intersect(const PIXEL_RECT& o) const {
    PIXEL_RECT r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.Empty() ? PIXEL_RECT{} : r;
}

PIXEL_RECT PIXEL_RECT::Union(const PIXEL_RECT& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

bool DRAW_CMD::SameBatch(const DRAW_CMD& o) const {
    // Within a pass a texture name stands for one upload: one filled again mid-pass gets a
    // new name. Clips are the program's work, drawn for each vertex; so are the colour
    // operations of a texture and the choice between blending and adding.
    DRAW_STATE a = *this;
    a.serial = o.serial;
    a.clip = o.clip;
    if ((a.mode == COLOUR_ONLY) == (o.mode == COLOUR_ONLY)) a.mode = o.mode;
    if (a.blend != OPAQUE && o.blend != OPAQUE) a.blend = o.blend;
    return a == o;
}

void DIRTY_REGION::Reset(int w, int h) {
    target = {0, 0, w, h};
    rects.clear();
}

void DIRTY_REGION::AddAll() {
    rects.assign(1, target);
}

void DIRTY_REGION::Add(PIXEL_RECT r) {
    r = r.Intersect(target);
    if (r.Empty()) return;
    // Rectangles that meet or nearly meet become one: each rectangle is a pass over the
    // draws, and a sliver between two costs less to paint than a pass. Not so two whose
    // box would paint far more than both (the trail's tall box across a dragged group):
    // painting their overlap twice costs less. Each pass paints its pixels from scratch,
    // so rectangles that overlap leave the same pixels as one.
    constexpr int NEAR = 16;
    constexpr long PASS_PIXELS = 64 * 64; // about what a pass over the draws costs
    for (size_t i = 0; i < rects.size();) {
        const PIXEL_RECT& e = rects[i];
        if (e.x0 <= r.x1 + NEAR && r.x0 <= e.x1 + NEAR && e.y0 <= r.y1 + NEAR && r.y0 <= e.y1 + NEAR &&
            r.Union(e).Area() <= r.Area() + e.Area() + PASS_PIXELS) {
            r = r.Union(e);
            rects.erase(rects.begin() + static_cast<long>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    rects.push_back(r);
    if (static_cast<int>(rects.size()) > maxRects) {
        PIXEL_RECT all;
        for (const PIXEL_RECT& e : rects)
            all = all.Union(e);
        rects.assign(1, all);
    }
}

long DIRTY_REGION::Area() const {
    long area = 0;
    for (const PIXEL_RECT& e : rects)
        area += e.Area();
    return area;
}

void DIRTY_REGION::Settle() {
    if (Area() * 2 > target.Area()) AddAll();
}

bool DIRTY_REGION::Meets(const DIRTY_REGION& o) const {
    for (const PIXEL_RECT& a : rects)
        for (const PIXEL_RECT& b : o.rects)
            if (!a.Intersect(b).Empty()) return true;
    return false;
}

void DRAW_LIST::Begin(int w, int h, uint32_t c) {
    width = w;
    height = h;
    area = {0, 0, w, h};
    clear = c;
    cmds.clear();
    verts.clear();
}

void DRAW_LIST::Add(DRAW_CMD c, const VERTEX* v, int n, float spread) {
    if (!c.clipped) c.clip = {};
    c.first = static_cast<uint32_t>(verts.size());
    c.count = static_cast<uint32_t>(n);
    verts.insert(verts.end(), v, v + n);
    for (auto it = verts.end() - n; it != verts.end(); ++it)
        it->z = c.layer;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < n; ++i) {
        const float px = c.ox + c.sx * v[i].x, py = c.oy + c.sy * v[i].y;
        x0 = std::min(x0, px);
        x1 = std::max(x1, px);
        y0 = std::min(y0, py);
        y1 = std::max(y1, py);
    }
    // A pixel is painted when its centre is covered: one pixel of margin keeps every
    // rounding inside.
    PIXEL_RECT b;
    if (n > 0 && std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)) {
        auto at = [](float f, int lo, int hi) {
            return static_cast<int>(std::clamp(f, static_cast<float>(lo), static_cast<float>(hi)));
        };
        b = {at(std::floor(x0 - spread) - 1, area.x0, area.x1),
             at(std::floor(y0 - spread) - 1, area.y0, area.y1),
             at(std::ceil(x1 + spread) + 1, area.x0, area.x1),
             at(std::ceil(y1 + spread) + 1, area.y0, area.y1)};
    } else if (n > 0) {
        b = area;
    }
    c.bounds = c.clipped ? b.Intersect(c.clip) : b.Intersect(area);
    cmds.push_back(c);
}

void DRAW_LIST::Append(const DRAW_LIST& other) {
    for (const DRAW_CMD& c : other.cmds)
        Add(c, other.verts.data() + c.first, static_cast<int>(c.count),
            c.kind == DRAW_CMD::LINES ? 1.0f : 0.0f);
}

void DRAW_LIST::MovePage(unsigned from, unsigned to) {
    for (DRAW_CMD& c : cmds)
        if (c.layered && c.texName == from) c.texName = to;
}

void DRAW_LIST::Unbound() {
    constexpr int FAR = 1 << 20;
    area = {-FAR, -FAR, FAR, FAR};
}

bool DRAW_LIST::SameDraw(const DRAW_CMD& a, const DRAW_LIST& other, const DRAW_CMD& b) const {
    return a.SameState(b) && a.count == b.count &&
           std::memcmp(&verts[a.first], &other.verts[b.first], sizeof(VERTEX) * a.count) == 0;
}

void DRAW_LIST::Diff(const DRAW_LIST& before, const DIRTY_REGION* sceneChanges, DIRTY_REGION& out) const {
    out.Reset(width, height);
    if (before.width != width || before.height != height || before.clear != clear) {
        out.AddAll();
        return;
    }
    const std::vector<DRAW_CMD>& old = before.cmds;
    if (old.size() == cmds.size()) {
        for (size_t i = 0; i < cmds.size(); ++i)
            if (!SameDraw(cmds[i], before, old[i])) {
                out.Add(old[i].bounds);
                out.Add(cmds[i].bounds);
            }
    } else {
        // Draws came or went: what lies between the common start and the common end changed.
        size_t head = 0;
        const size_t shortest = std::min(old.size(), cmds.size());
        while (head < shortest && SameDraw(cmds[head], before, old[head]))
            ++head;
        size_t tail = 0;
        while (tail < shortest - head &&
               SameDraw(cmds[cmds.size() - 1 - tail], before, old[old.size() - 1 - tail]))
            ++tail;
        for (size_t i = head; i < old.size() - tail; ++i)
            out.Add(old[i].bounds);
        for (size_t i = head; i < cmds.size() - tail; ++i)
            out.Add(cmds[i].bounds);
    }
    if (sceneChanges && !sceneChanges->Empty())
        for (const DRAW_CMD& c : cmds) {
            if (!c.samplesScene) continue;
            if (c.kind != DRAW_CMD::SCENE_COPY) {
                out.Add(c.bounds);
                continue;
            }
            for (const PIXEL_RECT& r : sceneChanges->Rects())
                out.Add(r.Intersect(c.bounds));
        }
    out.Settle();
}
