#include <epoxy/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "ST/platform/Device.h"

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUV;
uniform vec2 uScale;
uniform vec2 uOffset;
uniform vec2 uTarget;
uniform float uPointSize;
out vec4 vColour;
out vec2 vUV;
void main() {
    vec2 p = uOffset + uScale * aPos.xy;
    gl_Position = vec4(p.x / uTarget.x * 2.0 - 1.0, 1.0 - p.y / uTarget.y * 2.0, 0.0, 1.0);
    gl_PointSize = uPointSize * uScale.y;
    vColour = aColour.bgra;
    vUV = aUV;
}
)";

// One program per combination of the switches below, so that no fragment pays for the
// branches of the others: MODE 0 texture x colour, 1 texture + colour (alpha still
// multiplied), 2 colour only; POINTS samples the point sprite; FLIP reads the scene target,
// whose rows are stored bottom-up.
const char* kFragmentShader = R"(
in vec4 vColour;
in vec2 vUV;
uniform sampler2D uTex;
out vec4 fragColour;
void main() {
#if MODE == 2
    fragColour = vColour;
#else
#if POINTS
    vec2 uv = gl_PointCoord;
#else
    vec2 uv = vUV;
#endif
#if FLIP
    uv.y = 1.0 - uv.y;
#endif
    vec4 t = texture(uTex, uv);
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

class GL_DEVICE : public DEVICE {
public:
    ~GL_DEVICE() override;
    bool Setup();
    bool Resize(int backW, int backH) override;
    bool BeginPass(bool scene, uint32_t clearColour) override;
    void EndPass() override {}
    void Present() override;
    void SetTransform(float sx, float sy, float ox, float oy) override;
    void SetBlendPreset(int preset) override;
    void SetFiltering(bool smooth) override;
    void DrawQuad(const VERTEX* corners, ZINTEX texture, const CLIP_RECT* clip) override;
    void DrawLine(const VERTEX* ends) override;
    void DrawPoints(const POINT_VERTEX* points, int count, ZINTEX texture, float pointSize) override;
    ZINTEX SceneTexture() override { return &scene; }
    void Forget(TEXTURE* texture) override;
    bool ReadBack(TEXTURE* texture) override;
    bool ReadPixels(int x, int y, int w, int h, std::vector<uint32_t>& out) override;
    void SetCapture(bool on) override { capture = on; }

private:
    void Bind(ZINTEX texture, bool points);
    void Upload(ZINTEX texture);
    // The program of the given switches, linked on first use; its transform uniforms are
    // brought up to date when it is made current.
    struct PROGRAM {
        GLuint id = 0;
        GLint uScale = -1, uOffset = -1, uTarget = -1, uPointSize = -1;
        unsigned stamp = 0;
    };
    PROGRAM* Use(int mode, bool points, bool flip);
    bool Link(PROGRAM& p, int mode, bool points, bool flip);
    void ApplyUniforms();
    // The whole opaque scene target drawn unscaled in white over the back buffer leaves
    // exactly its pixels: copied, not blended, or nothing at all when the scene is only its
    // clear colour and the back buffer was cleared to the same. False: draw it as asked.
    bool CopyScene(const VERTEX* c);
    void Drew() {
        if (!inScene) return;
        sceneDrawn = true;
        if (!blending) sceneOpaque = false;
    }
    void NoScissor() {
        if (scissor) glDisable(GL_SCISSOR_TEST);
        scissor = false;
    }

    GLuint vao = 0, vbo = 0, white = 0, fbo = 0, sampler = 0, targetSampler = 0;
    PROGRAM programs[3][2][2]; // [mode][points][flip]
    PROGRAM* current = nullptr;
    unsigned transformStamp = 1; // bumped whenever the transform or the target size changes
    TEXTURE scene;
    int backW = 0, backH = 0;
    float sx = 1, sy = 1, ox = 0, oy = 0;
    int colourMode = 0; // 0 multiply, 1 add
    bool inScene = false;
    bool scissor = false;
    bool blending = false;
    // What the scene pass did to its target: whether anything was drawn, and whether every
    // pixel kept an opaque alpha (cleared opaque, nothing drawn without blending).
    bool sceneDrawn = false, sceneOpaque = false;
    uint32_t sceneClear = 0, backClear = 0;
    bool capture = false;
    std::vector<uint32_t> lastFrame; // back buffer captured at present, top row first
};

GL_DEVICE::~GL_DEVICE() {
    if (scene.glName) glDeleteTextures(1, &scene.glName);
    if (fbo) glDeleteFramebuffers(1, &fbo);
}

bool GL_DEVICE::Setup() {
    if (epoxy_gl_version() < 33) {
        std::printf("OpenGL 3.3 is not available\n");
        return false;
    }
    if (!Use(0, false, false)) return false;

    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);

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
    SetFiltering(false);
    glBindSampler(0, sampler);

    glGenFramebuffers(1, &fbo);
    scene.renderTarget = true;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_PROGRAM_POINT_SIZE);
    return true;
}

