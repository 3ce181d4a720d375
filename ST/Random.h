#pragma once
#include <cstdint>

// The game's pseudo-random numbers. The seeded pair advances one shared seed word;
// Rand15 and RandBit are pure functions of their index (the cutter relies on that).
int RandomInt(uint32_t* seed, int a, int b);
float RandomFloat(uint32_t* seed, float a, float b);
void SetRandomSeed(uint32_t* seed, float value);
int Rand15(int n);
int RandBit(int n);
