#pragma once
#include <cstdint>
#include <vector>
#include "ST/platform/Device.h"

// A pass's draws are kept from one frame to the next so that a frame repaints only the
// pixels whose draws changed: on a software rasteriser painting unchanged pixels again is
// nearly all of a frame's cost.

// Back-buffer pixels, top row 0, right and bottom exclusive.
struct PIXEL_RECT {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long Area() const { return Empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    PIXEL_RECT Intersect(const PIXEL_RECT& o) const;
    PIXEL_RECT Union(const PIXEL_RECT& o) const;
    bool operator==(const PIXEL_RECT& o) const {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
    }
};

// The colour operations of the fragment program, chosen for each vertex (COLOUR_ONLY, with
// no texture, is a program of its own).
enum COLOUR_OP : uint8_t {
    TEXTURE_TIMES_COLOUR = 0,
    TEXTURE_PLUS_COLOUR = 1, // alpha still multiplied
    COLOUR_ONLY = 2,         // no texture
    COLOUR_OPS = 3,          // how many there are
};

// Everything a draw is painted with but its vertices. Two draws of one state and the same
// vertices paint the same pixels, so the whole record is compared.
struct DRAW_STATE {
    // LAYER: a carried layer's quad, its texture put pixel for pixel and premultiplied over
    // the frame's copy of the scene.
    enum KIND : uint8_t { TRIANGLES, LINES, SCENE_COPY, LAYER };
    enum BLEND : uint8_t { OPAQUE, ALPHA, ADD, PREMULTIPLIED };
    KIND kind = TRIANGLES;
    BLEND blend = ALPHA;
    COLOUR_OP mode = TEXTURE_TIMES_COLOUR;
    bool smooth = false;       // linear filtering
    bool samplesScene = false; // reads the scene target
    bool sceneBlank = false;   // SCENE_COPY: the scene is only a clear of the back pass's colour
    bool clipped = false;
    bool layered = false; // texName is an atlas page, the draw's layer in its vertices' z
    unsigned texName = 0; // GL texture, 0 for plain colour
    unsigned serial = 0;  // upload of that texture the draw saw
    float sx = 1, sy = 1, ox = 0, oy = 0;
    PIXEL_RECT clip; // empty unless clipped (DRAW_LIST::Add sees to it)

    bool operator==(const DRAW_STATE&) const = default;
};

// One draw as a pass records it, so that it can be compared with last frame's and painted
// again later. Left out of the state, as they follow from the vertices or only place them:
// `layer` is the vertices' z (compared with them), `bounds` comes from the vertices and the
// state, `first` and `count` say where the vertices are in their list.
struct DRAW_CMD : DRAW_STATE {
    float layer = 0;
    PIXEL_RECT bounds;             // every pixel the draw can touch, clip applied
    uint32_t first = 0, count = 0; // vertices in the list

    // Same state, textures' uploads included: a draw that is the same as last frame's.
    bool SameState(const DRAW_CMD& o) const {
        return static_cast<const DRAW_STATE&>(*this) == static_cast<const DRAW_STATE&>(o);
    }
    // Same state on the GPU, so that two neighbouring draws of one pass can go out as one
    // (their clip rectangles, the colour operations of a texture and alpha blending against
    // adding may differ: the program applies each vertex's own).
    bool SameBatch(const DRAW_CMD& o) const;
};

// The pixels to paint again: a few rectangles, merged where they meet unless their box
// would be far larger than both (so they may overlap).
class DIRTY_REGION {
public:
    explicit DIRTY_REGION(int maxRects = 8) : maxRects(maxRects) {}
    void Reset(int targetW, int targetH);
    void Add(PIXEL_RECT r);
    void AddAll();
    // One rectangle over the whole target once the rectangles cover most of it.
    void Settle();
    bool Empty() const { return rects.empty(); }
    // Whether a rectangle of each region shares a pixel.
    bool Meets(const DIRTY_REGION& o) const;
    long Area() const; // the rectangles' areas added up
    const std::vector<PIXEL_RECT>& Rects() const { return rects; }

private:
    int maxRects;
    PIXEL_RECT target;
    std::vector<PIXEL_RECT> rects;
};

// The draws of one pass on one target.
class DRAW_LIST {
public:
    void Begin(int targetW, int targetH, uint32_t clearColour);
    // Adds a draw of the given vertices with the state in `cmd`, their z set to its layer
    // (z draws nothing else); its bounds come from the vertices mapped to pixels, widened by
    // `spread` pixels (a line's width).
    void Add(DRAW_CMD cmd, const VERTEX* v, int n, float spread);
    // Adds every draw of another list, after this list's own.
    void Append(const DRAW_LIST& other);
    // Bounds no longer end at the target's edges (a layer keeps what lies beyond them).
    void Unbound();
    // Draws that sample an atlas page's texture `from` sample `to` instead (the page grew
    // into it, its layers kept).
    void MovePage(unsigned from, unsigned to);

    const std::vector<DRAW_CMD>& Cmds() const { return cmds; }
    const std::vector<VERTEX>& Verts() const { return verts; }
    uint32_t clear = 0;
    int width = 0, height = 0;
    PIXEL_RECT area; // where draws' bounds end: the target, unless unbound

    // What changed from `before` to this list. `sceneChanges` is what changed on the scene
    // target this frame: draws reading it change where it did.
    void Diff(const DRAW_LIST& before, const DIRTY_REGION* sceneChanges, DIRTY_REGION& out) const;

private:
    bool SameDraw(const DRAW_CMD& a, const DRAW_LIST& other, const DRAW_CMD& b) const;
    std::vector<DRAW_CMD> cmds;
    std::vector<VERTEX> verts;
};
