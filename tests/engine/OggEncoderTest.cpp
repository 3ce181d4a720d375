/*
 * Tests OggEncode on a generated interleaved signal. Encoding the same samples twice must give
 * byte-identical output that starts with the Ogg capture pattern. A null sample pointer, zero
 * channels or a zero rate must return -1 and leave the output vector empty.
 */
#include "ST/OggEncoder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Interleaved frames whose phase grows with the square of the frame index, more slowly for each
// later channel through the division by c + 1; the 0.4 amplitude keeps every sample inside [-1,
// 1].
std::vector<float> Chirp(size_t frames, int channels) {
    std::vector<float> pcm(frames * channels);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm[i * channels + c] = 0.4f * std::sin(0.0005f * i * i / (c + 1));
    return pcm;
}

TEST(OggEncoderTest, TheSameInputGivesTheSameOggStream) {
    std::vector<float> pcm = Chirp(30000, 2);
    std::vector<uint8_t> a, b;
    ASSERT_EQ(OggEncode(pcm.data(), 30000, 2, 22050, 0.3f, a), 0);
    ASSERT_EQ(OggEncode(pcm.data(), 30000, 2, 22050, 0.3f, b), 0);
    ASSERT_GT(a.size(), 58u);
    EXPECT_EQ(std::string(a.begin(), a.begin() + 4), "OggS");
    EXPECT_EQ(a, b);
}

TEST(OggEncoderTest, BadArgumentsFailWithNoOutput) {
    std::vector<float> pcm = Chirp(100, 1);
    struct Case {
        const char* what;
        const float* samples;
        int channels, rate;
    } cases[] = {
        {"no samples", nullptr, 1, 22050},
        {"no channels", pcm.data(), 0, 22050},
        {"no rate", pcm.data(), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The vector starts with five bytes, so an empty vector afterwards shows the encoder
        // cleared it on failure rather than just leaving it alone.
        std::vector<uint8_t> out(5, 1);
        EXPECT_EQ(OggEncode(c.samples, 100, c.channels, c.rate, 0.3f, out), -1);
        EXPECT_TRUE(out.empty());
    }
}

} // namespace
