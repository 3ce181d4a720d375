#include <epoxy/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "ST/Texture.h"
#include "ST/platform/Device.h"
#include "ST/platform/DrawList.h"
#include "ST/platform/TextureAtlas.h"
#include "ST/platform/Video.h"

namespace {

const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aClip;
uniform vec2 uScale;
uniform vec2 uOffset;
uniform vec2 uTarget;
out vec4 vColour;
out vec2 vUV;
flat out float vLayer;
flat out vec4 vClip;
void main() {
    vec2 p = uOffset + uScale * aPos.xy;
    vLayer = aPos.z;
    // The clip's rows counted from the bottom, as gl_FragCoord counts them.
    vClip = vec4(aClip.x, uTarget.y - aClip.w, aClip.z, uTarget.y - aClip.y);
    gl_Position = vec4(p.x / uTarget.x * 2.0 - 1.0, 1.0 - p.y / uTarget.y * 2.0, 0.0, 1.0);
    vColour = aColour.bgra;
    vUV = aUV;
}
)";

// One program per combination of the switches below, so that no fragment pays for the
// branches of the others: MODE 0 texture x colour, 1 texture + colour (alpha still
// multiplied), 2 colour only; FLIP reads the scene target, whose rows are stored bottom-up;
// LAYERED reads a layer of an atlas page, the layer in the vertices' z; CLIP drops the
// fragments outside the draw's clip rectangle, exactly the pixels a scissor would keep out,
// so that draws with different clips can still go out as one.
const char* FRAGMENT_SHADER = R"(
in vec4 vColour;
in vec2 vUV;
flat in float vLayer;
flat in vec4 vClip;
#if LAYERED
uniform sampler2DArray uTex;
#else
uniform sampler2D uTex;
#endif
out vec4 fragColour;
void main() {
#if CLIP
    if (any(lessThan(gl_FragCoord.xy, vClip.xy)) || any(greaterThanEqual(gl_FragCoord.xy, vClip.zw)))
        discard;
#endif
#if MODE == 2
    fragColour = vColour;
#else
    vec2 uv = vUV;
#if FLIP
    uv.y = 1.0 - uv.y;
#endif
#if LAYERED
    vec4 t = texture(uTex, vec3(uv, vLayer));
#else
    vec4 t = texture(uTex, uv);
#endif
#if MODE == 1
    fragColour = vec4(min(t.rgb + vColour.rgb, vec3(1.0)), t.a * vColour.a);
#else
    fragColour = t * vColour;
#endif
#endif
}
)";

GLuint Compile(GLenum type, const char* header, const char* src) {
    GLuint s = glCreateShader(type);
    const char* parts[2] = {header, src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::printf("shader error: %s\n", log);
    }
    return s;
}

// Draws are recorded during a pass and painted when it ends, only inside the rectangles
// where this frame's draws differ from the last frame's of the same pass. Both targets
// (the scene and the frame that is shown) keep their pixels between frames, so an
// unchanged frame paints nothing and is not presented again.
class GL_DEVICE : public DEVICE {
public:
    ~GL_DEVICE() override;
    bool Setup();
    bool Resize(int backW, int backH) override;
    bool BeginPass(bool scene, uint32_t clearColour) override;
    void EndPass() override;
    bool Present() override;
    void Repaint() override { presentAll = true; }
    void SetTransform(float sx, float sy, float ox, float oy) override;
    void SetBlendPreset(int preset) override;
    void SetFiltering(bool smooth) override { smoothNext = smooth; }
    void DrawQuad(const VERTEX* corners, ZINTEX texture, const CLIP_RECT* clip) override;
    void DrawLine(const VERTEX* ends) override;
    void DrawPoints(const POINT_VERTEX* points, int count, ZINTEX texture, float pointSize) override;
    ZINTEX SceneTexture() override { return &scene.texture; }
    void UploadNow(TEXTURE* texture) override;
    void Forget(TEXTURE* texture) override;
    bool ReadBack(TEXTURE* texture) override;
    bool ReadPixels(int x, int y, int w, int h, std::vector<uint32_t>& out) override;
    void SetCapture(bool on) override { capture = on; }
    void SetAtlas(bool on) override { useAtlas = on; }

private:
    // The program of the given switches, linked on first use; its transform uniforms are
    // brought up to date when it is made current.
    struct PROGRAM {
        GLuint id = 0;
        GLint uScale = -1, uOffset = -1, uTarget = -1;
        unsigned stamp = 0;
    };
    // A render target with this frame's draws and the last frame's.
    struct TARGET {
        GLuint fbo = 0;
        TEXTURE texture;
        DRAW_LIST now, kept;
        DIRTY_REGION changed;
    };