bool GL_DEVICE::Link(PROGRAM& p, int mode, bool points, bool flip) {
    char header[96];
    std::snprintf(header, sizeof header,
                  "#version 330 core\n#define MODE %d\n#define POINTS %d\n#define FLIP %d\n", mode,
                  points ? 1 : 0, flip ? 1 : 0);
    GLuint id = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, "", kVertexShader),
           fs = Compile(GL_FRAGMENT_SHADER, header, kFragmentShader);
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
    p.uPointSize = glGetUniformLocation(id, "uPointSize");
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "uTex"), 0);
    return true;
}

GL_DEVICE::PROGRAM* GL_DEVICE::Use(int mode, bool points, bool flip) {
    PROGRAM& p = programs[mode][points ? 1 : 0][flip ? 1 : 0];
    if (!p.id && !Link(p, mode, points, flip)) return nullptr;
    if (current != &p) glUseProgram(p.id);
    current = &p;
    if (p.stamp != transformStamp) {
        glUniform2f(p.uScale, sx, sy);
        glUniform2f(p.uOffset, ox, oy);
        glUniform2f(p.uTarget, static_cast<float>(backW), static_cast<float>(backH));
        p.stamp = transformStamp;
    }
    return &p;
}

bool GL_DEVICE::Resize(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    backW = w;
    backH = h;
    if (!scene.glName) glGenTextures(1, &scene.glName);
    scene.width = w;
    scene.height = h;
    scene.dirty = false;
    glBindTexture(GL_TEXTURE_2D, scene.glName);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scene.glName, 0);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

bool GL_DEVICE::BeginPass(bool isScene, uint32_t c) {
    inScene = isScene;
    if (isScene) {
        sceneClear = c;
        sceneDrawn = false;
        sceneOpaque = (c >> 24) == 0xFF;
    } else {
        backClear = c;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, isScene ? fbo : 0);
    glViewport(0, 0, backW, backH);
    glClearColor(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
                 ((c >> 24) & 0xFF) / 255.0f);
    NoScissor();
    glClear(GL_COLOR_BUFFER_BIT);
    glBindVertexArray(vao);
    ApplyUniforms();
    return true;
}

void GL_DEVICE::Present() {
    if (!capture) return;
    lastFrame.resize(static_cast<size_t>(backW) * backH);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, backW, backH, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, lastFrame.data());
    for (int y = 0; y < backH / 2; ++y)
        std::swap_ranges(lastFrame.begin() + static_cast<long>(y) * backW,
                         lastFrame.begin() + static_cast<long>(y + 1) * backW,
                         lastFrame.begin() + static_cast<long>(backH - 1 - y) * backW);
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
    ApplyUniforms();
}

void GL_DEVICE::ApplyUniforms() {
    ++transformStamp;
}

void GL_DEVICE::SetBlendPreset(int preset) {
    // The scene target keeps an opaque alpha so that its copy onto the back buffer is exact.
    switch (preset) {
    case 0:
        glDisable(GL_BLEND);
        blending = false;
        colourMode = 0;
        break;
    case 1:
        glEnable(GL_BLEND);
        blending = true;
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        colourMode = 0;
        break;
    case 2:
    case 5:
        glEnable(GL_BLEND);
        blending = true;
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        colourMode = 0;
        break;
    case 3:
        glEnable(GL_BLEND);
        blending = true;
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        colourMode = 1;
        break;
    case 4:
        glEnable(GL_BLEND);
        blending = true;
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    default:
        break;
    }
}

void GL_DEVICE::SetFiltering(bool smooth) {
    GLint f = smooth ? GL_LINEAR : GL_NEAREST;
    for (GLuint s : {sampler, targetSampler}) {
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, f);
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, f);
    }
}

