#include "ST/platform/GLLayer.h"
#include <algorithm>
#include <cmath>
#include <utility>

GL_LAYER::~GL_LAYER() {
    if (tex) glDeleteTextures(1, &tex);
    if (fbo) glDeleteFramebuffers(1, &fbo);
}

void GL_LAYER::Open(int w, int h, uint32_t clear) {
    if (stage != BEFORE) return;
    now.Begin(w, h, clear);
    now.Unbound(); // a layer that goes beyond an edge keeps all of its pixels for later places
    after.Begin(w, h, clear);
    refused = false;
    stage = INSIDE;
}

void GL_LAYER::Close() {
    if (stage == INSIDE) stage = AFTER;
}

void GL_LAYER::Reset() {
    stage = DONE;
    carried = false;
    painted.Begin(0, 0, 0);
}

void GL_LAYER::EndScene(DRAW_LIST& scene, bool opaque, GL_PAINTER& painter) {
    const bool layered = stage != BEFORE && stage != DONE;
    stage = DONE;
    carried = false;
    if (!layered) return;
    PIXEL_RECT box;
    for (const DRAW_CMD& c : now.Cmds())
        box = box.Union(c.bounds);
    // The copy of the scene stands for the scene's pixels only while they are opaque; a
    // layer bigger than the target would cost more than it spares.
    bool carry = !refused && opaque && !failed && !box.Empty() && box.x1 - box.x0 <= now.width &&
                 box.y1 - box.y0 <= now.height;
    int dx = 0, dy = 0;
    if (carry && Shifted(dx, dy)) {
        place = {paintedAt.x0 + dx, paintedAt.y0 + dy, paintedAt.x1 + dx, paintedAt.y1 + dy};
    } else if (carry && MakeTexture(box.x1 - box.x0, box.y1 - box.y0)) {
        painter.PaintLayer(fbo, now, box);
        std::swap(now, painted);
        paintedAt = place = box;
        ++serial;
    } else {
        scene.Append(now);
        scene.Append(after);
        return;
    }
    carried = true;
}

void GL_LAYER::AddToFrame(DRAW_CMD d, DRAW_LIST& frame) const {
    if (!carried) return;
    d.kind = DRAW_CMD::LAYER;
    d.texName = tex;
    d.serial = serial;
    d.smooth = false; // each pixel takes its own texel
    d.sx = d.sy = 1;
    d.ox = d.oy = 0;
    // The texture's rows are stored bottom-up, its painted part in the lower left.
    const float x0 = static_cast<float>(place.x0), y0 = static_cast<float>(place.y0);
    const float x1 = static_cast<float>(place.x1), y1 = static_cast<float>(place.y1);
    const float u = static_cast<float>(place.x1 - place.x0) / static_cast<float>(texW);
    const float v = static_cast<float>(place.y1 - place.y0) / static_cast<float>(texH);
    const VERTEX c[4] = {{x0, y0, 0, 0xFFFFFFFF, 0, v},
                         {x0, y1, 0, 0xFFFFFFFF, 0, 0},
                         {x1, y1, 0, 0xFFFFFFFF, u, 0},
                         {x1, y0, 0, 0xFFFFFFFF, u, v}};
    const VERTEX tri[6] = {c[0], c[2], c[1], c[0], c[3], c[2]};
    frame.Add(d, tri, 6, 0.0f);
    frame.Append(after);
}

bool GL_LAYER::Shifted(int& dx, int& dy) const {
    const std::vector<DRAW_CMD>& a = now.Cmds();
    const std::vector<DRAW_CMD>& b = painted.Cmds();
    if (a.size() != b.size() || a.empty()) return false;
    // Far below the rasteriser's snapping of vertices (1/256 px): a shift this close to whole
    // pixels paints the same pixels, shifted.
    constexpr double NEAR = 1.0 / 4096;
    bool first = true;
    for (size_t i = 0; i < a.size(); ++i) {
        DRAW_STATE sa = a[i];
        sa.ox = b[i].ox;
        sa.oy = b[i].oy;
        sa.clip = b[i].clip; // compared once the shift is known
        if (!(sa == static_cast<const DRAW_STATE&>(b[i])) || a[i].count != b[i].count) return false;
        for (uint32_t k = 0; k < a[i].count; ++k) {
            const VERTEX& va = now.Verts()[a[i].first + k];
            const VERTEX& vb = painted.Verts()[b[i].first + k];
            if (va.z != vb.z || va.colour != vb.colour || va.u != vb.u || va.v != vb.v) return false;
            const double ex = (a[i].ox + static_cast<double>(a[i].sx) * va.x) -
                              (b[i].ox + static_cast<double>(b[i].sx) * vb.x);
            const double ey = (a[i].oy + static_cast<double>(a[i].sy) * va.y) -
                              (b[i].oy + static_cast<double>(b[i].sy) * vb.y);
            if (first) {
                if (!(std::fabs(ex) < 1e6 && std::fabs(ey) < 1e6)) return false;
                dx = static_cast<int>(std::lround(ex));
                dy = static_cast<int>(std::lround(ey));
                first = false;
            }
            if (!(std::fabs(ex - dx) <= NEAR && std::fabs(ey - dy) <= NEAR)) return false;
        }
        // A clip cut at the target's edge is another clip once moved.
        const PIXEL_RECT& c = b[i].clip;
        if (!first && !(a[i].clip == PIXEL_RECT{c.x0 + dx, c.y0 + dy, c.x1 + dx, c.y1 + dy}) && a[i].clipped)
            return false;
    }
    return true;
}

bool GL_LAYER::MakeTexture(int w, int h) {
    if (tex && w <= texW && h <= texH) return true;
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    // Grown in steps, so that a group that grows a little does not make it again each time.
    auto step = [](int n) { return (n + 63) / 64 * 64; };
    const int nw = std::max(texW, step(w)), nh = std::max(texH, step(h));
    if (nw > most || nh > most) return false;
    if (!tex) glGenTextures(1, &tex);
    if (!fbo) glGenFramebuffers(1, &fbo);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, nw, nh, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        failed = true; // it would fail alike every frame: the draws stay on the scene
        return false;
    }
    texW = nw;
    texH = nh;
    return true;
}
