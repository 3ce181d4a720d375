// A held group is painted once into a layer of its own and shown wherever it goes. Whatever
// happens to it (moved by whole pixels or not, recoloured, joined, dropped, pushed off the
// edge, its scene kept), each frame must be the one a full repaint gives, and within a level
// or two of the group painted straight onto the scene.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "RenderFixture.h"
#include "ST/platform/Device.h"
#include "ST/platform/GLDevice.h"

namespace {

struct PART {
    float x, y, w, h;
    int texture; // -1 none
    uint32_t colour;
    int preset;
    bool clipped; // only its middle painted, as a piece's part of its page
};

class HeldLayer : public RenderFixture {
protected:
    static constexpr int W = 320, H = 240;

    void SetUp() override {
        OpenDevice(W, H);
        device = game->render.Device();
        gl = dynamic_cast<GL_DEVICE*>(device);
        ASSERT_NE(gl, nullptr);
        ASSERT_TRUE(device->Resize(W, H));
        for (uint32_t i = 0; i < 3; ++i) {
            textures.emplace_back();
            TEXTURE& t = textures.back();
            t.width = t.height = 16;
            for (uint32_t k = 0; k < 256; ++k)
                t.pixels.push_back((((k * 29u + i * 90u) % 256u) << 24) | ((k * 2654435761u + i) & 0xFFFFFF));
            t.dirty = true;
        }
        // The table under the group, the scene's draws after it, the interface over it.
        table = {{40, 30, 200, 150, 0, 0xFFFFFFFF, BLEND_ALPHA, false},
                 {90, 60, 120, 90, 1, 0xC0FF8040, BLEND_ADDITIVE, false},
                 {150, 100, 60, 60, -1, 0x8040A0FF, BLEND_ALPHA, false}};
        after = {{120, 90, 50, 40, 2, 0xE0FFFFFF, BLEND_ALPHA, false}};
        overlay = {{95, 85, 40, 30, -1, 0x9000FF00, BLEND_ALPHA, false}};
        // Shadows, pieces (clipped, as pieces are drawn from their atlas page), a glow.
        group = {{6, 6, 40, 40, 0, 0x66000000, BLEND_ALPHA, false},
                 {46, 6, 40, 40, 0, 0x66000000, BLEND_ALPHA, false},
                 {0, 0, 40, 40, 1, 0xFFFFFFFF, BLEND_ALPHA, true},
                 {40, 0, 40, 40, 2, 0xFFFFFFFF, BLEND_ALPHA, true},
                 {-4, -4, 88, 48, 2, 0x60FFFFA0, BLEND_ADDITIVE, false}};
    }
    void TearDown() override {
        for (TEXTURE& t : textures)
            device->Forget(&t);
    }

    void Draw(const PART& p, float dx = 0, float dy = 0) {
        device->SetBlendPreset(p.preset);
        const float x = p.x + dx, y = p.y + dy;
        const VERTEX c[4] = {{x, y, 0, p.colour, 0, 0},
                             {x, y + p.h, 0, p.colour, 0, 1},
                             {x + p.w, y + p.h, 0, p.colour, 1, 1},
                             {x + p.w, y, 0, p.colour, 1, 0}};
        const CLIP_RECT clip{x + 3, y + 2, x + p.w - 3, y + p.h - 2};
        device->DrawQuad(c, p.texture < 0 ? nullptr : &textures[static_cast<size_t>(p.texture)],
                         p.clipped ? &clip : nullptr);
    }

    // One frame as the game draws it; `layered` wraps the group in a layer, `keep` keeps the
    // last scene (it must be able to).
    std::vector<uint32_t> Frame(bool layered, bool keep = false) {
        device->SetTransform(1, 1, 0, 0);
        device->BeginPass(true, 0xFF203040);
        if (keep) {
            EXPECT_TRUE(device->KeepScene());
        }
        for (const PART& p : table)
            Draw(p);
        // The board's camera moves the held group's draws; pieces are drawn smooth.
        device->SetTransform(1, 1, 7, 5);
        device->SetFiltering(true);
        if (layered) device->BeginLayer();
        for (const PART& p : group)
            Draw(p, gx, gy);
        if (sparks) {
            const POINT_VERTEX points[2] = {{gx + 10, gy + 30, 0, 0xC0FFFFFF},
                                            {gx + 60, gy + 12, 0, 0x80FFE080}};
            device->SetBlendPreset(BLEND_ADDITIVE_POINTS);
            device->DrawPoints(points, 2, &textures[0], 6.0f);
        }
        if (layered) device->EndLayer();
        device->SetFiltering(false);
        device->SetTransform(1, 1, 0, 0);
        for (const PART& p : after)
            Draw(p);
        const VERTEX line[2] = {{100, 70, 0, 0xFFFF0000, 0, 0}, {200, 140, 0, 0xFFFF0000, 0, 0}};
        device->DrawLine(line);
        device->EndPass();
        device->BeginPass(false, 0xFF000000);
        device->SetBlendPreset(BLEND_ALPHA);
        const float w = W, h = H;
        const VERTEX whole[4] = {{0, 0, 0, 0xFFFFFFFF, 0, 0},
                                 {0, h, 0, 0xFFFFFFFF, 0, 1},
                                 {w, h, 0, 0xFFFFFFFF, 1, 1},
                                 {w, 0, 0, 0xFFFFFFFF, 1, 0}};
        device->DrawQuad(whole, device->SceneTexture(), nullptr);
        for (const PART& p : overlay)
            Draw(p);
        device->EndPass();
        device->Present();
        std::vector<uint32_t> px;
        EXPECT_TRUE(device->ReadPixels(0, 0, W, H, px));
        return px;
    }

