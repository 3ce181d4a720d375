#pragma once
#include <cstdint>

// Frame timer: the step of the last frame in seconds, clamped so that a stall
// never produces a huge step.
class TIMER {
public:
    explicit TIMER(float maximum);

    // One step: reads the clock and computes the new delta.
    int Update();
    // Same step with a given clock reading (tests drive the clock this way).
    int UpdateAt(uint32_t clockMs);

    float GetDelta() const { return delta; }
    uint32_t GetTime() const { return now; }

    float delta = 0.0f;
    uint32_t now = 0;
    uint32_t last = 0;
    float maximum = 0.0f;
};
