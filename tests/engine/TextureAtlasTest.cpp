#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>
#include "ST/platform/TextureAtlas.h"

namespace {

// A board's pieces, all of one size: every one gets a layer no other holds, in one page
// that grows as they come (its layers kept), so that a size of few textures takes little
// room; a page at the most layers is followed by another.
TEST(TextureAtlas, TexturesOfOneSizeGetLayersOfTheirOwnInAPageThatGrows) {
    TEXTURE_ATLAS atlas(512);
    std::set<std::pair<int, int>> taken;
    std::vector<int> made;                  // room of each page as it was made
    std::vector<std::pair<int, int>> grown; // layers kept and room after, as the page grew
    std::vector<ATLAS_SLOT> slots;
    for (int i = 0; i < 858; ++i) {
        ATLAS_CHANGE change;
        const ATLAS_SLOT s = atlas.Alloc(48, 40, change);
        ASSERT_GE(s.page, 0);
        ASSERT_LT(s.layer, atlas.Layers(s.page));
        EXPECT_TRUE(taken.insert({s.page, s.layer}).second) << "layer " << s.layer << " of page " << s.page;
        if (change.newPage) made.push_back(atlas.Layers(s.page));
        if (change.grownFrom) {
            EXPECT_EQ(s.layer, change.grownFrom) << "the first new layer";
            grown.push_back({change.grownFrom, atlas.Layers(s.page)});
        }
        slots.push_back(s);
    }
    EXPECT_EQ(made, (std::vector<int>{4, 4}));
    EXPECT_EQ(grown, (std::vector<std::pair<int, int>>{{4, 8},
                                                       {8, 16},
                                                       {16, 32},
                                                       {32, 64},
                                                       {64, 128},
                                                       {128, 256},
                                                       {256, 512},
                                                       {4, 8},
                                                       {8, 16},
                                                       {16, 32},
                                                       {32, 64},
                                                       {64, 128},
                                                       {128, 256},
                                                       {256, 512}}));
    EXPECT_EQ(slots.front().page, slots[511].page);
    EXPECT_NE(slots.front().page, slots[512].page);
    // Another size never shares a page with them.
    ATLAS_CHANGE change;
    const ATLAS_SLOT other = atlas.Alloc(48, 41, change);
    EXPECT_TRUE(change.newPage);
    EXPECT_EQ(taken.count({other.page, other.layer}), 0u);
    EXPECT_EQ(atlas.LivePages(), 3);
    // The board goes: its pages go with it; the other texture's stays.
    int emptied = 0;
    for (const ATLAS_SLOT& s : slots)
        emptied += atlas.Free(s);
    EXPECT_EQ(emptied, 2);
    EXPECT_EQ(atlas.LivePages(), 1);
}

// A cut makes room for all its pieces before the first: the pieces that follow take layers
// of their own and change no page; a page with room left grows once, by what is missing,
// and what a page cannot hold goes to another.
TEST(TextureAtlas, RoomReservedBeforeACutIsMadeOnceAndNoPageChangesAfter) {
    const struct {
        int before; // textures of the size already placed
        int count;
        std::vector<int> made;                  // room of each new page
        std::vector<std::pair<int, int>> grown; // layers kept and room after
    } cases[] = {
        {0, 858, {512, 346}, {}},
        {0, 3, {4}, {}},
        {3, 858, {349}, {{4, 512}}},
        {3, 1, {}, {}},
    };
    for (const auto& c : cases) {
        TEXTURE_ATLAS atlas(512);
        std::set<std::pair<int, int>> taken;
        ATLAS_CHANGE change;
        for (int i = 0; i < c.before; ++i) {
            const ATLAS_SLOT s = atlas.Alloc(48, 40, change);
            taken.insert({s.page, s.layer});
        }
        std::vector<int> made;
        std::vector<std::pair<int, int>> grown;
        for (const ATLAS_GROWTH& g : atlas.Reserve(48, 40, c.count)) {
            if (g.change.newPage) made.push_back(atlas.Layers(g.page));
            if (g.change.grownFrom) grown.push_back({g.change.grownFrom, atlas.Layers(g.page)});
        }
        EXPECT_EQ(made, c.made) << c.before << " then " << c.count;
        EXPECT_EQ(grown, c.grown) << c.before << " then " << c.count;
        for (int i = 0; i < c.count; ++i) {
            const ATLAS_SLOT s = atlas.Alloc(48, 40, change);
            ASSERT_GE(s.page, 0);
            ASSERT_LT(s.layer, atlas.Layers(s.page));
            EXPECT_FALSE(change.newPage || change.grownFrom) << "texture " << i << " of " << c.count;
            EXPECT_TRUE(taken.insert({s.page, s.layer}).second)
                << "layer " << s.layer << " of page " << s.page;
        }
    }
}

TEST(TextureAtlas, AFreedLayerIsTakenAgainBeforeANewPage) {
    TEXTURE_ATLAS atlas;
    ATLAS_CHANGE change;
    std::vector<ATLAS_SLOT> s;
    for (int i = 0; i < 4; ++i)
        s.push_back(atlas.Alloc(16, 16, change));
    EXPECT_FALSE(atlas.Free(s[2]));
    const ATLAS_SLOT again = atlas.Alloc(16, 16, change);
    EXPECT_FALSE(change.newPage);
    EXPECT_EQ(change.grownFrom, 0);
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
        ATLAS_CHANGE change;
        EXPECT_EQ(TEXTURE_ATLAS().Alloc(c.w, c.h, change).page >= 0, c.fits) << c.w << "x" << c.h;
    }
}

} // namespace
