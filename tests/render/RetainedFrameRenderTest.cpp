// Frames repaint only where their draws changed since the last frame. Whatever changes
// (a draw moved, recoloured, re-blended, clipped, added or dropped; a texture's pixels; the
// clear colour; the scene under the interface), the frame must be the one a full repaint gives.
#include <cstdint>
#include <random>
#include <string>
#include <vector>
#include "RenderFixture.h"
#include "ST/SceneKey.h"
#include "ST/platform/Device.h"
#include "ST/platform/GLDevice.h"

namespace {

struct ITEM {
    int kind; // 0 quad, 1 line, 2 points
    bool scene;
    int texture; // -1 none
    float x, y, w, h;
    uint32_t colour;
    int preset;
    bool clipped;
};

class RetainedFrame : public RenderFixture {
protected:
    static constexpr int W = 320, H = 240;

    void SetUp() override {
        OpenDevice(W, H);
        device = game->render.Device();
        ASSERT_TRUE(device->Resize(W, H)); // the renderer resizes only at its next frame
        for (int i = 0; i < 4; ++i) {
            textures.emplace_back();
            Fill(textures.back(), 0x80u + 0x20u * static_cast<uint32_t>(i));
        }
    }
    void TearDown() override {
        for (TEXTURE& t : textures)
            device->Forget(&t);
    }

    // A w x h texture of one colour, given back with the fixture's; its index.
    int Plain(int w, int h, uint32_t colour) {
        textures.emplace_back();
        TEXTURE& t = textures.back();
        t.width = w;
        t.height = h;
        t.pixels.assign(static_cast<size_t>(w) * h, colour);
        t.dirty = true;
        return static_cast<int>(textures.size()) - 1;
    }

    static void Fill(TEXTURE& t, uint32_t seed) {
        t.width = t.height = 8;
        t.pixels.resize(64);
        for (int i = 0; i < 64; ++i)
            t.pixels[i] = (((seed + i * 37u) & 0xFF) << 24) | ((seed * 7u + i * 13u) & 0xFFFFFF);
        t.dirty = true;
    }

    ITEM RandomItem() {
        ITEM it;
        it.kind = Pick(10) < 8 ? 0 : Pick(2) + 1;
        it.scene = Pick(2) == 0;
        it.texture = Pick(5) - 1;
        it.x = static_cast<float>(Pick(W + 40)) - 20.0f + 0.5f * Pick(2);
        it.y = static_cast<float>(Pick(H + 40)) - 20.0f;
        it.w = 4.0f + static_cast<float>(Pick(80));
        it.h = 4.0f + static_cast<float>(Pick(60));
        it.colour = static_cast<uint32_t>(rng()) | 0x20000000u;
        it.preset = Pick(BLEND_GAME_PRESETS);
        it.clipped = Pick(4) == 0;
        return it;
    }

    void Draw(const ITEM& it) {
        device->SetBlendPreset(it.preset);
        ZINTEX t = it.texture < 0 ? nullptr : &textures[static_cast<size_t>(it.texture)];
        if (it.kind == 0) {
            const VERTEX c[4] = {{it.x, it.y, 0, it.colour, 0, 0},
                                 {it.x, it.y + it.h, 0, it.colour, 0, 2},
                                 {it.x + it.w, it.y + it.h, 0, it.colour, 2, 2},
                                 {it.x + it.w, it.y, 0, it.colour, 2, 0}};
            const CLIP_RECT clip{it.x + it.w / 3, it.y + it.h / 4, it.x + it.w, it.y + it.h / 2};
            device->DrawQuad(c, t, it.clipped ? &clip : nullptr);
        } else if (it.kind == 1) {
            const VERTEX ends[2] = {{it.x, it.y, 0, it.colour, 0, 0},
                                    {it.x + it.w, it.y + it.h, 0, it.colour, 0, 0}};
            device->DrawLine(ends);
        } else {
            const POINT_VERTEX p[3] = {{it.x, it.y, 0, it.colour},
                                       {it.x + it.w, it.y, 0, it.colour},
                                       {it.x, it.y + it.h, 0, it.colour}};
            device->DrawPoints(p, 3, t, 3.0f + it.h / 10);
        }
    }

