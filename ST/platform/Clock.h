#pragma once
#include <cstdint>

// Millisecond clock that wraps at 32 bits.
uint32_t ClockMs();
