/*
 * Tests a sprite built from an image name or from an existing texture. A name loads from a loose
 * file, or from the entry of that name in the pack chosen by iSys.packPath and packPass. The tests
 * check the sprite's starting size, centred pivot and UV corners, the pivot presets, cropping and
 * UV clamping. They also check how Draw, DrawAt and DrawEx turn and scale the quad about the
 * pivot, and that destroying a sprite releases its texture but not the renderer's default one.
 * WidgetFixture records each quad that is drawn, and SetUp writes the 256 x 64 strip that most
 * tests load.
 */
#include "ST/Sprite.h"
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include "ST/PackWriter.h"
#include "ST/SystemServices.h"
#include "engine/FontFixture.h"
#include "engine/WidgetFixture.h"

namespace {

class SpriteTest : public WidgetFixture {
protected:
    // Named-sprite tests load this 256 x 64 file. A missing file falls back to the default texture
    // (see the last test), so the assertion stops the test here rather than letting it fail later
    // on an unrelated size check.
    void SetUp() override {
        WidgetFixture::SetUp();
        file256 = dir.File("strip.png");
        ASSERT_TRUE(fixture::WriteSolidPng(file256, 256, 64, 0xFF336699));
    }
    void TearDown() override {
        // Clearing the pack selection here covers a test that fails between selecting and clearing
        // it. Otherwise later tests would read a pack through a path string that no longer exists.
        iSys.packPath = nullptr;
        iSys.packPass = nullptr;
        WidgetFixture::TearDown();
    }

    // Corner 0 is (u0,v0), 1 is (u0,v1), 2 is (u1,v1) and 3 is (u1,v0). The corners run down the
    // left edge and back up the right, so corner 2 is the far corner that the crop and draw tests
    // read.
    static void ExpectUV(const ZSPRITE& s, float u0, float v0, float u1, float v1) {
        const auto& c = s.quad.corners;
        EXPECT_FLOAT_EQ(c[0].u, u0);
        EXPECT_FLOAT_EQ(c[0].v, v0);
        EXPECT_FLOAT_EQ(c[1].u, u0);
        EXPECT_FLOAT_EQ(c[1].v, v1);
        EXPECT_FLOAT_EQ(c[2].u, u1);
        EXPECT_FLOAT_EQ(c[2].v, v1);
        EXPECT_FLOAT_EQ(c[3].u, u1);
        EXPECT_FLOAT_EQ(c[3].v, v0);
    }