    // The scene's copy under the interface, as the renderer draws it.
    void SceneCopy() {
        device->SetBlendPreset(1);
        const float w = W, h = H;
        const VERTEX whole[4] = {{0, 0, 0, 0xFFFFFFFF, 0, 0},
                                 {0, h, 0, 0xFFFFFFFF, 0, 1},
                                 {w, h, 0, 0xFFFFFFFF, 1, 1},
                                 {w, 0, 0, 0xFFFFFFFF, 1, 0}};
        device->DrawQuad(whole, device->SceneTexture(), nullptr);
    }

    // A 40 x 40 quad of the texture at (x, 10).
    void Quad(TEXTURE* t, float x) {
        const VERTEX c[4] = {{x, 10, 0, 0xFFFFFFFF, 0, 0},
                             {x, 50, 0, 0xFFFFFFFF, 0, 1},
                             {x + 40, 50, 0, 0xFFFFFFFF, 1, 1},
                             {x + 40, 10, 0, 0xFFFFFFFF, 1, 0}};
        device->DrawQuad(c, t, nullptr);
    }

    // One frame: the scene pass, then the interface pass over the scene's copy. With `keep`,
    // the scene pass keeps the last scene (it must be able to) and its draws are dropped.
    std::vector<uint32_t> Frame(uint32_t sceneClear, uint32_t frameClear, bool keep = false) {
        device->SetTransform(1, 1, 0, 0);
        device->BeginPass(true, sceneClear);
        if (keep) {
            EXPECT_TRUE(device->KeepScene());
        }
        for (const ITEM& it : items)
            if (it.scene) Draw(it);
        device->EndPass();
        device->BeginPass(false, frameClear);
        SceneCopy();
        for (const ITEM& it : items)
            if (!it.scene) Draw(it);
        device->EndPass();
        device->Present();
        std::vector<uint32_t> px;
        EXPECT_TRUE(device->ReadPixels(0, 0, W, H, px));
        return px;
    }

    // Makes one to three random changes to the items, named in `ops` for a failure.
    void Change(uint32_t& sceneClear, std::string& ops) {
        const int changes = 1 + Pick(3);
        for (int c = 0; c < changes; ++c) {
            ITEM& it = items[static_cast<size_t>(Pick(static_cast<int>(items.size())))];
            const int op = Pick(9);
            ops += " " + std::to_string(op);
            switch (op) {
            case 0:
                it.x += static_cast<float>(Pick(21) - 10);
                break;
            case 1:
                it.colour ^= 0x00FF00FFu;
                break;
            case 2:
                it.preset = Pick(BLEND_GAME_PRESETS);
                break;
            case 3:
                it.clipped = !it.clipped;
                break;
            case 4:
                items.insert(items.begin() + Pick(static_cast<int>(items.size())), RandomItem());
                break;
            case 5:
                if (items.size() > 5) items.erase(items.begin() + Pick(static_cast<int>(items.size())));
                break;
            case 6:
                Fill(textures[static_cast<size_t>(Pick(4))], static_cast<uint32_t>(rng()));
                break;
            case 7:
                it.scene = !it.scene;
                break;
            default:
                if (Pick(3) == 0)
                    sceneClear ^= 0x00303030u;
                else
                    it.y += static_cast<float>(Pick(9) - 4);
                break;
            }
        }
    }

    // The frame just painted against the same frame painted whole (which forgets the last).
    void ExpectSameAsWhole(const std::vector<uint32_t>& kept, uint32_t sceneClear, uint32_t frameClear,
                           const std::string& what) {
        device->Resize(W, H);
        const std::vector<uint32_t> whole = Frame(sceneClear, frameClear);
        ASSERT_EQ(kept.size(), whole.size());
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < kept.size(); ++i)
            if (kept[i] != whole[i] && differ++ == 0) first = i;
        ASSERT_EQ(differ, 0u) << what << ", first at " << first % W << "," << first / W << std::hex
                              << " kept " << kept[first] << " whole " << whole[first] << std::dec << " count "
                              << differ;
    }

