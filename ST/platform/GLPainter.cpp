#include "ST/platform/GLPainter.h"
#include "ST/platform/GLShaders.h"
#include <algorithm>
#include <cstdio>

GL_PAINTER::~GL_PAINTER() {
    for (auto& byFlip : programs)
        for (auto& byLayer : byFlip)
            for (auto& byClip : byLayer)
                for (PROGRAM& p : byClip)
                    if (p.id) glDeleteProgram(p.id);
    for (PROGRAM& p : blits)
        if (p.id) glDeleteProgram(p.id);
}

bool GL_PAINTER::Setup() {
    if (!Use(true, false, false, false) || !UseBlit(true) || !UseBlit(false)) return false;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    glEnableVertexAttribArray(4);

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

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    return true;
}

void GL_PAINTER::Resize(int w, int h, GLuint scene) {
    backW = w;
    backH = h;
    sceneTex = scene;
    ++transformStamp;
}

bool GL_PAINTER::Link(PROGRAM& p, const SOURCE& vertex, const SOURCE& fragment, const char* name) {
    GLuint id = glCreateProgram();
    GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex.header, vertex.body),
           fs = CompileShader(GL_FRAGMENT_SHADER, fragment.header, fragment.body);
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = "";
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        std::printf("shader error: program %s does not link, its draws are left out: %s\n", name, log);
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

GL_PAINTER::PROGRAM* GL_PAINTER::Use(bool textured, bool flip, bool layered, bool clip) {
    PROGRAM& p = programs[textured ? 1 : 0][flip ? 1 : 0][layered ? 1 : 0][clip ? 1 : 0];
    if (!p.id && !p.failed) {
        char header[320], name[16];
        std::snprintf(
            header, sizeof header,
            "#version 330 core\n#define TEXTURE_PLUS_COLOUR %d\n#define LANDS_ADDED %d\n"
            "#define LANDS_PREMULTIPLIED %d\n#define TEXTURED %d\n#define FLIP %d\n#define LAYERED %d\n"
            "#define CLIP %d\n",
            TEXTURE_PLUS_COLOUR, LANDS_ADDED, LANDS_PREMULTIPLIED, textured ? 1 : 0, flip ? 1 : 0,
            layered ? 1 : 0, clip ? 1 : 0);
        std::snprintf(name, sizeof name, "%d/%d/%d/%d", textured ? 1 : 0, flip ? 1 : 0, layered ? 1 : 0,
                      clip ? 1 : 0);
        return MakeCurrent(p, {"", PAINT_VERTEX_SHADER}, {header, PAINT_FRAGMENT_SHADER}, name);
    }
    return MakeCurrent(p, {}, {}, "");
}

GL_PAINTER::PROGRAM* GL_PAINTER::UseBlit(bool flip) {
    return MakeCurrent(blits[flip ? 1 : 0],
                       {flip ? "#version 330 core\n#define FLIP 1\n" : "#version 330 core\n#define FLIP 0\n",
                        BLIT_VERTEX_SHADER},
                       {"", BLIT_FRAGMENT_SHADER}, flip ? "blit/flip" : "blit");
}

GL_PAINTER::PROGRAM* GL_PAINTER::MakeCurrent(PROGRAM& p, const SOURCE& vertex, const SOURCE& fragment,
                                             const char* name) {
    if (p.failed) return nullptr;
    if (!p.id && !Link(p, vertex, fragment, name)) {
        p.failed = true; // logged once; trying again every frame would fail alike
        return nullptr;
    }
    if (current != &p) glUseProgram(p.id);
    current = &p;
    if (p.stamp != transformStamp) {
        glUniform2f(p.uScale, glSx, glSy);
        glUniform2f(p.uOffset, glOx - static_cast<float>(shiftX), glOy - static_cast<float>(shiftY));
        glUniform2f(p.uTarget, static_cast<float>(backW), static_cast<float>(backH));
        p.stamp = transformStamp;
    }
    return &p;
}

void GL_PAINTER::PaintScene(GLuint fbo, const DRAW_LIST& scene, const std::vector<PIXEL_RECT>& rects) {
    Paint(fbo, scene, false, rects, {}, nullptr);
}

