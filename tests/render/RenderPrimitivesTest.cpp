#include <cmath>
#include <vector>
#include "ST/Render.h"
#include "ST/platform/Device.h"
#include "RenderFixture.h"

namespace {

ZINTEX SolidTexture(RENDER& r, int w, int h, uint32_t colour) {
    ZINTEX t = r.TextureCreate(w, h);
    TextureFill(colour, t);
    return t;
}

SPRITE_QUAD QuadFor(ZINTEX t, int w, int h, int blend, uint32_t colour = 0xFFFFFFFF) {
    SPRITE_QUAD q;
    q.corners[0] = {0, 0, 0, 0};
    q.corners[1] = {0, static_cast<float>(h), 0, 1};
    q.corners[2] = {static_cast<float>(w), static_cast<float>(h), 1, 1};
    q.corners[3] = {static_cast<float>(w), 0, 1, 0};
    q.texture = t;
    q.blend = blend;
    q.colour = colour;
    return q;
}

TEST_F(RenderFixture, ClearColourFillsTheFrame) {
    OpenDevice();
    BeginInterface(0xFF3060A0);
    Finish();
    EXPECT_TRUE(Near(Pixel(0, 0), 0xFF3060A0));
    EXPECT_TRUE(Near(Pixel(319, 239), 0xFF3060A0));
}

// Each preset over a mid-grey background, with a half-transparent red texture tinted
// by a green-ish vertex colour.
TEST_F(RenderFixture, BlendPresetsCombineTextureColourAndBackground) {
    OpenDevice();
    RENDER& r = game->render;
    ZINTEX tex = SolidTexture(r, 8, 8, 0x80FF0000);
    struct Case {
        int preset;
        uint32_t colour;
        uint32_t expected;
    } cases[] = {
        {BLEND_OPAQUE, 0xFFFFFFFF, 0xFFFF0000},          // opaque: texture as it is
        {BLEND_ALPHA, 0xFFFFFFFF, 0xFF9F2020},           // alpha: half red over grey 0x40
        {BLEND_ADDITIVE, 0xFFFFFFFF, 0xFFBF4040},        // additive: grey + half red
        {BLEND_ADDITIVE_BRIGHT, 0xFF004000, 0xFFBF6040}, // texture + colour, then added
    };
    BeginInterface(0xFF404040);
    for (int i = 0; i < 4; ++i) {
        SPRITE_QUAD q = QuadFor(tex, 40, 40, cases[i].preset, cases[i].colour);
        r.DrawSprite(q, 10.0f + 60.0f * i, 10.0f, 1, 1, 0, 0, 0);
    }
    Finish();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(Pixel(30 + 60 * i, 30), cases[i].expected, 4))
            << "preset " << cases[i].preset << " gave " << std::hex << Pixel(30 + 60 * i, 30);
}

// Joined pieces, each drawn and then glowing, overlap at their edges: neighbouring draws of
// one texture that blend and add go out as one draw, and each must still blend or add in
// its place in the order. The same draws each painted apart (a draw of another state between
// every two, away from them) give the very same pixels.
TEST_F(RenderFixture, BlendedAndAddedDrawsOfOneTextureGoOutTogetherInOrder) {
    OpenDevice(320, 240);
    RENDER& r = game->render;
    ZINTEX tex = r.TextureCreate(16, 16);
    uint32_t* px = r.LockTexture(tex);
    ASSERT_NE(px, nullptr);
    for (uint32_t i = 0; i < 256; i++) // every alpha from clear to opaque, coloured apart
        px[i] = (i * 0x01000000u) | ((i * 0x0B0503u + 0x203040u) & 0xFFFFFF);
    r.UnlockTexture(tex);
    ZINTEX white = SolidTexture(r, 2, 2, 0xFFFFFFFF);
    const struct {
        int preset;
        uint32_t colour;
    } draws[] = {{BLEND_ALPHA, 0xFFFFFFFF}, {BLEND_ADDITIVE_BRIGHT, 0x50FFFFFF},
                 {BLEND_ALPHA, 0xC0FFC0A0}, {BLEND_ADDITIVE, 0xFF806040},
                 {BLEND_ALPHA, 0xFF8C8CFF}, {BLEND_ADDITIVE_BRIGHT, 0x14FFFFFF}};
    BeginInterface(0xFF404040);
    for (int apart = 0; apart < 2; apart++)
        for (int i = 0; i < 12; i++) {
            const auto& d = draws[i % 6];
            SPRITE_QUAD q = QuadFor(tex, 40, 40, d.preset, d.colour);
            r.SetSmoothing(true);
            r.DrawSprite(q, 10.0f + 150.0f * apart + 7.0f * i, 10.0f + 6.0f * (i % 5), 1, 1, 0, 0, 0);
            r.SetSmoothing(false);
            if (apart) r.DrawSprite(QuadFor(white, 1, 1, BLEND_ALPHA, 0x00000000), 300, 220, 1, 1, 0, 0, 0);
        }
    Finish();
    std::vector<uint32_t> together, each;
    ASSERT_TRUE(r.Device()->ReadPixels(10, 10, 130, 80, together));
    ASSERT_TRUE(r.Device()->ReadPixels(160, 10, 130, 80, each));
    size_t differ = 0;
    for (size_t i = 0; i < together.size(); i++)
        differ += together[i] != each[i];
    EXPECT_EQ(differ, 0u);
    EXPECT_NE(together[20 * 130 + 40], 0xFF404040u); // the draws are there
    r.ReleaseTexture(white);
    r.ReleaseTexture(tex);
}