    std::string file256;
};

TEST_F(SpriteTest, NamedSpriteSpansItsWholeLooseFileTexture) {
    ZSPRITE s(file256.c_str());
    // A texture other than the default proves the file loaded. The pivot starts at half the size,
    // 256/2 = 128 and 64/2 = 32, and the UVs cover the whole texture.
    EXPECT_NE(s.quad.texture, game->render.DefaultTexture());
    EXPECT_EQ(s.texW, 256);
    EXPECT_EQ(s.texH, 64);
    EXPECT_EQ(s.Width(), 256);
    EXPECT_EQ(s.Height(), 64);
    EXPECT_EQ(s.pivotX, 128);
    EXPECT_EQ(s.pivotY, 32);
    ExpectUV(s, 0, 0, 1, 1);
    // The other defaults are white full-alpha colour, alpha blending, layer 50, the origin, no
    // turn and unit scale.
    EXPECT_EQ(s.quad.colour, 0xFFFFFFFFu);
    EXPECT_EQ(s.quad.blend, BLEND_ALPHA);
    EXPECT_EQ(s.quad.layer, 50);
    EXPECT_EQ(s.x, 0.0f);
    EXPECT_EQ(s.angle, 0.0f);
    EXPECT_EQ(s.scaleX, 1.0f);
}

TEST_F(SpriteTest, NamedSpriteComesFromTheSelectedPack) {
    // The loose file is red, the pack entry of the same name is 32 x 16 green.
    std::string entry = "ui/plate.png";
    fixture::TEMP_DIR packDir;
    std::string png = packDir.File("plate.png");
    ASSERT_TRUE(fixture::WriteSolidPng(png, 32, 16, 0xFF00FF00));
    // The PNG is read back as raw bytes so the pack stores the encoded file, which the sprite must
    // decode as it would a loose one.
    std::ifstream in(png, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string pack = dir.File("menu");
    PACK_WRITER writer;
    ASSERT_TRUE(writer.Open(pack));
    ASSERT_TRUE(writer.Add(entry, bytes, "secret"));
    ASSERT_TRUE(writer.Close());

    // The pack is selected only while the constructor runs, since the sprite resolves its name
    // when built. pixels[0] then shows the texture came from the pack entry.
    iSys.packPath = pack.c_str();
    iSys.packPass = "secret";
    ZSPRITE s(entry.c_str());
    iSys.packPath = nullptr;
    iSys.packPass = nullptr;
    ASSERT_NE(s.quad.texture, game->render.DefaultTexture());
    EXPECT_EQ(s.texW, 32);
    EXPECT_EQ(s.texH, 16);
    EXPECT_EQ(s.quad.texture->pixels[0], 0xFF00FF00u);
}

TEST_F(SpriteTest, WrappedTextureKeepsItsOwnSizeAndStopsShortOfTheEdge) {
    ZINTEX t = game->render.TextureCreate(130, 90);
    // The larger load between creating t and wrapping it shows the sprite takes its size, 130 x
    // 90, from t itself and not from the last texture loaded.
    ZSPRITE big(file256.c_str()); // a larger load in between
    ZSPRITE s(t);
    EXPECT_EQ(s.quad.texture, t);
    EXPECT_EQ(s.texW, 130);
    EXPECT_EQ(s.texH, 90);
    EXPECT_EQ(s.pivotX, 65);
    EXPECT_EQ(s.pivotY, 45);
    // A wrapped texture's UVs stop at 0.99 on both axes, where a loaded file's reach 1.
    ExpectUV(s, 0, 0, 0.99f, 0.99f);
}

TEST_F(SpriteTest, PivotPresetsFollowTheCurrentSize) {
    struct CASE {
        int mode, px, py;
    };
    // Source 101 x 51 after SetSize; halves are truncated.
    const CASE cases[] = {{ZSPRITE::PIVOT_CENTRE, 50, 25},        {ZSPRITE::PIVOT_TOP_LEFT, 0, 0},
                          {ZSPRITE::PIVOT_TOP_RIGHT, 101, 0},     {ZSPRITE::PIVOT_BOTTOM_LEFT, 0, 51},
                          {ZSPRITE::PIVOT_BOTTOM_RIGHT, 101, 51}, {ZSPRITE::PIVOT_TOP_CENTRE, 50, 0},
                          {ZSPRITE::PIVOT_LEFT_MIDDLE, 0, 25},    {ZSPRITE::PIVOT_RIGHT_MIDDLE, 101, 25}};
    // Each case builds a fresh sprite so no pivot carries over. With a 101 x 51 size, the centre
    // is 101/2 = 50 and 51/2 = 25.
    for (const CASE& c : cases) {
        ZSPRITE s(file256.c_str());
        s.SetSize(101, 51);
        s.SetPivot(c.mode);
        EXPECT_EQ(s.pivotX, c.px) << "mode " << c.mode;
        EXPECT_EQ(s.pivotY, c.py) << "mode " << c.mode;
    }
    ZSPRITE s(file256.c_str());
    // Without SetSize, the preset uses the texture size, so bottom-right is (256, 64).
    s.SetPivot(ZSPRITE::PIVOT_BOTTOM_RIGHT);
    EXPECT_EQ(s.pivotX, 256);
    EXPECT_EQ(s.pivotY, 64);
    // SetPivotXY runs again before each value, so each is checked on its own. None of these values
    // moves the pivot from (7, 9).
    for (int mode : {6, 9, -1}) {
        s.SetPivotXY(7, 9);
        s.SetPivot(mode);
        EXPECT_EQ(s.pivotX, 7) << "mode " << mode;
        EXPECT_EQ(s.pivotY, 9) << "mode " << mode;
    }
}

TEST_F(SpriteTest, CroppingShowsTheTopLeftPixelsUnscaled) {
    ZSPRITE s(file256.c_str());
    s.SetSize(100, 20);
    EXPECT_EQ(s.pivotX, 128); // SetSize leaves the pivot alone
    // The UVs follow the crop: 100/256 = 0.390625 and 20/64 = 0.3125, one texel per pixel from the
    // top-left. Corner 0 at x 0 and corner 2 at (100, 20) show the quad's own corners are not
    // shifted by the pivot.
    s.UpdateUV();
    ExpectUV(s, 0, 0, 0.390625f, 0.3125f);
    EXPECT_FLOAT_EQ(s.quad.corners[2].x, 100.0f);
    EXPECT_FLOAT_EQ(s.quad.corners[2].y, 20.0f);
    EXPECT_FLOAT_EQ(s.quad.corners[0].x, 0.0f);
}

TEST_F(SpriteTest, ClampUVMovesOnlyExactZeroesAndOnes) {
    ZSPRITE s(file256.c_str());
    s.SetUV(0.0f, 0.25f, 1.0f, 0.999f);
    // Exact 0 becomes 0.005 and exact 1 becomes 0.995, while 0.25 and 0.999 pass unchanged.
    s.ClampUV();
    ExpectUV(s, 0.005f, 0.25f, 0.995f, 0.999f);
}

TEST_F(SpriteTest, DrawPlacesThePivotOnThePosition) {
    ZSPRITE s(game->render.TextureCreate(100, 50));
    s.x = 200;
    s.y = 200;
    // This is about pi/2, a quarter turn.
    s.angle = 1.5707964f;
    s.quad.colour = 0x80FF0000;
    s.quad.blend = BLEND_ADDITIVE;
    BeginDraw();
    // Draw(0) returns 0 and submits one quad that carries the sprite's texture, blend preset and
    // colour.
    EXPECT_EQ(s.Draw(0), 0);
    ASSERT_EQ(Records().size(), 1u);
    const DRAW_RECORD& r = Records()[0];
    EXPECT_EQ(r.kind, DRAW_RECORD::QUAD);
    EXPECT_EQ(r.texture, s.quad.texture);
    EXPECT_EQ(r.preset, BLEND_ADDITIVE);
    EXPECT_EQ(r.corners[0].colour, 0x80FF0000u);
    // Turned a quarter about the pivot: x 175..225, y 150..250.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // Taking the bounds over all corners avoids depending on where each corner ends up after the
    // turn.
    for (const VERTEX& v : r.corners) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    EXPECT_NEAR(minX, 175, 1e-3);
    EXPECT_NEAR(maxX, 225, 1e-3);
    EXPECT_NEAR(minY, 150, 1e-3);
    EXPECT_NEAR(maxY, 250, 1e-3);

    // DrawAt and DrawEx: own scale and pivot at another place, or all given.
    s.angle = 0;
    s.scaleX = 2;
    s.scaleY = 2;
    Records().clear();
    // DrawAt uses the sprite's scale 2 and pivot (50, 25), so corner 0 lands at 10 - 2*50 = -90
    // and 20 - 2*25 = -30. DrawEx with scale 1 and zeros elsewhere puts the far corner at (10+100,
    // 20+50).
    s.DrawAt(10, 20);
    s.DrawEx(10, 20, 1, 0, 0, 0, 0); // scaleY 0 means scaleX
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_NEAR(Records()[0].corners[0].x, 10 - 100, 1e-3);
    EXPECT_NEAR(Records()[0].corners[0].y, 20 - 50, 1e-3);
    EXPECT_NEAR(Records()[1].corners[2].x, 110, 1e-3);
    EXPECT_NEAR(Records()[1].corners[2].y, 70, 1e-3);
}

TEST_F(SpriteTest, DestroyedSpriteGivesBackItsTextureButNeverTheDefault) {
    ZINTEX t = game->render.TextureCreate(4, 4);
    auto owner = std::make_unique<ZSPRITE>(t);
    // Making the sprite leaves t as the renderer's last texture. Destroying the sprite clears
    // that, which shows the texture was released.
    ASSERT_EQ(game->render.lastTexture, t);
    owner.reset();
    // The renderer forgets a texture as its last one only when it is released.
    EXPECT_EQ(game->render.lastTexture, nullptr);

    {
        // A missing file leaves the default texture, and this sprite's destruction must not
        // release it. The later sprite still finds it 8 wide with its 64 pixels.
        ZSPRITE missing(dir.File("no-such.png").c_str());
        EXPECT_EQ(missing.quad.texture, game->render.DefaultTexture());
    }
    ZSPRITE after(game->render.DefaultTexture());
    EXPECT_EQ(after.texW, 8);
    EXPECT_EQ(game->render.DefaultTexture()->pixels.size(), 64u);
}

} // namespace