    int Pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

    DEVICE* device = nullptr;
    std::vector<TEXTURE> textures;
    std::vector<ITEM> items;
    std::mt19937 rng{20261214};
};

TEST_F(RetainedFrame, EveryFrameEqualsTheSameFramePaintedWhole) {
    for (int i = 0; i < 40; ++i)
        items.push_back(RandomItem());
    uint32_t sceneClear = 0xFF203040, frameClear = 0xFF203040;
    Frame(sceneClear, frameClear);
    for (int frame = 0; frame < 60; ++frame) {
        std::string ops; // named in a failure only
        Change(sceneClear, ops);
        const std::vector<uint32_t> kept = Frame(sceneClear, frameClear);
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsWhole(
            kept, sceneClear, frameClear, "frame " + std::to_string(frame) + " (changes" + ops + ")"));
    }
}

// Frames after frames: where the scene changed, the frame paints the scene's draws itself and
// the scene target lags behind until a frame copies from it, samples it or the lag grows too
// big. However long the run, its last frame is the one a full repaint gives.
TEST_F(RetainedFrame, RunsOfFramesEndAsTheirLastFramePaintedWhole) {
    for (int i = 0; i < 40; ++i)
        items.push_back(RandomItem());
    for (ITEM& it : items) { // small scene items: their changes leave the target a little stale
        if (!it.scene) continue;
        it.w = 4.0f + static_cast<float>(Pick(30));
        it.h = 4.0f + static_cast<float>(Pick(30));
    }
    // A scene drawn without blending may leave pixels that are not opaque: its copy is then
    // a draw like any other that samples the target, which is always brought up to date.
    auto blendTheScene = [this] {
        for (ITEM& it : items)
            if (it.scene && it.preset == BLEND_OPAQUE) it.preset = BLEND_ALPHA;
    };
    blendTheScene();
    uint32_t sceneClear = 0xFF203040, frameClear = 0xFF203040;
    Frame(sceneClear, frameClear);
    for (int run = 0; run < 40; ++run) {
        std::string ops; // named in a failure only
        std::vector<uint32_t> kept;
        const int frames = 1 + Pick(6);
        for (int f = 0; f < frames; ++f) {
            // Some frames change nothing of the scene: they copy it where the target lags.
            if (Pick(3) == 0) {
                ITEM& it = items[static_cast<size_t>(Pick(static_cast<int>(items.size())))];
                if (!it.scene) it.colour ^= 0x00FFFF00u;
                ops += " i";
            } else {
                Change(sceneClear, ops);
            }
            blendTheScene();
            ops += " |";
            kept = Frame(sceneClear, frameClear);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsWhole(kept, sceneClear, frameClear,
                                                  "run " + std::to_string(run) + " (changes" + ops + ")"));
    }
}

// A small change of the scene is painted onto the frame while the scene target lags; the
// next frame changes only the interface over that place (the cursor moving onto a piece
// that just turned): its copy of the scene must show the scene as it is now.
TEST_F(RetainedFrame, AnInterfaceChangeOverAFreshSceneChangeShowsTheNewScene) {
    const ITEM piece{0, true, -1, 100, 100, 20, 20, 0xFFFF0000, BLEND_ALPHA, false};
    const ITEM cursor{0, false, -1, 10, 10, 10, 10, 0x80FFFFFF, BLEND_ALPHA, false};
    items = {piece, cursor};
    const uint32_t clear = 0xFF203040;
    Frame(clear, clear);
    items[0].colour = 0xFF0000FF; // the first change of the scene brings its target up to date
    Frame(clear, clear);
    items[0].colour = 0xFF00FF00; // the scene changes, the interface does not
    Frame(clear, clear);
    items[1].x = items[1].y = 104; // the interface changes over it, the scene does not
    const std::vector<uint32_t> kept = Frame(clear, clear);
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsWhole(kept, clear, clear, "the cursor over the changed piece"));
}