void GL_DEVICE::Upload(ZINTEX t) {
    if (!t->glName) glGenTextures(1, &t->glName);
    glBindTexture(GL_TEXTURE_2D, t->glName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 t->pixels.data());
    t->dirty = false;
    // The GL copy is the one that is drawn from now on; a lock reads it back.
    std::vector<uint32_t>().swap(t->pixels);
}

bool GL_DEVICE::ReadBack(TEXTURE* t) {
    if (!t || !t->glName || t->renderTarget || t->width <= 0 || t->height <= 0) return false;
    t->pixels.resize(static_cast<size_t>(t->width) * t->height);
    glBindTexture(GL_TEXTURE_2D, t->glName);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, t->pixels.data());
    return true;
}

void GL_DEVICE::Bind(ZINTEX t, bool points) {
    glActiveTexture(GL_TEXTURE0);
    int mode = colourMode;
    bool flip = false;
    if (!t) {
        glBindTexture(GL_TEXTURE_2D, white);
        mode = 2;
    } else if (t->renderTarget) {
        glBindTexture(GL_TEXTURE_2D, t->glName);
        flip = true;
        glBindSampler(0, targetSampler);
    } else {
        if ((t->dirty || !t->glName) && !t->locked && !t->pixels.empty()) Upload(t);
        glBindTexture(GL_TEXTURE_2D, t->glName ? t->glName : white);
    }
    if (!flip) glBindSampler(0, sampler);
    Use(mode, points, flip);
}

void GL_DEVICE::DrawQuad(const VERTEX* c, ZINTEX t, const CLIP_RECT* clip) {
    if (t && t->renderTarget && inScene) return; // a target cannot sample itself
    if (t && t->renderTarget && CopyScene(c)) return;
    if (clip) {
        // The clip in back-buffer pixels, rounded outward; GL counts rows from the bottom.
        const int x0 = std::max(0, static_cast<int>(std::floor(ox + sx * clip->x0)) - 1);
        const int x1 = std::min(backW, static_cast<int>(std::ceil(ox + sx * clip->x1)) + 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(oy + sy * clip->y0)) - 1);
        const int y1 = std::min(backH, static_cast<int>(std::ceil(oy + sy * clip->y1)) + 1);
        if (x1 <= x0 || y1 <= y0) return;
        glScissor(x0, backH - y1, x1 - x0, y1 - y0);
        if (!scissor) glEnable(GL_SCISSOR_TEST);
        scissor = true;
    } else if (scissor) {
        glDisable(GL_SCISSOR_TEST);
        scissor = false;
    }
    Bind(t, false);
    const VERTEX tri[6] = {c[0], c[2], c[1], c[0], c[3], c[2]};
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STREAM_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(VERTEX), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(VERTEX), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(VERTEX), reinterpret_cast<void*>(16));
    glDrawArrays(GL_TRIANGLES, 0, 6);
    Drew();
}

bool GL_DEVICE::CopyScene(const VERTEX* c) {
    if (!blending || colourMode != 0 || !sceneOpaque || sx != 1.0f || sy != 1.0f || ox != 0.0f || oy != 0.0f)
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
    if (!sceneDrawn && sceneClear == backClear) return true;
    NoScissor();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, backW, backH, 0, 0, backW, backH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void GL_DEVICE::DrawLine(const VERTEX* ends) {
    NoScissor();
    Bind(nullptr, false);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(VERTEX) * 2, ends, GL_STREAM_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(VERTEX), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(VERTEX), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(VERTEX), reinterpret_cast<void*>(16));
    glDrawArrays(GL_LINES, 0, 2);
    Drew();
}

void GL_DEVICE::DrawPoints(const POINT_VERTEX* p, int count, ZINTEX t, float size) {
    if (count <= 0) return;
    NoScissor();
    Bind(t, true);
    if (current) glUniform1f(current->uPointSize, size);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(POINT_VERTEX) * count, p, GL_STREAM_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(POINT_VERTEX), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(POINT_VERTEX), reinterpret_cast<void*>(12));
    glDisableVertexAttribArray(2);
    glVertexAttrib2f(2, 0, 0);
    glDrawArrays(GL_POINTS, 0, count);
    Drew();
}

void GL_DEVICE::Forget(TEXTURE* t) {
    if (t && t->glName) {
        glDeleteTextures(1, &t->glName);
        t->glName = 0;
    }
}

} // namespace

std::unique_ptr<DEVICE> CreateGLDevice() {
    auto d = std::make_unique<GL_DEVICE>();
    if (!d->Setup()) return nullptr;
    return d;
}