TEST_F(RenderFixture, RotatedSpriteCoversItsTurnedRectangle) {
    OpenDevice(400, 300);
    RENDER& r = game->render;
    ZINTEX tex = SolidTexture(r, 4, 4, 0xFFFFFFFF);
    BeginInterface();
    SPRITE_QUAD q = QuadFor(tex, 100, 50, BLEND_ALPHA);
    r.DrawSprite(q, 200, 200, 1, 1, static_cast<float>(M_PI / 2), 50, 25);
    Finish();
    // A quarter turn about the pivot: x 175..225, y 150..250.
    EXPECT_TRUE(Near(Pixel(177, 152), 0xFFFFFFFF));
    EXPECT_TRUE(Near(Pixel(222, 247), 0xFFFFFFFF));
    EXPECT_TRUE(Near(Pixel(172, 200), 0xFF000000));
    EXPECT_TRUE(Near(Pixel(200, 253), 0xFF000000));
}

// Draws of one texture and state go out together even when each has a clip of its own:
// every draw keeps to its own clip (rounded out by a pixel), pixel for pixel.
TEST_F(RenderFixture, ClippedDrawsOfOneTextureEachKeepToTheirOwnClip) {
    OpenDevice();
    RENDER& r = game->render;
    ZINTEX tex = SolidTexture(r, 4, 4, 0xFFFFFFFF);
    struct Case {
        CLIP_RECT clip;
        uint32_t colour;
    } cases[] = {
        {{10, 10, 50, 50}, 0xFFFF0000},
        {{100, 20, 140, 200}, 0xFF00FF00},
        {{200.5f, 150.25f, 300, 230}, 0xFF0000FF},
        {{45, 5, 120, 30}, 0xFFFFFF00}, // over the first two
    };
    BeginInterface(0xFF000000);
    DEVICE* device = r.Device();
    r.SetBlendMode(BLEND_OPAQUE); // through the renderer, whose record of the preset later tests trust
    for (const Case& c : cases) {
        const VERTEX v[4] = {{0, 0, 0, c.colour, 0, 0},
                             {0, 240, 0, c.colour, 0, 1},
                             {320, 240, 0, c.colour, 1, 1},
                             {320, 0, 0, c.colour, 1, 0}};
        device->DrawQuad(v, tex, &c.clip);
    }
    Finish();
    std::vector<uint32_t> px;
    ASSERT_TRUE(device->ReadPixels(0, 0, 320, 240, px));
    int wrong = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            uint32_t want = 0xFF000000;
            for (const Case& c : cases)
                if (x >= std::floor(c.clip.x0) - 1 && x < std::ceil(c.clip.x1) + 1 &&
                    y >= std::floor(c.clip.y0) - 1 && y < std::ceil(c.clip.y1) + 1)
                    want = c.colour;
            if (!Near(px[static_cast<size_t>(y) * 320 + x], want, 0) && wrong++ == 0)
                ADD_FAILURE() << "first at " << x << "," << y << ": " << std::hex
                              << px[static_cast<size_t>(y) * 320 + x] << " not " << want;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(RenderFixture, PointSpritesDrawEveryBatch) {
    OpenDevice();
    RENDER& r = game->render;
    ZINTEX tex = SolidTexture(r, 8, 8, 0xFFFFFFFF);
    BeginInterface();
    r.BeginPoints(tex, 4.0f, BLEND_ADDITIVE_POINTS);
    // 1,201 points: the last batch of 201 must reach the screen too.
    for (int i = 0; i < 1201; ++i)
        r.AddPoint(static_cast<float>(10 + (i % 100) * 3), static_cast<float>(10 + (i / 100) * 10), 0,
                   0xFF00FF00);
    r.EndPoints();
    Finish();
    EXPECT_TRUE(Near(Pixel(10, 10), 0xFF00FF00));
    EXPECT_TRUE(Near(Pixel(10, 130), 0xFF00FF00)); // point 1200, in the third batch
    EXPECT_TRUE(Near(Pixel(5, 200), 0xFF000000));
}

TEST_F(RenderFixture, SceneIsCopiedUnscaledAndInterfaceIsLetterboxed) {
    // A 1024 x 768 picture in a 1600 x 900 back buffer: scale 900/768, bars left and right.
    OpenDevice(1600, 900, 1024, 768);
    RENDER& r = game->render;
    EXPECT_EQ(r.scaledW, 1200);
    EXPECT_EQ(r.offsetX, 200);
    ZINTEX tex = SolidTexture(r, 4, 4, 0xFFFFFFFF);
    r.clearColor = 0xFF000000;
    ASSERT_EQ(r.BeginFrame(), 0);
    SPRITE_QUAD q = QuadFor(tex, 1024, 768, 0, 0xFF0000FF);
    r.DrawSprite(q, 0, 0, 1, 1, 0, 0, 0); // scene: the whole logical picture in blue
    ASSERT_EQ(r.EndScenePass(), 0);
    ASSERT_EQ(r.BeginCompositePass(), 0);
    Finish();
    EXPECT_TRUE(Near(Pixel(100, 450), 0xFF000000));                              // left bar
    EXPECT_TRUE(Near(Pixel(210, 10), 0xFF0000FF)) << std::hex << Pixel(210, 10); // inside the picture
    EXPECT_TRUE(Near(Pixel(1395, 890), 0xFF0000FF));
    EXPECT_TRUE(Near(Pixel(1500, 450), 0xFF000000)); // right bar
}

} // namespace

