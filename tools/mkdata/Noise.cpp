/*
 * Deterministic value noise and an xorshift number stream. Hash mixes two lattice coordinates with
 * the seed, and Lattice scales the result into [0,1). Value eases between the four lattice corners
 * around a point. Fbm sums octaves of Value at doubling frequency and halving weight.
 */
#include "tools/mkdata/Noise.h"
#include <cmath>

uint32_t NOISE::Hash(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x8da6b343u ^ b * 0xd8163841u ^ c * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

float NOISE::Lattice(int x, int y) const {
    return (Hash(uint32_t(x), uint32_t(y), seed) >> 8) * (1.0f / 16777216.0f);
}

float NOISE::Value(float x, float y, int period) const {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    // The smoothstep 3t²−2t³ keeps 0.5 at 0.5 and flattens the slope at both cell edges, so no
    // creases show between cells.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto wrap = [&](int v) {
        if (period <= 0) return v;
        v %= period;
        return v < 0 ? v + period : v;
    };
    int x0 = wrap(ix), x1 = wrap(ix + 1), y0 = wrap(iy), y1 = wrap(iy + 1);
    float a = Lattice(x0, y0), b = Lattice(x1, y0), c = Lattice(x0, y1), d = Lattice(x1, y1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float NOISE::Fbm(float x, float y, int octaves, int period) const {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += Value(x, y, period) * amp;
        norm += amp;
        x *= 2;
        y *= 2;
        if (period > 0) period *= 2;
        amp *= 0.5f;
    }
    // Dividing by the summed weights (0.75 for two octaves) keeps the result within Value's range.
    // The period doubles with the frequency, so every octave tiles over the same span.
    return sum / norm;
}

uint32_t RANDOM_STREAM::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}