// A scene pass that keeps the last scene records nothing; the frames after it, whatever
// changes over it and however much of the scene target lagged, are those a full repaint gives.
TEST_F(RetainedFrame, FramesOverAKeptSceneEqualTheSameFramesPaintedWhole) {
    for (int i = 0; i < 40; ++i)
        items.push_back(RandomItem());
    for (ITEM& it : items) { // small scene items, so the target lags a little after a change
        if (!it.scene) continue;
        it.w = 4.0f + static_cast<float>(Pick(30));
        it.h = 4.0f + static_cast<float>(Pick(30));
        if (it.preset == BLEND_OPAQUE) it.preset = BLEND_ALPHA;
    }
    uint32_t sceneClear = 0xFF203040;
    const uint32_t frameClear = 0xFF203040;
    Frame(sceneClear, frameClear);
    for (int run = 0; run < 40; ++run) {
        std::string ops; // named in a failure only
        std::vector<uint32_t> kept;
        // A change of the scene, then frames where only the interface changes, or nothing.
        if (Pick(4) != 0) {
            ITEM& it = items[static_cast<size_t>(Pick(static_cast<int>(items.size())))];
            if (it.scene) {
                it.x += static_cast<float>(Pick(21) - 10);
                it.colour ^= 0x00FF00FFu;
                ops += " scene";
                Frame(sceneClear, frameClear);
            }
        }
        const int frames = 1 + Pick(4);
        for (int f = 0; f < frames; ++f) {
            ITEM& it = items[static_cast<size_t>(Pick(static_cast<int>(items.size())))];
            if (!it.scene && Pick(3) != 0) {
                it.x = static_cast<float>(Pick(W));
                it.y = static_cast<float>(Pick(H));
                ops += " i";
            }
            ops += " |";
            kept = Frame(sceneClear, frameClear, true);
        }
        ASSERT_NO_FATAL_FAILURE(
            ExpectSameAsWhole(kept, sceneClear, frameClear, "run " + std::to_string(run) + " (" + ops + ")"));
    }
    // A new target, or another clear colour, has no scene to keep.
    device->Resize(W, H);
    device->BeginPass(true, sceneClear);
    EXPECT_FALSE(device->KeepScene());
    device->EndPass();
    device->BeginPass(true, sceneClear ^ 0x00101010u);
    EXPECT_FALSE(device->KeepScene());
    device->EndPass();
}

// An unchanged frame needs no swap; an uncovered window gets the whole frame once.
TEST_F(RetainedFrame, OnlyAnUncoveredWindowGetsAnUnchangedFrameAgain) {
    for (int i = 0; i < 10; ++i)
        items.push_back(RandomItem());
    Frame(0xFF000000, 0xFF000000);
    Frame(0xFF000000, 0xFF000000);
    EXPECT_FALSE(device->Present());
    device->Repaint();
    EXPECT_TRUE(device->Present());
    EXPECT_FALSE(device->Present());
}