namespace {

// The scene reaches the screen exactly whichever way the copy is made: blended over the
// interface clear colour where the scene is not opaque (an opaque-preset sprite writes its own
// alpha), copied as it stands where it is, and nothing but the clear colour when the
// scene pass drew nothing.
TEST_F(RenderFixture, SceneCopyKeepsTranslucentOpaqueAndEmptyScenes) {
    OpenDevice(320, 240);
    RENDER& r = game->render;
    ZINTEX tex = SolidTexture(r, 4, 4, 0xFFFFFFFF);
    struct CASE {
        int preset;
        uint32_t colour;
        bool draw;
        uint32_t want;
    } cases[] = {
        {BLEND_OPAQUE, 0x80FF0000, true, 0xFF800000}, // alpha 0.5 kept in the target: half over black
        {BLEND_ALPHA, 0x80FF0000, true, 0xFF800000},  // blended into the opaque target
        {BLEND_ALPHA, 0xFF00FF00, true, 0xFF00FF00},
        {BLEND_ALPHA, 0xFF00FF00, false, 0xFF000000},
    };
    for (const CASE& c : cases) {
        r.clearColor = 0xFF000000;
        ASSERT_EQ(r.BeginFrame(), 0);
        if (c.draw) {
            SPRITE_QUAD q = QuadFor(tex, 100, 100, c.preset, c.colour);
            r.DrawSprite(q, 10, 10, 1, 1, 0, 0, 0);
        }
        ASSERT_EQ(r.EndScenePass(), 0);
        ASSERT_EQ(r.BeginCompositePass(), 0);
        Finish();
        EXPECT_TRUE(Near(Pixel(50, 50), c.want, 2))
            << c.preset << " " << std::hex << c.colour << ": " << Pixel(50, 50);
        EXPECT_TRUE(Near(Pixel(200, 200), 0xFF000000));
    }
    r.ReleaseTexture(tex);
}

// Once drawn, a texture lives on as its GL copy only; locking it again gives back its
// pixels, and what is written then shows on the next draw.
TEST_F(RenderFixture, DrawnTextureLetsGoOfItsPixelsAndLockReadsThemBack) {
    OpenDevice(320, 240);
    RENDER& r = game->render;
    ZINTEX tex = SolidTexture(r, 8, 4, 0xFF123456);
    SPRITE_QUAD q = QuadFor(tex, 80, 40, BLEND_ALPHA);
    BeginInterface();
    r.DrawSprite(q, 0, 0, 1, 1, 0, 0, 0);
    Finish();
    EXPECT_TRUE(Near(Pixel(40, 20), 0xFF123456));
    EXPECT_TRUE(tex->pixels.empty());

    uint32_t* px = r.LockTexture(tex);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[0], 0xFF123456u);
    EXPECT_EQ(px[8 * 4 - 1], 0xFF123456u);
    px[8 * 4 - 1] = 0xFFFF0000; // bottom-right texel
    r.UnlockTexture(tex);
    BeginInterface();
    r.DrawSprite(q, 0, 0, 1, 1, 0, 0, 0);
    Finish();
    EXPECT_TRUE(Near(Pixel(75, 35), 0xFFFF0000)) << std::hex << Pixel(75, 35);
    EXPECT_TRUE(Near(Pixel(5, 5), 0xFF123456));
    r.ReleaseTexture(tex);
}

