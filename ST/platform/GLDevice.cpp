#include "ST/platform/GLDevice.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

// What each blend preset sets: one row a preset, in the presets' order. A preset that
// keeps the colour operation in force says so.
struct PRESET_ROW {
    BLEND_PRESET preset;
    DRAW_CMD::BLEND blend;
    bool setsColour;
    COLOUR_OP colour;
};
constexpr PRESET_ROW PRESETS[] = {
    {BLEND_OPAQUE, DRAW_CMD::OPAQUE, true, TEXTURE_TIMES_COLOUR},
    {BLEND_ALPHA, DRAW_CMD::ALPHA, true, TEXTURE_TIMES_COLOUR},
    {BLEND_ADDITIVE, DRAW_CMD::ADD, true, TEXTURE_TIMES_COLOUR},
    {BLEND_ADDITIVE_BRIGHT, DRAW_CMD::ADD, true, TEXTURE_PLUS_COLOUR},
    {BLEND_ALPHA_POINTS, DRAW_CMD::ALPHA, false, TEXTURE_TIMES_COLOUR},
    {BLEND_ADDITIVE_POINTS, DRAW_CMD::ADD, true, TEXTURE_TIMES_COLOUR},
    {BLEND_PREMULTIPLIED, DRAW_CMD::PREMULTIPLIED, true, TEXTURE_TIMES_COLOUR},
};
constexpr bool PresetsInOrder() {
    int i = 0;
    for (const PRESET_ROW& row : PRESETS)
        if (row.preset != i++ || row.colour >= COLOUR_OPS) return false;
    return true;
}
static_assert(std::size(PRESETS) == BLEND_PRESETS && PresetsInOrder(),
              "one row per blend preset, in order, each with a colour operation the programs have");

} // namespace

GL_DEVICE::~GL_DEVICE() {
    for (TARGET* t : {&scene, &frame}) {
        if (t->texture.glName) glDeleteTextures(1, &t->texture.glName);
        if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
    }
}

bool GL_DEVICE::Setup() {
    if (epoxy_gl_version() < 33) {
        std::printf("OpenGL 3.3 is not available\n");
        const GLubyte* version = glGetString(GL_VERSION);
        std::fprintf(stderr, "kolvaro2: OpenGL 3.3 is not available: the context offers %s\n",
                     version ? reinterpret_cast<const char*>(version) : "none");
        return false;
    }
    if (!painter.Setup()) {
        std::fprintf(stderr,
                     "kolvaro2: the OpenGL 3.3 shaders do not build (the log has the compiler's words)\n");
        return false;
    }
    scene.texture.renderTarget = true;
    presenter.Setup();
    textures.Setup();
    return true;
}

