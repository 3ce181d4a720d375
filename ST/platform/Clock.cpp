/*
 * Reads the steady clock in milliseconds and keeps the low 32 bits, so the value wraps about every
 * 49.7 days.
 */
#include "ST/platform/Clock.h"
#include <chrono>

uint32_t ClockMs() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(ms);
}
