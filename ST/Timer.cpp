#include "ST/Timer.h"
#include "ST/platform/Clock.h"

TIMER::TIMER(float maximum) : maximum(maximum) {
    now = last = ClockMs();
}

int TIMER::Update() {
    return UpdateAt(ClockMs());
}

int TIMER::UpdateAt(uint32_t clockMs) {
    now = clockMs;
    // Unsigned difference: a wrap of the 32-bit clock still gives the true small step.
    delta = static_cast<float>(now - last) / 1000.0f;
    last = now;
    if (maximum != 0.0f && delta > maximum) delta = maximum;
    if (delta < 0.0f) delta = 0.0f;
    return 0;
}
