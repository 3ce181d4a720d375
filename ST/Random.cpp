/*
 * The seeded functions advance a seed word owned by the caller through Step, so the order of calls
 * fixes every result. RandQ depends on its argument alone.
 */
#include "ST/Random.h"
#include <cmath>
#include <cstring>

static uint32_t Step(uint32_t* seed) {
    *seed += 1u;
    *seed = *seed * 214013u + 2531011u;
    return *seed;
}

int RandomInt(uint32_t* seed, int a, int b) {
    uint32_t s = Step(seed);
    // Folds the high bits into the low bits before the modulo.
    uint32_t x = s ^ (s >> 15);
    // An empty range answers its lower bound instead of dividing by zero.
    if (b < a) return a;
    uint32_t range = static_cast<uint32_t>(static_cast<int64_t>(b) - a + 1);
    // range wraps to 0 only for the full int range, from INT_MIN to INT_MAX.
    if (range == 0) return static_cast<int>(x); // the whole 32-bit range
    // For example, a = 0 and b = 5 give range 6 and return x % 6.
    return static_cast<int>(static_cast<int64_t>(a) + (x % range));
}

float RandomFloat(uint32_t* seed, float a, float b) {
    uint32_t s = Step(seed);
    // Only the top 16 bits are used, giving 65536 possible values spread over the range from a.
    uint32_t h = s >> 16;
    uint32_t bits = 0x37800080u;
    float c;
    std::memcpy(&c, &bits, sizeof c);
    return a + static_cast<float>(h) * c * (b - a);
}

void SetRandomSeed(uint32_t* seed, float value) {
    if (!std::isfinite(value)) {
        *seed = 0;
        return;
    }
    // Truncates toward zero, so -1.5 becomes -1 and the seed becomes 0xFFFFFFFF.
    int64_t v = static_cast<int64_t>(value);
    *seed = static_cast<uint32_t>(v);
}

static int RandQ(int n) {
    int32_t v = static_cast<int32_t>(static_cast<uint32_t>(n) * 1103515245u + 12345u);
    // Signed division truncates toward zero.
    return v / 65536;
}

int Rand15(int n) {
    return RandQ(n) & 0x7FFF;
}
int RandBit(int n) {
    return RandQ(n) & 1;
}
