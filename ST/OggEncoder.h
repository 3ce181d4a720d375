#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Ogg Vorbis encoding in memory, for the data set builder and for tests that need
// real sound data. The same input always gives the same bytes (fixed stream serial).
//
// samples: interleaved floats in -1..1, frames × channels of them; quality: Vorbis VBR
// quality from -0.1 to 1. Returns 0 and the stream in out, or -1 on bad arguments or
// an encoder failure (out is then empty).
int OggEncode(const float* samples, size_t frames, int channels, int rate, float quality,
              std::vector<uint8_t>& out);