void GL_PAINTER::PaintFrame(GLuint fbo, const DRAW_LIST& frame, const std::vector<PIXEL_RECT>& copies,
                            const std::vector<PIXEL_RECT>& replays, const DRAW_LIST& scene) {
    Paint(fbo, frame, true, copies, replays, &scene);
}

uint32_t GL_PAINTER::Gather(const DRAW_CMD& d, const std::vector<VERTEX>& verts) {
    const uint32_t at = static_cast<uint32_t>(paintVerts.size());
    // A layer's draws are clipped in target pixels: moved to the layer's, inside it.
    const PIXEL_RECT c =
        d.clipped ? PIXEL_RECT{d.clip.x0 - shiftX, d.clip.y0 - shiftY, d.clip.x1 - shiftX, d.clip.y1 - shiftY}
                        .Intersect({0, 0, backW, backH})
                  : PIXEL_RECT{0, 0, backW, backH};
    const uint16_t clip[4] = {static_cast<uint16_t>(c.x0), static_cast<uint16_t>(c.y0),
                              static_cast<uint16_t>(c.x1), static_cast<uint16_t>(c.y1)};
    const LANDING lands = d.blend == DRAW_CMD::ADD             ? LANDS_ADDED
                          : d.blend == DRAW_CMD::PREMULTIPLIED ? LANDS_PREMULTIPLIED
                                                               : LANDS_BLENDED;
    for (uint32_t k = d.first; k < d.first + d.count; ++k)
        paintVerts.push_back({verts[k], {clip[0], clip[1], clip[2], clip[3]}, {d.mode, lands}});
    return at;
}