    // The same frame painted whole (a new target forgets the last frame and the layer).
    std::vector<uint32_t> Whole(bool layered) {
        device->Resize(W, H);
        return Frame(layered);
    }

    DEVICE* device = nullptr;
    GL_DEVICE* gl = nullptr;
    std::vector<TEXTURE> textures;
    std::vector<PART> table, group, after, overlay;
    float gx = 100.5f, gy = 80.25f;
    bool sparks = true; // added over the group, within its layer
};

// How far apart two frames are: the count of differing pixels and the largest difference of
// a channel.
struct APART {
    size_t pixels = 0;
    int most = 0;
    size_t first = 0;
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1; // the differing pixels' bounds
};
APART Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int W) {
    APART d;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (d.pixels++ == 0) d.first = i;
        const int x = static_cast<int>(i % W), y = static_cast<int>(i / W);
        d.x0 = std::min(d.x0, x);
        d.y0 = std::min(d.y0, y);
        d.x1 = std::max(d.x1, x);
        d.y1 = std::max(d.y1, y);
        for (int s : {0, 8, 16})
            d.most = std::max(d.most, std::abs(static_cast<int>((a[i] >> s) & 0xFF) -
                                               static_cast<int>((b[i] >> s) & 0xFF)));
    }
    return d;
}

TEST_F(HeldLayer, EachFrameOfADraggedGroupEqualsTheSameFramePaintedWhole) {
    enum CHANGE { NOTHING, GLOW, JOIN, TABLE, AFTER, KEEP };
    struct STEP {
        const char* what;
        float dx, dy;
        CHANGE change;
        bool layered;
        int paints; // times the layer is painted for the frame; -1: either
    };
    const STEP steps[] = {
        {"lifted", 0, 0, NOTHING, true, 1}, // from a frame without a layer
        {"moved by whole pixels", 3, 1, NOTHING, true, 0},
        {"moved back and down", -5, 2, NOTHING, true, 0},
        {"scene kept", 0, 0, KEEP, true, 0},
        {"moved by half a pixel", 0.5f, 0, NOTHING, true, 1},
        {"the table under it changed", 0, 0, TABLE, true, 0},
        {"a draw after it changed", 2, 0, AFTER, true, 0},
        {"its glow changed", 0, 0, GLOW, true, 1},
        {"a piece joined", 1, 1, JOIN, true, 1},
        {"half off the left edge", -140, 0, NOTHING, true, 1},
        {"moved along the edge", 0, 3, NOTHING, true, 0},
        {"back on the table", 140, 0, NOTHING, true, 1},
        {"dropped", 0, 0, NOTHING, false, 0},
        {"lifted again", 0, 0, NOTHING, true, 1},
    };
    Frame(false);
    size_t mostPixels = 0;
    int mostLevels = 0;
    for (const STEP& s : steps) {
        gx += s.dx;
        gy += s.dy;
        if (s.change == GLOW) group.back().colour ^= 0x00306000u;
        if (s.change == JOIN) group.push_back({80, 0, 40, 40, 1, 0xFFFFFFFF, BLEND_ALPHA, true});
        if (s.change == TABLE) table[1].colour ^= 0x00FF00FFu;
        if (s.change == AFTER) after[0].x += 4;
        const unsigned paints = gl->LayerPaints();
        const std::vector<uint32_t> kept = Frame(s.layered, s.change == KEEP);
        if (s.paints >= 0) {
            EXPECT_EQ(gl->LayerPaints() - paints, static_cast<unsigned>(s.paints)) << s.what;
        }
        const std::vector<uint32_t> whole = Whole(s.layered);
        const APART d = Compare(kept, whole, W);
        ASSERT_EQ(d.pixels, 0u) << s.what << ": first at " << d.first % W << "," << d.first / W << std::hex
                                << " kept " << kept[d.first] << " whole " << whole[d.first];
        // Straight onto the scene, the group's pixels round differently where translucent.
        const APART flat = Compare(whole, Whole(false), W);
        EXPECT_LE(flat.most, 2) << s.what << ": at " << flat.first % W << "," << flat.first / W;
        EXPECT_LE(flat.pixels, 2000u) << s.what;
        // Nothing but the group differs: its draws lie within (-6, -6)..(126, 52) of it.
        if (flat.pixels > 0) {
            EXPECT_GE(flat.x0, static_cast<int>(std::floor(gx)) + 7 - 6) << s.what;
            EXPECT_GE(flat.y0, static_cast<int>(std::floor(gy)) + 5 - 6) << s.what;
            EXPECT_LE(flat.x1, static_cast<int>(std::ceil(gx)) + 7 + 126) << s.what;
            EXPECT_LE(flat.y1, static_cast<int>(std::ceil(gy)) + 5 + 52) << s.what;
        }
        mostPixels = std::max(mostPixels, flat.pixels);
        mostLevels = std::max(mostLevels, flat.most);
        Whole(s.layered); // the device as the step left it, for the next step
    }
    RecordProperty("layered_vs_flat_pixels", static_cast<int>(mostPixels));
    RecordProperty("layered_vs_flat_levels", mostLevels);
    std::printf("layered against flat: at most %zu pixels apart, by at most %d levels\n", mostPixels,
                mostLevels);
}