    PROGRAM* Use(int mode, bool flip, bool layered, bool clip);
    bool Link(PROGRAM& p, int mode, bool flip, bool layered, bool clip);
    bool MakeTarget(TARGET& t, int w, int h);
    // The draw state as the renderer last set it.
    DRAW_CMD Current() const;
    // Uploads the texture when its pixels changed; its GL name and upload serial.
    void Prepare(ZINTEX t, DRAW_CMD& d);
    // Uploads the texture when its pixels changed since the last upload.
    void Refresh(ZINTEX t);
    void Upload(ZINTEX t);
    // Makes the GL texture of an atlas page as big as the atlas has it now, with the first
    // `keep` layers of the texture it had.
    void MakePage(const ATLAS_SLOT& slot, int keep);
    // Frees the GL texture or the atlas place behind a texture name.
    void Release(GLuint name);
    // The texture's place in the atlas, or null when it has a GL texture of its own.
    const ATLAS_SLOT* SlotOf(ZINTEX t) const;
    // `opaqueAlpha`: the draw writes alpha 1 everywhere it touches, whatever its blend.
    void Record(DRAW_CMD d, const VERTEX* v, int n, float spread, bool opaqueAlpha = false);
    // Whether every fragment of a quad of this texture and these colours has alpha 1, so that
    // alpha blending leaves exactly its colour: it is then painted without blending, which
    // spares the rasteriser a read and a blend of every pixel under it.
    bool CoversOpaque(ZINTEX t, const DRAW_CMD& d, const VERTEX* c) const;
    // The whole opaque scene drawn unscaled in white with alpha blending over the back
    // buffer leaves exactly its pixels, so it is copied rather than blended.
    bool IsSceneCopy(const VERTEX* c) const;
    // Paints the target's draws of this pass inside the rectangles, then inside the replay
    // rectangles of a frame, where its copy of the scene becomes the scene's clear and draws.
    void Paint(TARGET& t, const std::vector<PIXEL_RECT>& rects, const std::vector<PIXEL_RECT>& replays = {});
    // Where the frame paints its copy of the scene and where the scene's draws; the scene
    // target catches up first when the frame copies from where it is stale.
    void PlanFrame();
    // Whether a frame draw that is painted now reads the scene target (other than its copy).
    bool FrameSamplesScene() const;
    // Appends a draw's vertices, each with the draw's clip, to the vertices of this paint.
    uint32_t Gather(const DRAW_CMD& d, const std::vector<VERTEX>& verts);
    // Paints the draws of a list from `from` on that have vertices in this paint and touch r,
    // neighbouring draws of one state as one (their clips are the program's).
    void PaintRun(const std::vector<DRAW_CMD>& cmds, const std::vector<uint32_t>& first, const PIXEL_RECT& r,
                  size_t from = 0);
    // Paints the scene target where it lacks the scene's last draws.
    void CatchUpScene();
    void ReleaseDoomed();
    // Paints a run of draws of one state inside a changed rectangle (the scissor set).
    void Draw(const DRAW_CMD& d, uint32_t first, uint32_t count);
    void ApplyBlend(DRAW_CMD::BLEND b);
    void Scissor(const PIXEL_RECT& r) { glScissor(r.x0, backH - r.y1, r.x1 - r.x0, r.y1 - r.y0); }

