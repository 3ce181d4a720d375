/*
 * Tests for RENDER on the recording null device: how a logical screen is scaled and centred on the
 * back buffer, the order in which a frame's passes may open, how blend presets are cached and
 * reset, where sprite corners, clips and point batches land, and how texture bookkeeping behaves.
 * Each test builds its own RENDER with InitNull, so no state carries between tests. Draws are read
 * back from Recorder(), which keeps every draw record and the mapping the device was given.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "ST/Render.h"
#include "ST/platform/NullDevice.h"

namespace {

struct Mapping {
    int backW, backH, logicalW, logicalH;
    float scale;
    int scaledW, scaledH, offsetX, offsetY;
};

TEST(RenderMapping, LogicalPictureIsScaledUniformlyAndCentred) {
    // Each row follows from the smaller of the two size ratios, with the spare space split evenly.
    // For 1920 x 1080 showing 1024 x 768, the ratios are 1.875 and 1.40625, so the picture is 1440
    // x 1080 and offsetX = (1920 - 1440) / 2 = 240. For 1280 x 1024 showing 1440 x 900, the scale
    // is 0.888…, the picture is 1280 x 800 and offsetY = (1024 - 800) / 2 = 112.
    const Mapping cases[] = {
        {1024, 768, 1024, 768, 1.0f, 1024, 768, 0, 0},
        {1920, 1080, 1024, 768, 1.40625f, 1440, 1080, 240, 0},
        {1280, 1024, 1440, 900, 1280.0f / 1440.0f, 1280, 800, 0, 112},
    };
    for (const Mapping& c : cases) {
        RENDER r;
        r.InitNull(c.backW, c.backH);
        r.ChangeMiddleScreen(c.logicalW, c.logicalH);
        EXPECT_FLOAT_EQ(r.scaleX, c.scale);
        EXPECT_FLOAT_EQ(r.scaleY, c.scale);
        EXPECT_EQ(r.scaledW, c.scaledW);
        EXPECT_EQ(r.scaledH, c.scaledH);
        EXPECT_EQ(r.offsetX, c.offsetX);
        EXPECT_EQ(r.offsetY, c.offsetY);
        // The device maps logical pixels with the same numbers.
        EXPECT_FLOAT_EQ(r.Recorder()->offsetX, static_cast<float>(c.offsetX));
        EXPECT_FLOAT_EQ(r.Recorder()->offsetY, static_cast<float>(c.offsetY));
        EXPECT_FLOAT_EQ(r.Recorder()->scaleX, c.scale);
    }
}

// A zero logical size must not take the place of the size already in use: the reported width and
// height stay those of the 800 x 600 back buffer.
TEST(RenderMapping, ZeroLogicalSizeIsIgnored) {
    RENDER r;
    r.InitNull(800, 600);
    r.ChangeMiddleScreen(0, 0);
    EXPECT_EQ(r.GetWidth(), 800);
    EXPECT_EQ(r.GetHeight(), 600);
}

// Before a frame opens, every closing or later step returns -1. A second BeginFrame is refused,
// and so is EndFrame while the scene pass is still open. Only the order scene pass, composite
// pass, end is accepted, and it presents exactly once.
TEST(RenderFrame, PassesOnlyOpenInOrder) {
    RENDER r;
    r.InitNull(640, 480);
    r.ChangeMiddleScreen(640, 480);
    EXPECT_EQ(r.EndFrame(), -1);
    EXPECT_EQ(r.BeginCompositePass(), -1);
    EXPECT_EQ(r.EndScenePass(), -1);
    EXPECT_EQ(r.BeginFrame(), 0);
    EXPECT_EQ(r.BeginFrame(), -1); // a frame is already open
    EXPECT_EQ(r.EndFrame(), -1);
    EXPECT_EQ(r.EndScenePass(), 0);
    EXPECT_EQ(r.BeginCompositePass(), 0);
    EXPECT_EQ(r.EndFrame(), 0);
    EXPECT_EQ(r.Recorder()->presents, 1);
    // The interface pass starts with the unscaled copy of the scene target.
    const DRAW_RECORD& copy = r.Recorder()->records.back();
    // corners[2] is the far corner, so 640 x 480 means the copy spans the whole logical screen at
    // scale 1.
    EXPECT_TRUE(copy.texture->renderTarget);
    EXPECT_FLOAT_EQ(copy.corners[2].x, 640.0f);
    EXPECT_FLOAT_EQ(copy.corners[2].y, 480.0f);
}

// After RequestReset, the next BeginFrame returns 2 and leaves frameState at 0 (no frame open), so
// the frame after it can open normally.
TEST(RenderFrame, ResetDeviceSkipsOneFrame) {
    RENDER r;
    r.InitNull(640, 480);
    r.RequestReset();
    EXPECT_EQ(r.BeginFrame(), 2);
    EXPECT_EQ(r.frameState, 0);
    EXPECT_EQ(r.BeginFrame(), 0);
}

// SetBlendMode returns 1 when the preset is already in force and 0 otherwise. Preset 9 also
// returns 0, yet blendMode stays BLEND_ALPHA. LayerToDepth holds its result to 0..1 at both ends.
TEST(RenderState, BlendPresetsAreCached) {
    RENDER r;
    r.InitNull(64, 64);
    EXPECT_EQ(r.SetBlendMode(BLEND_ALPHA), 0);
    EXPECT_EQ(r.SetBlendMode(BLEND_ALPHA), 1);
    EXPECT_EQ(r.SetBlendMode(9), 0);
    EXPECT_EQ(r.blendMode, BLEND_ALPHA);
    EXPECT_FLOAT_EQ(RENDER::LayerToDepth(150), 1.0f);
    EXPECT_FLOAT_EQ(RENDER::LayerToDepth(-5), 0.0f);
}

// Particles leave the additive preset behind; a frame rectangle or line drawn later (in
// the same frame or the next) must still blend normally.
TEST(RenderState, FramesAndUntexturedShapesStartFromAlphaBlending) {
    RENDER r;
    r.InitNull(64, 64);
    r.ChangeMiddleScreen(64, 64);
    const auto& records = r.Recorder()->records;
    ASSERT_EQ(r.BeginFrame(), 0);
    EXPECT_EQ(r.blendMode, BLEND_ALPHA);
    r.SetBlendMode(BLEND_ADDITIVE_POINTS);
    r.FrameRect(1, 1, 9, 9, 0xFF00FF00, 0x80FF0000);
    // FrameRect draws one fill and four lines, and each one must carry the alpha preset even
    // though the additive preset was set just before.
    ASSERT_EQ(records.size(), 5u); // the fill and four lines
    for (const DRAW_RECORD& d : records)
        EXPECT_EQ(d.preset, BLEND_ALPHA);
    r.SetBlendMode(BLEND_ADDITIVE_POINTS);
    r.DrawLine(0, 0, 5, 5, 0xFFFFFFFF);
    EXPECT_EQ(records.back().preset, BLEND_ALPHA);
    r.SetBlendMode(BLEND_ADDITIVE_POINTS);
    ASSERT_EQ(r.EndScenePass(), 0);
    ASSERT_EQ(r.BeginCompositePass(), 0);
    ASSERT_EQ(r.EndFrame(), 0);
    r.SetBlendMode(BLEND_ADDITIVE_POINTS);
    // BeginFrame puts both the renderer and the device back on alpha blending, whatever the last
    // frame left behind.
    ASSERT_EQ(r.BeginFrame(), 0);
    EXPECT_EQ(r.blendMode, BLEND_ALPHA);
    EXPECT_EQ(r.Recorder()->preset, BLEND_ALPHA);
}

// Corners run (0,0), (0,h), (w,h), (w,0) with matching u and v, so corners[2] is always the far
// corner at u = v = 1.
SPRITE_QUAD Quad(ZINTEX t, float w, float h) {
    SPRITE_QUAD q;
    q.corners[0] = {0, 0, 0, 0};
    q.corners[1] = {0, h, 0, 1};
    q.corners[2] = {w, h, 1, 1};
    q.corners[3] = {w, 0, 1, 0};
    q.texture = t;
    return q;
}

TEST(RenderDraw, SpriteCornersAboutThePivot) {
    RENDER r;
    r.InitNull(400, 400);
    r.ChangeMiddleScreen(400, 400);
    ASSERT_EQ(r.BeginFrame(), 0);
    SPRITE_QUAD q = Quad(r.DefaultTexture(), 100, 50);
    // A quarter turn about the pivot (50, 25) swaps the extents: 50 wide and 100 tall, centred on
    // (200, 200), giving x 175..225 and y 150..250.
    r.DrawSprite(q, 200, 200, 1, 1, static_cast<float>(M_PI / 2), 50, 25);
    // With pivot 0 and scale 2 on both axes, the far corner lands at 10 + 2 * 100 = 210 and 20 + 2
    // * 50 = 120.
    r.DrawSprite(q, 10, 20, 2, 0, 0, 0, 0); // scaleY 0 takes scaleX
    const auto& rec = r.Recorder()->records;
    ASSERT_EQ(rec.size(), 2u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const VERTEX& v : rec[0].corners) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    EXPECT_NEAR(minX, 175, 1e-3);
    EXPECT_NEAR(maxX, 225, 1e-3);
    EXPECT_NEAR(minY, 150, 1e-3);
    EXPECT_NEAR(maxY, 250, 1e-3);
    EXPECT_FLOAT_EQ(rec[1].corners[2].x, 210.0f);
    EXPECT_FLOAT_EQ(rec[1].corners[2].y, 120.0f);
}

// A part of a sprite is the whole quad, clipped to where the part lands: turned a quarter
// about the pivot and scaled with the sprite, in back-buffer pixels.
TEST(RenderDraw, SpritePartClipsTheWholeQuadToTheTurnedPart) {
    RENDER r;
    r.InitNull(800, 800);
    r.ChangeMiddleScreen(400, 400); // scale 2
    ASSERT_EQ(r.BeginFrame(), 0);
    SPRITE_QUAD q = Quad(r.DefaultTexture(), 100, 50);
    // The part x 10..30, y 5..45 of the sprite, pivot (50, 25): relative (-40..-20, -20..20),
    // turned a quarter clockwise: x -20..20, y -40..-20 about (200, 200).
    r.DrawSpritePart(q, 200, 200, 1, 1, static_cast<float>(M_PI / 2), 50, 25, 10, 5, 30, 45);
    const auto& rec = r.Recorder()->records;
    ASSERT_EQ(rec.size(), 1u);
    ASSERT_TRUE(rec[0].clipped);
    // The clip is in back-buffer pixels, so the logical part x 180..220, y 160..180 is doubled by
    // the scale of 2.
    EXPECT_NEAR(rec[0].clip.x0, 2 * 180.0f, 1e-2);
    EXPECT_NEAR(rec[0].clip.x1, 2 * 220.0f, 1e-2);
    EXPECT_NEAR(rec[0].clip.y0, 2 * 160.0f, 1e-2);
    EXPECT_NEAR(rec[0].clip.y1, 2 * 180.0f, 1e-2);
    // The quad itself is the whole sprite, as DrawSprite places it.
    EXPECT_NEAR(rec[0].corners[0].x, 2 * 225.0f, 1e-2);
    EXPECT_NEAR(rec[0].corners[0].y, 2 * 150.0f, 1e-2);
}

// 1201 points must leave as two full batches of 500 and a remainder of 201, with none lost at the
// boundaries.
TEST(RenderDraw, PointsGoOutInBatchesOf500) {
    RENDER r;
    r.InitNull(64, 64);
    ASSERT_EQ(r.BeginFrame(), 0);
    r.BeginPoints(r.DefaultTexture(), 8, BLEND_ADDITIVE_POINTS);
    for (int i = 0; i < 1201; ++i)
        r.AddPoint(1, 1, 0, 0xFFFFFFFF);
    r.EndPoints();
    std::vector<int> batches;
    for (const DRAW_RECORD& d : r.Recorder()->records)
        if (d.kind == DRAW_RECORD::POINTS) batches.push_back(d.count);
    EXPECT_EQ(batches, (std::vector<int>{500, 500, 201}));
}

// lastTextureW and lastTextureH follow both TextureCreate and LockTexture. A zero-sized creation
// returns null and leaves them alone. Neither the default texture nor the render target can be
// released (-1), and the default texture's first pixel is opaque white.
TEST(RenderTextures, LastTextureFieldsAndTheDefaultTexture) {
    RENDER r;
    r.InitNull(64, 64);
    ZINTEX a = r.TextureCreate(16, 8);
    EXPECT_EQ(r.lastTextureW, 16);
    ZINTEX b = r.TextureCreate(4, 2);
    ASSERT_NE(r.LockTexture(a), nullptr); // locking also moves the fields
    EXPECT_EQ(r.lastTextureW, 16);
    EXPECT_EQ(r.lastTextureH, 8);
    EXPECT_EQ(r.UnlockTexture(a), 0);
    EXPECT_EQ(r.TextureCreate(0, 5), nullptr);
    EXPECT_EQ(r.lastTextureW, 16); // a failed creation keeps the old size
    EXPECT_EQ(r.ReleaseTexture(r.DefaultTexture()), -1);
    EXPECT_EQ(r.DefaultTexture()->pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(r.ReleaseTexture(a), 0);
    EXPECT_EQ(r.ReleaseTexture(b), 0);
    EXPECT_EQ(r.ReleaseTexture(r.GetRenderTargetTexture()), -1);
}

// A failed load returns the default texture and keeps the size recorded by the earlier 32 x 16
// creation.
TEST(RenderTextures, MissingFileGivesTheDefaultTexture) {
    RENDER r;
    r.InitNull(64, 64);
    r.TextureCreate(32, 16);
    ZINTEX t = r.LoadTextureFromFile("/nonexistent/picture.png");
    EXPECT_EQ(t, r.DefaultTexture());
    EXPECT_EQ(r.lastTextureW, 32);
}

} // namespace
