#include "GAME/shell/StartClock.h"
#include <algorithm>
#include <cstdio>

namespace GAME {

namespace {

double Ms(START_CLOCK::TIME from, START_CLOCK::TIME to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string Line(const char* format, double a, double b = 0.0) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

} // namespace

void START_CLOCK::Chosen(TIME at) {
    phase = CUTTING;
    chosenAt = at;
    piecesFrame = 0;
}

void START_CLOCK::PiecesDrawn(int32_t frame) {
    if (phase == CUTTING && piecesFrame == 0) piecesFrame = frame;
}

std::string START_CLOCK::Shown(int32_t frames, TIME lastShownAt, bool piecesAtRest) {
    if (phase == CUTTING) {
        // A frame that failed to show leaves the pieces to the next one that does.
        if (piecesFrame == 0 || frames < piecesFrame) return "";
        phase = FLYING;
        lastFrame = frames;
        lastAt = lastShownAt;
        flyinFrames = 0;
        longestMs = 0.0;
        return Line("Pieces shown after %.0f ms\n", Ms(chosenAt, lastShownAt));
    }
    if (phase != FLYING) return "";
    if (frames > lastFrame) {
        // One frame a pass; more would share the time between them.
        longestMs = std::max(longestMs, Ms(lastAt, lastShownAt) / (frames - lastFrame));
        flyinFrames += frames - lastFrame;
        lastFrame = frames;
        lastAt = lastShownAt;
    }
    if (!piecesAtRest) return "";
    phase = IDLE;
    return Line("Fly-in over: %.0f frames, the longest %.0f ms\n", flyinFrames, longestMs);
}

} // namespace GAME