// A held group lands on the frame with the sum the blend unit makes of it straight on the
// scene: the same 8-bit rounding for every pair of colour and alpha a premultiplied layer
// can hold, over every level of the scene under it, wherever the group goes.
TEST_F(HeldLayer, APremultipliedGroupLandsExactlyAsStraightOnTheScene) {
    TEXTURE& layerColours = textures[1];
    TEXTURE& sceneColours = textures[2];
    layerColours.width = layerColours.height = 64;
    sceneColours.width = sceneColours.height = 64;
    layerColours.pixels.clear();
    sceneColours.pixels.clear();
    for (uint32_t k = 0; k < 64 * 64; ++k) {
        const uint32_t a = k & 0xFF, r = (k * 7u) % (a + 1), g = (k * 13u + 5) % (a + 1),
                       b = (k >> 8) * 17u % (a + 1);
        layerColours.pixels.push_back(a << 24 | r << 16 | g << 8 | b);
        sceneColours.pixels.push_back(0xFF000000u | ((k * 2654435761u) >> 8));
    }
    layerColours.dirty = sceneColours.dirty = true;
    table = {{0, 0, W, H, 2, 0xFFFFFFFF, BLEND_ALPHA, false}};
    group = {{0, 0, 192, 192, 1, 0xFFFFFFFF, BLEND_PREMULTIPLIED, false}};
    after.clear();
    overlay.clear();
    sparks = false; // added light rounds otherwise on a layer than on the scene
    gx = 10;
    gy = 5;
    Frame(false);
    for (const int dx : {0, 7, 13}) { // lifted, then moved by whole pixels
        gx += static_cast<float>(dx);
        const std::vector<uint32_t> layered = Frame(true);
        const std::vector<uint32_t> flat = Whole(false);
        const APART d = Compare(layered, flat, W);
        EXPECT_EQ(d.pixels, 0u) << "moved " << dx << ": first at " << d.first % W << "," << d.first / W
                                << std::hex << " layered " << layered[d.first] << " flat " << flat[d.first];
        Whole(true);
    }
}

// A group dropped, one of its pieces' textures filled again, the group lifted where its layer
// was painted: the same draws at the same place, but the layer must show the new pixels.
TEST_F(HeldLayer, ALayerIsPaintedAgainAfterATextureItHoldsWasFilledAgain) {
    Frame(false);
    Frame(true);  // lifted: its layer painted
    Frame(false); // dropped: the layer keeps what it painted
    TEXTURE& piece = textures[1];
    piece.pixels.assign(256, 0xFF2060C0u);
    piece.dirty = true;
    const unsigned paints = gl->LayerPaints();
    const std::vector<uint32_t> lifted = Frame(true);
    EXPECT_EQ(gl->LayerPaints() - paints, 1u);
    const std::vector<uint32_t> whole = Whole(true);
    const APART d = Compare(lifted, whole, W);
    EXPECT_EQ(d.pixels, 0u) << "first at " << d.first % W << "," << d.first / W << std::hex << " lifted "
                            << lifted[d.first] << " whole " << whole[d.first];
}

} // namespace