// A texture filled again in the middle of a pass: draws recorded before the upload show the
// old pixels, draws after it the new ones, as if each were painted when it was issued.
TEST_F(RetainedFrame, DrawsBeforeAnUploadInThePassKeepTheOldPixels) {
    TEXTURE t;
    auto fill = [&t](uint32_t colour) {
        t.width = t.height = 4;
        t.pixels.assign(16, colour);
        t.dirty = true;
    };
    auto quad = [&](float x) { Quad(&t, x); };
    for (bool scenePass : {true, false}) {
        SCOPED_TRACE(scenePass ? "scene pass" : "interface pass");
        device->SetTransform(1, 1, 0, 0);
        device->BeginPass(true, 0xFF000000);
        if (scenePass) device->SetBlendPreset(0);
        fill(0xFFFF0000);
        if (scenePass) quad(10);
        fill(0xFF0000FF);
        if (scenePass) quad(100);
        device->EndPass();
        device->BeginPass(false, 0xFF000000);
        device->SetBlendPreset(0);
        if (scenePass) {
            SceneCopy();
        } else {
            fill(0xFFFF0000);
            quad(10);
            fill(0xFF0000FF);
            quad(100);
        }
        device->EndPass();
        device->Present();
        EXPECT_EQ(Pixel(30, 30) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(Pixel(120, 30) & 0xFFFFFF, 0x0000FFu);
        device->Resize(W, H); // the next case is painted whole
    }
    device->Forget(&t);
}

// Where the whole scene changed, its draws are painted with the interface pass, after it:
// a texture the scene drew and the interface then fills again or forgets must still paint
// the scene as it was when the scene was drawn.
TEST_F(RetainedFrame, SceneDrawsKeepTheirTexturesUntilTheFrameIsPainted) {
    for (bool forget : {false, true}) {
        SCOPED_TRACE(forget ? "forgotten" : "filled again");
        TEXTURE t;
        t.width = t.height = 4;
        t.pixels.assign(16, 0xFFFF0000);
        t.dirty = true;
        device->Resize(W, H); // the whole scene changes
        device->SetTransform(1, 1, 0, 0);
        device->BeginPass(true, 0xFF000000);
        device->SetBlendPreset(0);
        Quad(&t, 10);
        device->EndPass();
        device->BeginPass(false, 0xFF000000);
        SceneCopy();
        if (forget) {
            device->Forget(&t);
        } else {
            t.pixels.assign(16, 0xFF0000FF);
            t.dirty = true;
            device->SetBlendPreset(0);
            Quad(&t, 100);
        }
        device->EndPass();
        device->Present();
        EXPECT_EQ(Pixel(30, 30) & 0xFFFFFF, 0xFF0000u);
        if (!forget) {
            EXPECT_EQ(Pixel(120, 30) & 0xFFFFFF, 0x0000FFu);
        }
        device->Forget(&t);
    }
}

// Textures of one size first drawn in the middle of a pass make their atlas page grow
// (twice): the draws recorded before keep sampling what they drew from, and the next frame
// finds every texture in the grown page.
TEST_F(RetainedFrame, TexturesKeepTheirPixelsWhenTheirPageGrowsInAPass) {
    constexpr int COUNT = 9; // a page of 4 layers grows to 8, then to 16
    auto colourOf = [](int i) {
        return 0xFF000000u | (0x1Cu * static_cast<uint32_t>(i + 1)) << 16 |
               0x40u * static_cast<uint32_t>(i % 4);
    };
    std::vector<TEXTURE> own(COUNT);
    for (int i = 0; i < COUNT; ++i) {
        TEXTURE& t = own[static_cast<size_t>(i)];
        t.width = 7; // a size no other test draws
        t.height = 5;
        t.pixels.assign(35, colourOf(i));
        t.dirty = true;
    }
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame ? "the next frame" : "the frame of the uploads");
        device->SetTransform(1, 1, 0, 0);
        device->BeginPass(true, 0xFF000000);
        device->EndPass();
        device->BeginPass(false, 0xFF000000);
        device->SetBlendPreset(0);
        for (int i = 0; i < COUNT; ++i) {
            const float x = 10.0f + 30.0f * static_cast<float>(i);
            const VERTEX c[4] = {{x, 10, 0, 0xFFFFFFFF, 0, 0},
                                 {x, 30, 0, 0xFFFFFFFF, 0, 1},
                                 {x + 20, 30, 0, 0xFFFFFFFF, 1, 1},
                                 {x + 20, 10, 0, 0xFFFFFFFF, 1, 0}};
            device->DrawQuad(c, &own[static_cast<size_t>(i)], nullptr);
        }
        device->EndPass();
        device->Present();
        for (int i = 0; i < COUNT; ++i)
            EXPECT_EQ(Pixel(20 + 30 * i, 20) & 0xFFFFFF, colourOf(i) & 0xFFFFFF) << "texture " << i;
        device->Resize(W, H); // the next frame is painted whole
    }
    for (TEXTURE& t : own)
        device->Forget(&t);
}

