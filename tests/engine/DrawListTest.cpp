#include <gtest/gtest.h>
#include <vector>
#include "ST/platform/DrawList.h"

namespace {

constexpr int W = 200, H = 100;

struct BOX {
    float x, y, w, h;
    uint32_t colour = 0xFFFFFFFF;
};

// A pass of the given boxes, each a quad of two triangles.
DRAW_LIST Pass(const std::vector<BOX>& boxes, uint32_t clear = 0xFF000000) {
    DRAW_LIST l;
    l.Begin(W, H, clear);
    for (const BOX& b : boxes) {
        const VERTEX v[6] = {{b.x, b.y, 0, b.colour, 0, 0},
                             {b.x, b.y + b.h, 0, b.colour, 0, 1},
                             {b.x + b.w, b.y + b.h, 0, b.colour, 1, 1},
                             {b.x, b.y, 0, b.colour, 0, 0},
                             {b.x + b.w, b.y + b.h, 0, b.colour, 1, 1},
                             {b.x + b.w, b.y, 0, b.colour, 1, 0}};
        l.Add(DRAW_CMD{}, v, 6, 0.0f);
    }
    return l;
}

std::vector<PIXEL_RECT> Changes(const DRAW_LIST& before, const DRAW_LIST& now) {
    DIRTY_REGION out;
    now.Diff(before, nullptr, out);
    return out.Rects();
}

bool Covers(const std::vector<PIXEL_RECT>& rects, int x0, int y0, int x1, int y1) {
    for (const PIXEL_RECT& r : rects)
        if (r.x0 <= x0 && r.y0 <= y0 && r.x1 >= x1 && r.y1 >= y1) return true;
    return false;
}

const PIXEL_RECT ALL{0, 0, W, H};

TEST(DrawListDiff, WhatChangedIsWhereTheDrawWasAndWhereItIs) {
    const BOX a{10, 10, 10, 10}, b{150, 60, 10, 10}, c{80, 40, 6, 6};
    // Nothing changed: nothing to paint.
    EXPECT_TRUE(Changes(Pass({a, b, c}), Pass({a, b, c})).empty());
    // A moved draw: its old and its new place, nothing of the others.
    BOX moved = b;
    moved.x += 20;
    std::vector<PIXEL_RECT> r = Changes(Pass({a, b, c}), Pass({a, moved, c}));
    EXPECT_TRUE(Covers(r, 150, 60, 160, 70));
    EXPECT_TRUE(Covers(r, 170, 60, 180, 70));
    EXPECT_FALSE(Covers(r, 10, 10, 11, 11));
    EXPECT_FALSE(Covers(r, 80, 40, 81, 41));
    // A recoloured draw in place: its place only.
    BOX red = a;
    red.colour = 0xFFFF0000;
    r = Changes(Pass({a, b, c}), Pass({red, b, c}));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(Covers(r, 10, 10, 20, 20));
    EXPECT_LE(r[0].Area(), 14 * 14); // one pixel of margin round it
    // A draw that came or went: its place (the common start and end stay).
    r = Changes(Pass({a, b}), Pass({a, c, b}));
    EXPECT_TRUE(Covers(r, 80, 40, 86, 46));
    EXPECT_FALSE(Covers(r, 10, 10, 11, 11));
    r = Changes(Pass({a, c, b}), Pass({a, b}));
    EXPECT_TRUE(Covers(r, 80, 40, 86, 46));
    // A new clear colour or size: everything.
    EXPECT_EQ(Changes(Pass({a}), Pass({a}, 0xFF102030)), std::vector<PIXEL_RECT>{ALL});
    DRAW_LIST small;
    small.Begin(W / 2, H, 0xFF000000);
    EXPECT_EQ(Changes(small, Pass({})), std::vector<PIXEL_RECT>{ALL});
}

TEST(DrawListDiff, StateAndTextureUploadsCountAsChanges) {
    const VERTEX v[3] = {
        {10, 10, 0, 0xFFFFFFFF, 0, 0}, {10, 20, 0, 0xFFFFFFFF, 0, 1}, {20, 20, 0, 0xFFFFFFFF, 1, 1}};
    DRAW_CMD base;
    DRAW_LIST same;
    same.Begin(W, H, 0xFF000000);
    same.Add(base, v, 3, 0.0f);
    // Each of these alone makes the draw a different one.
    std::vector<DRAW_CMD> variants(6, base);
    variants[0].blend = DRAW_CMD::ADD;
    variants[1].mode = TEXTURE_PLUS_COLOUR;
    variants[2].smooth = true;
    variants[3].serial = 7; // the same texture uploaded again
    variants[4].texName = 3;
    variants[5].ox = 1;
    for (size_t i = 0; i < variants.size(); ++i) {
        DRAW_LIST now;
        now.Begin(W, H, 0xFF000000);
        now.Add(variants[i], v, 3, 0.0f);
        DIRTY_REGION out;
        now.Diff(same, nullptr, out);
        EXPECT_FALSE(out.Empty()) << "variant " << i;
    }
}

// Every field of the draw state makes a draw a different one; all but the upload serial,
// the clip and the colour operation and blend within their families (the program's, per
// vertex) keep neighbours from going out as one batch.
// What is left out of the state only places the draw's vertices.
TEST(DrawCmd, EveryFieldOfTheStateCounts) {
    // Fails to compile when the state gains a field: give it a row below.
    auto [kind, blend, mode, smooth, samplesScene, sceneBlank, clipped, layered, texName, serial, sx, sy, ox,
          oy, clip] = DRAW_STATE{};
    (void)kind, (void)blend, (void)mode, (void)smooth, (void)samplesScene, (void)sceneBlank, (void)clipped;
    (void)layered, (void)texName, (void)serial, (void)sx, (void)sy, (void)ox, (void)oy, (void)clip;
    struct ROW {
        const char* field;
        void (*change)(DRAW_CMD&);
        bool sameState, sameBatch;
    };
    const ROW rows[] = {
        {"kind", [](DRAW_CMD& d) { d.kind = DRAW_CMD::LINES; }, false, false},
        // Blending and adding, or two colour operations of a texture, are the program's
        // choice per vertex; painting unblended or with no texture is another state.
        {"blend adds", [](DRAW_CMD& d) { d.blend = DRAW_CMD::ADD; }, false, true},
        {"blend opaque", [](DRAW_CMD& d) { d.blend = DRAW_CMD::OPAQUE; }, false, false},
        {"mode plus", [](DRAW_CMD& d) { d.mode = TEXTURE_PLUS_COLOUR; }, false, true},
        {"mode untextured", [](DRAW_CMD& d) { d.mode = COLOUR_ONLY; }, false, false},
        {"smooth", [](DRAW_CMD& d) { d.smooth = true; }, false, false},
        {"samplesScene", [](DRAW_CMD& d) { d.samplesScene = true; }, false, false},
        {"sceneBlank", [](DRAW_CMD& d) { d.sceneBlank = true; }, false, false},
        {"clipped", [](DRAW_CMD& d) { d.clipped = true; }, false, false},
        {"layered", [](DRAW_CMD& d) { d.layered = true; }, false, false},
        {"texName", [](DRAW_CMD& d) { d.texName = 9; }, false, false},
        {"serial", [](DRAW_CMD& d) { d.serial = 9; }, false, true},
        {"sx", [](DRAW_CMD& d) { d.sx = 2; }, false, false},
        {"sy", [](DRAW_CMD& d) { d.sy = 2; }, false, false},
        {"ox", [](DRAW_CMD& d) { d.ox = 0.5f; }, false, false},
        {"oy", [](DRAW_CMD& d) { d.oy = 0.5f; }, false, false},
        {"clip",
         [](DRAW_CMD& d) {
             d.clip = {1, 2, 30, 40};
         },
         false, true},
        // Not state: the layer is the vertices' z, bounds follow from the vertices, first and
        // count say where they are.
        {"layer", [](DRAW_CMD& d) { d.layer = 3; }, true, true},
        {"bounds",
         [](DRAW_CMD& d) {
             d.bounds = {0, 0, 5, 5};
         },
         true, true},
        {"first", [](DRAW_CMD& d) { d.first = 12; }, true, true},
        {"count", [](DRAW_CMD& d) { d.count = 6; }, true, true},
    };
    DRAW_CMD base;
    base.texName = 4;
    base.serial = 2;
    base.clipped = false;
    for (const ROW& row : rows) {
        DRAW_CMD changed = base;
        row.change(changed);
        EXPECT_EQ(changed.SameState(base), row.sameState) << row.field;
        EXPECT_EQ(base.SameState(changed), row.sameState) << row.field;
        EXPECT_EQ(changed.SameBatch(base), row.sameBatch) << row.field;
    }
}

// The copy of the scene changes where the scene did; any other draw of it changes whole.
TEST(DrawListDiff, ReadingTheSceneChangesWhereTheSceneChanged) {
    const VERTEX whole[6] = {{0, 0, 0, 0xFFFFFFFF, 0, 0}, {0, H, 0, 0xFFFFFFFF, 0, 1},
                             {W, H, 0, 0xFFFFFFFF, 1, 1}, {0, 0, 0, 0xFFFFFFFF, 0, 0},
                             {W, H, 0, 0xFFFFFFFF, 1, 1}, {W, 0, 0, 0xFFFFFFFF, 1, 0}};
    DIRTY_REGION scene;
    scene.Reset(W, H);
    scene.Add({30, 30, 40, 40});
    for (DRAW_CMD::KIND kind : {DRAW_CMD::SCENE_COPY, DRAW_CMD::TRIANGLES}) {
        DRAW_CMD d;
        d.kind = kind;
        d.samplesScene = true;
        DRAW_LIST before, now;
        before.Begin(W, H, 0xFF000000);
        before.Add(d, whole, 6, 0.0f);
        now.Begin(W, H, 0xFF000000);
        now.Add(d, whole, 6, 0.0f);
        DIRTY_REGION out;
        now.Diff(before, nullptr, out);
        EXPECT_TRUE(out.Empty());
        now.Diff(before, &scene, out);
        if (kind == DRAW_CMD::SCENE_COPY)
            EXPECT_EQ(out.Rects(), (std::vector<PIXEL_RECT>{{30, 30, 40, 40}}));
        else
            EXPECT_EQ(out.Rects(), std::vector<PIXEL_RECT>{ALL});
    }
}

TEST(DirtyRegion, NearRectanglesMergeAndManyBecomeOne) {
    DIRTY_REGION r(3);
    r.Reset(W, H);
    r.Add({-10, -10, 5, 5}); // clipped to the target
    EXPECT_EQ(r.Rects(), (std::vector<PIXEL_RECT>{{0, 0, 5, 5}}));
    r.Add({10, 0, 15, 5}); // near: one rectangle over both
    EXPECT_EQ(r.Rects(), (std::vector<PIXEL_RECT>{{0, 0, 15, 5}}));
    r.Add({100, 50, 105, 55});
    r.Add({150, 80, 155, 85});
    EXPECT_EQ(r.Rects().size(), 3u);
    r.Add({60, 90, 62, 92}); // a fourth apart: one over all
    EXPECT_EQ(r.Rects(), (std::vector<PIXEL_RECT>{{0, 0, 155, 92}}));
    r.Settle(); // most of the target: the whole of it
    EXPECT_EQ(r.Rects(), std::vector<PIXEL_RECT>{ALL});
    r.Reset(W, H);
    r.Add({0, 0, 0, 10});
    EXPECT_TRUE(r.Empty());
}

// A tall thin box across a wide one (the trail over a dragged group) stays apart: their
// box would paint far more than both. One inside or along another still merges.
TEST(DirtyRegion, RectanglesWhoseBoxWouldPaintFarMoreStayApart) {
    const PIXEL_RECT wide{100, 100, 400, 200};
    struct Case {
        const char* what;
        PIXEL_RECT added;
        std::vector<PIXEL_RECT> rects;
    } cases[] = {
        {"tall box across", {380, 150, 420, 600}, {wide, {380, 150, 420, 600}}},
        {"inside", {150, 120, 200, 180}, {wide}},
        {"along its edge", {100, 200, 400, 260}, {{100, 100, 400, 260}}},
        {"small, a sliver off its side", {402, 150, 420, 170}, {{100, 100, 420, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DIRTY_REGION r;
        r.Reset(1024, 768);
        r.Add(wide);
        r.Add(c.added);
        EXPECT_EQ(r.Rects(), c.rects);
    }
}

} // namespace