    GLuint vao = 0, vbo = 0, white = 0, sampler = 0, targetSampler = 0, copySampler = 0;
    PROGRAM programs[3][2][2][2]; // [mode][flip][layered][clip]
    PROGRAM* current = nullptr;
    unsigned transformStamp = 1; // bumped whenever the transform or the target size changes
    TARGET scene, frame;
    TARGET* open = nullptr;
    int backW = 0, backH = 0;
    // State for the draws being recorded.
    float sx = 1, sy = 1, ox = 0, oy = 0;
    int colourMode = 0; // 0 multiply, 1 add
    DRAW_CMD::BLEND blend = DRAW_CMD::ALPHA;
    bool smoothNext = false;
    // State of the GL context while painting.
    float glSx = 1, glSy = 1, glOx = 0, glOy = 0;
    int glBlend = -1;
    int glSmooth = -1;
    // What the scene pass did to its target: whether anything was drawn, and whether every
    // pixel kept an opaque alpha (cleared opaque, nothing drawn without blending).
    bool sceneDrawn = false, sceneOpaque = false;
    // A frame whose scene changed paints the scene's draws straight onto the frame where the
    // scene target lacks them, in place of its copy: one batch for the rasteriser where two
    // targets take two (each wakes all its threads). The scene target catches up when a frame
    // whose scene did not change copies from where it is stale, when a draw samples it, or
    // when the layers painted again would cost more than the batch.
    DIRTY_REGION sceneStale{16}; // where the scene target lacks the scene's last draws
    // Past this many stale pixels, the scene's layers painted again under parts of the frame
    // that would only be copied cost more than the batch a catch-up adds.
    static constexpr long REPLAY_AREA = 8 * 1024;
    bool sceneWaiting = false; // the scene pass ended; its draws wait for the frame pass
    std::vector<PIXEL_RECT> frameCopies, frameReplays; // the frame's changed rectangles, split
    unsigned scenePass = 0;                            // the pass number of the last scene pass
    bool sceneInFlight = false;                        // the scene target was painted and not yet waited for
    std::vector<uint32_t> sceneFirst; // where each scene draw's vertices start, when replayed
    uint32_t sceneClear = 0, backClear = 0;
    // Shown frame: what of it the window lacks. Where the window system can take parts of
    // the back buffer, only the changed rectangles are copied; else the whole frame is
    // swapped, which on a software rasteriser costs as much as painting a full screen.
    bool copyRects = false;
    // Where the window takes pixels from memory, small changes are read back and put there
    // instead: no pass of the rasteriser, no waking of its threads for a copy.
    bool putRects = false;
    std::vector<uint32_t> putPixels;
    bool presentAll = true;
    DIRTY_REGION unshown{16};
    std::vector<unsigned> serialOf; // by GL texture name: the serial of its last upload
    std::vector<uint8_t> opaqueOf;  // by GL texture name: every texel of its own texture opaque
    std::vector<unsigned> passOf;   // by GL texture name: the last pass that drew with it
    unsigned uploads = 0;
    unsigned passes = 0;
    std::vector<VERTEX> pointQuads; // reused for each batch of points
    // The vertices a paint sends, each with its draw's clip, and where each draw's start
    // among them.
    struct PAINT_VERTEX {
        VERTEX v;
        uint16_t clip[4]; // x0, y0, x1, y1 in back-buffer pixels
    };
    static constexpr uint32_t NOT_PAINTED = 0xFFFFFFFFu;
    std::vector<PAINT_VERTEX> paintVerts;
    std::vector<uint32_t> paintFirst;
    std::vector<GLuint> doomed; // textures forgotten while their draws wait to be painted
    TEXTURE_ATLAS atlas;
    bool copyImage = false;         // pages grow by a copy on the GPU in one call
    std::vector<GLuint> pageTex;    // GL texture of each atlas page
    std::vector<ATLAS_SLOT> slotOf; // by texture name: its place in the atlas, if any
    GLuint readFbo = 0;
    bool useAtlas = true;
    bool capture = false;
    std::vector<uint32_t> lastFrame; // the presented frame, top row first
};

GL_DEVICE::~GL_DEVICE() {
    for (TARGET* t : {&scene, &frame}) {
        if (t->texture.glName) glDeleteTextures(1, &t->texture.glName);
        if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
    }
    if (!doomed.empty()) glDeleteTextures(static_cast<GLsizei>(doomed.size()), doomed.data());
    for (GLuint p : pageTex)
        if (p) glDeleteTextures(1, &p);
    if (readFbo) glDeleteFramebuffers(1, &readFbo);
}

bool GL_DEVICE::Setup() {
    if (epoxy_gl_version() < 33) {
        std::printf("OpenGL 3.3 is not available\n");
        const GLubyte* version = glGetString(GL_VERSION);
        std::fprintf(stderr, "kolvaro2: OpenGL 3.3 is not available: the context offers %s\n",
                     version ? reinterpret_cast<const char*>(version) : "none");
        return false;
    }
    if (!Use(0, false, false, false)) {
        std::fprintf(stderr,
                     "kolvaro2: the OpenGL 3.3 shaders do not build (the log has the compiler's words)\n");
        return false;
    }

    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);

    uint32_t px = 0xFFFFFFFF;
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &px);

    // Textures repeat beyond 0..1 (tiled backdrops rely on it); the scene target never does.
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenSamplers(1, &targetSampler);
    glSamplerParameteri(targetSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(targetSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The scene's copy onto the frame reads each pixel's own texel.
    glGenSamplers(1, &copySampler);
    for (GLenum p : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glSamplerParameteri(copySampler, p, GL_CLAMP_TO_EDGE);
    for (GLenum p : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glSamplerParameteri(copySampler, p, GL_NEAREST);

    scene.texture.renderTarget = true;
    copyRects = VideoCanShowRects();
    putRects = copyRects && VideoCanPutPixels();
    // A board's pieces all in one page: as many layers as an array texture may have (256 at
    // least in OpenGL 3.3; more would not be drawn together any faster).
    GLint layers = 256;
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &layers);
    atlas = TEXTURE_ATLAS(std::min(layers, 2048));
    copyImage = epoxy_has_gl_extension("GL_ARB_copy_image");
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    return true;
}

bool GL_DEVICE::Link(PROGRAM& p, int mode, bool flip, bool layered, bool clip) {
    char header[160];
    std::snprintf(
        header, sizeof header,
        "#version 330 core\n#define MODE %d\n#define FLIP %d\n#define LAYERED %d\n#define CLIP %d\n", mode,
        flip ? 1 : 0, layered ? 1 : 0, clip ? 1 : 0);
    GLuint id = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, "", VERTEX_SHADER),
           fs = Compile(GL_FRAGMENT_SHADER, header, FRAGMENT_SHADER);
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(id);
        return false;
    }
    p.id = id;
    p.uScale = glGetUniformLocation(id, "uScale");
    p.uOffset = glGetUniformLocation(id, "uOffset");
    p.uTarget = glGetUniformLocation(id, "uTarget");
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "uTex"), 0);
    return true;
}