// A page of an atlas grows while a pass that drew from it waits to be painted: a texture of
// another page painted between them must not take the old page's place.
TEST_F(RetainedFrame, DrawsBeforeTheirPageGrewInThePassKeepTheirPixels) {
    GL_DEVICE* gl = dynamic_cast<GL_DEVICE*>(device);
    ASSERT_NE(gl, nullptr);
    // Sizes no other test draws: four fill a page of the first, the fifth makes it grow.
    const uint32_t colours[5] = {0xFFE03020, 0xFF20C040, 0xFF3050E0, 0xFFD0D020, 0xFF20D0D0};
    std::vector<int> own;
    for (uint32_t c : colours)
        own.push_back(Plain(11, 9, c));
    const int other = Plain(13, 6, 0xFFFFFFFF);
    device->SetTransform(1, 1, 0, 0);
    device->BeginPass(true, 0xFF000000);
    device->EndPass();
    device->BeginPass(false, 0xFF000000);
    device->SetBlendPreset(BLEND_OPAQUE);
    Quad(&textures[static_cast<size_t>(other)], 10); // painted first: its page is bound after it
    for (int i = 0; i < 4; ++i)
        Quad(&textures[static_cast<size_t>(own[static_cast<size_t>(i)])],
             60.0f + 50.0f * static_cast<float>(i));
    const unsigned pages = gl->AtlasPageAllocations();
    Quad(&textures[static_cast<size_t>(own[4])], 260);
    ASSERT_EQ(gl->AtlasPageAllocations(), pages + 1) << "the fifth texture did not grow its page";
    device->EndPass();
    device->Present();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Pixel(80 + 50 * i, 30) & 0xFFFFFF, colours[i] & 0xFFFFFF) << "texture " << i;
}

// The scene moves a little (its target now lags there) in the frame where the interface
// draws a texture for the first time, which grows the atlas page the scene's draws sample;
// the next frame keeps the scene and changes the interface over the lagging place. The
// target catches up from the kept scene's draws, which must find the page as it grew.
TEST_F(RetainedFrame, AKeptSceneCatchesUpAfterItsPageGrew) {
    GL_DEVICE* gl = dynamic_cast<GL_DEVICE*>(device);
    ASSERT_NE(gl, nullptr);
    const uint32_t colours[5] = {0xFFE03020, 0xFF20C040, 0xFF3050E0, 0xFFD0D020, 0xFF20D0D0};
    std::vector<int> own;
    for (uint32_t c : colours)
        own.push_back(Plain(12, 10, c));         // four fill a page, the fifth makes it grow
    const int cursor = Plain(5, 14, 0xFFFFFFFF); // of a page of its own, bound when uploaded
    for (int i = 0; i < 4; ++i)                  // the scene: the four, side by side
        items.push_back({0, true, own[static_cast<size_t>(i)], 20.0f + 60.0f * static_cast<float>(i), 100, 40,
                         40, 0xFFFFFFFF, BLEND_ALPHA, false});
    const uint32_t clear = 0xFF203040;
    Frame(clear, clear);
    items[1].colour = 0xFFC0C0C0; // the first change of the scene brings its target up to date
    Frame(clear, clear);
    items[0].x += 2; // the target lags there
    items.push_back({0, false, own[4], 200, 20, 30, 30, 0xFFFFFFFF, BLEND_ALPHA, false});
    const unsigned pages = gl->AtlasPageAllocations();
    Frame(clear, clear);
    ASSERT_EQ(gl->AtlasPageAllocations(), pages + 1) << "the interface's texture did not grow the page";
    items.push_back({0, false, cursor, 30, 110, 12, 20, 0xFFFFFFFF, BLEND_ALPHA, false});
    const std::vector<uint32_t> kept = Frame(clear, clear, true);
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsWhole(kept, clear, clear, "the cursor over the moved piece"));
}