// Alpha blending of texels that are all opaque is painted without blending: the pixels must
// be the texels exactly, and a texture that gains a clear texel, or a colour with less than
// full alpha, must blend again. Textures of their own (the atlas off) take that path.
TEST_F(RenderFixture, AlphaBlendOfOpaqueTexelsLeavesExactlyTheTexels) {
    OpenDevice(320, 240);
    RENDER& r = game->render;
    r.Device()->SetAtlas(false);
    ZINTEX tex = r.TextureCreate(8, 8);
    uint32_t* px = r.LockTexture(tex);
    ASSERT_NE(px, nullptr);
    for (uint32_t i = 0; i < 64; i++)
        px[i] = 0xFF000000u | (i * 0x030507u + 0x102030u);
    r.UnlockTexture(tex);
    struct CASE {
        const char* what;
        uint32_t colour;
        bool clearTexel;     // texel 0 made fully clear before the draw
        uint32_t wantTexel0; // where the background is 0xFF808080
    } cases[] = {
        {"opaque texels, full alpha", 0xFFFFFFFF, false, 0xFF102030},
        {"one clear texel", 0xFFFFFFFF, true, 0xFF808080},
        {"half alpha colour", 0x80FFFFFF, true, 0xFF808080},
    };
    for (const CASE& c : cases) {
        if (c.clearTexel) {
            px = r.LockTexture(tex);
            ASSERT_NE(px, nullptr);
            px[0] = 0x00FF00FFu;
            r.UnlockTexture(tex);
        }
        SPRITE_QUAD q = QuadFor(tex, 8, 8, BLEND_ALPHA, c.colour);
        BeginInterface(0xFF808080);
        r.DrawSprite(q, 100, 100, 1, 1, 0, 0, 0);
        Finish();
        std::vector<uint32_t> got;
        ASSERT_TRUE(r.Device()->ReadPixels(100, 100, 8, 8, got));
        EXPECT_EQ(got[0] & 0xFFFFFF, c.wantTexel0 & 0xFFFFFF) << c.what << ": " << std::hex << got[0];
        if (c.colour >> 24 == 0xFF) {
            for (uint32_t i = 1; i < 64; i++)
                ASSERT_EQ(got[i] & 0xFFFFFF, (i * 0x030507u + 0x102030u) & 0xFFFFFF)
                    << c.what << " texel " << i;
        } else {
            const uint32_t texel = 9 * 0x030507u + 0x102030u;
            const uint32_t half = ((texel & 0xFEFEFE) >> 1) + 0x404040; // half over grey 0x80
            EXPECT_TRUE(Near(got[9], half, 2)) << c.what << ": " << std::hex << got[9];
        }
    }
    r.ReleaseTexture(tex);
    r.Device()->SetAtlas(true);
}

} // namespace