void GL_PAINTER::PaintRun(const std::vector<DRAW_CMD>& cmds, const std::vector<uint32_t>& first,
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

void GL_PAINTER::Paint(GLuint fbo, const DRAW_LIST& list, bool isFrame, const std::vector<PIXEL_RECT>& rects,
                       const std::vector<PIXEL_RECT>& replays, const DRAW_LIST* scene) {
    if (rects.empty() && replays.empty()) return;
    // Only the vertices of draws that touch a changed rectangle go to the GPU: a frame whose
    // changes are small sends a few draws' worth, not the whole table's.
    const std::vector<DRAW_CMD>& cmds = list.Cmds();
    const std::vector<VERTEX>& verts = list.Verts();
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
        if (copy && replayed && scene) afterCopy = i + 1;
        if (d.samplesScene && (copied || !copy)) readsScene = true;
        paintFirst[i] = Gather(d, verts);
    }
    if (afterCopy > 0) {
        const std::vector<DRAW_CMD>& sceneCmds = scene->Cmds();
        sceneFirst.assign(sceneCmds.size(), NOT_PAINTED);
        for (size_t i = 0; i < sceneCmds.size(); ++i)
            if (sceneCmds[i].count > 0 && touches(sceneCmds[i], replays))
                sceneFirst[i] = Gather(sceneCmds[i], scene->Verts());
    }
    // A draw that reads the scene while the rasteriser still paints it makes the driver send
    // what this pass drew so far as a batch of its own, one more waking of every rasteriser
    // thread: the scene is waited for before this pass starts instead.
    if (readsScene && sceneInFlight) glFinish();
    if (isFrame) sceneInFlight = false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, backW, backH);
    SendVertices();
    auto clearTo = [](uint32_t c) {
        glClearColor(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
                     ((c >> 24) & 0xFF) / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    // A frame that starts with its copy of the scene (an opaque copy of the whole target)
    // leaves nothing of its clear: clearing first would only paint every pixel twice.
    const bool copiedFirst =
        isFrame && !cmds.empty() && cmds[0].kind == DRAW_CMD::SCENE_COPY && !cmds[0].sceneBlank;
    glEnable(GL_SCISSOR_TEST);
    for (const PIXEL_RECT& r : rects) {
        Scissor(r);
        if (!copiedFirst || paintFirst[0] == NOT_PAINTED) clearTo(list.clear);
        PaintRun(cmds, paintFirst, r);
    }
    for (const PIXEL_RECT& r : replays) {
        Scissor(r);
        clearTo(list.clear);
        if (afterCopy > 0) {
            // The scene is opaque and its copy covers everything drawn before it: in its
            // place, the scene's clear and draws leave exactly the pixels the copy would.
            clearTo(scene->clear);
            PaintRun(scene->Cmds(), sceneFirst, r);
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

void GL_PAINTER::SendVertices() {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(PAINT_VERTEX) * paintVerts.size()),
                 paintVerts.data(), GL_STREAM_DRAW);
    constexpr GLsizei stride = sizeof(PAINT_VERTEX);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(12));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
    glVertexAttribPointer(3, 4, GL_UNSIGNED_SHORT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    glVertexAttribPointer(4, 2, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<void*>(32));
}

void GL_PAINTER::PaintLayer(GLuint fbo, const DRAW_LIST& layer, const PIXEL_RECT& place) {
    const std::vector<DRAW_CMD>& cmds = layer.Cmds();
    const int targetW = backW, targetH = backH;
    // The layer is a target of its own size whose pixel (0, 0) is the place's corner.
    backW = place.x1 - place.x0;
    backH = place.y1 - place.y0;
    shiftX = place.x0;
    shiftY = place.y0;
    ++transformStamp;
    paintFirst.assign(cmds.size(), NOT_PAINTED);
    paintVerts.clear();
    for (size_t i = 0; i < cmds.size(); ++i)
        if (cmds[i].count > 0) paintFirst[i] = Gather(cmds[i], layer.Verts());
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, backW, backH);
    SendVertices();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    PaintRun(cmds, paintFirst, place);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    backW = targetW;
    backH = targetH;
    shiftX = shiftY = 0;
    ++transformStamp;
}

void GL_PAINTER::ApplyBlend(BLEND_STATE state) {
    if (glBlend == state) return;
    glBlend = state;
    if (state == UNBLENDED) {
        glDisable(GL_BLEND);
        return;
    }
    // The targets keep an opaque alpha so that the scene's copy onto the frame is exact.
    glEnable(GL_BLEND);
    if (state == OVER)
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFuncSeparate(GL_SRC1_COLOR, GL_ONE_MINUS_SRC1_ALPHA, GL_ONE, GL_ONE_MINUS_SRC1_ALPHA);
}

void GL_PAINTER::Blit(const DRAW_CMD& d, uint32_t first, uint32_t count) {
    // The scene's copy is drawn, not blitted: a scissored blit goes through targets of the
    // driver's own, and each switch of target sends what is drawn so far to the rasteriser's
    // threads. Unblended, its quad leaves every texel as it is.
    const bool copy = d.kind == DRAW_CMD::SCENE_COPY;
    ApplyBlend(copy ? UNBLENDED : OVER);
    SetTransform(d);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, copy ? sceneTex : d.texName);
    glBindSampler(0, copySampler);
    if (!UseBlit(copy)) return;
    ++drawCalls;
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

void GL_PAINTER::SetTransform(const DRAW_CMD& d) {
    if (d.sx == glSx && d.sy == glSy && d.ox == glOx && d.oy == glOy) return;
    glSx = d.sx;
    glSy = d.sy;
    glOx = d.ox;
    glOy = d.oy;
    ++transformStamp;
}

void GL_PAINTER::Draw(const DRAW_CMD& d, uint32_t first, uint32_t count) {
    if (d.kind == DRAW_CMD::SCENE_COPY || d.kind == DRAW_CMD::LAYER) {
        if (!d.sceneBlank) Blit(d, first, count); // a blank scene's copy: the clear left its colour
        return;
    }
    ApplyBlend(d.blend == DRAW_CMD::OPAQUE ? UNBLENDED : BY_SECOND_OUTPUT);
    if (glSmooth != (d.smooth ? 1 : 0)) {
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
        glBindTexture(GL_TEXTURE_2D, d.samplesScene ? sceneTex : d.texName ? d.texName : white);
    glBindSampler(0, d.samplesScene ? targetSampler : sampler);
    SetTransform(d);
    if (!Use(d.mode != COLOUR_ONLY, d.samplesScene, d.layered, d.clipped)) return;
    ++drawCalls;
    glDrawArrays(d.kind == DRAW_CMD::LINES ? GL_LINES : GL_TRIANGLES, static_cast<GLint>(first),
                 static_cast<GLsizei>(count));
}
