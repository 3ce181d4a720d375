#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>
#include "ST/platform/TextureAtlas.h"

namespace {

// A board's pieces, all of one size: every one gets a layer no other holds, in pages that
// grow so that a size of few textures takes little room.
TEST(TextureAtlas, TexturesOfOneSizeGetLayersOfTheirOwnInGrowingPages) {
    TEXTURE_ATLAS atlas;
    std::set<std::pair<int, int>> taken;
    std::vector<int> made; // room of each page as it was made
    std::vector<ATLAS_SLOT> slots;
    for (int i = 0; i < 858; ++i) {
        bool newPage = false;
        const ATLAS_SLOT s = atlas.Alloc(48, 40, newPage);
        ASSERT_GE(s.page, 0);
        ASSERT_LT(s.layer, atlas.Layers(s.page));
        EXPECT_TRUE(taken.insert({s.page, s.layer}).second) << "layer " << s.layer << " of page " << s.page;
        if (newPage) made.push_back(atlas.Layers(s.page));
        slots.push_back(s);
    }
    EXPECT_EQ(made, (std::vector<int>{4, 32, 256, 256, 256, 256}));
    // Another size never shares a page with them.
    bool newPage = false;
    const ATLAS_SLOT other = atlas.Alloc(48, 41, newPage);
    EXPECT_TRUE(newPage);
    EXPECT_EQ(taken.count({other.page, other.layer}), 0u);
    EXPECT_EQ(atlas.LivePages(), 7);
    // The board goes: its pages go with it; the other texture's stays.
    int emptied = 0;
    for (const ATLAS_SLOT& s : slots)
        emptied += atlas.Free(s);
    EXPECT_EQ(emptied, 6);
    EXPECT_EQ(atlas.LivePages(), 1);
}

TEST(TextureAtlas, AFreedLayerIsTakenAgainBeforeANewPage) {
    TEXTURE_ATLAS atlas;
    bool newPage = false;
    std::vector<ATLAS_SLOT> s;
    for (int i = 0; i < 4; ++i)
        s.push_back(atlas.Alloc(16, 16, newPage));
    EXPECT_FALSE(atlas.Free(s[2]));
    const ATLAS_SLOT again = atlas.Alloc(16, 16, newPage);
    EXPECT_FALSE(newPage);
    EXPECT_EQ(again.page, s[2].page);
    EXPECT_EQ(again.layer, s[2].layer);
}

TEST(TextureAtlas, OnlySmallTexturesFit) {
    const struct {
        int w, h;
        bool fits;
    } cases[] = {{1, 1, true},    {128, 128, true}, {129, 8, false},
                 {8, 129, false}, {0, 8, false},    {1024, 768, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(TEXTURE_ATLAS::Fits(c.w, c.h), c.fits) << c.w << "x" << c.h;
        bool newPage = false;
        EXPECT_EQ(TEXTURE_ATLAS().Alloc(c.w, c.h, newPage).page >= 0, c.fits) << c.w << "x" << c.h;
    }
}

} // namespace