// The same through the renderer: a scene kept by its key, while the first upload of an
// interface texture grew the page of the scene's textures.
TEST_F(RetainedFrame, TheRenderersKeptSceneCatchesUpAfterItsPageGrew) {
    RENDER& render = game->render;
    const uint32_t colours[5] = {0xFFE03020, 0xFF20C040, 0xFF3050E0, 0xFFD0D020, 0xFF20D0D0};
    std::vector<ZINTEX> own;
    for (uint32_t c : colours) {
        own.push_back(render.TextureCreate(10, 12)); // four fill a page, the fifth makes it grow
        ASSERT_NE(own.back(), nullptr);
        TextureFill(c, own.back());
    }
    ZINTEX cursor = render.TextureCreate(6, 15); // of a page of its own, bound when uploaded
    ASSERT_NE(cursor, nullptr);
    TextureFill(0xFFFFFFFF, cursor);
    auto sprite = [&render](ZINTEX t, float x, float y, float w, float h, uint32_t colour) {
        SPRITE_QUAD q;
        q.corners[0] = {0, 0, 0, 0};
        q.corners[1] = {0, h, 0, 1};
        q.corners[2] = {w, h, 1, 1};
        q.corners[3] = {w, 0, 1, 0};
        q.texture = t;
        q.colour = colour;
        render.DrawSprite(q, x, y, 1, 1, 0, 0, 0);
    };
    float pieceX = 20;
    uint32_t tint = 0xFFFFFFFF;
    int stage = 0; // 1: the interface's texture is drawn; 2: and the cursor over the piece
    SCENE_KEY key;
    bool kept = false;
    auto frame = [&] {
        render.clearColor = 0xFF203040;
        EXPECT_EQ(render.BeginFrame(), 0);
        key.Clear();
        key.Add(pieceX);
        key.Add(tint);
        kept = render.KeepScene(key);
        if (!kept)
            for (int i = 0; i < 4; ++i)
                sprite(own[static_cast<size_t>(i)], i ? 20.0f + 60.0f * static_cast<float>(i) : pieceX, 100,
                       40, 40, i == 1 ? tint : 0xFFFFFFFF);
        render.EndScenePass();
        render.BeginCompositePass();
        if (stage >= 1) sprite(own[4], 200, 20, 30, 30, 0xFFFFFFFF);
        if (stage >= 2) sprite(cursor, 30, 110, 12, 20, 0xFFFFFFFF);
        render.EndFrame();
        std::vector<uint32_t> px;
        EXPECT_TRUE(render.Device()->ReadPixels(0, 0, W, H, px));
        return px;
    };
    render.ResetDevice();
    frame();
    tint = 0xFFC0C0C0; // the first change of the scene brings its target up to date
    frame();
    pieceX += 2; // the target lags there
    stage = 1;
    GL_DEVICE* gl = dynamic_cast<GL_DEVICE*>(render.Device());
    ASSERT_NE(gl, nullptr);
    const unsigned pages = gl->AtlasPageAllocations();
    frame();
    ASSERT_EQ(gl->AtlasPageAllocations(), pages + 1) << "the interface's texture did not grow the page";
    stage = 2;
    const std::vector<uint32_t> shown = frame();
    EXPECT_TRUE(kept) << "the scene was not kept";
    render.ResetDevice();
    const std::vector<uint32_t> whole = frame();
    EXPECT_FALSE(kept);
    ASSERT_EQ(shown.size(), whole.size());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != whole[i] && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << "first at " << first % W << "," << first / W << std::hex << " shown "
                          << shown[first] << " whole " << whole[first];
    for (ZINTEX t : own)
        render.ReleaseTexture(t);
    render.ReleaseTexture(cursor);
}

} // namespace
