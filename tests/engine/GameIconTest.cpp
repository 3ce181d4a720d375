#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "ST/platform/GameIcon.h"

namespace {

// The panel and menu sizes, where a scaled-down drawing turns to a blur.
class SmallGameIcon : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        size = GetParam();
        px = DrawGameIcon(size);
        ASSERT_EQ(px.size(), static_cast<size_t>(size) * size);
    }
    uint32_t Alpha(int x, int y) const {
        if (x < 0 || y < 0 || x >= size || y >= size) return 0;
        return px[static_cast<size_t>(y) * size + x] >> 24;
    }
    uint32_t Red(int x, int y) const { return (px[static_cast<size_t>(y) * size + x] >> 16) & 0xFF; }

    int size = 0;
    std::vector<uint32_t> px;
};

// The body's bottom edge lies on a pixel boundary: its row is opaque, not half covered.
TEST_P(SmallGameIcon, StraightEdgesAreWholePixels) {
    int bottom = size - 1;
    while (bottom > 0) {
        bool any = false;
        for (int x = 0; x < size; ++x)
            any = any || Alpha(x, bottom) != 0;
        if (any) break;
        --bottom;
    }
    int opaque = 0, partial = 0;
    for (int x = 0; x < size; ++x) {
        opaque += Alpha(x, bottom) == 255;
        partial += Alpha(x, bottom) != 0 && Alpha(x, bottom) != 255;
    }
    EXPECT_GE(opaque, size / 3);
    EXPECT_LE(partial, 2); // the rounded corners
}

// A dark rim a pixel wide all round, on the tabs' curves as on the straight edges, and gold
// inside it: the piece keeps its outline on any panel's colour.
TEST_P(SmallGameIcon, OutlineIsADarkPixelAroundAGoldInside) {
    int edge = 0, inside = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (Alpha(x, y) != 255) continue;
            const bool border =
                Alpha(x - 1, y) == 0 || Alpha(x + 1, y) == 0 || Alpha(x, y - 1) == 0 || Alpha(x, y + 1) == 0;
            bool deep = true;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    deep = deep && Alpha(x + dx, y + dy) == 255;
            if (border) {
                ++edge;
                EXPECT_LT(Red(x, y), 0x90u) << x << "," << y;
            } else if (deep) {
                ++inside;
                EXPECT_GT(Red(x, y), 0xC0u) << x << "," << y;
            }
        }
    EXPECT_GT(edge, size / 2);
    EXPECT_GT(inside, size / 2);
}

INSTANTIATE_TEST_SUITE_P(PanelSizes, SmallGameIcon, ::testing::Values(16, 22, 24, 32));

} // namespace