GL_DEVICE::PROGRAM* GL_DEVICE::Use(int mode, bool flip, bool layered, bool clip) {
    PROGRAM& p = programs[mode][flip ? 1 : 0][layered ? 1 : 0][clip ? 1 : 0];
    if (!p.id && !Link(p, mode, flip, layered, clip)) return nullptr;
    if (current != &p) glUseProgram(p.id);
    current = &p;
    if (p.stamp != transformStamp) {
        glUniform2f(p.uScale, glSx, glSy);
        glUniform2f(p.uOffset, glOx, glOy);
        glUniform2f(p.uTarget, static_cast<float>(backW), static_cast<float>(backH));
        p.stamp = transformStamp;
    }
    return &p;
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
    ++transformStamp;
    presentAll = true;
    unshown.Reset(w, h);
    sceneStale.Reset(w, h);
    sceneStale.AddAll();
    sceneWaiting = false;
    ReleaseDoomed();
    const bool a = MakeTarget(scene, w, h);
    const bool b = MakeTarget(frame, w, h);
    return a && b;
}

bool GL_DEVICE::BeginPass(bool isScene, uint32_t c) {
    if (open) EndPass();
    if (!scene.fbo) return false;
    if (isScene) {
        sceneClear = c;
        sceneDrawn = false;
        sceneOpaque = (c >> 24) == 0xFF;
    } else {
        backClear = c;
    }
    open = isScene ? &scene : &frame;
    open->now.Begin(backW, backH, c);
    ++passes;
    return true;
}

void GL_DEVICE::EndPass() {
    if (!open) return;
    TARGET& t = *open;
    open = nullptr;
    t.now.Diff(t.kept, &t == &frame ? &scene.changed : nullptr, t.changed);
    std::swap(t.now, t.kept); // this pass's draws are `kept` from here on
    if (&t == &scene) {
        for (const PIXEL_RECT& r : scene.changed.Rects())
            sceneStale.Add(r);
        sceneWaiting = !scene.changed.Empty();
        scenePass = passes;
        // Too much lags behind for a frame to paint it again, short of the whole scene (which
        // no copy would spare): the target catches up now, painted while the frame pass is
        // recorded.
        const bool whole =
            scene.changed.Rects().size() == 1 && scene.changed.Rects()[0] == PIXEL_RECT{0, 0, backW, backH};
        if (!whole && sceneStale.Area() > REPLAY_AREA) CatchUpScene();
        return;
    }
    PlanFrame();
    Paint(frame, frameCopies, frameReplays);
    for (const PIXEL_RECT& r : frame.changed.Rects())
        unshown.Add(r);
    scene.changed.Reset(backW, backH); // read by this frame's pass only
    sceneWaiting = false;
    ReleaseDoomed();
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
    Paint(scene, sceneStale.Rects());
    sceneStale.Reset(backW, backH);
}

void GL_DEVICE::ReleaseDoomed() {
    for (GLuint name : doomed)
        Release(name);
    doomed.clear();
}

bool GL_DEVICE::FrameSamplesScene() const {
    for (const DRAW_CMD& d : frame.kept.Cmds()) {
        if (!d.samplesScene || d.kind == DRAW_CMD::SCENE_COPY || d.count == 0) continue;
        for (const PIXEL_RECT& r : frame.changed.Rects())
            if (!d.bounds.Intersect(r).Empty()) return true;
    }
    return false;
}

uint32_t GL_DEVICE::Gather(const DRAW_CMD& d, const std::vector<VERTEX>& verts) {
    const uint32_t at = static_cast<uint32_t>(paintVerts.size());
    const PIXEL_RECT c = d.clipped ? d.clip : PIXEL_RECT{0, 0, backW, backH};
    const uint16_t clip[4] = {static_cast<uint16_t>(c.x0), static_cast<uint16_t>(c.y0),
                              static_cast<uint16_t>(c.x1), static_cast<uint16_t>(c.y1)};
    for (uint32_t k = d.first; k < d.first + d.count; ++k)
        paintVerts.push_back({verts[k], {clip[0], clip[1], clip[2], clip[3]}});
    return at;
}

