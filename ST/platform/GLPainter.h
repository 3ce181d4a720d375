#pragma once
#include <epoxy/gl.h>
#include <vector>
#include "ST/platform/DrawList.h"

// Paints recorded draws on a target inside given rectangles: the programs, the vertex
// buffer, the samplers and the GL state they need. It decides nothing about where to paint.
class GL_PAINTER {
public:
    GL_PAINTER() = default;
    GL_PAINTER(const GL_PAINTER&) = delete;
    GL_PAINTER& operator=(const GL_PAINTER&) = delete;
    ~GL_PAINTER();
    // False when the programs do not build.
    bool Setup();
    // The targets' size and the scene target's GL texture, which scene-reading draws sample.
    void Resize(int w, int h, GLuint sceneTexture);

    // The scene's draws on its target inside the rectangles; the rasteriser starts on them
    // at once, while the frame pass is recorded.
    void PaintScene(GLuint fbo, const DRAW_LIST& scene, const std::vector<PIXEL_RECT>& rects);
    // The frame's draws inside `copies`, and inside `replays` with the scene's clear and draws
    // in place of the frame's copy of the scene.
    void PaintFrame(GLuint fbo, const DRAW_LIST& frame, const std::vector<PIXEL_RECT>& copies,
                    const std::vector<PIXEL_RECT>& replays, const DRAW_LIST& scene);

    // A layer's draws, placed in target pixels, onto a texture whose pixel (0, 0) is the
    // place's corner, cleared to nothing first: blended and added colours come out
    // multiplied by their alpha, for a premultiplied composite.
    void PaintLayer(GLuint fbo, const DRAW_LIST& layer, const PIXEL_RECT& place);

    // GL draw calls made so far, after batching: what the rasteriser is handed.
    unsigned DrawCalls() const { return drawCalls; }

private:
    // One program per switch (textured, flip, layered, clip): linked on first use; one that fails to
    // link is logged once and its draws are dropped. Its transform uniforms are brought up
    // to date when it is made current.
    struct PROGRAM {
        GLuint id = 0;
        GLint uScale = -1, uOffset = -1, uTarget = -1;
        unsigned stamp = 0;
        bool failed = false;
    };
    // How a vertex's colour lands on the target (the fragment program's names for them are
    // defined ahead of it).
    enum LANDING : uint8_t {
        LANDS_BLENDED = 0,       // alpha blending
        LANDS_ADDED = 1,         // added, weighted by its alpha
        LANDS_PREMULTIPLIED = 2, // already multiplied by its alpha: a layer's colours
    };
    // The vertices a paint sends, each with its draw's clip and operations.
    struct PAINT_VERTEX {
        VERTEX v;
        uint16_t clip[4]; // x0, y0, x1, y1 in back-buffer pixels
        uint8_t op[2];    // the COLOUR_OP, then the LANDING
        uint8_t pad[2] = {0, 0};
    };
    static constexpr uint32_t NOT_PAINTED = 0xFFFFFFFFu;
    unsigned drawCalls = 0;

    PROGRAM* Use(bool textured, bool flip, bool layered, bool clip);
    // A shader's source: its defines, then its body.
    struct SOURCE {
        const char* header = "";
        const char* body = "";
    };
    // The program that puts a texture on the target pixel for pixel (FLIP: the scene target).
    PROGRAM* UseBlit(bool flip);
    // Links the program on first use and makes it current.
    PROGRAM* MakeCurrent(PROGRAM& p, const SOURCE& vertex, const SOURCE& fragment, const char* name);
    bool Link(PROGRAM& p, const SOURCE& vertex, const SOURCE& fragment, const char* name);
    void Paint(GLuint fbo, const DRAW_LIST& list, bool isFrame, const std::vector<PIXEL_RECT>& rects,
               const std::vector<PIXEL_RECT>& replays, const DRAW_LIST* scene);
    // Appends a draw's vertices, each with the draw's clip, to the vertices of this paint.
    uint32_t Gather(const DRAW_CMD& d, const std::vector<VERTEX>& verts);
    // Paints the draws of a list from `from` on that have vertices in this paint and touch r,
    // neighbouring draws of one state as one (their clips are the program's).
    void PaintRun(const std::vector<DRAW_CMD>& cmds, const std::vector<uint32_t>& first, const PIXEL_RECT& r,
                  size_t from = 0);
    // Paints a run of draws of one state inside a changed rectangle (the scissor set).
    void Draw(const DRAW_CMD& d, uint32_t first, uint32_t count);
    // The frame's copy of the scene or a carried layer, put on the frame pixel for pixel.
    void Blit(const DRAW_CMD& d, uint32_t first, uint32_t count);
    void SetTransform(const DRAW_CMD& d);
    // The gathered vertices to the vertex buffer.
    void SendVertices();
    // UNBLENDED; BY_SECOND_OUTPUT: the general program's second output says how its colour
    // lands (blended, added or premultiplied); OVER: a premultiplied colour over the target.
    enum BLEND_STATE { UNBLENDED, BY_SECOND_OUTPUT, OVER, UNKNOWN };
    void ApplyBlend(BLEND_STATE state);
    void Scissor(const PIXEL_RECT& r) { glScissor(r.x0, backH - r.y1, r.x1 - r.x0, r.y1 - r.y0); }

    GLuint vao = 0, vbo = 0, white = 0, sampler = 0, targetSampler = 0, copySampler = 0;
    GLuint sceneTex = 0;
    PROGRAM programs[2][2][2][2]; // [textured][flip][layered][clip]
    PROGRAM blits[2];             // [flip]
    PROGRAM* current = nullptr;
    unsigned transformStamp = 1; // bumped whenever the transform or the target size changes
    int backW = 0, backH = 0;
    // State of the GL context.
    float glSx = 1, glSy = 1, glOx = 0, glOy = 0;
    int shiftX = 0, shiftY = 0; // taken off every draw's place and clip: the corner of the layer painted
    BLEND_STATE glBlend = UNKNOWN;
    int glSmooth = -1;
    bool sceneInFlight = false; // the scene target was painted and not yet waited for
    std::vector<PAINT_VERTEX> paintVerts;
    std::vector<uint32_t> paintFirst; // where each draw's vertices start among them
    std::vector<uint32_t> sceneFirst; // where each scene draw's vertices start, when replayed
};
