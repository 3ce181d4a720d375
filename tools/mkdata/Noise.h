#pragma once
#include <cstdint>

// Deterministic value noise and a small random source for the painters. A period of 0
// gives endless noise; a period of n cells makes the noise tile every n cells, which the
// repeated textures (table, paper, felt) need.
class NOISE {
public:
    explicit NOISE(uint32_t seed) : seed(seed) {}

    float Value(float x, float y, int period = 0) const;            // 0..1
    float Fbm(float x, float y, int octaves, int period = 0) const; // about 0..1
    static uint32_t Hash(uint32_t a, uint32_t b, uint32_t c);

private:
    float Lattice(int x, int y) const;
    uint32_t seed;
};

// A tiny fixed-seed generator (xorshift), so the art never depends on the library's rand.
class RANDOM_STREAM {
public:
    explicit RANDOM_STREAM(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) { Next(); }
    uint32_t Next();
    float Unit() { return (Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
    int Int(int a, int b) { return a + int(Next() % uint32_t(b - a + 1)); }

private:
    uint32_t state;
};