void GL_DEVICE::PaintRun(const std::vector<DRAW_CMD>& cmds, const std::vector<uint32_t>& first,
                         const PIXEL_RECT& r, size_t from) {
    const DRAW_CMD* run = nullptr;
    uint32_t runFirst = 0, runCount = 0;
    for (size_t i = from; i < cmds.size(); ++i) {
        const DRAW_CMD& d = cmds[i];
        if (first[i] == NOT_PAINTED || d.bounds.Intersect(r).Empty()) continue;
        if (run && d.kind == DRAW_CMD::TRIANGLES && run->kind == DRAW_CMD::TRIANGLES &&
            first[i] == runFirst + runCount && d.SameBatch(*run)) {
            runCount += d.count;
            continue;
        }
        if (run) Draw(*run, runFirst, runCount);
        run = &d;
        runFirst = first[i];
        runCount = d.count;
    }
    if (run) Draw(*run, runFirst, runCount);
}

void GL_DEVICE::Paint(TARGET& t, const std::vector<PIXEL_RECT>& rects,
                      const std::vector<PIXEL_RECT>& replays) {
    if (rects.empty() && replays.empty()) return;
    const bool isFrame = &t == &frame;
    // Only the vertices of draws that touch a changed rectangle go to the GPU: a frame whose
    // changes are small sends a few draws' worth, not the whole table's.
    const std::vector<DRAW_CMD>& cmds = t.kept.Cmds();
    const std::vector<VERTEX>& verts = t.kept.Verts();
    auto touches = [](const DRAW_CMD& d, const std::vector<PIXEL_RECT>& in) {
        return std::any_of(in.begin(), in.end(),
                           [&](const PIXEL_RECT& r) { return !d.bounds.Intersect(r).Empty(); });
    };
    paintFirst.assign(cmds.size(), NOT_PAINTED);
    paintVerts.clear();
    bool readsScene = false;
    size_t afterCopy = 0; // the draws after the frame's last copy of the scene, when replayed
    for (size_t i = 0; i < cmds.size(); ++i) {
        const DRAW_CMD& d = cmds[i];
        if (d.count == 0) continue;
        const bool copied = touches(d, rects), replayed = touches(d, replays);
        if (!copied && !replayed) continue;
        const bool copy = d.kind == DRAW_CMD::SCENE_COPY && !d.sceneBlank;
        if (copy && replayed) afterCopy = i + 1;
        if (d.samplesScene && (copied || !copy)) readsScene = true;
        paintFirst[i] = Gather(d, verts);
    }
    if (afterCopy > 0) {
        const std::vector<DRAW_CMD>& sceneCmds = scene.kept.Cmds();
        sceneFirst.assign(sceneCmds.size(), NOT_PAINTED);
        for (size_t i = 0; i < sceneCmds.size(); ++i)
            if (sceneCmds[i].count > 0 && touches(sceneCmds[i], replays))
                sceneFirst[i] = Gather(sceneCmds[i], scene.kept.Verts());
    }
    // A draw that reads the scene while the rasteriser still paints it makes the driver send
    // what this pass drew so far as a batch of its own, one more waking of every rasteriser
    // thread: the scene is waited for before this pass starts instead.
    if (readsScene && sceneInFlight) glFinish();
    if (isFrame) sceneInFlight = false;
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, backW, backH);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(PAINT_VERTEX) * paintVerts.size()),
                 paintVerts.data(), GL_STREAM_DRAW);
    constexpr GLsizei stride = sizeof(PAINT_VERTEX);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(12));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
    glVertexAttribPointer(3, 4, GL_UNSIGNED_SHORT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    auto clearTo = [](uint32_t c) {
        glClearColor(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
                     ((c >> 24) & 0xFF) / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    glEnable(GL_SCISSOR_TEST);
    for (const PIXEL_RECT& r : rects) {
        Scissor(r);
        clearTo(t.kept.clear);
        PaintRun(cmds, paintFirst, r);
    }
    for (const PIXEL_RECT& r : replays) {
        Scissor(r);
        clearTo(t.kept.clear);
        if (afterCopy > 0) {
            // The scene is opaque and its copy covers everything drawn before it: in its
            // place, the scene's clear and draws leave exactly the pixels the copy would.
            clearTo(scene.kept.clear);
            PaintRun(scene.kept.Cmds(), sceneFirst, r);
        }
        PaintRun(cmds, paintFirst, r, afterCopy);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!isFrame) {
        // The rasteriser starts on the scene before the frame pass is painted.
        glFlush();
        sceneInFlight = true;
    }
}

void GL_DEVICE::ApplyBlend(DRAW_CMD::BLEND b) {
    if (glBlend == b) return;
    glBlend = b;
    // The targets keep an opaque alpha so that the scene's copy onto the frame is exact.
    switch (b) {
    case DRAW_CMD::OPAQUE:
        glDisable(GL_BLEND);
        break;
    case DRAW_CMD::ALPHA:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case DRAW_CMD::ADD:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
}

void GL_DEVICE::Draw(const DRAW_CMD& d, uint32_t first, uint32_t count) {
    const bool copy = d.kind == DRAW_CMD::SCENE_COPY;
    if (copy && d.sceneBlank) return; // the clear already left the scene's colour
    // The scene's copy is drawn, not blitted: a scissored blit goes through targets of the
    // driver's own, and each switch of target sends what is drawn so far to the rasteriser's
    // threads. Unscaled, unblended and unfiltered, its quad leaves every texel as it is.
    ApplyBlend(copy ? DRAW_CMD::OPAQUE : d.blend);
    if (!copy && glSmooth != (d.smooth ? 1 : 0)) {
        glSmooth = d.smooth ? 1 : 0;
        const GLint f = d.smooth ? GL_LINEAR : GL_NEAREST;
        for (GLuint s : {sampler, targetSampler}) {
            glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, f);
            glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, f);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    if (d.layered)
        glBindTexture(GL_TEXTURE_2D_ARRAY, d.texName);
    else
        glBindTexture(GL_TEXTURE_2D, d.samplesScene ? scene.texture.glName : d.texName ? d.texName : white);
    glBindSampler(0, copy ? copySampler : d.samplesScene ? targetSampler : sampler);
    if (d.sx != glSx || d.sy != glSy || d.ox != glOx || d.oy != glOy) {
        glSx = d.sx;
        glSy = d.sy;
        glOx = d.ox;
        glOy = d.oy;
        ++transformStamp;
    }
    if (!Use(d.mode, d.samplesScene, d.layered, d.clipped)) return;
    glDrawArrays(d.kind == DRAW_CMD::LINES ? GL_LINES : GL_TRIANGLES, static_cast<GLint>(first),
                 static_cast<GLsizei>(count));
}

bool GL_DEVICE::Present() {
    if (open) EndPass();
    if (!frame.fbo) return false;
    if (capture) {
        // The software rasteriser may still be painting a target that is no longer bound,
        // and a read of it does not wait for that.
        glFinish();
        lastFrame.resize(static_cast<size_t>(backW) * backH);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, backW, backH, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, lastFrame.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        for (int y = 0; y < backH / 2; ++y)
            std::swap_ranges(lastFrame.begin() + static_cast<long>(y) * backW,
                             lastFrame.begin() + static_cast<long>(y + 1) * backW,
                             lastFrame.begin() + static_cast<long>(backH - 1 - y) * backW);
    }
    if (unshown.Empty() && !presentAll) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (presentAll || !copyRects) {
        glBlitFramebuffer(0, 0, backW, backH, 0, 0, backW, backH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        presentAll = false;
        unshown.Reset(backW, backH);
        return true;
    }
    long area = 0;
    for (const PIXEL_RECT& r : unshown.Rects())
        area += r.Area();
    // Beyond this many pixels the rasteriser's copy is the cheaper way.
    constexpr long PUT_AREA = 64 * 1024;
    if (putRects && area <= PUT_AREA) {
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        for (const PIXEL_RECT& r : unshown.Rects()) {
            const int w = r.x1 - r.x0, h = r.y1 - r.y0;
            putPixels.resize(static_cast<size_t>(w) * h);
            glReadPixels(r.x0, backH - r.y1, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, putPixels.data());
            for (int y = 0; y < h / 2; ++y)
                std::swap_ranges(putPixels.begin() + static_cast<long>(y) * w,
                                 putPixels.begin() + static_cast<long>(y + 1) * w,
                                 putPixels.begin() + static_cast<long>(h - 1 - y) * w);
            VideoPutPixels(r.x0, backH - r.y1, w, h, putPixels.data());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        unshown.Reset(backW, backH);
        return false;
    }
    for (const PIXEL_RECT& r : unshown.Rects())
        glBlitFramebuffer(r.x0, backH - r.y1, r.x1, backH - r.y0, r.x0, backH - r.y1, r.x1, backH - r.y0,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (const PIXEL_RECT& r : unshown.Rects())
        VideoShowRect(r.x0, backH - r.y1, r.x1 - r.x0, r.y1 - r.y0);
    unshown.Reset(backW, backH);
    return false;
}

bool GL_DEVICE::ReadPixels(int x, int y, int w, int h, std::vector<uint32_t>& out) {
    if (lastFrame.empty() || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > backW || y + h > backH)
        return false;
    out.resize(static_cast<size_t>(w) * h);
    for (int r = 0; r < h; ++r)
        std::memcpy(&out[static_cast<size_t>(r) * w], &lastFrame[static_cast<size_t>(y + r) * backW + x],
                    sizeof(uint32_t) * w);
    return true;
}

void GL_DEVICE::SetTransform(float a, float b, float c, float d) {
    sx = a;
    sy = b;
    ox = c;
    oy = d;
}

void GL_DEVICE::SetBlendPreset(int preset) {
    switch (preset) {
    case BLEND_OPAQUE:
        blend = DRAW_CMD::OPAQUE;
        colourMode = 0;
        break;
    case BLEND_ALPHA:
        blend = DRAW_CMD::ALPHA;
        colourMode = 0;
        break;
    case BLEND_ADDITIVE:
    case BLEND_ADDITIVE_POINTS:
        blend = DRAW_CMD::ADD;
        colourMode = 0;
        break;
    case BLEND_ADDITIVE_BRIGHT:
        blend = DRAW_CMD::ADD;
        colourMode = 1;
        break;
    case BLEND_ALPHA_POINTS:
        blend = DRAW_CMD::ALPHA;
        break;
    default:
        break;
    }
}

void GL_DEVICE::Upload(ZINTEX t) {
    if (!t->glName) glGenTextures(1, &t->glName);
    if (slotOf.size() <= t->glName) slotOf.resize(t->glName + 1);
    ATLAS_SLOT& slot = slotOf[t->glName];
    const bool inAtlas = useAtlas && TEXTURE_ATLAS::Fits(t->width, t->height);
    if (slot.page >= 0 && (!inAtlas || slot.w != t->width || slot.h != t->height)) {
        if (atlas.Free(slot)) {
            glDeleteTextures(1, &pageTex[slot.page]);
            pageTex[slot.page] = 0;
        }
        slot = ATLAS_SLOT();
    }
    if (opaqueOf.size() <= t->glName) opaqueOf.resize(t->glName + 1, 0);
    // Atlas layers are padded with clear texels that filtering at a texture's edge can reach.
    opaqueOf[t->glName] = !inAtlas && std::all_of(t->pixels.begin(), t->pixels.end(),
                                                  [](uint32_t p) { return (p >> 24) == 0xFF; });
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (inAtlas) {
        if (slot.page < 0) {
            ATLAS_CHANGE change;
            slot = atlas.Alloc(t->width, t->height, change);
            if (pageTex.size() <= static_cast<size_t>(slot.page)) pageTex.resize(slot.page + 1, 0);
            if (change.newPage || change.grownFrom) MakePage(slot, change.grownFrom);
        }
        glBindTexture(GL_TEXTURE_2D_ARRAY, pageTex[slot.page]);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, slot.layer, t->width, t->height, 1, GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, t->pixels.data());
    } else {
        glBindTexture(GL_TEXTURE_2D, t->glName);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     t->pixels.data());
    }
    t->dirty = false;
    if (serialOf.size() <= t->glName) serialOf.resize(t->glName + 1, 0);
    serialOf[t->glName] = ++uploads;
    // The GL copy is the one that is drawn from now on; a lock reads it back.
    std::vector<uint32_t>().swap(t->pixels);
}

void GL_DEVICE::MakePage(const ATLAS_SLOT& slot, int keep) {
    const GLuint old = pageTex[slot.page];
    GLuint& page = pageTex[slot.page];
    glGenTextures(1, &page);
    glBindTexture(GL_TEXTURE_2D_ARRAY, page);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, slot.w, slot.h, atlas.Layers(slot.page), 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    if (!keep || !old) return;
    if (copyImage) {
        glCopyImageSubData(old, GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, page, GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0,
                           slot.w, slot.h, keep);
    } else {
        if (!readFbo) glGenFramebuffers(1, &readFbo);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
        for (int layer = 0; layer < keep; ++layer) {
            glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, old, 0, layer);
            glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, 0, 0, slot.w, slot.h);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    // Draws recorded in this pass sample the old page until it is painted.
    if (open || sceneWaiting)
        doomed.push_back(old);
    else
        glDeleteTextures(1, &old);
}

void GL_DEVICE::Release(GLuint name) {
    if (name < slotOf.size() && slotOf[name].page >= 0) {
        const ATLAS_SLOT s = slotOf[name];
        slotOf[name] = ATLAS_SLOT();
        if (atlas.Free(s)) {
            glDeleteTextures(1, &pageTex[s.page]);
            pageTex[s.page] = 0;
        }
    }
    glDeleteTextures(1, &name);
}

const ATLAS_SLOT* GL_DEVICE::SlotOf(ZINTEX t) const {
    if (!t || !t->glName || t->glName >= slotOf.size() || slotOf[t->glName].page < 0) return nullptr;
    return &slotOf[t->glName];
}

bool GL_DEVICE::ReadBack(TEXTURE* t) {
    if (!t || !t->glName || t->renderTarget || t->width <= 0 || t->height <= 0) return false;
    t->pixels.resize(static_cast<size_t>(t->width) * t->height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (const ATLAS_SLOT* s = SlotOf(t)) {
        if (!readFbo) glGenFramebuffers(1, &readFbo);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
        glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, pageTex[s->page], 0, s->layer);
        glReadPixels(0, 0, s->w, s->h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, t->pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return true;
    }
    glBindTexture(GL_TEXTURE_2D, t->glName);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, t->pixels.data());
    return true;
}

DRAW_CMD GL_DEVICE::Current() const {
    DRAW_CMD d;
    d.blend = blend;
    d.mode = static_cast<uint8_t>(colourMode);
    d.smooth = smoothNext;
    d.sx = sx;
    d.sy = sy;
    d.ox = ox;
    d.oy = oy;
    return d;
}

void GL_DEVICE::Refresh(ZINTEX t) {
    if ((!t->dirty && t->glName) || t->locked || t->pixels.empty()) return;
    // The pass is painted when it ends: draws recorded before this upload must still show
    // the old pixels, so they keep the old GL texture and the new pixels get one of their own.
    if (t->glName && t->glName < passOf.size() &&
        ((open && passOf[t->glName] == passes) || (sceneWaiting && passOf[t->glName] == scenePass))) {
        doomed.push_back(t->glName);
        t->glName = 0;
    }
    Upload(t);
}

void GL_DEVICE::UploadNow(TEXTURE* t) {
    if (t && !t->renderTarget) Refresh(t);
}

void GL_DEVICE::Prepare(ZINTEX t, DRAW_CMD& d) {
    if (!t) {
        d.mode = 2; // colour only
        return;
    }
    if (t->renderTarget) {
        d.samplesScene = true;
        return;
    }
    Refresh(t);
    const ATLAS_SLOT* slot = SlotOf(t);
    d.texName = slot ? pageTex[slot->page] : t->glName;
    d.layered = slot != nullptr;
    d.layer = slot ? static_cast<float>(slot->layer) : 0.0f;
    d.serial = t->glName < serialOf.size() ? serialOf[t->glName] : 0;
    if (passOf.size() <= t->glName) passOf.resize(t->glName + 1, 0);
    passOf[t->glName] = passes;
}

void GL_DEVICE::Record(DRAW_CMD d, const VERTEX* v, int n, float spread, bool opaqueAlpha) {
    open->now.Add(d, v, n, spread);
    if (open != &scene) return;
    sceneDrawn = true;
    if (d.blend == DRAW_CMD::OPAQUE && !opaqueAlpha) sceneOpaque = false;
}

bool GL_DEVICE::CoversOpaque(ZINTEX t, const DRAW_CMD& d, const VERTEX* c) const {
    if (d.blend != DRAW_CMD::ALPHA || d.samplesScene || d.layered) return false;
    if (t && !(t->glName < opaqueOf.size() && opaqueOf[t->glName])) return false;
    for (int i = 0; i < 4; ++i)
        if ((c[i].colour >> 24) != 0xFF) return false;
    return true;
}

bool GL_DEVICE::IsSceneCopy(const VERTEX* c) const {
    if (blend != DRAW_CMD::ALPHA || colourMode != 0 || !sceneOpaque || sx != 1.0f || sy != 1.0f ||
        ox != 0.0f || oy != 0.0f)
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
    if (!open) return;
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
}

void GL_DEVICE::DrawLine(const VERTEX* ends) {
    if (!open) return;
    DRAW_CMD d = Current();
    Prepare(nullptr, d);
    d.kind = DRAW_CMD::LINES;
    Record(d, ends, 2, 1.0f);
}

// Each point is the square a point sprite covers (its side the size scaled like the y axis),
// textured corner to corner as the sprite is. As triangles, a point is clipped and scissored
// like every other draw: a repaint of part of the frame paints exactly its part of a point.
void GL_DEVICE::DrawPoints(const POINT_VERTEX* p, int count, ZINTEX t, float size) {
    if (!open || count <= 0 || sx == 0.0f || sy == 0.0f) return;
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

void GL_DEVICE::Forget(TEXTURE* t) {
    if (!t || !t->glName) return;
    // A pass being recorded, or the scene's waiting for the frame's, may still paint it.
    if (open || sceneWaiting)
        doomed.push_back(t->glName);
    else
        Release(t->glName);
    t->glName = 0;
}

} // namespace

std::unique_ptr<DEVICE> CreateGLDevice() {
    auto d = std::make_unique<GL_DEVICE>();
    if (!d->Setup()) return nullptr;
    return d;
}