bool GL_DEVICE::MakeTarget(TARGET& t, int w, int h) {
    // An empty last frame of no size: the next pass paints everything.
    t.kept.Begin(0, 0, 0);
    if (t.texture.glName && t.fbo && t.texture.width == w && t.texture.height == h) return true;
    if (!t.texture.glName) glGenTextures(1, &t.texture.glName);
    if (!t.fbo) glGenFramebuffers(1, &t.fbo);
    t.texture.width = w;
    t.texture.height = h;
    t.texture.dirty = false;
    glBindTexture(GL_TEXTURE_2D, t.texture.glName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture.glName, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

bool GL_DEVICE::Resize(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    if (open) EndPass();
    backW = w;
    backH = h;
    presenter.Resize(w, h);
    sceneStale.Reset(w, h);
    sceneStale.AddAll();
    sceneWaiting = false;
    layer.Reset();
    SyncUnpainted();
    FollowPages();
    textures.ReleaseDoomed();
    const bool a = MakeTarget(scene, w, h);
    const bool b = MakeTarget(frame, w, h);
    painter.Resize(w, h, scene.texture.glName);
    return a && b;
}

bool GL_DEVICE::BeginPass(bool isScene, uint32_t c) {
    if (open) EndPass();
    if (!scene.fbo) return false;
    FollowPages(); // a page may have grown between passes
    keepingScene = false;
    if (isScene) {
        sceneClear = c;
        sceneDrawn = false;
        sceneOpaque = (c >> 24) == 0xFF;
        layerDrawn = false;
        layerOpaque = true;
        layer.StartScene();
    } else {
        backClear = c;
        layerInFrame = false;
    }
    open = isScene ? &scene : &frame;
    open->now.Begin(backW, backH, c);
    ++passes;
    SyncUnpainted();
    return true;
}

bool GL_DEVICE::KeepScene() {
    if (open != &scene || keepingScene || !scene.now.Cmds().empty() || layer.Recording()) return false;
    // Kept of this size and clear colour (a new target keeps an empty list of no size).
    const DRAW_LIST& last = scene.kept;
    if (last.width != backW || last.height != backH || last.width <= 0 || last.clear != sceneClear)
        return false;
    keepingScene = true;
    return true;
}

void GL_DEVICE::EndPass() {
    if (!open) return;
    TARGET& t = *open;
    open = nullptr;
    SyncUnpainted();
    if (keepingScene) {
        // The scene stands as it was: nothing changed on it, and where the target lags it
        // still catches up from the same list.
        keepingScene = false;
        scene.changed.Reset(backW, backH);
        sceneWaiting = false;
        sceneDrawn = keptDrawn;
        sceneOpaque = keptOpaque;
        SyncUnpainted();
        return;
    }
    if (&t == &scene) {
        layer.EndScene(scene.now, sceneOpaque, painter);
        if (!layer.Carried()) {
            // Back on the scene's list, the layer's draws count as the scene's own.
            sceneDrawn = sceneDrawn || layerDrawn;
            sceneOpaque = sceneOpaque && layerOpaque;
        }
    }
    t.now.Diff(t.kept, &t == &frame ? &scene.changed : nullptr, t.changed);
    std::swap(t.now, t.kept); // this pass's draws are `kept` from here on
    if (&t == &scene) {
        keptDrawn = sceneDrawn;
        keptOpaque = sceneOpaque;
        for (const PIXEL_RECT& r : scene.changed.Rects())
            sceneStale.Add(r);
        sceneWaiting = !scene.changed.Empty();
        scenePass = passes;
        SyncUnpainted();
        // Too much lags behind for a frame to paint it again, short of the whole scene (which
        // no copy would spare): the target catches up now, painted while the frame pass is
        // recorded.
        const bool whole =
            scene.changed.Rects().size() == 1 && scene.changed.Rects()[0] == PIXEL_RECT{0, 0, backW, backH};
        if (!whole && sceneStale.Area() > REPLAY_AREA) CatchUpScene();
        return;
    }
    PlanFrame();
    painter.PaintFrame(frame.fbo, frame.kept, frameCopies, frameReplays, scene.kept);
    presenter.Painted(frame.changed);
    scene.changed.Reset(backW, backH); // read by this frame's pass only
    sceneWaiting = false;
    SyncUnpainted();
    FollowPages();
    textures.ReleaseDoomed();
}

void GL_DEVICE::FollowPages() {
    for (const GL_TEXTURES::PAGE_MOVE& m : textures.TakeMoves()) {
        scene.kept.MovePage(m.from, m.to);
        frame.kept.MovePage(m.from, m.to);
        layer.MovePage(m.from, m.to);
    }
}

void GL_DEVICE::PlanFrame() {
    const std::vector<PIXEL_RECT>& changed = frame.changed.Rects();
    const std::vector<PIXEL_RECT>& stale = sceneStale.Rects();
    frameCopies.clear();
    frameReplays.clear();
    // With the target up to date, nothing a frame draws can find it behind.
    const bool samples = !stale.empty() && FrameSamplesScene();
    if (sceneWaiting && !samples) {
        // A frame rectangle inside a stale one is all replayed; one that only meets stale
        // ones is copied, and replayed again where it meets them.
        for (const PIXEL_RECT& r : changed) {
            const bool inside = std::any_of(stale.begin(), stale.end(),
                                            [&](const PIXEL_RECT& s) { return s.Intersect(r) == r; });
            if (inside) {
                frameReplays.push_back(r);
                continue;
            }
            frameCopies.push_back(r);
            for (const PIXEL_RECT& s : stale) {
                const PIXEL_RECT lag = s.Intersect(r);
                if (!lag.Empty()) frameReplays.push_back(lag);
            }
        }
        if (frameCopies.empty() || sceneStale.Area() <= REPLAY_AREA) return;
        frameReplays.clear();
    }
    frameCopies = changed;
    if (samples || frame.changed.Meets(sceneStale)) CatchUpScene();
}

void GL_DEVICE::CatchUpScene() {
    if (sceneStale.Empty()) return;
    painter.PaintScene(scene.fbo, scene.kept, sceneStale.Rects());
    sceneStale.Reset(backW, backH);
}

bool GL_DEVICE::FrameSamplesScene() const {
    for (const DRAW_CMD& d : frame.kept.Cmds()) {
        if (!d.samplesScene || d.kind == DRAW_CMD::SCENE_COPY || d.count == 0) continue;
        for (const PIXEL_RECT& r : frame.changed.Rects())
            if (!d.bounds.Intersect(r).Empty()) return true;
    }
    return false;
}

bool GL_DEVICE::Present() {
    if (open) EndPass();
    if (!frame.fbo) return false;
    return presenter.Present(frame.fbo);
}

void GL_DEVICE::SetTransform(float a, float b, float c, float d) {
    sx = a;
    sy = b;
    ox = c;
    oy = d;
}

DRAW_CMD GL_DEVICE::Current() const {
    DRAW_CMD d;
    d.blend = blend;
    d.mode = colourMode;
    d.smooth = smoothNext;
    d.sx = sx;
    d.sy = sy;
    d.ox = ox;
    d.oy = oy;
    return d;
}

void GL_DEVICE::SetBlendPreset(int preset) {
    if (preset < 0 || preset >= static_cast<int>(std::size(PRESETS))) return;
    const PRESET_ROW& row = PRESETS[preset];
    blend = row.blend;
    if (row.setsColour) colourMode = row.colour;
}

void GL_DEVICE::Prepare(ZINTEX t, DRAW_CMD& d) {
    if (!t)
        d.mode = COLOUR_ONLY;
    else if (t->renderTarget)
        d.samplesScene = true;
    else
        textures.Prepare(t, d);
}

void GL_DEVICE::Record(DRAW_CMD d, const VERTEX* v, int n, float spread, bool opaqueAlpha) {
    const bool alphaKept = d.blend != DRAW_CMD::OPAQUE || opaqueAlpha;
    if (DRAW_LIST* l = open == &scene ? layer.Recording() : nullptr) {
        // Painted on a layer cleared to nothing, or on the frame, a draw must leave what it
        // leaves on the opaque scene: an unblended one that writes a translucent alpha does
        // not.
        if (!alphaKept) layer.Refuse();
        l->Add(d, v, n, spread);
        layerDrawn = true;
        layerOpaque = layerOpaque && alphaKept;
        return;
    }
    open->now.Add(d, v, n, spread);
    if (open != &scene) return;
    sceneDrawn = true;
    if (!alphaKept) sceneOpaque = false;
}

void GL_DEVICE::BeginLayer() {
    if (open == &scene && !keepingScene) layer.Open(backW, backH, sceneClear);
}

void GL_DEVICE::EndLayer() {
    if (open == &scene) layer.Close();
}

void GL_DEVICE::AddLayer() {
    layerInFrame = true;
    const PRESET_ROW& row = PRESETS[BLEND_PREMULTIPLIED];
    DRAW_CMD d;
    d.blend = row.blend;
    d.mode = row.colour;
    layer.AddToFrame(d, frame.now);
}

bool GL_DEVICE::CoversOpaque(ZINTEX t, const DRAW_CMD& d, const VERTEX* c) const {
    if (d.blend != DRAW_CMD::ALPHA || d.samplesScene || d.layered) return false;
    if (t && !textures.Opaque(t)) return false;
    for (int i = 0; i < 4; ++i)
        if ((c[i].colour >> 24) != 0xFF) return false;
    return true;
}

bool GL_DEVICE::IsSceneCopy(const VERTEX* c) const {
    if (blend != DRAW_CMD::ALPHA || colourMode != TEXTURE_TIMES_COLOUR || !sceneOpaque || sx != 1.0f ||
        sy != 1.0f || ox != 0.0f || oy != 0.0f)
        return false;
    const float w = static_cast<float>(backW), h = static_cast<float>(backH);
    const VERTEX want[4] = {{0, 0, 0, 0xFFFFFFFF, 0, 0},
                            {0, h, 0, 0xFFFFFFFF, 0, 1},
                            {w, h, 0, 0xFFFFFFFF, 1, 1},
                            {w, 0, 0, 0xFFFFFFFF, 1, 0}};
    for (int i = 0; i < 4; ++i)
        if (c[i].x != want[i].x || c[i].y != want[i].y || c[i].colour != want[i].colour ||
            c[i].u != want[i].u || c[i].v != want[i].v)
            return false;
    return true;
}

void GL_DEVICE::DrawQuad(const VERTEX* c, ZINTEX t, const CLIP_RECT* clip) {
    if (!open || keepingScene) return;
    if (t && t->renderTarget && open == &scene) return; // a target cannot sample itself
    DRAW_CMD d = Current();
    if (clip) {
        // The clip in back-buffer pixels, rounded outward.
        d.clipped = true;
        d.clip = {std::max(0, static_cast<int>(std::floor(ox + sx * clip->x0)) - 1),
                  std::max(0, static_cast<int>(std::floor(oy + sy * clip->y0)) - 1),
                  std::min(backW, static_cast<int>(std::ceil(ox + sx * clip->x1)) + 1),
                  std::min(backH, static_cast<int>(std::ceil(oy + sy * clip->y1)) + 1)};
        if (d.clip.Empty()) return;
    }
    Prepare(t, d);
    if (d.samplesScene && !clip && IsSceneCopy(c)) {
        d.kind = DRAW_CMD::SCENE_COPY;
        d.sceneBlank = !sceneDrawn && sceneClear == backClear;
    }
    const bool opaque = CoversOpaque(t, d, c);
    if (opaque) d.blend = DRAW_CMD::OPAQUE;
    const VERTEX tri[6] = {c[0], c[2], c[1], c[0], c[3], c[2]};
    Record(d, tri, 6, 0.0f, opaque);
    if (d.kind == DRAW_CMD::SCENE_COPY && !layerInFrame) AddLayer();
}

void GL_DEVICE::DrawLine(const VERTEX* ends) {
    if (!open || keepingScene) return;
    DRAW_CMD d = Current();
    Prepare(nullptr, d);
    d.kind = DRAW_CMD::LINES;
    Record(d, ends, 2, 1.0f);
}

// Each point is the square a point sprite covers (its side the size scaled like the y axis),
// textured corner to corner as the sprite is. As triangles, a point is clipped and scissored
// like every other draw: a repaint of part of the frame paints exactly its part of a point.
void GL_DEVICE::DrawPoints(const POINT_VERTEX* p, int count, ZINTEX t, float size) {
    if (!open || keepingScene || count <= 0 || sx == 0.0f || sy == 0.0f) return;
    if (t && t->renderTarget) return;
    DRAW_CMD d = Current();
    Prepare(t, d);
    const float half = std::fabs(size * sy) * 0.5f, hx = half / std::fabs(sx), hy = half / std::fabs(sy);
    std::vector<VERTEX>& v = pointQuads;
    v.clear();
    for (int i = 0; i < count; ++i) {
        const float x0 = p[i].x - hx, x1 = p[i].x + hx, y0 = p[i].y - hy, y1 = p[i].y + hy;
        const uint32_t c = p[i].colour;
        const VERTEX q[6] = {{x0, y0, 0, c, 0, 0}, {x0, y1, 0, c, 0, 1}, {x1, y1, 0, c, 1, 1},
                             {x0, y0, 0, c, 0, 0}, {x1, y1, 0, c, 1, 1}, {x1, y0, 0, c, 1, 0}};
        v.insert(v.end(), q, q + 6);
    }
    Record(d, v.data(), static_cast<int>(v.size()), 0.0f);
}

std::unique_ptr<DEVICE> CreateGLDevice() {
    auto d = std::make_unique<GL_DEVICE>();
    if (!d->Setup()) return nullptr;
    return d;
}
